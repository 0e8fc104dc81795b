// A model call that fails on a member the file lacks is told as the run's
// checks tell it: the element by kind and ID (and the row of a table), what
// the member holds, where it is missing and what to do; nothing for a
// member outside the network's elements.

#include "model/missing_member.h"

#include <functional>
#include <optional>
#include <string>

#include "model/basin_project.h"
#include "model/detention.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "model/routing.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"
#include "model/tests/test_support.h"
#include "platform/xml/document.h"
#include "platform/xml/xml_error.h"

namespace velmora::model {
namespace {

class MissingMemberTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    projects_ = load("network.velmo");
  }

  // What the call's failure tells, or "no failure", or "not named".
  static std::string toldOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const xml::MissingChildError& missing) {
      return MissingMemberText(missing).value_or("not named");
    }
    return "no failure";
  }

  std::shared_ptr<Element> element(const char* id) { return projects_->item(1)->Elements()->item(id); }
  void removeChild(const xml::Node& holder, const char* name) { holder.childElement(name).remove(); }

  std::shared_ptr<Projects> projects_;
};

constexpr const char* kWhatToDo = "to it in the project file, then open the project again.";

TEST_F(MissingMemberTest, NamesTheElementWhatTheMemberHoldsAndWhereItIsMissing) {
  removeChild(element("WS1")->ElementNode(), "Downstream_ID");
  EXPECT_EQ(toldOf([&] { element("WS1")->Downstream_ID(core::Value("J1")); }),
            std::string("Subbasin WS1: the element it flows to (Downstream_ID) is missing from the element. Add "
                        "<Downstream_ID> ") +
                kWhatToDo);

  removeChild(element("WS1")->Subshed()->PartNode(), "Elev");
  EXPECT_EQ(toldOf([&] { element("WS1")->Subshed()->Elev(core::Value("450")); }),
            std::string("Subbasin WS1: the mean elevation (Elev) is missing from its Subshed_Table. Add <Elev> ") +
                kWhatToDo);

  // A row found by its key is named by it, one found by its place by that.
  xml::Node lossRow = element("WS1")->Subshed()->PartNode().childElement("Loss_Rate").childElements().at(1);
  removeChild(lossRow, "Type_C");
  EXPECT_EQ(toldOf([&] { element("WS1")->Subshed()->LossRatesAsStored()->item("R04")->TypeC(); }),
            std::string("Subbasin WS1, row R04 of Loss_Rate: the amount on soil group C (Type_C) is missing from "
                        "the row. Add <Type_C> ") +
                kWhatToDo);

  removeChild(element("RT1")->Routing()->PartNode().childElement("Route_Arr").childElements().at(1), "Discharge");
  EXPECT_EQ(toldOf([&] { element("RT1")->Routing()->StorageDischarge(); }),
            std::string("Channel routing RT1, row 2 of Route_Arr: the discharge (Discharge) is missing from the "
                        "row; a row holds its two values as its first and its last child. Add <Discharge> ") +
                kWhatToDo);

  // A retrieval is named as the run names it: an input hydrograph by its
  // flag. A member without a label is named by itself.
  for (const char* id : {"IN1", "RPM"}) removeChild(element(id)->ElementNode(), "Send_to_hydrograph");
  EXPECT_EQ(toldOf([&] { element("IN1")->SaveHydrograph(core::Value("false")); }),
            std::string("Input hydrograph IN1: the choice of sending its hydrograph to the output file "
                        "(Send_to_hydrograph) is missing from the element. Add <Send_to_hydrograph> ") +
                kWhatToDo);
  EXPECT_EQ(toldOf([&] { element("RPM")->ElementNode().childElement("Elevation").text(); }),
            std::string("Retrieval RPM: Elevation is missing from the element. Add <Elevation> ") + kWhatToDo);
}

TEST_F(MissingMemberTest, AMissingKindPartIsNamedAsTheElementsData) {
  std::string text = testing::readFile(copyFixture("network.velmo", "source.velmo"));
  const std::size_t start = text.find("<Det_Table>");
  text.erase(start, text.find("</Det_Table>") + std::string("</Det_Table>").size() - start);
  testing::writeFile(folder_ / "no-part.velmo", text);
  projects_->LoadFrom((folder_ / "no-part.velmo").string());
  EXPECT_EQ(toldOf([&] { element("DT1")->Detention()->O_elev(core::Value("100")); }),
            std::string("Detention DT1: the detention's data (Det_Table) is missing from the element. Add "
                        "<Det_Table> ") +
                kWhatToDo);
}

TEST_F(MissingMemberTest, AnElementWithoutAnIdIsNamedByItsPlaceAndOfNoKnownKindAsAnElement) {
  const xml::Node rt1 = element("RT1")->ElementNode();
  rt1.setAttribute("Elem_ID", "");
  EXPECT_EQ(
      toldOf([&] { rt1.childElement("Elevation").text(); }),
      std::string("Element node 3 under Element: Elevation is missing from the element. Add <Elevation> ") + kWhatToDo);
  const xml::Node j1 = element("J1")->ElementNode();
  j1.setAttribute("Elem_Type", "5.5");
  EXPECT_EQ(toldOf([&] { j1.childElement("Downstream_ID").childElement("Lost").text(); }),
            std::string("Element J1: Lost is missing from its Downstream_ID. Add <Lost> ") + kWhatToDo);
  // A flag that does not read leaves a retrieval named as one.
  element("IN1")->Retrieval()->PartNode().setAttribute("isretrieval", "perhaps");
  EXPECT_EQ(toldOf([&] { element("IN1")->ElementNode().childElement("Elevation").text(); }),
            std::string("Retrieval IN1: Elevation is missing from the element. Add <Elevation> ") + kWhatToDo);
}

TEST_F(MissingMemberTest, AMemberOutsideTheElementsOrUnderADetachedNodeIsNotNamed) {
  const xml::Node root = projects_->item(1)->RootNode();
  EXPECT_EQ(toldOf([&] { root.childElement("Precip_Future").text(); }), "not named");
  const xml::Node loose = root.ownerDocument().createElement("Elem_Type");
  EXPECT_EQ(toldOf([&] { loose.childElement("Downstream_ID").text(); }), "not named");
  xml::Node removed = element("J1")->ElementNode();
  removed.remove();
  EXPECT_EQ(toldOf([&] { removed.childElement("Lost").text(); }), "not named");
}

}  // namespace
}  // namespace velmora::model
