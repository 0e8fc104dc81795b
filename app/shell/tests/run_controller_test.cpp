// Runs and reports over the fake executor and viewer: the refusals before
// a run, the failures of Execute by their numbers, the results shown, the
// exports, and the report that leaves the project as it was.

#include "app/shell/rules/run_controller.h"

#include <gtest/gtest.h>

#include <QDir>

#include "app/shell/tests/project_fixture.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "model/storm_settings.h"
#include "platform/core/temp_folder.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/xml/node.h"
#include "viewer/start_refusal.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using gui::MessageAnswer;
using gui::MessageButtons;
using gui::MessageIcon;
using Calls = std::vector<std::string>;

// The executor calls of one full run, in order: it is made, executes, its results path is read and
// the exports are written.
const Calls kWholeRun{"create", "Execute", "OutputFilenamexml", "WriteExportFiles"};

// Wraps a code through core::interfaceError into the executor's error form; the tests pick the
// code to choose which box RunController shows.
core::ComponentError executorError(std::int32_t code, const std::string& description) {
  return core::ComponentError(core::interfaceError(code), "Executor", description);
}

// Every test loads a template project from its scratch folder, and RunController is built over the
// fake services, so executor, viewer and box calls are all recorded.
class RunControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // project_ is taken from the collection only after the file has been loaded into it.
    projects_->LoadFrom(testing::writeProjectFile(folder_ / "plan.velmo").string());
    project_ = projects_->item(1);
    // The fake reports this path as its results file, which is the file the viewer is then
    // expected to be given.
    fakes_.executors.setOutputFilenamexml((folder_ / "VelmoraPeaks.xml").string());
  }

  void setMethod(int method) { project_->Method(core::Value(std::int32_t{method})); }

  // The tests treat this element as an input hydrograph: with it and two or more design storms, a
  // run asks before it starts.
  void addInputHydrograph() {
    std::shared_ptr<model::Element> input = project_->Elements()->Add("RTV001", model::etRetrieval);
    input->Retrieval()->IsRetrievel(false);
    input->Retrieval()->HECDSSFileName("inflow.dss");
  }
  // resize keeps the first count specs, so 2 gives the first two and 1 gives the first alone.
  void setStorms(int count) {
    std::vector<model::DesignStormSpec> storms{{6, 100}, {24, 100}, {24, 2}};
    storms.resize(static_cast<std::size_t>(count));
    project_->PrecipDesign()->StormSpecs(storms);
  }

  // The paths where the tests expect the run's input deck and results file, both inside the
  // scratch folder.
  QString deck() const { return QString::fromStdString((folder_ / "vm.dat").string()); }
  QString results() const { return QString::fromStdString((folder_ / "VelmoraPeaks.xml").string()); }
  // True for a completed run; false when it is refused or fails, and also when only the export
  // fails.
  bool run() { return runs_.RunProject(project_); }

  core::testing::ScratchFolder folder_{"velmora-runs"};
  gui::testing::FakeServices fakes_;
  std::shared_ptr<model::Projects> projects_ = model::Projects::Create();
  std::shared_ptr<model::BasinProject> project_;
  // Declared after fakes_, so the fake services exist when RunController is built from them.
  RunController runs_{fakes_.services()};
};

// Methods 2 and 7 each run in full; the executor is given the fixture's project and the viewer
// gets the results file once per run.
TEST_F(RunControllerTest, ASuccessfulRunShowsTheResultsThenWritesTheExports) {
  for (int method : {2, 7}) {
    SCOPED_TRACE(method);
    setMethod(method);
    EXPECT_TRUE(run());
    EXPECT_EQ(fakes_.executors.lastProject(), project_.get());
  }
  // Two runs give the four calls twice, in order, with no other calls between them.
  Calls twice = kWholeRun;
  twice.insert(twice.end(), kWholeRun.begin(), kWholeRun.end());
  EXPECT_EQ(fakes_.executors.calls(), twice);
  EXPECT_EQ(fakes_.viewers.viewedFiles(), (QStringList{results(), results()}));
  EXPECT_TRUE(fakes_.messages.boxes().empty());
}

