// Opening, creating and saving project files through the one project
// collection: the version check, bad files that change nothing, the
// read-only state, the template copy, Save As, and the unsaved-changes
// prompt.

#include "app/shell/rules/project_files.h"

#include <gtest/gtest.h>

#include <QDir>

#include "app/shell/tests/project_fixture.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using gui::MessageAnswer;
using gui::MessageButtons;
using gui::MessageIcon;
using testing::ProjectFileOptions;
using testing::writeProjectFile;

// Each test gets its own fixture object, so a fresh scratch folder, an empty project collection
// and fake message boxes; the boxes shown and the path last loaded can be checked after every
// call.
class ProjectFilesTest : public ::testing::Test {
 protected:
  // Writes a copy of the template under the scratch folder with the given options, then returns
  // its path as a QString ready for OpenProjectFile.
  QString file(const std::string& name, const ProjectFileOptions& options = {}) {
    return QString::fromStdString(writeProjectFile(folder_ / name, options).string());
  }
  // Only builds the path and writes nothing, so it suits files a test expects to be missing or
  // expects a call to create.
  QString path(const std::string& name) const { return QString::fromStdString((folder_ / name).string()); }

  // The project of a file opened writable, with no box expected.
  std::shared_ptr<model::BasinProject> shown(const std::string& name, const std::string& title) {
    // False asks for a writable open; if the open fails, the error text is streamed into the test
    // log so the cause shows there.
    std::shared_ptr<model::BasinProject> project = files_.OpenProjectFile(file(name, {.title = title}), false);
    EXPECT_NE(project, nullptr) << files_.GetLastProjectError().toStdString();
    return project;
  }

  // The path the collection last loaded from; tests compare it after a refused open or save to
  // show the shown project was not replaced.
  std::string loaded() const { return projects_->LastPathnameLoaded(); }

  core::testing::ScratchFolder folder_{"velmora-project-files"};
  gui::testing::FakeMessages messages_;
  std::shared_ptr<model::Projects> projects_ = model::Projects::Create();
  // Declared after projects_ and messages_, and members are built in declaration order, so both
  // exist when ProjectFiles is constructed from them.
  ProjectFiles files_{projects_, messages_};
};

TEST_F(ProjectFilesTest, VersionThreeOpensAndFourIsRefusedWhileTheShownProjectStaysSaveable) {
  std::shared_ptr<model::BasinProject> project = shown("shown.velmo", "Shown");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(files_.GetLastProjectError(), "");
  // Marks the shown project changed before the refused open, so Changed() afterwards shows the
  // refusal did not reset that state.
  project->PreparedBy(core::Value("A. Engineer"));

  // writeProjectFile writes 4 into the Version element in place of the template's 3.
  EXPECT_EQ(files_.OpenProjectFile(file("newer.velmo", {.title = "Newer", .version = 4}), false), nullptr);
  EXPECT_EQ(files_.GetLastProjectError(),
            "Project file was created using a version of Velmora that is newer than this one. Contact the Velmora "
            "developers for an update.");
  // The shown project is the one it was, with its edit, still to be saved.
  EXPECT_EQ(loaded(), (folder_ / "shown.velmo").string());
  EXPECT_EQ(projects_->item(1)->ProjTitle(), "Shown");
  EXPECT_TRUE(projects_->Changed());
  EXPECT_FALSE(projects_->IsReadOnly());
  // Saving after the refusal proves the kept path and writable state still work: the new title
  // must be found in the file on disk.
  project->ProjTitle(core::Value("Shown, edited"));
  projects_->SaveTo(loaded(), false);
  EXPECT_NE(core::testing::readFile(folder_ / "shown.velmo").find("<Proj_Title>Shown, edited</Proj_Title>"),
            std::string::npos);
  // Neither the refused open nor the save shows a box; the refusal is reported only through
  // GetLastProjectError.
  EXPECT_TRUE(messages_.boxes().empty());
}

