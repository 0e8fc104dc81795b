#include "app/editors/retrieval/frm_path_picker.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/editors/rules/catalogue_tree.h"
#include "app/editors/rules/retrieval_save.h"
#include "platform/core/component_error.h"
#include "platform/qt/tagged_tree.h"
#include "serith/pathname.h"

namespace velmora::editors {
namespace {

constexpr int kTickMilliseconds = 60;

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
  auto* made = new QPushButton(text, parent);
  made->setObjectName(name);
  return made;
}

}  // namespace

frmPathPicker::frmPathPicker(serith::Pathname& pathname, const QString& dssFileName, QWidget* owner)
    : QDialog(owner), pathname_(pathname) {
  setObjectName("frmPathPicker");
  setWindowTitle("HEC-DSS Catalog Browser");
  if (owner != nullptr) setWindowIcon(owner->window()->windowIcon());
  buildControls();
  CatalogueView& view = *this;
  run_ = std::make_unique<CatalogueRun>(view, dssFileName.toStdString());

  lblSelectedPathname_->setText(RetrievalSave::pathnameText(pathname_));
  lblStatus_->setText("0");
  cmdSelect_->setEnabled(false);
  timer_ = new QTimer(this);
  timer_->setInterval(kTickMilliseconds);
  connect(timer_, &QTimer::timeout, this, &frmPathPicker::tick);
  timer_->start();
}

frmPathPicker::~frmPathPicker() { timer_->stop(); }

void frmPathPicker::buildControls() {
  tvwPaths_ = new gui::TaggedTree(this);
  tvwPaths_->setObjectName("tvwPaths");
  fraInformation_ = new QGroupBox("Information", this);
  fraInformation_->setObjectName("fraInformation");
  lblStatus_ = new QLabel(fraInformation_);
  lblStatus_->setObjectName("lblStatus");
  lblStatus_->setWordWrap(true);
  lblStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* information = new QVBoxLayout(fraInformation_);
  information->addWidget(lblStatus_);
  information->addStretch();
  // The tree lies in front of the "Information" frame: the status shows
  // only while the tree is hidden.
  stack_ = new QStackedWidget(this);
  stack_->addWidget(tvwPaths_);
  stack_->addWidget(fraInformation_);
  stack_->setCurrentWidget(tvwPaths_);

  cmdSelect_ = button(this, "S&elect", "cmdSelect");
  cmdCancel_ = button(this, "&Cancel", "cmdCancel");
  cmdCancel_->setDefault(true);
  cmdRefresh_ = button(this, "&Refresh", "cmdRefresh");
  cmdOK_ = button(this, "&OK", "cmdOK");
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdSelect_);
  buttons->addWidget(cmdCancel_);
  buttons->addWidget(cmdRefresh_);
  buttons->addWidget(cmdOK_);
  buttons->addStretch();

  fraSelected_ = new QGroupBox("Selected pathname", this);
  fraSelected_->setObjectName("fraSelected");
  lblSelectedPathname_ = new QLabel(fraSelected_);
  lblSelectedPathname_->setObjectName("lblSelectedPathname");
  lblSelectedPathname_->setTextFormat(Qt::PlainText);  // a pathname from a file, never markup
  lblSelectedPathname_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* selected = new QVBoxLayout(fraSelected_);
  selected->addWidget(lblSelectedPathname_);

  auto* top = new QHBoxLayout;
  top->addWidget(stack_, 1);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(fraSelected_);
  resize(560, 400);

  connect(tvwPaths_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { clickNode(item); });
  connect(tvwPaths_, &QTreeWidget::itemDoubleClicked, this, [this] { doubleClickNode(); });
  connect(cmdSelect_, &QPushButton::clicked, this, &frmPathPicker::pressSelect);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmPathPicker::pressCancel);
  connect(cmdRefresh_, &QPushButton::clicked, this, &frmPathPicker::pressRefresh);
  connect(cmdOK_, &QPushButton::clicked, this, &frmPathPicker::pressOk);
}

void frmPathPicker::tick() {
  if (!run_->step()) timer_->stop();
}

bool frmPathPicker::isRunning() const { return timer_->isActive(); }

void frmPathPicker::showStatus(const QString& text) {
  lblStatus_->setText(text);
  lblStatus_->repaint();
}

void frmPathPicker::showTree(bool shown) {
  stack_->setCurrentWidget(shown ? static_cast<QWidget*>(tvwPaths_) : fraInformation_);
}

void frmPathPicker::clearTree() {
  tvwPaths_->clearNodes();
  nodes_.clear();
}

int frmPathPicker::addNode(int parent, const QString& text, const QString& tag, const QString& picture) {
  QTreeWidgetItem* under = parent >= 0 && parent < static_cast<int>(nodes_.size()) ? nodes_[parent] : nullptr;
  nodes_.push_back(tvwPaths_->addNode(under, text, tag, picture));
  return static_cast<int>(nodes_.size()) - 1;
}

void frmPathPicker::showFirstChildOfRoot() { tvwPaths_->showFirstChildOfRoot(); }

void frmPathPicker::enableIdleButtons(bool enabled) {
  cmdOK_->setEnabled(enabled);
  cmdRefresh_->setEnabled(enabled);
}

void frmPathPicker::enableSelect(bool enabled) { cmdSelect_->setEnabled(enabled); }

void frmPathPicker::clickNode(QTreeWidgetItem* item) {
  const bool leaf = item != nullptr && item->childCount() == 0;
  cmdSelect_->setEnabled(leaf);
  (leaf ? cmdSelect_ : cmdCancel_)->setFocus(Qt::OtherFocusReason);
}

void frmPathPicker::doubleClickNode() {
  const QTreeWidgetItem* item = tvwPaths_->currentItem();
  if (item != nullptr && item->childCount() == 0) pressSelect();
}

void frmPathPicker::pressSelect() {
  const QTreeWidgetItem* item = tvwPaths_->currentItem();
  if (item == nullptr || item->childCount() > 0) return;
  std::vector<std::pair<QString, QString>> walk;
  for (const QTreeWidgetItem* node = item; node != nullptr; node = node->parent()) {
    walk.emplace_back(gui::TaggedTree::tagOf(node), node->text(0));
  }
  const std::optional<QString> pathname = CatalogueTree::pathnameOf(walk);
  if (!pathname) return;
  lblSelectedPathname_->setText(*pathname);
  lblSelectedPathname_->setVisible(true);
  selected_ = true;
  cmdOK_->setFocus(Qt::OtherFocusReason);
}

void frmPathPicker::pressCancel() {
  if (run_->cancel()) done(QDialog::Rejected);
}

void frmPathPicker::reject() { pressCancel(); }

void frmPathPicker::pressRefresh() {
  if (run_->isIdle()) timer_->start();
}

void frmPathPicker::pressOk() {
  if (selected_) {
    // Only a pathname our library accepts replaces the caller's; the
    // caller's stays as it was otherwise.
    serith::Pathname chosen;
    if (RetrievalSave::parsePathname(lblSelectedPathname_->text(), chosen)) pathname_ = chosen;
  }
  timer_->stop();
  run_->end();
  done(QDialog::Accepted);
}

void frmPathPicker::closeEvent(QCloseEvent* event) {
  // The title-bar button closes at once, also during a run.
  timer_->stop();
  run_->end();
  event->accept();
  done(QDialog::Rejected);
}

}  // namespace velmora::editors