// Under method 8 the results path is never asked for; the viewer gets the input deck instead, and
// the exports are still written.
TEST_F(RunControllerTest, OnlyTheHec1InputFileIsShownForMethod8) {
  setMethod(8);
  EXPECT_TRUE(run());
  EXPECT_EQ(fakes_.viewers.viewedFiles(), QStringList{deck()});
  EXPECT_EQ(fakes_.executors.calls(), (Calls{"create", "Execute", "WriteExportFiles"}));
}

// Without the export back end, methods 1, 3 and 6 are refused with one information box and no
// executor call, while the other five run.
TEST_F(RunControllerTest, WithoutTheExportBackEndMethods1_3And6AreRefusedBeforeTheExecutorIsMade) {
  fakes_.services().exportBackendAvailable = false;
  for (int method = 1; method <= 8; ++method) {
    SCOPED_TRACE(method);
    fakes_.messages.clearRecord();
    // The fake's call record is not cleared between loop runs, so the count before each method is
    // kept to compare against.
    const std::size_t before = fakes_.executors.calls().size();
    setMethod(method);
    // For example, method 3 is refused, so run() is false and the count stays; method 4 is not, so
    // the count grows.
    const bool refused = method == 1 || method == 3 || method == 6;
    EXPECT_EQ(run(), !refused);
    if (refused) {
      EXPECT_EQ(fakes_.executors.calls().size(), before);
      ASSERT_EQ(fakes_.messages.boxes().size(), 1u);
      EXPECT_EQ(fakes_.messages.boxes()[0].icon, MessageIcon::Information);
      EXPECT_EQ(fakes_.messages.boxes()[0].title, "Velmora");
      EXPECT_EQ(fakes_.messages.boxes()[0].text,
                "Microsoft Excel is not available. Please select a different output option on the Method tab.");
    } else {
      EXPECT_GT(fakes_.executors.calls().size(), before);
      EXPECT_TRUE(fakes_.messages.boxes().empty());
    }
  }
}

// An input hydrograph with two design storms asks first; the answer No stops the run before the
// executor is even made.
TEST_F(RunControllerTest, SeveralDesignStormsWithInputHydrographsAskFirst) {
  addInputHydrograph();
  setStorms(2);
  fakes_.messages.answerNext(MessageAnswer::No);
  EXPECT_FALSE(run());
  EXPECT_TRUE(fakes_.executors.calls().empty());
  ASSERT_EQ(fakes_.messages.boxes().size(), 1u);
  const gui::testing::ShownBox& question = fakes_.messages.boxes()[0];
  EXPECT_EQ(question.icon, MessageIcon::None);
  EXPECT_EQ(question.title, "Velmora");
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(question.text,
            "There are 2 designed storms specified. When using hydrograph input only one design storm \nis "
            "recommended. See help file for more information. Do you wish to continue?");

  // The answer Yes lets the run go on; since the No ended before any executor call, the record
  // holds this run's calls alone.
  fakes_.messages.answerNext(MessageAnswer::Yes);
  EXPECT_TRUE(run());
  EXPECT_EQ(fakes_.executors.calls(), kWholeRun);
}

// Each case drops one condition of the question, and no case may ask.
TEST_F(RunControllerTest, NoQuestionWithOneStormNoInputAHistoricalStormOrTheNolteMethod) {
  struct Case {
    const char* what;
    bool input;
    int storms;
    bool designStorm;
    int method;
  };
  const Case cases[] = {
      {"two storms, no input hydrograph", false, 2, true, 7},
      {"one storm with an input hydrograph", true, 1, true, 7},
      {"a historical storm", true, 3, false, 7},
      {"the Nolte method", true, 3, true, 2},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.what);
    // The element is added or removed to match the case, because the project carries over from one
    // loop run to the next.
    if (testCase.input && project_->Elements()->item("RTV001") == nullptr) addInputHydrograph();
    if (!testCase.input && project_->Elements()->item("RTV001") != nullptr) project_->Elements()->Remove("RTV001");
    setStorms(testCase.storms);
    project_->UseDesignStorm(testCase.designStorm);
    setMethod(testCase.method);
    EXPECT_TRUE(run());
  }
  // No box over all four cases, so none of them asked.
  EXPECT_TRUE(fakes_.messages.boxes().empty());
}

