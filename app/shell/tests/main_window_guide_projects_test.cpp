// The guide's minimal projects (exec/testing/guide_projects.h: for each road
// of a run, elements that hold only what the guide's table says they need,
// so no x_loc, y_loc or Comments) in the main window: each opens, every tab
// shows, every element is drawn and none on top of another, every
// element's editor opens and closes with OK or Finish, and the window
// closes without a question, the file as it was to the byte. Their
// diagrams, laid out by the program, read as their networks run.

#include <gtest/gtest.h>

#include <string>

#include "app/shell/tests/main_window_fixture.h"
#include "app/shell/tests/main_window_visit.h"
#include "app/shell/watershed/network_drawing.h"
#include "app/testing/app_test_support.h"
#include "exec/testing/guide_projects.h"
#include "model/projects.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/testing/diagram_checks.h"

namespace velmora::shell {
namespace {

using exec::testing::Road;
using testing::MainWindowFixture;

class GuideProjectInMainWindow : public ::testing::TestWithParam<Road> {};

TEST_P(GuideProjectInMainWindow, OpensShowsEveryElementOkEveryEditorAndClosesChangingNothing) {
  const Road road = GetParam();
  MainWindowFixture main(
      [&](const std::filesystem::path& folder) { return exec::testing::writeMinimalProject(folder, road); },
      MainWindowFixture::Editors::Program);
  const std::string original = core::testing::readFile(main.projectFile());
  ASSERT_EQ(original.find("<x_loc>"), std::string::npos) << "the guide's elements have no places";
  ASSERT_NE(main.shared(), nullptr) << main.files().GetLastProjectError().toStdString();
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(main.window()));

  testing::expectAVisitChangesNothing(main, original);
}

// The diversions' and the pump's hydrographs are taken up by retrievals
// that flow, with an input hydrograph, into the outlet: no flow or
// retrieval link runs through another element's symbol or right to left.
TEST_P(GuideProjectInMainWindow, IsDrawnAsItsNetworkRuns) {
  const Road road = GetParam();
  MainWindowFixture main(
      [&](const std::filesystem::path& folder) { return exec::testing::writeMinimalProject(folder, road); },
      MainWindowFixture::Editors::Fake);
  ASSERT_NE(main.shared(), nullptr) << main.files().GetLastProjectError().toStdString();
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(main.window()));
  main.pressTab(frmMain::kWatershedTab);

  const gui::DiagramView& diagram = testing::watershedPageOf(main).diagram();
  EXPECT_EQ(diagram.nodes().size(), main.project().Elements()->Count());
  EXPECT_EQ(testing::diagramFaults(main).join("\n").toStdString(), "");
  EXPECT_EQ(gui::testing::linksThroughSymbols(diagram).join("\n").toStdString(), "");
  EXPECT_EQ(gui::testing::linksRightToLeft(diagram).join("\n").toStdString(), "");
  int retrievalLinks = 0;
  for (const gui::DiagramNode* node : diagram.nodes()) {
    for (const gui::DiagramLink* link : node->outLinks()) retrievalLinks += NetworkDrawing::isRetrievalLink(*link);
  }
  EXPECT_EQ(retrievalLinks, 3) << "DIV1, DIV2 and PUMP1";
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideProjectInMainWindow, ::testing::ValuesIn(exec::testing::kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::shell