// The guide never asks for Info: a file without it, or without its Version,
// is no newer than the program, and opens as it is.
TEST_F(ProjectFilesTest, AFileWithoutInfoOrItsVersionOpensUnchanged) {
  // writeProjectFile applies the replacements before it sets the version, so once a case removes
  // or rewrites the Version element, the later version replacement finds nothing to change.
  const struct Case {
    const char* what;
    std::pair<std::string, std::string> replacement;
  } cases[] = {
      {"without Info", {"\t<Info>\n\t\t<Version>3</Version>\n\t</Info>\n", ""}},
      {"with an empty Info", {"\t<Info>\n\t\t<Version>3</Version>\n\t</Info>\n", "\t<Info />\n"}},
      {"with Info of another child", {"<Version>3</Version>", "<Creator>Velmora</Creator>"}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.what);
    // The same name is rewritten in each loop run, so every case opens a file holding only its own
    // replacement.
    const QString path = file("guide.velmo", {.replacements = {testCase.replacement}});
    const std::string before = core::testing::readFile(path.toStdString());
    // Guards the setup: if a replacement failed to match, a Version would remain and the case
    // would not test what it names.
    ASSERT_EQ(before.find("<Version>"), std::string::npos);
    ASSERT_NE(files_.OpenProjectFile(path, false), nullptr) << files_.GetLastProjectError().toStdString();
    EXPECT_EQ(files_.GetLastProjectError(), "");
    EXPECT_EQ(loaded(), path.toStdString());
    // Opening such a file must not mark the project changed, so there is nothing to ask about and
    // no box is shown.
    EXPECT_FALSE(projects_->Changed());
    EXPECT_EQ(files_.PromptSaveChanges(nullptr), SaveChangesAnswer::NothingToAsk);
    EXPECT_TRUE(messages_.boxes().empty());
    // The bytes equal those read before the open, so opening did not rewrite the file to add the
    // missing Info.
    EXPECT_EQ(core::testing::readFile(path.toStdString()), before);
  }
}

TEST_F(ProjectFilesTest, AMissingFileAFolderAndAFileThatIsNoProjectChangeNothing) {
  ASSERT_NE(shown("shown.velmo", "Shown"), nullptr);
  // A folder that carries the project extension is expected to give the same "doesn't exist" text
  // as a missing file.
  fs::create_directories(folder_ / "plans.velmo");
  // Plain text under the project extension, which cannot be read as a project; any error text is
  // accepted for it.
  core::testing::writeFile(folder_ / "notes.velmo", "These are not the plans you are looking for.");
  struct Case {
    const char* what;
    QString path;
    QString error;  // empty: any description
  };
  const Case cases[] = {
      {"missing", path("gone.velmo"), "Velmora project file doesn't exist: " + path("gone.velmo")},
      {"folder", path("plans.velmo"), "Velmora project file doesn't exist: " + path("plans.velmo")},
      {"not XML", path("notes.velmo"), ""},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.what);
    EXPECT_EQ(files_.OpenProjectFile(testCase.path, false), nullptr);
    // An empty expected error only requires that some error text was set.
    if (testCase.error.isEmpty()) {
      EXPECT_FALSE(files_.GetLastProjectError().isEmpty());
    } else {
      EXPECT_EQ(files_.GetLastProjectError(), testCase.error);
    }
    // After each refused open the first file is still the one loaded, with its title, and it is
    // still unchanged.
    EXPECT_EQ(loaded(), (folder_ / "shown.velmo").string());
    EXPECT_EQ(projects_->item(1)->ProjTitle(), "Shown");
    EXPECT_FALSE(projects_->Changed());
  }
  // A success empties the text again.
  ASSERT_NE(shown("other.velmo", "Other"), nullptr);
  EXPECT_EQ(files_.GetLastProjectError(), "");
}

