#include "app/shell/common/frm_dir_selector.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/icon_set.h"

namespace velmora::shell {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;

QString pathOf(const QTreeWidgetItem* item) { return item->data(0, kPathRole).toString(); }

bool begins(const QString& folder, const QString& path) {
  if (folder == QStringLiteral("/")) return path.startsWith(u'/');
  return path == folder || path.startsWith(folder + u'/');
}

}  // namespace

frmDirSelector::frmDirSelector(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      drives_(new QComboBox(this)),
      tree_(new QTreeWidget(this)) {
  setObjectName("frmDirSelector");
  setWindowTitle(tr("Save Files In"));
  setWindowIcon(gui::IconSet::picture("Program"));

  auto* prompt =
      new QLabel(tr("Specify the folder where HEC-1, XPSWMM, PondPack, Excel, etc. files should be placed."), this);
  prompt->setObjectName("lblPrompt");
  prompt->setWordWrap(true);
  auto* driveLabel = new QLabel(tr("Drive:"), this);
  driveLabel->setObjectName("lblDrive");
  driveLabel->setBuddy(drives_);
  drives_->setObjectName("cboDrive");
  drives_->addItems(drives());
  auto* folderLabel = new QLabel(tr("Folder:"), this);
  folderLabel->setObjectName("lblFolder");
  folderLabel->setBuddy(tree_);
  tree_->setObjectName("tvwFolder");
  tree_->setColumnCount(1);
  tree_->setHeaderHidden(true);
  tree_->setMinimumSize(360, 260);

  auto* ok = new QPushButton(tr("&OK"), this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(tr("&Cancel"), this);
  cancel->setObjectName("cmdCancel");
  connect(ok, &QPushButton::clicked, this, &frmDirSelector::accept);
  connect(cancel, &QPushButton::clicked, this, &frmDirSelector::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(driveLabel);
  layout->addWidget(drives_);
  layout->addWidget(folderLabel);
  layout->addWidget(tree_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { fill(item); });
  connect(drives_, &QComboBox::activated, this, [this](int index) { showDrive(drives_->itemText(index)); });
  openFolder(QDir::currentPath());
}

QStringList frmDirSelector::drives() {
  QStringList places{QStringLiteral("/")};
  const QString home = QDir::homePath();
  if (!home.isEmpty() && home != QStringLiteral("/")) places << QDir::cleanPath(home);
  QStringList mounts;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = QDir::cleanPath(volume.rootPath());
    for (const char* under : {"/media/", "/mnt/", "/run/media/"}) {
      if (root.startsWith(QLatin1String(under))) mounts << root;
    }
    if (root == QStringLiteral("/mnt")) mounts << root;
  }
  mounts.sort();
  mounts.removeDuplicates();
  for (const QString& mount : mounts) {
    if (!places.contains(mount)) places << mount;
  }
  return places;
}

QString frmDirSelector::driveOf(const QString& path, const QStringList& drives) {
  QString best;
  for (const QString& drive : drives) {
    if (begins(drive, path) && drive.size() > best.size()) best = drive;
  }
  return best;
}

void frmDirSelector::setBoundTextBox(QLineEdit* box) {
  box_ = box;
  if (box == nullptr) return;
  const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(box->text()));
  openFolder(QFileInfo(path).isDir() ? path : QDir::currentPath());
}

void frmDirSelector::openFolder(const QString& path) {
  const QString drive = driveOf(path, drives());
  if (drive.isEmpty()) return;
  drives_->setCurrentIndex(drives_->findText(drive));
  showDrive(drive);
  if (shownRoot_ != drive) return;
  boundFolder_ = path;
  // Walk from the drive's root down to the folder, filling as we go.
  QTreeWidgetItem* item = tree_->topLevelItem(0);
  const QString rest = path.mid(drive.size());
  for (const QString& name : rest.split(u'/', Qt::SkipEmptyParts)) {
    fill(item);
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < item->childCount(); ++i) {
      if (item->child(i)->text(0) == name) next = item->child(i);
    }
    if (next == nullptr) break;
    item->setExpanded(true);
    item = next;
  }
  // The folder opens, listing its subfolders, as the box named it.
  fill(item);
  item->setExpanded(true);
  tree_->setCurrentItem(item);
  tree_->scrollToItem(item);
}

void frmDirSelector::showDrive(const QString& root) {
  if (root == shownRoot_) return;
  if (!QDir(root).isReadable()) {
    // The tree stays where it was, and the drive list names its drive.
    drives_->setCurrentIndex(drives_->findText(shownRoot_));
    return;
  }
  tree_->clear();
  auto* item = new QTreeWidgetItem(tree_, QStringList{root});
  item->setData(0, kPathRole, root);
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  shownRoot_ = root;
  boundFolder_ = root;
  fill(item);
  item->setExpanded(true);
  tree_->setCurrentItem(item);
}

void frmDirSelector::fill(QTreeWidgetItem* item) {
  if (item == nullptr || item->data(0, kFilledRole).toBool()) return;
  item->setData(0, kFilledRole, true);
  const QDir folder(pathOf(item));
  for (const QFileInfo& child : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    auto* childItem = new QTreeWidgetItem(item, QStringList{child.fileName()});
    childItem->setData(0, kPathRole, child.absoluteFilePath());
    childItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  }
  if (item->childCount() == 0) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QString frmDirSelector::chosenFolder() const {
  const QTreeWidgetItem* current = tree_->currentItem();
  return current != nullptr ? pathOf(current) : boundFolder_;
}

void frmDirSelector::accept() {
  if (box_ != nullptr) box_->setText(chosenFolder());
  QDialog::accept();
}

}  // namespace velmora::shell
