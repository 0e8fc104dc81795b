/*
 * Builds the main window's four tab pages and keeps the project and the page on screen in step,
 * one tab at a time. Showing a tab fills its page (PopulateCurrentTab), and every action that uses
 * the project first passes readyForAction, which checks the ruled fields and then writes the page
 * back (CommitCurrentTab). currentTab_ is shared by most methods: it counts tabs 1 to 4 and
 * indexes pages_ directly, while tabs_ counts from 0, hence the many "tab - 1". The first
 * setProject call loads the window; closing runs closeEvent, then unload, which stores the
 * settings that RestoreWindowLayout reads back on the next start.
 */
#include "app/shell/main_window/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>
#include <functional>
#include <optional>

#include "app/shared/help_contexts.h"
#include "app/shared/rules/read_tolerant.h"
#include "app/shared/show_help_topic.h"
#include "app/shell/common/frm_about.h"
#include "app/shell/main_window/elided_path_label.h"
#include "app/shell/main_window/method_page.h"
#include "app/shell/main_window/project_page.h"
#include "app/shell/main_window/rainfall_page.h"
#include "app/shell/main_window/watershed_tab.h"
#include "app/shell/projects/welcome_dialog.h"
#include "app/shell/rules/date_text.h"
#include "app/shell/rules/output_folder.h"
#include "app/shell/rules/page_field_rule.h"
#include "app/shell/rules/project_files.h"
#include "app/shell/rules/run_controller.h"
#include "app/shell/startup/app_start.h"
#include "app/shell/watershed/watershed_page.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/number_text.h"
#include "platform/qt/field_rules.h"
#include "platform/qt/icon_set.h"
#include "platform/qt/page_tabs.h"
#include "platform/qt/twips.h"
#include "platform/qt/wait_cursor.h"

