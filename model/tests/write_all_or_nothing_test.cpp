// Writes taken back whole: a write the model refuses part way leaves the
// document to the byte, Changed, the network's collection and IDs and the
// subbasin tables as they were, with every object still valid; a write
// that returns keeps everything, and writes nest.

#include "model/write_all_or_nothing.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/basin_project.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/subshed.h"
#include "model/tests/test_support.h"
#include "platform/xml/document.h"

namespace velmora::model {
namespace {

using testing::errorOf;
using testing::idsOf;

template <class Table>
std::string rowsOf(const Table& table) {
  std::string ids;
  for (const auto& row : table) ids += row->RowID() + " ";
  return ids;
}

class WriteAllOrNothingTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    reload();
  }
  void reload() {
    projects_ = load("network.velmo");
    project_ = projects_->item(1);
  }

  Elements& elements() { return *project_->Elements(); }
  std::shared_ptr<Element> element(const std::string& id) { return elements().item(id); }
  std::string saved() const { return projects_->ProjectDocument().saveToText(); }
  // The write, which the model refuses part way: its error as raised.
  core::ComponentError refused(const std::function<void()>& write) {
    return errorOf([&] { WriteAllOrNothing(*project_, write); });
  }

  std::shared_ptr<Projects> projects_;
  std::shared_ptr<BasinProject> project_;
};

// A removal of the diagram: the inflows first become outlets, then the
// element goes, and the model refuses on the way (an element of the file
// has no Downstream_ID, which the removal reads).
TEST_F(WriteAllOrNothingTest, ARefusedRemovalLeavesTheBytesChangedAndTheNetworkAsBefore) {
  struct Case {
    const char* name;
    bool editedBefore;
  };
  for (const Case& c : {Case{"a project as loaded", false}, Case{"a project edited since its save", true}}) {
    SCOPED_TRACE(c.name);
    reload();
    element("J2")->ElementNode().childElement("Downstream_ID").remove();
    if (c.editedBefore) element("WS2")->Comments("edited");
    const std::string before = saved();
    const bool changed = projects_->Changed();
    const std::string order = idsOf(elements());
    const std::shared_ptr<Element> j1 = element("J1");
    const xml::Node j1Node = j1->ElementNode();

    const core::ComponentError error = refused([&] {
      element("WS1")->Downstream_ID("");
      element("RT1")->Downstream_ID("");
      elements().Remove("J1");
    });
    EXPECT_NE(error.description().find("Downstream_ID"), std::string::npos) << error.description();

    EXPECT_EQ(saved(), before);
    EXPECT_EQ(projects_->Changed(), changed);
    EXPECT_EQ(idsOf(elements()), order);
    EXPECT_EQ(element("J1"), j1) << "the same object, back in its place";
    EXPECT_EQ(j1->ElementNode(), j1Node);
    EXPECT_FALSE(j1Node.isDetached());
    EXPECT_EQ(j1->Downstream_ID(), "DT1");
    EXPECT_EQ(element("WS1")->Downstream_ID(), "J1");
    EXPECT_EQ(element("RT1")->Downstream_ID(), "J1");
  }
}

TEST_F(WriteAllOrNothingTest, ARefusedWriteTakesBackRenamesAdditionsAndTableRows) {
  const std::shared_ptr<Subshed> ws1 = element("WS1")->Subshed();
  const std::shared_ptr<LossRates> keptBefore = ws1->LossRates();
  const std::shared_ptr<Subshed> ws2 = element("WS2")->Subshed();
  const std::string ws2Rows = rowsOf(*ws2->NolteImpersAsStored());
  // The model refuses the last write: the file's J2 has no output switch.
  element("J2")->ElementNode().childElement("Send_to_hydrograph").remove();
  projects_->SaveTo((folder_ / "network.velmo").string(), false);
  const std::string before = saved();
  const std::string order = idsOf(elements());
  const std::shared_ptr<Element> ws1Element = element("WS1");
  std::shared_ptr<Element> added;
  std::shared_ptr<LossRate> addedRow;

  refused([&] {
    ws1Element->Elem_ID("WS9");  // moves to the end under its new key
    added = elements().Add("N1", etJunction);
    added->Downstream_ID("J2");
    keptBefore->Remove("R01");
    addedRow = keptBefore->Add("R07");
    addedRow->TypeB(core::Value(5));
    ws2->NolteImpers()->Add("R09");  // a table first kept in the write
    element("J2")->SaveHydrograph(core::Value(false));
  });

  EXPECT_EQ(saved(), before);
  EXPECT_FALSE(projects_->Changed());
  EXPECT_EQ(idsOf(elements()), order);
  EXPECT_EQ(ws1Element->Elem_ID(), "WS1");
  EXPECT_EQ(element("WS1"), ws1Element);
  EXPECT_EQ(element("WS9"), nullptr);
  EXPECT_EQ(element("N1"), nullptr);
  // The added element is outside the project, its node without what the
  // write put into it: it says so instead of viewing stale members.
  EXPECT_TRUE(added->ElementNode().isDetached());
  EXPECT_EQ(added->Elem_ID(), "N1");
  EXPECT_THROW(added->Downstream_ID(), core::ComponentError);

  EXPECT_EQ(ws1->LossRates(), keptBefore);
  EXPECT_EQ(rowsOf(*keptBefore), "R01 R04 ");
  EXPECT_EQ(keptBefore->item("R01")->TypeB(), "60");
  EXPECT_EQ(keptBefore->item("R07"), nullptr);
  EXPECT_TRUE(addedRow->RowNode().isDetached());
  EXPECT_EQ(rowsOf(*ws2->NolteImpers()), ws2Rows);

  // The project goes on being edited as usual.
  ws1Element->Elem_ID("WS9");
  EXPECT_EQ(element("WS9"), ws1Element);
  EXPECT_NE(elements().Add("N1", etJunction), added);
  keptBefore->Remove("R01");
  EXPECT_EQ(rowsOf(*keptBefore), "R04 ");
  EXPECT_TRUE(projects_->Changed());
}