// The question reads the choice of design storms and the storms before the
// executor has checked them: a stored text that does not read asks nothing
// and goes to the executor, whose refusal names it.
TEST_F(RunControllerTest, AStormValueThatDoesNotReadAsksNothingAndTheExecutorsRefusalIsShown) {
  addInputHydrograph();
  setStorms(2);
  // The stored texts are edited through the XML nodes, so a value that reads neither as true nor
  // false nor as a number can be stored.
  const xml::Node root = project_->RootNode();
  const xml::Node firstStorm = root.childElement("Precip_Design").childElement("DesignStormSelection").firstChild();
  const struct {
    xml::Node member;
    const char* text;
    const char* refusal;
  } cases[] = {
      {root.childElement("UseDesignStorm"), "1 2",
       "The choice of design storms (UseDesignStorm) \"1 2\" is neither true nor false; it is true or false"},
      {firstStorm.childElement("Duration"), "65536",
       "Design storm 1: the duration (Duration) \"65536\" is out of range; it is 6, 12, 24 or 36 hours or 5 or 10 "
       "days"},
      {firstStorm.childElement("RecInterval"), "100x",
       "Design storm 1: the recurrence interval (RecInterval) \"100x\" is not a number; it is 2, 5, 10, 25, 50, "
       "100, 200 or 500 years"},
  };
  // For each bad value the run asks nothing, goes to the executor, and shows the executor's
  // refusal in the two-part box.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string stored = c.member.text();
    c.member.setText(c.text);
    fakes_.messages.clearRecord();
    // The fake's failure is what names the bad value; RunController passes that description on
    // under its fixed first line.
    fakes_.executors.failExecute(executorError(7170, c.refusal));
    // The call count before this run, so the slice compared below holds only this run's calls.
    const std::size_t calls = fakes_.executors.calls().size();
    EXPECT_FALSE(run());
    EXPECT_TRUE(fakes_.messages.boxes().empty());
    ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
    EXPECT_EQ(fakes_.messages.twoParts()[0].specifics,
              QString("Model execution did not complete successfully\n") + c.refusal);
    EXPECT_EQ(
        Calls(fakes_.executors.calls().begin() + static_cast<std::ptrdiff_t>(calls), fakes_.executors.calls().end()),
        (Calls{"create", "Execute"}));
    // Puts the stored text back, so the next case has only its own bad value.
    c.member.setText(stored);
  }
}

// Code 7170 gives only the two-part box: the fixed text above, then the description under a fixed
// first line; nothing is viewed and nothing is exported.
TEST_F(RunControllerTest, AnIncompleteProjectShowsOnlyTheTwoPartBox) {
  fakes_.executors.failExecute(executorError(7170, "Need to specify design storm"));
  EXPECT_FALSE(run());
  ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
  EXPECT_EQ(fakes_.messages.twoParts()[0].whatHappened,
            "There was a problem running your analysis. Review the specifics below and examine your inputs.");
  EXPECT_EQ(fakes_.messages.twoParts()[0].specifics,
            "Model execution did not complete successfully\nNeed to specify design storm");
  EXPECT_TRUE(fakes_.messages.boxes().empty());
  EXPECT_TRUE(fakes_.viewers.calls().isEmpty());
  EXPECT_EQ(fakes_.executors.calls(), (Calls{"create", "Execute"}));
}

