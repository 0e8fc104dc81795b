// Pictures of the retrieval dialog (from a source: RTV002 of the bundled
// example, which names its pumped hydrograph in another letter case; from
// HEC-DSS input) and of the catalogue browser with its tree, with fake
// services.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/editors/retrieval/frm_path_picker.h"
#include "app/editors/retrieval/frm_retrieval.h"
#include "app/editors/tests/retrieval_test_support.h"
#include "app/testing/fake_services.h"
#include "app/testing/shot_writer.h"
#include "serith/pathname.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeServices;
using shared::testing::ShotWriter;

class RetrievalShots : public ::testing::Test {
 protected:
  testing::RetrievalProject project_;
  FakeServices fakes_;
};

TEST_F(RetrievalShots, RetrievalFromSourceOnTheExample) {
  shared::testing::TemplateProject example(shared::testing::exampleProjectFile());
  frmRetrieval dialog(example.project().Elements()->item("RTV002"), fakes_.services());
  EXPECT_TRUE(fakes_.messages.boxes().empty()) << "the stored source is found";
  ShotWriter::save("frmRetrieval_source_RTV002", dialog);
}

TEST_F(RetrievalShots, RetrievalFromHecDssInput) {
  const std::string file = project_.file("work.dss");
  testing::writeWorkDatabase(file);
  serith::Pathname pathname;
  pathname.setName("/PROJ/WS001/FLOW//15MIN/RUN/");
  model::Retrieval& retrieval = project_.retrieval();
  retrieval.IsRetrievel(false);
  retrieval.HECDSSFileName(file);
  retrieval.DSSPathname(pathname);
  retrieval.Area("-640");
  frmRetrieval dialog(project_.element(), fakes_.services());
  ShotWriter::save("frmRetrieval_hecdss", dialog);
}

TEST_F(RetrievalShots, CatalogueBrowserWithItsTree) {
  const std::string file = project_.file("work.dss");
  testing::writeWorkDatabase(file);
  serith::Pathname pathname;
  frmPathPicker picker(pathname, QString::fromStdString(file));
  while (picker.isRunning()) picker.tick();
  picker.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
  auto* tree = picker.findChild<QTreeWidget*>("tvwPaths");
  tree->expandAll();
  testing::clickNode(*tree, testing::nodeAt(*tree, {"1HOUR", "PROJ", "DV001", "FLOW", "RUN"}));
  QTest::mouseClick(picker.findChild<QPushButton*>("cmdSelect"), Qt::LeftButton);
  ShotWriter::save("frmPathPicker", picker);
}

}  // namespace
}  // namespace velmora::editors