namespace velmora::shell {
namespace {

// The captions of the tabs 1 to 4.
constexpr const char* kTabCaptions[] = {"Project", "Method", "Rainfall", "Watershed"};
// Used twice: as the heading of the two-part box when a commit fails, and as the first paragraph
// of the close question in closeWithoutSaving.
constexpr const char* kPageRefused = "Velmora is unable to write the page into the project.";
constexpr const char* kRainfallTip = "Rainfall information";
constexpr const char* kRainfallTipNolte = "Rainfall information not required for Nolte method";
// Bounds a stored position so the static_cast to int below always fits, since 1e8 is well under
// the int range.
constexpr double kLargestPosition = 1e8;

// A stored window position in twips, as pixels: its value when the whole
// text is a number above 0 (and within any screen, so it converts safely).
std::optional<int> positionSetting(const core::SettingsStore& settings, const char* name) {
  // No stored value means the centred position stays.
  const std::optional<std::string> stored = settings.value("Settings", name);
  if (!stored) return std::nullopt;
  const core::NumberReading reading = core::readNumber(*stored);
  // The !(value > 0) form also turns away a NaN, and 0 or a negative value counts as not stored.
  if (reading.status != core::NumberStatus::Ok || !(reading.value > 0) || reading.value > kLargestPosition) {
    return std::nullopt;
  }
  // A fractional value is cut before conversion: "1440.7" is read as 1440 twips.
  return gui::Twips::toPixels(static_cast<int>(reading.value));
}

// Turns the exception's what() into the text that the message boxes show.
QString descriptionOf(const std::exception& failure) { return QString::fromStdString(failure.what()); }

}  // namespace

// tabs_, rules_ and reportMenu_ are children of the window, so Qt deletes them with it.
frmMain::frmMain(gui::GuiServices& services, ProjectFiles& files, RunController& runs, WelcomeDialog& welcome,
                 QWidget* parent)
    : QWidget(parent),
      services_(services),
      files_(files),
      runs_(runs),
      welcome_(welcome),
      tabs_(new gui::PageTabs(this)),
      rules_(new gui::FieldRules(*this)),
      reportMenu_(new QMenu("Report", this)) {
  setObjectName("frmMain");
  setWindowTitle(QString::fromLatin1(gui::Messages::kProgramTitle));
  setWindowIcon(gui::IconSet::picture("Program"));
  // The flags leave out a maximize button; together with SetFixedSize below, the window's size
  // follows its content only.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  tabs_->setObjectName("tsMain");
  tabs_->setMinimumSize(553, 321);
  auto* project = new ProjectPage(services_);
  auto* method = new MethodPage(services_);
  auto* rainfall = new RainfallPage(services_);
  // pages_ is indexed by tab number, so slot 0 stays null and pages_[currentTab_] needs no offset.
  pages_[kProjectTab] = project;
  pages_[kMethodTab] = method;
  pages_[kRainfallTab] = rainfall;
  auto* watershed = new WatershedTab(services_, *rules_);
  pages_[kWatershedTab] = watershed;
  // The captions come from kTabCaptions so that showRefusedField and closeWithoutSaving name a
  // page with the same word via kTabCaptions[tab - 1].
  tabs_->addTab(kTabCaptions[0], "project", "General project properties", project);
  tabs_->addTab(kTabCaptions[1], "method", "Runoff computation method", method);
  tabs_->addTab(kTabCaptions[2], "rainfall", kRainfallTip, rainfall);
  tabs_->addTab(kTabCaptions[3], "watershed", "Watershed layout diagram", watershed);

  auto* layout = new QVBoxLayout(this);
  // The layout fixes the window at its size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(tabs_);

  // Fields checked as they are left: the focus stays in a refused one.
  ruledFields_ = {{kMethodTab, method->startDateBox(), &PageFieldRule::kStartDate, {}},
                  {kRainfallTab, rainfall->stormAreaBox(), &PageFieldRule::kStormArea, {}},
                  {kRainfallTab, rainfall->initialLossBox(), &PageFieldRule::kInitialLoss, {}}};
  for (const RuledField& field : ruledFields_) {
    QLineEdit* box = field.box;
    const PageFieldRule* rule = field.rule;
    // The check returns false to refuse; a start date that passes is rewritten in its standard
    // form before it is accepted.
    rules_->attach(box, [box, rule] {
      if (!rule->passes(box->text())) return false;
      if (rule == &PageFieldRule::kStartDate) box->setText(DateText::reformatStartDate(box->text()));
      return true;
    });
  }
  for (QPushButton* help : {project->helpButton(), method->helpButton(), rainfall->helpButton()}) {
    // Exempt, so that pressing help does not first run the rule of the field that holds the focus.
    rules_->exempt(help);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(); });
  }
  // The diagram's help button opens the Watershed topic itself.
  rules_->exempt(watershed->page().helpButton());

  // The pressed index is ignored: ShowSelectedTab reads the selection from tabs_ itself.
  connect(tabs_, &gui::PageTabs::tabPressed, this, [this](int index) { onTabPressed(index); });
  connect(project->fileButton(), &QPushButton::clicked, this, [this] { cmdFile_Click(); });
  connect(project->saveButton(), &QPushButton::clicked, this, [this] { saveCommand(); });
  connect(project->runButton(), &QPushButton::clicked, this, [this] { runAnalysisCommand(); });
  connect(project->reportButton(), &QPushButton::clicked, this, [this] { reportCommand(0); });
  // activated comes only from the user's choice, so FillScenarioList's setCurrentIndex does not
  // switch scenarios.
  connect(project->scenarioList(), &QComboBox::activated, this, [this](int index) { onScenarioChosen(index); });
  // The Rainfall tip and the project type follow the method as soon as it is chosen, without
  // waiting for a commit.
  connect(method, &MethodPage::methodKindChosen, this, [this](bool nolte) {
    setRainfallTip(nolte);
    projectPage()->showProjectType(nolte);
  });

  reportMenu_->setObjectName("mnuPopupReport");
  const char* reports[] = {"Standard report", "Presentation report"};
  // Index 0 is the standard report, the same one a left click on the report button gives.
  for (std::int16_t index = 0; index < 2; ++index) {
    QAction* entry = reportMenu_->addAction(reports[index]);
    entry->setObjectName(QStringLiteral("mnuPopReport_%1").arg(index));
    connect(entry, &QAction::triggered, this, [this, index] { reportCommand(index); });
  }
  project->reportButton()->installEventFilter(this);
  project->versionLabel()->installEventFilter(this);
  // The application-wide filter lets F5 and Ctrl+S act from whichever child widget holds the
  // focus.
  qApp->installEventFilter(this);
}

frmMain::~frmMain() = default;