// Code 7171 also gives the two-part box, and under method 7 the deck this run wrote is shown.
TEST_F(RunControllerTest, AnotherExecutorFailureShowsTheInputFileUnderTheCountyMethod) {
  fakes_.executors.failExecute(executorError(7171, "Problem running HEC-1"));
  // The fake writes the deck during Execute, so the file shown is this run's own input.
  fakes_.executors.writeOnExecute(deck().toStdString(), "ID  this run's deck\n");
  setMethod(7);
  EXPECT_FALSE(run());
  ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
  EXPECT_EQ(fakes_.messages.twoParts()[0].specifics,
            "Model execution did not complete successfully\nProblem running HEC-1");
  EXPECT_EQ(fakes_.viewers.viewedFiles(), QStringList{deck()});
  EXPECT_EQ(fakes_.executors.calls(), (Calls{"create", "Execute"})) << "no export";

  // Under the Nolte method there is no input file to show.
  setMethod(2);
  EXPECT_FALSE(run());
  // The failed method 2 run added nothing to the viewer; the list still holds only the earlier
  // run's deck.
  EXPECT_EQ(fakes_.viewers.viewedFiles(), QStringList{deck()});
}

// A run refused before it wrote its deck leaves the deck of an earlier run,
// which is not this run's input and is not shown.
TEST_F(RunControllerTest, AFailureBeforeTheDeckWasWrittenShowsNoEarlierDeck) {
  setMethod(7);
  // A deck from an earlier run is present, and this run writes none, so it is not this run's input
  // and must not be shown.
  core::testing::writeFile(folder_ / "vm.dat", "ID  an earlier run's deck\n");
  fakes_.executors.failExecute(executorError(7175, "The run method (Method) 9 is none of the run methods 1 to 8"));
  EXPECT_FALSE(run());
  EXPECT_EQ(fakes_.messages.twoParts().size(), 1u);
  EXPECT_TRUE(fakes_.viewers.viewedFiles().isEmpty());

  // With no deck at all, the failed run again shows nothing.
  fs::remove(folder_ / "vm.dat");
  EXPECT_FALSE(run());
  EXPECT_TRUE(fakes_.viewers.viewedFiles().isEmpty()) << "no deck at all";
}

// A code that is neither of those above gives an exclamation box holding the code, the description
// and the source in parentheses, with no two-part box and no viewer call.
TEST_F(RunControllerTest, AnyOtherNumberGivesTheWarningWithCodeDescriptionAndSource) {
  fakes_.executors.failExecute(executorError(8192, "Unable to connect to the DSS file: /x/in.dss"));
  EXPECT_FALSE(run());
  ASSERT_EQ(fakes_.messages.boxes().size(), 1u);
  const gui::testing::ShownBox& warning = fakes_.messages.boxes()[0];
  EXPECT_EQ(warning.icon, MessageIcon::Exclamation);
  EXPECT_EQ(warning.title, "Velmora execution");
  EXPECT_EQ(warning.text,
            "Model execution did not complete successfully (code 8192:0).\nUnable to connect to the DSS file: "
            "/x/in.dss (Executor)");
  EXPECT_TRUE(fakes_.messages.twoParts().empty());
  EXPECT_TRUE(fakes_.viewers.calls().isEmpty());
}