TEST_F(WriteAllOrNothingTest, WhatAWriteLoadsFirstIsLoadedAgainAfterItsRollback) {
  // A diversion without its rating node, which its rating's let creates,
  // and a subbasin table with the template's placeholder row, which keeping
  // the table takes out: the load of the table changes the document.
  xml::Node container = project_->RootNode().childElement("Element");
  for (const xml::Node& node : container.childElements()) {
    if (node.attribute("Elem_ID") == "DV1") node.childElement("Diversion").childElement("Div").remove();
    if (node.attribute("Elem_ID") == "WS1") {
      xml::Node lossRate = node.childElement("Subshed_Table").childElement("Loss_Rate");
      xml::Node placeholder = lossRate.appendChild(lossRate.firstChild().cloneNode(true));
      placeholder.setAttribute("RowID", "");
    }
  }
  const std::string before = saved();
  ASSERT_EQ(before.find("<Div "), std::string::npos) << "the diversion has no rating node";
  std::shared_ptr<Elements> loadedInWrite;
  std::shared_ptr<LossRates> keptInWrite;

  refused([&] {
    loadedInWrite = project_->Elements();
    keptInWrite = loadedInWrite->item("WS1")->Subshed()->LossRates();
    throw core::ComponentError(13, "test", "refused after the loads");
  });

  EXPECT_EQ(saved(), before);
  // Loaded again, the diversion takes its rating, which creates its node.
  const std::shared_ptr<Diversion> diversion = element("DV1")->Diversion();
  diversion->UseRating(true);
  EXPECT_TRUE(diversion->UseRating());
  EXPECT_NE(project_->Elements(), loadedInWrite);
  const std::shared_ptr<LossRates> kept = element("WS1")->Subshed()->LossRates();
  EXPECT_NE(kept, keptInWrite);
  EXPECT_EQ(rowsOf(*kept), "R01 R04 ");

  // A table first kept in a write of an element loaded before it.
  const std::string loaded = saved();
  const std::shared_ptr<Subshed> ws2 = element("WS2")->Subshed();
  const std::shared_ptr<const NolteImpers> readBefore = ws2->NolteImpersAsStored();
  refused([&] {
    ws2->NolteImpers()->Add("R09");
    throw core::ComponentError(13, "test", "refused");
  });
  EXPECT_EQ(saved(), loaded);
  EXPECT_EQ(ws2->NolteImpersAsStored(), readBefore) << "the table read for reading stands again";
}

TEST_F(WriteAllOrNothingTest, AWriteThatReturnsKeepsEverythingAndWritesNest) {
  const std::string before = saved();
  WriteAllOrNothing(*element("J2"), [&] {
    element("J2")->Comments("kept");
    // An inner write the model refuses takes back its own changes only.
    EXPECT_THROW(WriteAllOrNothing(*project_,
                                   [&] {
                                     element("J1")->Comments("inner");
                                     elements().Remove("no such element");
                                   }),
                 core::ComponentError);
    EXPECT_EQ(element("J1")->Comments(), "");
    element("RT1")->Elem_ID("RT9");
  });
  EXPECT_EQ(element("J2")->Comments(), "kept");
  EXPECT_NE(element("RT9"), nullptr);
  EXPECT_TRUE(projects_->Changed());

  // An outer write that fails takes back what its inner writes kept.
  const std::string kept = saved();
  const std::string comments = element("WS2")->Comments();
  refused([&] {
    WriteAllOrNothing(*project_, [&] { element("WS2")->Comments("inner, kept"); });
    elements().Remove("WS2");
    project_->RootNode().childElement("missing").setText("x");
  });
  EXPECT_EQ(saved(), kept);
  EXPECT_EQ(element("WS2")->Comments(), comments);
  EXPECT_NE(saved(), before);

  // A failure that is no refusal of the model takes the write back too.
  EXPECT_THROW(WriteAllOrNothing(*project_,
                                 [&] {
                                   element("WS2")->Comments("x");
                                   throw std::logic_error("a fault");
                                 }),
               std::logic_error);
  EXPECT_EQ(saved(), kept);
}

}  // namespace
}  // namespace velmora::model
