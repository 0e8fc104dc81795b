#include "app/shell/projects/frm_new_proj.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shared/help_contexts.h"
#include "app/shared/rules/documents_folder.h"
#include "app/shared/rules/read_tolerant.h"
#include "app/shared/show_help_topic.h"
#include "app/shell/projects/shown_project.h"
#include "app/shell/rules/project_files.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/own_folder.h"
#include "platform/qt/icon_set.h"

namespace velmora::shell {
namespace {

constexpr const char* kProjectFilter = "Velmora project files (*.velmo)";

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLabel* groupLabel(const QString& name, const QString& text, QWidget* parent) {
  QLabel* label = namedLabel(name, text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

frmNewProj::frmNewProj(gui::GuiServices& services, ProjectFiles& files, ShownProject* mainWindow, QWidget* owner)
    : QDialog(owner), services_(services), files_(files), mainWindow_(mainWindow) {
  setObjectName("frmNewProj");
  setWindowTitle(QString::fromLatin1(gui::Messages::kProgramTitle));
  setWindowIcon(gui::IconSet::picture("Program"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setProperty("helpContext", shared::HelpContexts::kWelcomeDialog);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The white banner strip with the program's picture.
  auto* strip = new QFrame(this);
  strip->setAutoFillBackground(true);
  QPalette stripColours = strip->palette();
  stripColours.setColor(QPalette::Window, Qt::white);
  stripColours.setColor(QPalette::WindowText, Qt::black);
  strip->setPalette(stripColours);
  auto* stripLayout = new QHBoxLayout(strip);
  QLabel* picture = namedLabel("picBanner", QString(), strip);
  picture->setPixmap(gui::IconSet::picture("Program").pixmap(32, 32));
  banner_ = groupLabel("lblBanner", QString(), strip);
  stripLayout->addWidget(picture);
  stripLayout->addWidget(banner_, 1);
  layout->addWidget(strip);

  QLabel* hint = namedLabel("lblHint",
                            "What would you like to do? Select one of the following options. You will then be "
                            "prompted to specify a path and file name.",
                            this);
  hint->setWordWrap(true);
  hint->setMinimumWidth(380);
  layout->addWidget(hint);

  auto* options = new QGridLayout();
  options->setColumnMinimumWidth(0, 16);
  options->setColumnStretch(1, 1);
  int row = 0;
  const auto addGroup = [&](const QString& name, const QString& text) {
    QLabel* label = groupLabel(name, text, this);
    options->addWidget(label, row++, 0, 1, 3);
    return label;
  };
  const auto addOptionRow = [&](int option, const QString& text, const QString& shortcut) {
    QPushButton* button = addOption(option, text);
    QLabel* keys = namedLabel(QStringLiteral("lblShortcut_%1").arg(option), shortcut, this);
    QPalette grey = keys->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    keys->setPalette(grey);
    options->addWidget(button, row, 1, Qt::AlignLeft);
    options->addWidget(keys, row++, 2);
    return std::pair<QPushButton*, QLabel*>(button, keys);
  };
  addGroup("lblGroupOpen", "Open");
  addOptionRow(kOpen, "Edit a project in an existing file", "Ctrl+O");
  addGroup("lblGroupNew", "New");
  addOptionRow(kNewNolteProject, "Start a new project using the &Nolte method", "Ctrl+N");
  addOptionRow(kNewCountyProject, "Start a new project using the County H&EC-1 method", "Ctrl+H");
  saveAsGroup_[0] = addGroup("lblGroupSaveAs", "Save as");
  QLabel* guide = namedLabel("picSaveAsGuide", QString(), this);
  guide->setPixmap(gui::IconSet::picture("Document").pixmap(16, 16));
  options->addWidget(guide, row, 0);
  const auto [saveAs, saveAsKeys] = addOptionRow(kSaveAs, "Save current project to a new file, then open it", "Ctrl+A");
  saveAsGroup_[1] = saveAs;
  saveAsGroup_[2] = saveAsKeys;
  saveAsGroup_[3] = guide;
  layout->addLayout(options);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancelButton = new QPushButton("&Cancel", this);
  cancelButton->setObjectName("cmdCancel");
  auto* helpButton = new QPushButton("&Help", this);
  helpButton->setObjectName("cmdHelp");
  buttons->addWidget(cancelButton);
  buttons->addWidget(helpButton);
  layout->addLayout(buttons);
  connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
  connect(helpButton, &QPushButton::clicked, this,
          [this] { shared::ShowHelpTopic(services_.help, shared::HelpContexts::kWelcomeDialog, this); });

  // InitWelcomeDialog: the banner text waits for the showing, since
  // Welcome may be set after the dialog is built.
  ShowSaveAsOption(mainWindow_ != nullptr && mainWindow_->shownProject() != nullptr);
  qApp->installEventFilter(this);
}

frmNewProj::~frmNewProj() = default;

QPushButton* frmNewProj::addOption(int option, const QString& text) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(QStringLiteral("lblOption_%1").arg(option));
  button->setFlat(true);
  button->setAutoDefault(false);
  button->setCursor(Qt::PointingHandCursor);
  QFont font = button->font();
  font.setUnderline(true);
  button->setFont(font);
  QPalette link = button->palette();
  link.setColor(QPalette::ButtonText, link.color(QPalette::Highlight));
  button->setPalette(link);
  button->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; padding: 1px; }"));
  connect(button, &QPushButton::clicked, this, [this, option] { PerformOption(option); });
  return button;
}

void frmNewProj::ShowSaveAsOption(bool visible) {
  for (QWidget* part : saveAsGroup_) part->setVisible(visible);
}

void frmNewProj::showEvent(QShowEvent* event) {
  banner_->setText(welcome_ ? QStringLiteral("Welcome to Velmora") : QStringLiteral("Velmora project file selection"));
  welcome_ = false;
  QDialog::showEvent(event);
}

bool frmNewProj::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyRelease || !isVisible()) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->isAutoRepeat() || !(key->modifiers() & Qt::ControlModifier)) return false;
  int option = -1;
  switch (key->key()) {
    case Qt::Key_O: option = kOpen; break;
    case Qt::Key_N: option = kNewNolteProject; break;
    case Qt::Key_H: option = kNewCountyProject; break;
    case Qt::Key_A:
      if (saveAsGroup_[1]->isVisibleTo(this)) option = kSaveAs;
      break;
    default: break;
  }
  if (option < 0) return false;
  PerformOption(option);
  return true;
}

void frmNewProj::cancel() {
  newProject_.reset();
  projectCancel_ = true;
  done(QDialog::Rejected);
}

void frmNewProj::reject() { cancel(); }

QWidget* frmNewProj::fileDialogOwner() { return parentWidget(); }

QString frmNewProj::ChooseProjectFile(int mode) {
  gui::FileRequest request;
  request.filters = QStringList{QString::fromLatin1(kProjectFilter)};
  request.defaultSuffix = QStringLiteral("velmo");
  if (mode == 0) {
    request.title = QStringLiteral("Save Project");
    request.mustExist = false;
    // The program's own folder is no place for projects.
    const QString programFolder = QString::fromStdString(core::applicationFolder().string());
    if (QDir::current() == QDir(programFolder)) request.startFolder = shared::documentsFolder();
    const std::optional<QString> path = services_.dialogs.saveFile(fileDialogOwner(), request);
    if (!path) {
      projectCancel_ = true;
      return {};
    }
    return *path;
  }
  request.title = QStringLiteral("Open Project");
  request.mustExist = true;
  request.readOnlyBox = true;
  const std::optional<gui::OpenedFile> chosen = services_.dialogs.openFile(fileDialogOwner(), request);
  if (!chosen) {
    projectCancel_ = true;
    return {};
  }
  readOnlyChoice_ = chosen->readOnly;
  return chosen->path;
}

void frmNewProj::PerformOption(int option) {
  hide();
  const bool projectShown = mainWindow_ != nullptr && mainWindow_->shownProject() != nullptr;
  const OptionPlan plan = WelcomeOptions::plan(option, projectShown);
  if (!plan.askToSaveChanges || goOnAfterSavePrompt()) runOperation(plan, projectShown);
  done(QDialog::Accepted);
}

bool frmNewProj::goOnAfterSavePrompt() {
  switch (WelcomeOptions::afterSavePrompt(files_.PromptSaveChanges(fileDialogOwner()))) {
    case AfterSavePrompt::GoOn: return true;
    case AfterSavePrompt::SaveFirst:
      if (mainWindow_->SaveCurrent()) return true;
      break;
    case AfterSavePrompt::Stop: break;
  }
  projectCancel_ = true;
  return false;
}

void frmNewProj::runOperation(const OptionPlan& plan, bool projectShown) {
  const QString path = ChooseProjectFile(plan.fileDialog == ProjectFileDialog::Open ? 1 : 0);
  if (path.isEmpty()) return;
  switch (plan.operation) {
    case ProjectOperation::SaveAs:
      if (projectShown) mainWindow_->keepDrawnPlaces();
      files_.SaveProjectAs(path, projectShown);
      // The project the collection holds now: the copy, or after a failure
      // the one shown before.
      newProject_ = shared::ReadTolerant::orNone([&] { return files_.projects()->item(1); });
      break;
    case ProjectOperation::Open: newProject_ = files_.OpenProjectFile(path, readOnlyChoice_, fileDialogOwner()); break;
    case ProjectOperation::CreateFromTemplate:
      newProject_ = files_.CreateProjectFromTemplate(path);
      if (newProject_) newProject_->Method(core::Value(std::int32_t{plan.method}));
      break;
  }
  if (!files_.GetLastProjectError().isEmpty()) {
    services_.messages.twoPart(this, plan.failure, files_.GetLastProjectError());
  }
}

}  // namespace velmora::shell