// A failed creation gives the unavailable warning: a fixed sentence, a newline, then the error's
// own description.
TEST_F(RunControllerTest, AMissingExecutorGivesTheUnavailableWarning) {
  fakes_.executors.failCreation(
      core::ComponentError(429, "VelmoraExec.Executor", "Cannot create the component VelmoraExec.Executor"));
  EXPECT_FALSE(run());
  ASSERT_EQ(fakes_.messages.boxes().size(), 1u);
  EXPECT_EQ(fakes_.messages.boxes()[0].title, "Velmora execution");
  EXPECT_EQ(fakes_.messages.boxes()[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(fakes_.messages.boxes()[0].text,
            "Model execution did not complete successfully; Executor component is unavailable.\nCannot create the "
            "component VelmoraExec.Executor");
}

// A viewer that cannot be reached does not fail the run: one message is shown and the exports are
// still written last.
TEST_F(RunControllerTest, AMissingViewerIsSaidAndTheExportsAreStillWritten) {
  const std::string noViewer = "Execution completed, but VelmoraViewer component is not available to display results.";
  fakes_.viewers.failAttach(core::ComponentError(429, "VelmoraViewer.Viewer", "Cannot start the server"));
  EXPECT_TRUE(run());
  EXPECT_EQ(fakes_.messages.texts(), QStringList{QString::fromStdString(noViewer)});
  EXPECT_EQ(fakes_.executors.calls().back(), "WriteExportFiles");

  // A viewer that fails to show the results counts as missing too.
  fakes_.messages.clearRecord();
  // Attaching now succeeds but showing the file fails, which gives the same message as a missing
  // viewer.
  fakes_.viewers.failAttach(std::nullopt);
  fakes_.viewers.failViewfile(core::ComponentError(462, "VelmoraViewer.Viewer", "The server is not available"));
  EXPECT_TRUE(run());
  EXPECT_EQ(fakes_.messages.texts(), QStringList{QString::fromStdString(noViewer)});
  EXPECT_EQ(fakes_.messages.boxes()[0].icon, MessageIcon::Exclamation);
}

// The results are shown first; the failed export then makes run() false and is reported with its
// description after a fixed prefix.
TEST_F(RunControllerTest, AFailedExportIsSaidAfterTheResultsAreShown) {
  fakes_.executors.failWriteExportFiles(executorError(8192, "Unable to export results to Excel"));
  EXPECT_FALSE(run());
  EXPECT_EQ(fakes_.viewers.viewedFiles(), QStringList{results()});
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"Execution completed, but export failed: Unable to export results to Excel"});
}

// The report writes a snapshot into the user's temp folder and views it, while the project keeps
// its unsaved state, its path and its file on disk.
TEST_F(RunControllerTest, AReportShowsASnapshotAndLeavesTheProjectAsItWas) {
  project_->ProjTitle(core::Value("Unsaved title"));
  ASSERT_TRUE(projects_->Changed());
  const std::string before = core::testing::readFile(folder_ / "plan.velmo");
  runs_.ShowProjectReport(project_, 1);
  const fs::path snapshot = core::userTempFolder() / "VelmoraProjectSnapshot.xml";
  EXPECT_EQ(fakes_.viewers.viewedFiles(), QStringList{QString::fromStdString(snapshot.string())});
  // The snapshot holds the unsaved title, so it is written from the project in memory, not copied
  // from the file.
  EXPECT_NE(core::testing::readFile(snapshot).find("Unsaved title"), std::string::npos);
  EXPECT_TRUE(projects_->Changed());
  EXPECT_EQ(projects_->LastPathnameLoaded(), (folder_ / "plan.velmo").string());
  EXPECT_EQ(core::testing::readFile(folder_ / "plan.velmo"), before);
  EXPECT_TRUE(fakes_.messages.boxes().empty());

  // Saved, it stays unchanged: writing the snapshot is no edit.
  projects_->SaveTo(projects_->LastPathnameLoaded(), false);
  ASSERT_FALSE(projects_->Changed());
  runs_.ShowProjectReport(project_, 0);
  EXPECT_FALSE(projects_->Changed());
}