// The notice comes first and the open still succeeds; the project is then read-only, its edits are
// not written and no save is offered.
TEST_F(ProjectFilesTest, AReadOnlyFileGivesTheNoticeThenOpensAndNeitherSavesNorPrompts) {
  const QString locked = file("locked.velmo", {.title = "Locked", .readOnly = true});
  std::shared_ptr<model::BasinProject> project = files_.OpenProjectFile(locked, false);
  ASSERT_NE(project, nullptr);
  // Exactly one box, the notice, whose text holds the full path that was passed to
  // OpenProjectFile.
  ASSERT_EQ(messages_.boxes().size(), 1u);
  const gui::testing::ShownBox& notice = messages_.boxes().front();
  EXPECT_EQ(notice.icon, MessageIcon::Information);
  EXPECT_EQ(notice.title, "Velmora");
  EXPECT_EQ(notice.text, "Velmora project file: " + locked + "\nis not writable. Changes you make will not be saved.");
  EXPECT_EQ(notice.buttons, MessageButtons::Ok);
  EXPECT_TRUE(projects_->IsReadOnly());

  // SaveTo on the read-only project must leave the file byte for byte as it was, even after the
  // title was edited.
  const std::string before = core::testing::readFile(folder_ / "locked.velmo");
  project->ProjTitle(core::Value("Changed"));
  projects_->SaveTo(loaded(), false);
  EXPECT_EQ(core::testing::readFile(folder_ / "locked.velmo"), before);
  // Although the title was edited, a read-only project reports nothing to ask, so the edit is
  // never offered for saving.
  EXPECT_EQ(files_.PromptSaveChanges(), SaveChangesAnswer::NothingToAsk);
}

// True asks for a read-only open; since the file itself is writable, no notice box is shown.
TEST_F(ProjectFilesTest, TheReadOnlyChoiceOpensAWritableFileReadOnlyWithoutTheNotice) {
  ASSERT_NE(files_.OpenProjectFile(file("plan.velmo"), true), nullptr);
  EXPECT_TRUE(messages_.boxes().empty());
  EXPECT_TRUE(projects_->IsReadOnly());
}

// The read-only state does not carry over to the next open, whether it came from the file's
// permissions or from the read-only choice.
TEST_F(ProjectFilesTest, AWritableFileOpenedAfterAReadOnlyOneIsWritable) {
  ASSERT_NE(files_.OpenProjectFile(file("locked.velmo", {.readOnly = true}), false), nullptr);
  ASSERT_TRUE(projects_->IsReadOnly());
  ASSERT_NE(files_.OpenProjectFile(file("open.velmo"), false), nullptr);
  EXPECT_FALSE(projects_->IsReadOnly());

  // The same holds when read-only came from the choice rather than from the file.
  ASSERT_NE(files_.OpenProjectFile(file("chosen.velmo"), true), nullptr);
  ASSERT_NE(files_.OpenProjectFile(file("open2.velmo"), false), nullptr);
  EXPECT_FALSE(projects_->IsReadOnly()) << "after the read-only box";
}

TEST_F(ProjectFilesTest, ANewProjectIsAWritableCopyOfTheTemplateWithTodaysRevisionDate) {
  // A read-only project is shown first, so the check below that the new project is writable shows
  // the state is reset.
  ASSERT_NE(files_.OpenProjectFile(file("locked.velmo", {.readOnly = true}), false), nullptr);
  // An old file in the way is replaced, its mode bits kept but made writable.
  core::testing::writeFile(folder_ / "new.velmo", "old");
  // Adds bits to the old file's mode; the check below asserts only that the owner write bit is set
  // on the result.
  fs::permissions(folder_ / "new.velmo", fs::perms::group_write | fs::perms::others_read, fs::perm_options::add);

  std::shared_ptr<model::BasinProject> project = files_.CreateProjectFromTemplate(path("new.velmo"));
  ASSERT_NE(project, nullptr) << files_.GetLastProjectError().toStdString();
  EXPECT_EQ(files_.GetLastProjectError(), "");
  // The ID comes from the template, since the file written is the template text unchanged.
  EXPECT_EQ(project->ProjectID(), "Alpha");
  EXPECT_EQ(loaded(), (folder_ / "new.velmo").string());
  EXPECT_FALSE(projects_->IsReadOnly());
  // The file on disk equals the template exactly, while the RevDate below carries today's date, so
  // the date is set on the project in memory only.
  EXPECT_EQ(core::testing::readFile(folder_ / "new.velmo"), testing::templateText());
  EXPECT_TRUE(core::testing::modeBits(folder_ / "new.velmo") & S_IWUSR);
  // Month and day without leading zeros and a four-digit year; startsWith allows any text after
  // the date.
  const QString today = QDate::currentDate().toString("M/d/yyyy");
  EXPECT_TRUE(QString::fromStdString(project->RevDate()).startsWith(today)) << project->RevDate();
}