ProjectPage* frmMain::projectPage() const { return static_cast<ProjectPage*>(pages_[kProjectTab]); }
MethodPage* frmMain::methodPage() const { return static_cast<MethodPage*>(pages_[kMethodTab]); }
RainfallPage* frmMain::rainfallPage() const { return static_cast<RainfallPage*>(pages_[kRainfallTab]); }
WatershedTab* frmMain::watershedPage() const { return static_cast<WatershedTab*>(pages_[kWatershedTab]); }

void frmMain::setProject(const std::shared_ptr<model::BasinProject>& project) {
  // Reads the file name before anything is assigned, so a project whose collection is gone throws
  // and leaves project_ unchanged.
  if (!project) return;
  // What can fail is read before anything of the window changes.
  const QString file = QString::fromStdString(project->Parent()->LastPathnameLoaded());
  project_ = project;
  projectPage()->fileNameLabel()->setPath(file);
  // Only the first project loads the window; later ones change only the file label and the
  // diagram.
  if (!loaded_) {
    loaded_ = true;
    load();
  }
  watershedPage()->projectSet(project_);
}

void frmMain::load() {
  setWindowTitle(QString::fromLatin1(gui::Messages::kProgramTitle));
  RestoreWindowLayout();
  SetButtonHelpIds();
  PopulateControls();
  FillScenarioList();
  SelectProjectTab();
  // The default start date is set last, after the Project tab has been shown.
  methodPage()->startDateBox()->setText(QString::fromLatin1(DateText::kDefaultStartDate));
}