TEST_F(RunControllerTest, AViewerThatCannotStartIsSaidInItsOwnWords) {
  const QString reason = QString::fromLatin1(viewer::kBrowserEngineAsRootMessage);
  fakes_.viewers.refuseStart(viewer::kBrowserEngineAsRootMessage);
  // Methods 7 and 8 view different files, the results and the deck, so both ways of showing meet
  // the refusal.
  for (int method : {7, 8}) {
    SCOPED_TRACE(method);
    setMethod(method);
    fakes_.messages.clearRecord();
    EXPECT_TRUE(run());
    EXPECT_EQ(fakes_.messages.texts(), QStringList{"Execution completed, but the results cannot be shown.\n" + reason});
    EXPECT_EQ(fakes_.messages.boxes()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(fakes_.executors.calls().back(), "WriteExportFiles");
  }
  fakes_.messages.clearRecord();
  runs_.ShowProjectReport(project_, 0);
  EXPECT_EQ(fakes_.messages.texts(), QStringList{"The report cannot be shown.\n" + reason});

  // The reason belongs to that start: a viewer missing for another reason
  // later is "not available" again.
  fakes_.messages.clearRecord();
  // Turns the refusal off, so that only the attach failure remains.
  fakes_.viewers.refuseStart(std::nullopt);
  fakes_.viewers.failAttach(core::ComponentError(429, "VelmoraViewer.Viewer", "Cannot start the server"));
  runs_.ShowProjectReport(project_, 0);
  EXPECT_EQ(fakes_.messages.texts(), QStringList{"VelmoraViewer component is not available to display report."});
}

// The cause is added on a new line under the usual "not available" text, both for runs and for the
// report.
TEST_F(RunControllerTest, AViewerOutOfReachKeepsTheWarningAndAddsItsCause) {
  const QString cause =
      "The socket path /tmp/a-long-folder/velmora-1000/velmoraviewer.viewer.socket is 120 bytes long, over the "
      "system's limit of 107 bytes. Set XDG_RUNTIME_DIR to a folder only you may enter, or set a shorter TMPDIR.";
  // The test only checks that this text is passed on unchanged.
  fakes_.viewers.outOfReach(cause.toStdString());
  for (int method : {7, 8}) {
    SCOPED_TRACE(method);
    setMethod(method);
    fakes_.messages.clearRecord();
    EXPECT_TRUE(run());
    EXPECT_EQ(
        fakes_.messages.texts(),
        QStringList{"Execution completed, but VelmoraViewer component is not available to display results.\n" + cause});
    EXPECT_EQ(fakes_.messages.boxes()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(fakes_.executors.calls().back(), "WriteExportFiles");
  }
  fakes_.messages.clearRecord();
  runs_.ShowProjectReport(project_, 0);
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"VelmoraViewer component is not available to display report.\n" + cause});

  // The cause belongs to that attempt: a viewer missing for another reason
  // later is "not available" alone.
  fakes_.messages.clearRecord();
  // Turns the cause off, so that only the attach failure remains.
  fakes_.viewers.outOfReach(std::nullopt);
  fakes_.viewers.failAttach(core::ComponentError(429, "VelmoraViewer.Viewer", "Cannot start the server"));
  runs_.ShowProjectReport(project_, 0);
  EXPECT_EQ(fakes_.messages.texts(), QStringList{"VelmoraViewer component is not available to display report."});
}

TEST_F(RunControllerTest, AReportWithoutAViewerIsSaidAndWritesNothing) {
  fakes_.viewers.failAttach(core::ComponentError(429, "VelmoraViewer.Viewer", "Cannot start the server"));
  runs_.ShowProjectReport(project_, 0);
  EXPECT_EQ(fakes_.messages.texts(), QStringList{"VelmoraViewer component is not available to display report."});
  // A null project shows nothing: the box count stays at the one from the call above.
  runs_.ShowProjectReport(nullptr, 0);
  EXPECT_EQ(fakes_.messages.boxes().size(), 1u) << "no project, no report";
}

// Before any run no viewer was reached, so hiding makes no viewer call; after a run, the last
// viewer call is Hide.
TEST_F(RunControllerTest, HideViewerHidesTheViewerLastReachedAndNothingBefore) {
  runs_.HideViewer();
  EXPECT_TRUE(fakes_.viewers.calls().isEmpty());
  EXPECT_TRUE(run());
  runs_.HideViewer();
  EXPECT_EQ(fakes_.viewers.calls().back(), "Hide");
}

}  // namespace
}  // namespace velmora::shell
