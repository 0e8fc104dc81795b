#pragma once

// frmMain: the main window, the one window in which the engineer edits a
// project. It shows one BasinProject of the program's project collection
// on the tab strip tsMain with four tabs, "Project", "Method", "Rainfall"
// and "Watershed", each showing its page (fraEditor_1 to fraEditor_4), and
// routes the commands that use the whole project: saving, the File command
// (the welcome dialog), running the analysis, the reports and help.
//
// Controls and project are kept in step per tab: showing a tab fills its
// page from the project; before any action that uses the project (a tab
// change, Run or F5, Save or Ctrl+S, a report, File, a scenario change,
// closing) the page on screen is written back. Every such action but
// closing first runs the rule of the field that holds the focus and stops
// when it refuses. The Rainfall tab cannot be chosen under the Nolte
// method: the tab pressed is put back, without a message.
//
// Closing asks whether to save unsaved changes (Yes, No, Cancel); a save
// that fails shows its two-part box and keeps the window open, so no edit
// is lost. A text that a field of the page on screen refuses (a storm area
// that is no number) is never stored: every action stops on it with the
// focus in the field, and a save (Ctrl+S, Save, the File command, the
// close question's Yes, asked then also for an unchanged project) says
// which field stops it and keeps the window open. A page the project refuses to take as the window closes (a file
// that cannot hold what the page holds) asks instead whether to close
// without saving, naming the page, the reason and any other unsaved
// changes: OK closes and writes no file, Cancel keeps the window open with
// what was typed. Unloading stores "MRUproject" (the project file shown),
// "Top" and "Left" (the window's position in twips), hides the viewer and
// closes every other window of the program.
//
// The Watershed tab holds the diagram (WatershedTab over WatershedPage):
// it is drawn anew whenever the window is handed a project, and its edits
// go into the project as they are made.

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/services/gui_services.h"
#include "app/shell/projects/shown_project.h"

class QAction;
class QLineEdit;
class QMenu;

namespace velmora::gui {
class FieldRules;
class PageTabs;
}  // namespace velmora::gui
namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

class MainWindowPage;
struct PageFieldRule;
class MethodPage;
class ProjectFiles;
class ProjectPage;
class RainfallPage;
class RunController;
class WatershedTab;
class WelcomeDialog;

class frmMain : public QWidget, public ShownProject {
  Q_OBJECT

 public:
  // Tab numbers (CurrentTab); 0 before the first showing and while a new
  // project file is taken over.
  static constexpr int kNoTab = 0;
  static constexpr int kProjectTab = 1;
  static constexpr int kMethodTab = 2;
  static constexpr int kRainfallTab = 3;
  static constexpr int kWatershedTab = 4;

  // Everything given must outlive the window.
  frmMain(gui::GuiServices& services, ProjectFiles& files, RunController& runs, WelcomeDialog& welcome,
          QWidget* parent = nullptr);
  ~frmMain() override;

  // Project (set): keeps the project, names its file and, the first time,
  // loads the window (position, help contexts, PopulateControls, the
  // scenario list, the Project tab); then the Watershed page draws it
  // anew. A null project changes nothing. Throws when the project cannot
  // be shown (a broken document); a project whose collection is gone
  // changes nothing before it throws.
  void setProject(const std::shared_ptr<model::BasinProject>& project);
  const std::shared_ptr<model::BasinProject>& Project() const { return project_; }

  // ShownProject.
  std::shared_ptr<model::BasinProject> shownProject() const override { return project_; }
  // Saves the project in place, unless it is read-only (then nothing is
  // written and nothing said). A changed project first takes the places the
  // diagram gave the elements the file places nowhere (keepDrawnPlaces). A
  // failure shows the two-part box "Velmora is unable to save the project
  // file." and gives false.
  bool SaveCurrent() override;
  void keepDrawnPlaces() override;

  int CurrentTab() const { return currentTab_; }
  bool IsNolteMethod() const;
  int CurrentTabHelpId() const;

  // The parts of the window that depend on the project as a whole: the
  // lag-frequency year list, the four tab tips, the project type and the
  // version label.
  void PopulateControls();
  void FillScenarioList();
  void CommitCurrentTab();
  void PopulateCurrentTab();
  void ShowSelectedTab();
  void SelectProjectTab();

  // The actions, as their buttons and keys start them.
  void runAnalysisCommand();
  void saveCommand();
  void reportCommand(std::int16_t index);
  void cmdFile_Click();

  // The page of the Watershed tab (fraEditor_4): filled when the tab is
  // shown, drawn anew whenever the window is handed a project.
  WatershedTab* watershedPage() const;
  ProjectPage* projectPage() const;
  MethodPage* methodPage() const;
  RainfallPage* rainfallPage() const;

 signals:
  // The window has been unloaded: settings stored, viewer hidden, every
  // window closed. The program ends.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void load();
  void RestoreWindowLayout();
  void SetButtonHelpIds();
  void setRainfallTip(bool nolteMethod);
  void onTabPressed(int index);
  void onScenarioChosen(int index);
  // A field of a page that refuses any other text than its rule takes.
  struct RuledField {
    int tab;
    QLineEdit* box;
    const PageFieldRule* rule;
    QString filled;  // the text the page was last filled with
  };
  // The shown field of the page on screen that refuses a text typed into
  // it (or, when `focusedCounts`, any text while it holds the focus); null
  // when none does.
  const RuledField* refusedField(bool focusedCounts) const;
  // Says which field stops a save and why, and puts the focus there.
  void showRefusedField(const RuledField& field);
  // The gate (a field of the page that refuses its text, the focused
  // field's rule) and the commit before an action; a save or a change of
  // tab (`saving`) that a field stops says which.
  bool readyForAction(bool saving = false);
  // The File command's showing of a project in every part of the window:
  // its file, the diagram, the project-wide controls, the scenario list and
  // the page of the selected tab. A part that fails does not stop the
  // others; gives the first failure, "" when there is none.
  QString showProjectWhole(const std::shared_ptr<model::BasinProject>& project);
  // The close after the page on screen could not be written: whether the
  // user chose to close without saving.
  bool closeWithoutSaving(const QString& reason, bool changedBefore);
  void unload();
  void showHelp();

  gui::GuiServices& services_;
  ProjectFiles& files_;
  RunController& runs_;
  WelcomeDialog& welcome_;
  std::shared_ptr<model::BasinProject> project_;
  gui::PageTabs* tabs_;
  std::array<MainWindowPage*, 5> pages_{};  // 1 to 4
  gui::FieldRules* rules_;
  std::vector<RuledField> ruledFields_;
  QMenu* reportMenu_;
  int currentTab_ = kNoTab;
  bool loaded_ = false;
  bool unloading_ = false;
  bool fillingScenarios_ = false;
};

}  // namespace velmora::shell