void frmMain::RestoreWindowLayout() {
  // adjustSize comes first so frameGeometry already has the final size used to centre the window.
  adjustSize();
  if (QScreen* shown = screen()) {
    const QRect available = shown->availableGeometry();
    move(available.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
  QPoint position = pos();
  // Each coordinate is replaced on its own: with only Top stored, the window keeps its centred x
  // and takes the stored y.
  if (const std::optional<int> top = positionSetting(services_.settings, "Top")) position.setY(*top);
  if (const std::optional<int> left = positionSetting(services_.settings, "Left")) position.setX(*left);
  move(position);
}

void frmMain::SetButtonHelpIds() {
  projectPage()->fileButton()->setProperty("helpContext", shared::HelpContexts::kFileButton);
  projectPage()->runButton()->setProperty("helpContext", shared::HelpContexts::kRunButton);
  projectPage()->saveButton()->setProperty("helpContext", shared::HelpContexts::kSaveButton);
}

// Without a project the window acts as under the Nolte method, so the Rainfall tab cannot be
// chosen.
bool frmMain::IsNolteMethod() const { return !project_ || shared::ReadTolerant::isNolteMethod(*project_); }

int frmMain::CurrentTabHelpId() const {
  switch (currentTab_) {
    case kProjectTab: return shared::HelpContexts::kProjectTab;
    case kMethodTab: return shared::HelpContexts::kMethodTab;
    case kRainfallTab:
      // The historical-storm topic is used when there is no project or when orNone yields false.
      return project_ && shared::ReadTolerant::orNone([&] { return project_->UseDesignStorm(); })
                 ? shared::HelpContexts::kRainfallTabDesignStorm
                 : shared::HelpContexts::kRainfallTabHistoricalStorm;
    case kWatershedTab: return shared::HelpContexts::kWatershedTab;
    // kNoTab gives 0.
    default: return 0;
  }
}

void frmMain::setRainfallTip(bool nolteMethod) {
  // The Rainfall tab sits at position 2 of tabs_.
  tabs_->setTabToolTip(kRainfallTab - 1, QString::fromLatin1(nolteMethod ? kRainfallTipNolte : kRainfallTip));
}

void frmMain::PopulateControls() {
  rainfallPage()->fillLagYearList();
  tabs_->setTabToolTip(kProjectTab - 1, "General project properties");
  tabs_->setTabToolTip(kMethodTab - 1, "Runoff computation method");
  setRainfallTip(IsNolteMethod());
  tabs_->setTabToolTip(kWatershedTab - 1, "Watershed layout diagram");
  projectPage()->showProjectType(IsNolteMethod());
}

void frmMain::FillScenarioList() {
  if (!project_) return;
  const std::shared_ptr<model::Projects> projects = project_->Parent();
  QComboBox* list = projectPage()->scenarioList();
  // With one scenario the list and its label are hidden and the list is not refilled.
  const bool several = projects->Count() != 1;
  list->setVisible(several);
  projectPage()->scenarioLabel()->setVisible(several);
  if (!several) return;
  list->clear();
  for (const std::shared_ptr<model::BasinProject>& scenario : *projects) {
    list->addItem(QString::fromStdString(scenario->ProjectID()));
    // The current entry is matched by pointer, not by ID, so it marks the scenario object being
    // shown.
    if (scenario == project_) list->setCurrentIndex(list->count() - 1);
  }
}

void frmMain::CommitCurrentTab() {
  // The range check keeps out kNoTab, so nothing is written back before the first tab is shown.
  if (project_ && currentTab_ >= kProjectTab && currentTab_ <= kWatershedTab) pages_[currentTab_]->commit(*project_);
}

void frmMain::PopulateCurrentTab() {
  if (project_ && currentTab_ >= kProjectTab && currentTab_ <= kWatershedTab) pages_[currentTab_]->populate(*project_);
  for (RuledField& field : ruledFields_) {
    // Records the text each ruled field was filled with, so refusedField can tell a text stored in
    // the project from one the user typed.
    if (field.tab == currentTab_) field.filled = field.box->text();
  }
}

void frmMain::ShowSelectedTab() {
  // selected is a tab number, 1 to 4.
  const int selected = tabs_->selectedTab() + 1;
  // Reselecting the tab already shown does not refill its page, but after kNoTab the page is
  // always filled.
  if (currentTab_ > kNoTab && selected == currentTab_) return;
  if (selected == kRainfallTab && IsNolteMethod()) {
    // The tab tip says why; no message.
    tabs_->selectTab(currentTab_ - 1, true);
    return;
  }
  tabs_->showPage(selected - 1);
  // currentTab_ is set before PopulateCurrentTab, which fills the page of that tab and reads it to
  // match ruled fields.
  currentTab_ = selected;
  PopulateCurrentTab();
  setProperty("helpContext", CurrentTabHelpId());
}

void frmMain::SelectProjectTab() {
  tabs_->selectTab(kProjectTab - 1, true);
  // Resetting to kNoTab makes ShowSelectedTab refill the Project page even when it was already
  // current.
  currentTab_ = kNoTab;
  ShowSelectedTab();
}

const frmMain::RuledField* frmMain::refusedField(bool focusedCounts) const {
  for (const RuledField& field : ruledFields_) {
    // Fields of other tabs, hidden fields and fields whose text passes are skipped.
    if (field.tab != currentTab_ || !field.box->isVisibleTo(this) || field.rule->passes(field.box->text())) continue;
    // A text as the page was filled with it is what the project holds: the
    // page leaves it as it is.
    if (field.box->text() != field.filled || (focusedCounts && field.box->hasFocus())) return &field;
  }
  return nullptr;
}

void frmMain::showRefusedField(const RuledField& field) {
  services_.messages.show(this, gui::MessageIcon::Exclamation, QString(),
                          field.rule->refusal(QString::fromLatin1(kTabCaptions[field.tab - 1]), field.box->text()),
                          gui::MessageButtons::Ok);
  field.box->setFocus(Qt::OtherFocusReason);
}

// The order is: a refused field anywhere on the page, then the focused field's own rule, then the
// commit; any one of them stops the action.
bool frmMain::readyForAction(bool saving) {
  // A text a field refuses is never written into the project, wherever
  // the focus is; a save says which field stops it.
  if (const RuledField* refused = refusedField(true)) {
    if (saving) {
      showRefusedField(*refused);
    } else {
      refused->box->setFocus(Qt::OtherFocusReason);
    }
    return false;
  }
  if (!rules_->checkFocused()) return false;
  try {
    CommitCurrentTab();
    return true;
  } catch (const std::exception& failure) {
    // A page the project will not take stops the action with the failure's text.
    services_.messages.twoPart(this, kPageRefused, descriptionOf(failure));
    return false;
  }
}

void frmMain::onTabPressed(int /*index*/) {
  // The page cannot be left for another as long as it cannot be stored:
  // the refusal says which field stops it, as a save does.
  if (!readyForAction(true)) {
    // A refused page puts the selection back on the tab still shown.
    tabs_->selectTab(currentTab_ - 1, true);
    return;
  }
  ShowSelectedTab();
}

void frmMain::onScenarioChosen(int index) {
  if (!project_ || !readyForAction()) return;
  const QString chosen = projectPage()->scenarioList()->itemText(index);
  // Choosing the scenario already shown does nothing more, though readyForAction has already
  // committed the page.
  if (chosen.toStdString() == project_->ProjectID()) return;
  setProject(project_->Parent()->item(chosen.toStdString()));
  // setProject does not reload the window, so the Project tab is selected here.
  SelectProjectTab();
}

void frmMain::runAnalysisCommand() {
  if (!project_ || !readyForAction()) return;
  // The wait cursor lasts from the folder check through the run and ends on any return.
  gui::WaitCursor hourglass;
  if (!OutputFolder::ValidateOutputFolder(projectPage()->outputFolderBox()->text(), services_.messages, this)) return;
  runs_.RunProject(project_, this);
}

void frmMain::saveCommand() {
  if (!project_ || !readyForAction(true)) return;
  SaveCurrent();
}

void frmMain::reportCommand(std::int16_t index) {
  if (!project_ || !readyForAction()) return;
  runs_.ShowProjectReport(project_, index, this);
}

void frmMain::cmdFile_Click() {
  // The welcome dialog may save the project (Save As, or before another
  // project is shown).
  if (!project_ || !readyForAction(true)) return;
  // The third argument is false here; the dialog's choice carries NewProject only when another
  // project was picked.
  const WelcomeChoice choice = welcome_.showWelcome(this, this, false);
  if (!choice.NewProject) return;
  const std::shared_ptr<model::BasinProject> shown = project_;
  const QString failure = showProjectWhole(choice.NewProject);
  if (failure.isEmpty()) return;
  services_.messages.twoPart(this, "Velmora was unable to load the project.", failure);
  // A window left half on one project and half on another would write the
  // pages of one into the other. It goes back to the project it showed
  // while that one's collection still holds it; once the file chosen has
  // replaced it there, the window stays on the project chosen, each part
  // that can show it showing it.
  const bool stillHeld = shared::ReadTolerant::orNone([&] { return shown->Parent()->item(1) == shown; });
  if (stillHeld) showProjectWhole(shown);
}

QString frmMain::showProjectWhole(const std::shared_ptr<model::BasinProject>& project) {
  QString failure;
  // Every part runs even when an earlier one threw; only the first failure's text is kept.
  const auto show = [&](const std::function<void()>& part) {
    try {
      part();
    } catch (const std::exception& error) {
      if (failure.isEmpty()) failure = descriptionOf(error);
    }
  };
  show([&] { setProject(project); });
  show([&] { PopulateControls(); });
  show([&] { FillScenarioList(); });
  show([&] {
    // Resetting the tab makes ShowSelectedTab refill the selected page for the new project.
    currentTab_ = kNoTab;
    ShowSelectedTab();
  });
  return failure;
}

void frmMain::keepDrawnPlaces() {
  // An open and a close with nothing done write nothing: the places go
  // with a save of another change.
  if (project_ && shared::ReadTolerant::orNone([&] { return project_->Parent()->Changed(); })) {
    watershedPage()->page().writeDrawnPlaces();
  }
}

bool frmMain::SaveCurrent() {
  if (!project_) return true;
  model::Projects& projects = *project_->Parent();
  // A read-only collection reports success, so a close that asked to save goes on.
  if (projects.IsReadOnly()) return true;
  keepDrawnPlaces();
  try {
    gui::WaitCursor hourglass;
    // Saves to the path the collection was last loaded from.
    projects.SaveTo(projects.LastPathnameLoaded(), false);
    return true;
  } catch (const std::exception& failure) {
    services_.messages.twoPart(this, "Velmora is unable to save the project file.", descriptionOf(failure));
    return false;
  }
}

void frmMain::showHelp() { shared::ShowHelpTopic(services_.help, CurrentTabHelpId()); }

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // A right-button release opens the report menu where it happened; other buttons pass on, so a
  // left click still clicks.
  if (watched == projectPage()->reportButton() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      reportMenu_->popup(projectPage()->reportButton()->mapToGlobal(mouse->position().toPoint()));
      return true;
    }
    return false;
  }
  if (watched == projectPage()->versionLabel()) {
    // A single press shows the version text and passes the event on; a double-click opens the
    // modal About box and is consumed.
    if (event->type() == QEvent::MouseButtonPress) projectPage()->showVersionText();
    if (event->type() == QEvent::MouseButtonDblClick) {
      frmAbout about(this);
      about.exec();
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only key presses aimed at this window while it is active are handled, so F5 in another window
  // runs nothing here.
  if (widget == nullptr || widget->window() != this || !isActiveWindow()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_F5) {
    // A held key repeats: one press, one run.
    if (!key->isAutoRepeat()) runAnalysisCommand();
    return true;
  }
  if (key->key() == Qt::Key_S && (key->modifiers() & Qt::ControlModifier)) {
    saveCommand();
    return true;
  }
  return false;
}

void frmMain::closeEvent(QCloseEvent* event) {
  // unload's UnloadAllForms can close this window again; that close is accepted at once.
  if (unloading_) {
    event->accept();
    return;
  }
  if (project_) {
    // A field that refuses its text keeps the page out of the project: the
    // close asks whether to save, and a save says which field stops it.
    if (const RuledField* refused = refusedField(false)) {
      switch (files_.PromptSaveChanges(this, true)) {
        case SaveChangesAnswer::Yes:
          showRefusedField(*refused);
          event->ignore();
          return;
        case SaveChangesAnswer::Cancel:
          refused->box->setFocus(Qt::OtherFocusReason);
          event->ignore();
          return;
        // No closes without writing the page or saving.
        default: break;
      }
      event->accept();
      unload();
      return;
    }
    // Closing runs no field rule. A page the project refuses must not keep
    // the user in: the close offers to go without saving, or to stay with
    // what was typed.
    const bool changedBefore = shared::ReadTolerant::orNone([&] { return project_->Parent()->Changed(); });
    std::optional<QString> refusal;
    try {
      CommitCurrentTab();
    } catch (const std::exception& failure) {
      refusal = descriptionOf(failure);
    }
    if (refusal) {
      if (!closeWithoutSaving(*refusal, changedBefore)) {
        event->ignore();
        return;
      }
    } else {
      switch (files_.PromptSaveChanges(this)) {
        case SaveChangesAnswer::Yes:
          // A failed save has already shown its box; the window stays open.
          if (!SaveCurrent()) {
            event->ignore();
            return;
          }
          break;
        case SaveChangesAnswer::Cancel: event->ignore(); return;
        default: break;
      }
    }
  }
  event->accept();
  unload();
}

bool frmMain::closeWithoutSaving(const QString& reason, bool changedBefore) {
  // Reached only after CommitCurrentTab threw, which needs currentTab_ within 1 to 4, so the
  // caption index is in range.
  const QString page = QString::fromLatin1(kTabCaptions[currentTab_ - 1]);
  const QString lost = changedBefore
                           ? QStringLiteral("what the %1 page holds or the other unsaved changes of the project")
                           : QStringLiteral("what the %1 page holds");
  const QString text = QString::fromLatin1(kPageRefused) + "\n\n" +
                       QStringLiteral("The %1 page cannot be stored: %2").arg(page, reason) + "\n\n" +
                       QStringLiteral("Press OK to close without saving %1, or Cancel to stay.").arg(lost.arg(page));
  return services_.messages.show(this, gui::MessageIcon::Exclamation, QString(), text, gui::MessageButtons::OkCancel) ==
         gui::MessageAnswer::Ok;
}

void frmMain::unload() {
  // unloading_ lets the closes caused by UnloadAllForms through closeEvent without questions.
  unloading_ = true;
  core::SettingsStore& settings = services_.settings;
  try {
    settings.setValue("Settings", "MRUproject", files_.projects()->LastPathnameLoaded());
    // Stored in twips from the frame's top-left corner, which positionSetting converts back on the
    // next start.
    settings.setValue("Settings", "Top", std::to_string(gui::Twips::fromPixels(frameGeometry().top())));
    settings.setValue("Settings", "Left", std::to_string(gui::Twips::fromPixels(frameGeometry().left())));
  } catch (const std::exception&) {
    // Settings that cannot be written are not worth keeping the window for.
  }
  runs_.HideViewer();
  AppStart::UnloadAllForms();
  unloading_ = false;
  // Emitted after every window has been closed.
  emit unloaded();
}

}  // namespace velmora::shell