// Both failures return null, give a reason, create or change no file and leave the shown project
// loaded.
TEST_F(ProjectFilesTest, ANewProjectThatCannotBeWrittenNamesTheReasonAndChangesNothing) {
  ASSERT_NE(shown("shown.velmo", "Shown"), nullptr);
  // The target exists without the owner write bit, so replacing it fails with the system's
  // "Permission denied" text and its old content stays.
  writeProjectFile(folder_ / "locked.velmo", {.title = "Locked", .readOnly = true});
  EXPECT_EQ(files_.CreateProjectFromTemplate(path("locked.velmo")), nullptr);
  EXPECT_NE(files_.GetLastProjectError().indexOf("Permission denied"), -1)
      << files_.GetLastProjectError().toStdString();
  EXPECT_NE(core::testing::readFile(folder_ / "locked.velmo").find("Locked"), std::string::npos);

  // The third constructor argument names a template that does not exist; the error text must name
  // that file.
  ProjectFiles withoutTemplate(projects_, messages_, folder_ / "no-template.xml");
  EXPECT_EQ(withoutTemplate.CreateProjectFromTemplate(path("new.velmo")), nullptr);
  EXPECT_NE(withoutTemplate.GetLastProjectError().indexOf("no-template.xml"), -1);
  // No file is left at the target when the template cannot be read.
  EXPECT_FALSE(fs::exists(folder_ / "new.velmo"));
  EXPECT_EQ(loaded(), (folder_ / "shown.velmo").string());
}

// Save As of a read-only project writes the copy, switches the collection to it as writable and
// unchanged, and later saves go to the copy.
TEST_F(ProjectFilesTest, SaveAsOfAReadOnlyProjectGoesOnWithAWritableCopy) {
  std::shared_ptr<model::BasinProject> project =
      files_.OpenProjectFile(file("locked.velmo", {.title = "Locked", .readOnly = true}), false);
  ASSERT_NE(project, nullptr);
  project->PreparedBy(core::Value("A. Engineer"));

  files_.SaveProjectAs(path("copy.velmo"), true);
  EXPECT_EQ(files_.GetLastProjectError(), "");
  EXPECT_EQ(loaded(), (folder_ / "copy.velmo").string());
  EXPECT_FALSE(projects_->IsReadOnly());
  // Save As counts as a save: the edit made before it no longer marks the project changed.
  EXPECT_FALSE(projects_->Changed());
  EXPECT_NE(core::testing::readFile(folder_ / "copy.velmo").find("A. Engineer"), std::string::npos);

  // The copy saves in place.
  projects_->item(1)->ProjTitle(core::Value("Copy"));
  // SaveTo the new path now writes, because the collection left the read-only state with Save As.
  projects_->SaveTo(loaded(), false);
  EXPECT_NE(core::testing::readFile(folder_ / "copy.velmo").find("<Proj_Title>Copy</Proj_Title>"), std::string::npos);
}

TEST_F(ProjectFilesTest, SaveAsWithoutAProjectOrOverAReadOnlyFileSaysWhyAndKeepsTheState) {
  // With no project loaded, Save As only sets the error text.
  files_.SaveProjectAs(path("copy.velmo"), false);
  EXPECT_EQ(files_.GetLastProjectError(), "No project is loaded.");

  // Opened read-only by choice, so the state to keep after the failed Save As is read-only at this
  // path.
  ASSERT_NE(files_.OpenProjectFile(file("plan.velmo"), true), nullptr);
  writeProjectFile(folder_ / "locked.velmo", {.readOnly = true});
  // The target lacks the owner write bit, so the save fails; the loaded path and the read-only
  // state must stay as they were.
  files_.SaveProjectAs(path("locked.velmo"), true);
  EXPECT_TRUE(files_.GetLastProjectError().startsWith("Unable to save to specified file: "))
      << files_.GetLastProjectError().toStdString();
  EXPECT_EQ(loaded(), (folder_ / "plan.velmo").string());
  EXPECT_TRUE(projects_->IsReadOnly());
}

