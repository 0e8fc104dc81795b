// Pictures of the Watershed page for review: the example project's network,
// and the same diagram printed as a PDF beside the pictures.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/shell/watershed/tests/fake_watershed_host.h"
#include "app/shell/watershed/watershed_page.h"
#include "app/testing/fake_services.h"
#include "app/testing/shot_writer.h"
#include "model/basin_project.h"
#include "model/projects.h"

namespace velmora::shell {
namespace {

using shared::testing::ShotWriter;

// The page over the example project, as the main window shows it.
struct ExampleWatershedPage {
  ExampleWatershedPage() {
    projects->LoadFrom(VELMORA_BIN_DIR "/examples/sample.velmo");
    page.resize(900, 620);
    page.setProject(projects->item(1));
    page.populate(projects->item(1));
  }

  std::shared_ptr<model::Projects> projects = model::Projects::Create();
  gui::testing::FakeServices fakes;
  testing::FakeWatershedHost host;
  WatershedPage page{fakes.services(), host};
};

TEST(WatershedPageShots, ExampleNetwork) {
  ExampleWatershedPage example;
  ShotWriter::save("WatershedPage", example.page);

  const QString pdf = ShotWriter::folder() + "/WatershedPage-printed.pdf";
  example.fakes.dialogs.answerPrintToPdf(pdf);
  example.page.printDiagram();
  EXPECT_TRUE(example.fakes.messages.boxes().empty());
  EXPECT_GT(QFileInfo(pdf).size(), 0);
}

}  // namespace
}  // namespace velmora::shell
