#include "app/shell/main_window/project_page.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shared/rules/read_tolerant.h"
#include "app/shell/common/frm_dir_selector.h"
#include "app/shell/main_window/elided_path_label.h"
#include "app/shell/main_window/page_widgets.h"
#include "app/shell/rules/project_page_values.h"
#include "app/shell/rules/version_info.h"
#include "model/basin_project.h"
#include "model/projects.h"

namespace velmora::shell {
namespace {

using page_widgets::label;
using page_widgets::named;

QPushButton* button(const char* name, const QString& text, const QString& tip, QWidget* parent) {
  auto* made = named(new QPushButton(text, parent), name);
  made->setToolTip(tip);
  made->setAutoDefault(false);
  return made;
}

// The picker of the program: frmDirSelector, bound to the box.
void pickFolder(QWidget* owner, QLineEdit& box) {
  frmDirSelector picker(owner);
  picker.setBoundTextBox(&box);
  picker.exec();
}

}  // namespace

ProjectPage::ProjectPage(gui::GuiServices& services, QWidget* parent)
    : MainWindowPage("fraEditor_1", parent), services_(services), folderPicker_(&pickFolder) {
  auto* properties = named(new QGroupBox("Properties", this), "fraProperties");
  projectType_ = named(new QLineEdit(properties), "txtPtype");
  projectType_->setReadOnly(true);
  projectType_->setFrame(false);
  projectType_->setFocusPolicy(Qt::NoFocus);
  QPalette face = projectType_->palette();
  face.setColor(QPalette::Base, face.color(QPalette::Window));
  projectType_->setPalette(face);
  title_ = named(new QLineEdit(properties), "txtTitle");
  preparedBy_ = named(new QLineEdit(properties), "txtPrep");
  date_ = named(new QLineEdit(properties), "txtDate");
  comments_ = named(new QPlainTextEdit(properties), "txtNotes_1");
  comments_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  comments_->setTabChangesFocus(true);
  QPalette yellow = comments_->palette();
  yellow.setColor(QPalette::Base, QColor(255, 255, 225));
  comments_->setPalette(yellow);
  comments_->setFixedHeight(78);

  auto* propertiesLayout = new QGridLayout(properties);
  propertiesLayout->addWidget(label("Project type:", nullptr, properties), 0, 0);
  propertiesLayout->addWidget(projectType_, 0, 1);
  propertiesLayout->addWidget(label("Project &title:", title_, properties), 1, 0);
  propertiesLayout->addWidget(title_, 1, 1);
  propertiesLayout->addWidget(label("&Prepared by:", preparedBy_, properties), 2, 0);
  propertiesLayout->addWidget(preparedBy_, 2, 1);
  propertiesLayout->addWidget(label("&Date:", date_, properties), 3, 0);
  propertiesLayout->addWidget(date_, 3, 1);
  propertiesLayout->addWidget(label("&Comments:", comments_, properties), 4, 0, Qt::AlignTop);
  propertiesLayout->addWidget(comments_, 4, 1);

  outputFolder_ = named(new QLineEdit(this), "txtImportFolder");
  outputFolder_->setToolTip("Optional folder for storing analysis result files");
  browse_ = named(new QToolButton(this), "cmdBrowseImportDir");
  browse_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  browse_->setToolTip("Browse");
  QLabel* outputLabel = label("S&ave output/export files in:", outputFolder_, this);
  outputLabel->setToolTip("If left blank, the output/export will be saved in the same folder as the project file.");

  fileName_ = named(new ElidedPathLabel(this), "lblFilename");
  fileName_->setMinimumWidth(300);
  scenarios_ = named(new QComboBox(this), "cmbScenario");
  scenarioLabel_ = named(label("Active sce&nario:", scenarios_, this), "lblScenario");
  version_ = named(new QLabel(this), "lblVersion");
  version_->setText(QStringLiteral("Version %1\nBuild %2").arg(VersionInfo::kMajor).arg(VersionInfo::kRevision));
  version_->setAutoFillBackground(true);

  file_ = button("cmdFile", "&File...", "Project file management: open, new, save as", this);
  save_ = button("cmdSave", "&Save", "Saves changes to disk. Keyboard: Ctrl+S", this);
  run_ = button("cmdRun", "&Run", "Runs hydrologic analysis. Keyboard: F5", this);
  report_ = button("cmdReport", "R&eport", "Displays tabular report of project file", this);
  help_ = button("cmdHelp_1", "&Help", QString(), this);

  auto* commands = new QVBoxLayout();
  for (QPushButton* command : {file_, save_, run_, report_}) commands->addWidget(command);
  commands->addStretch(1);
  commands->addWidget(help_);

  auto* top = new QHBoxLayout();
  top->addWidget(properties, 1);
  top->addLayout(commands);

  auto* folderRow = new QHBoxLayout();
  folderRow->addWidget(outputLabel);
  folderRow->addWidget(outputFolder_, 1);
  folderRow->addWidget(browse_);

  auto* fileRow = new QHBoxLayout();
  fileRow->addWidget(new QLabel("Project file:", this));
  fileRow->addWidget(fileName_, 1);

  auto* scenarioRow = new QHBoxLayout();
  scenarioRow->addWidget(scenarioLabel_);
  scenarioRow->addWidget(scenarios_);
  scenarioRow->addStretch(1);
  scenarioRow->addWidget(version_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(folderRow);
  layout->addLayout(fileRow);
  layout->addLayout(scenarioRow);

  connect(browse_, &QToolButton::clicked, this, [this] { browseOutputFolder(); });
}

void ProjectPage::populate(model::BasinProject& project) {
  const ProjectPageValues values = ProjectPageValues::load(project, services_.settings);
  projectType_->setText(values.projectType);
  preparedBy_->setText(values.preparedBy);
  title_->setText(values.title);
  comments_->setPlainText(values.comments);
  date_->setText(values.date);
  outputFolder_->setText(values.outputFolder);
  hideVersionText();
  save_->setEnabled(values.saveEnabled);
  projectFile_ = QString::fromStdString(project.Parent()->LastPathnameLoaded());
}

void ProjectPage::commit(model::BasinProject& project) {
  ProjectPageValues values;
  values.date = date_->text();
  values.preparedBy = preparedBy_->text();
  values.title = title_->text();
  values.comments = comments_->toPlainText();
  values.outputFolder = outputFolder_->text();
  values.save(project, services_.settings);
  showProjectType(shared::ReadTolerant::isNolteMethod(project));
}

void ProjectPage::showProjectType(bool nolteMethod) {
  projectType_->setText(ProjectPageValues::projectTypeText(nolteMethod));
}

void ProjectPage::hideVersionText() {
  QPalette colours = version_->palette();
  colours.setColor(QPalette::WindowText, colours.color(QPalette::Window));
  version_->setPalette(colours);
}

void ProjectPage::showVersionText() {
  QPalette colours = version_->palette();
  colours.setColor(QPalette::WindowText, Qt::black);
  version_->setPalette(colours);
}

void ProjectPage::browseOutputFolder() {
  folderPicker_(window(), *outputFolder_);
  // An empty box already means the project file's folder.
  if (!projectFile_.isEmpty() && outputFolder_->text() == QFileInfo(projectFile_).path()) outputFolder_->clear();
}

}  // namespace velmora::shell