// The prompt is silent for an unedited project and, once it is changed, maps each box answer to
// its own SaveChangesAnswer.
TEST_F(ProjectFilesTest, ThePromptAsksOnlyAboutAChangedWritableProject) {
  std::shared_ptr<model::BasinProject> project = shown("plan.velmo", "Plan");
  ASSERT_NE(project, nullptr);
  // Freshly opened and unedited, there is nothing to ask and no box is shown.
  EXPECT_EQ(files_.PromptSaveChanges(), SaveChangesAnswer::NothingToAsk);
  EXPECT_TRUE(messages_.boxes().empty());

  project->ProjTitle(core::Value("Plan B"));
  const std::pair<MessageAnswer, SaveChangesAnswer> answers[] = {
      {MessageAnswer::Yes, SaveChangesAnswer::Yes},
      {MessageAnswer::No, SaveChangesAnswer::No},
      {MessageAnswer::Cancel, SaveChangesAnswer::Cancel},
  };
  // Each answerNext sets the answer the next box gets; the project stays changed between calls, so
  // every call shows a box, three in all.
  for (const auto& [answer, expected] : answers) {
    messages_.answerNext(answer);
    EXPECT_EQ(files_.PromptSaveChanges(), expected);
  }
  ASSERT_EQ(messages_.boxes().size(), 3u);
  // Only the first box's icon, title, buttons and text are checked.
  const gui::testing::ShownBox& question = messages_.boxes().front();
  EXPECT_EQ(question.icon, MessageIcon::None);
  EXPECT_EQ(question.title, "Velmora");
  EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(question.text,
            "The Velmora project has changed since it last was saved. Would you like to save those changes?");
}

TEST_F(ProjectFilesTest, AnEditOfAnAttributeAloneIsAChangeToAskAbout) {
  std::shared_ptr<model::BasinProject> project = shown("plan.velmo", "Plan");
  ASSERT_NE(project, nullptr);
  // The element is added and saved first, so the prompt below is asked about the rename alone.
  project->Elements()->Add("WS001", model::etSubshed);
  projects_->SaveTo(loaded(), false);
  ASSERT_EQ(files_.PromptSaveChanges(), SaveChangesAnswer::NothingToAsk);

  // Changing only the element's ID, with nothing else edited, must still count as a change and
  // bring the question.
  project->Elements()->item("WS001")->Elem_ID(core::Value("WS002"));
  messages_.answerNext(MessageAnswer::No);
  EXPECT_EQ(files_.PromptSaveChanges(), SaveChangesAnswer::No);
}

TEST(GetExactPathName, AnExistingPathMadeAbsoluteAndCleanedAMissingOneEmpty) {
  core::testing::ScratchFolder folder("velmora-exact-path");
  fs::create_directories(folder / "plans");
  core::testing::writeFile(folder / "plans" / "a.velmo", "x");
  const QString root = QString::fromStdString(folder.path().string());
  // The parent and current-folder parts resolve away: root/plans/../plans/./a.velmo gives
  // root/plans/a.velmo.
  EXPECT_EQ(ProjectFiles::GetExactPathName(root + "/plans/../plans/./a.velmo"), root + "/plans/a.velmo");
  EXPECT_EQ(ProjectFiles::GetExactPathName(root + "/plans/"), root + "/plans");
  // A missing file in an existing folder gives an empty text, not the cleaned path.
  EXPECT_EQ(ProjectFiles::GetExactPathName(root + "/plans/b.velmo"), "");
  EXPECT_EQ(ProjectFiles::GetExactPathName(""), "");
  const QString current = QDir::currentPath();
  // The current folder is process-wide; it is set to the scratch root for the relative case and
  // set back afterwards, since EXPECT does not stop the test on failure.
  QDir::setCurrent(root);
  EXPECT_EQ(ProjectFiles::GetExactPathName("plans/a.velmo"), root + "/plans/a.velmo");
  QDir::setCurrent(current);
}

}  // namespace
}  // namespace velmora::shell
