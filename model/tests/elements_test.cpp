// The element network: loading, adding from the template, removing,
// renaming, inflows and upstream lists, the hydrograph name lists and the
// node link lists.

#include "model/elements.h"

#include <functional>

#include "model/basin_project.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/model_errors.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "model/routing.h"
#include "model/subshed.h"
#include "model/tests/test_support.h"

namespace velmora::model {
namespace {

using testing::errorOf;
using testing::idsOf;

std::string joined(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += id + " ";
  return text;
}

std::string documentIds(const BasinProject& project) {
  std::string ids;
  for (const xml::Node& node : project.RootNode().childElement("Element").childElements()) {
    ids += node.attribute("Elem_ID").value_or("?") + " ";
  }
  return ids;
}

class ElementsTest : public testing::ModelTest {
 protected:
  void open(const std::string& fixture) {
    projects_ = load(fixture);
    project_ = projects_->item(1);
  }
  std::shared_ptr<Elements> elements() { return project_->Elements(); }
  // A junction network built through Add: each pair is (ID, downstream ID).
  void junctions(std::initializer_list<std::pair<const char*, const char*>> links) {
    for (const auto& [id, downstream] : links) elements()->Add(id, etJunction);
    for (const auto& [id, downstream] : links) elements()->item(id)->Downstream_ID(downstream);
  }

  std::shared_ptr<Projects> projects_;
  std::shared_ptr<BasinProject> project_;
};

TEST_F(ElementsTest, LoadsEveryElementKindInDocumentOrder) {
  open("network.velmo");
  EXPECT_EQ(elements()->Count(), 10);
  EXPECT_EQ(idsOf(*elements()), "WS1 WS2 RT1 J1 DT1 DV1 RDV RPM IN1 J2 ");
  struct Case {
    const char* id;
    ElemTypes kind;
  } cases[] = {{"WS1", etSubshed},   {"RT1", etChannelRouting}, {"J1", etJunction},
               {"DT1", etDetention}, {"DV1", etDiversion},      {"IN1", etRetrieval}};
  for (const Case& c : cases) {
    std::shared_ptr<Element> element = elements()->item(c.id);
    ASSERT_TRUE(element) << c.id;
    EXPECT_EQ(element->ElementType(), c.kind) << c.id;
    EXPECT_EQ(element->Subshed() != nullptr, c.kind == etSubshed) << c.id;
    EXPECT_EQ(element->Routing() != nullptr, c.kind == etChannelRouting) << c.id;
    EXPECT_EQ(element->Detention() != nullptr, c.kind == etDetention) << c.id;
    EXPECT_EQ(element->Diversion() != nullptr, c.kind == etDiversion) << c.id;
    EXPECT_EQ(element->Retrieval() != nullptr, c.kind == etRetrieval) << c.id;
    EXPECT_EQ(element->Parent(), elements());
  }
  EXPECT_EQ(elements()->item("ws1"), elements()->item(1));
  EXPECT_EQ(elements()->item("NOPE"), nullptr);
  EXPECT_EQ(errorOf([&] { elements()->item(0); }).number(), 9);
  EXPECT_EQ(errorOf([&] { elements()->item(11); }).number(), 9);
  EXPECT_FALSE(projects_->Changed());
}

TEST_F(ElementsTest, CommonPropertiesReadAndWriteTheElementNode) {
  open("network.velmo");
  std::shared_ptr<Element> ws1 = elements()->item("WS1");
  EXPECT_EQ(ws1->x_loc(), "250");
  EXPECT_EQ(ws1->y_loc(), "100");
  EXPECT_EQ(ws1->Downstream_ID(), "J1");
  EXPECT_EQ(ws1->Comments(), "upper basin");
  EXPECT_EQ(ws1->SaveHydrograph(), "true");
  EXPECT_EQ(elements()->item("J2")->Downstream_ID(), "");

  ws1->x_loc(1234.5);
  ws1->y_loc(std::int32_t{-20});
  ws1->Comments(core::Value::null());
  ws1->SaveHydrograph("True");
  EXPECT_EQ(ws1->x_loc(), "1234.5");
  EXPECT_EQ(ws1->y_loc(), "-20");
  EXPECT_EQ(ws1->Comments(), "");
  EXPECT_EQ(ws1->SaveHydrograph(), "true");
  ws1->SaveHydrograph(false);
  EXPECT_EQ(ws1->SaveHydrograph(), "false");
  EXPECT_EQ(errorOf([&] { ws1->Downstream_ID(core::Value::null()); }).number(), 94);
  EXPECT_EQ(errorOf([&] { ws1->SaveHydrograph(core::Value::null()); }).number(), 94);
  EXPECT_EQ(ws1->Downstream_ID(), "J1");
  EXPECT_TRUE(projects_->Changed());
}

// A file written by hand may lack a common member: Comments reads as an
// empty one and its let creates it in its place; the gets and lets of the
// others fail and create nothing.
TEST_F(ElementsTest, AMissingCommentsReadsAsEmptyAndItsLetCreatesItInItsPlace) {
  open("network.velmo");
  std::shared_ptr<Element> ws1 = elements()->item("WS1");
  const xml::Node node = ws1->ElementNode();
  const auto names = [&] {
    std::vector<std::string> children;
    for (const xml::Node& child : node.childElements()) children.push_back(child.name());
    return children;
  };
  const std::vector<std::string> original = names();
  node.childElement("Comments").remove();
  EXPECT_EQ(ws1->Comments(), "");
  ws1->Comments("upper basin");
  EXPECT_EQ(names(), original);
  EXPECT_EQ(node.childElement("Comments").text(), "upper basin");

  struct Case {
    const char* member;
    std::function<std::string()> get;
    std::function<void()> let;
  } cases[] = {
      {"Downstream_ID", [&] { return ws1->Downstream_ID(); }, [&] { ws1->Downstream_ID("J2"); }},
      {"Send_to_hydrograph", [&] { return ws1->SaveHydrograph(); }, [&] { ws1->SaveHydrograph("TRUE"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    node.childElement(c.member).remove();
    EXPECT_EQ(errorOf(c.get).number(), 91);
    EXPECT_EQ(errorOf(c.let).number(), 91);
    EXPECT_TRUE(node.childElement(c.member).isNull());
  }

  // With its neighbours gone too, it goes before the kind part; a null
  // value stores an empty one.
  node.childElement("Comments").remove();
  ws1->Comments(core::Value::null());
  EXPECT_EQ(node.childElement("Comments").nextSibling().name(), "Subshed_Table");
  EXPECT_EQ(node.childElement("Comments").text(), "");

  // A file may leave the diagram position out too: its gets fail, its lets
  // create it in its place, first of the members.
  node.childElement("x_loc").remove();
  node.childElement("y_loc").remove();
  EXPECT_EQ(errorOf([&] { return ws1->x_loc(); }).number(), 91);
  EXPECT_EQ(errorOf([&] { return ws1->y_loc(); }).number(), 91);
  ws1->y_loc(-20);
  ws1->x_loc(300);
  EXPECT_EQ(node.firstChild().name(), "x_loc");
  EXPECT_EQ(node.firstChild().text(), "300");
  EXPECT_EQ(node.firstChild().nextSibling().name(), "y_loc");
  EXPECT_EQ(node.firstChild().nextSibling().text(), "-20");
  EXPECT_EQ(node.firstChild().nextSibling().nextSibling().name(), "Comments");
}

TEST_F(ElementsTest, AddBuildsTheNodeFromTheTemplate) {
  open("basic.velmo");
  std::shared_ptr<Element> subbasin = elements()->Add("WS001", etSubshed);
  xml::Node node = subbasin->ElementNode();
  EXPECT_EQ(node.attributes(),
            (std::vector<std::pair<std::string, std::string>>{{"Elem_ID", "WS001"}, {"Elem_Type", "4"}}));
  std::string children;
  for (const xml::Node& child : node.childElements()) children += child.name() + " ";
  EXPECT_EQ(children, "x_loc y_loc Downstream_ID Comments Send_to_hydrograph Subshed_Table ");
  EXPECT_EQ(subbasin->x_loc(), "0");
  EXPECT_EQ(subbasin->Downstream_ID(), "");
  EXPECT_EQ(subbasin->SaveHydrograph(), "true");
  EXPECT_EQ(node.parent().lastChild(), node);
  EXPECT_EQ(subbasin->Subshed()->Lag_switch(), "1");

  std::shared_ptr<Element> junction = elements()->Add("J1", etJunction);
  EXPECT_EQ(junction->ElementNode().attribute("Elem_Type"), "5");
  EXPECT_EQ(junction->ElementNode().childCount(), 5u);

  // New routing and pond tables start empty; the template keeps its rows.
  EXPECT_TRUE(elements()->Add("RT1", etChannelRouting)->Routing()->StorageDischargeEmpty());
  EXPECT_TRUE(elements()->Add("DT1", etDetention)->Detention()->PondPropsAreEmpty());
  EXPECT_TRUE(elements()->Add("DV1", etDiversion)->Diversion()->RatingPropsAreEmpty());
  EXPECT_EQ(elements()->Add("R1", etRetrieval)->Retrieval()->hydro_name(), "");
  EXPECT_EQ(idsOf(*elements()), "WS001 J1 RT1 DT1 DV1 R1 ");
  EXPECT_EQ(documentIds(*project_), "WS001 J1 RT1 DT1 DV1 R1 ");
}

TEST_F(ElementsTest, AnIdInUseIsRefusedBeforeAnythingChanges) {
  open("network.velmo");
  std::string before = project_->RootNode().ownerDocument().saveToText();
  for (const char* id : {"WS1", "ws1", "Ws1"}) {
    core::ComponentError error = errorOf([&] { elements()->Add(id, etJunction); });
    EXPECT_EQ(error.number(), 457) << id;
    EXPECT_NE(error.description().find(id), std::string::npos);
  }
  // A node that carries the ID without being loaded is refused too.
  xml::Node container = project_->RootNode().childElement("Element");
  xml::Node stray = container.firstChild().cloneNode(true);
  stray.setAttribute("Elem_ID", "STRAY");
  container.appendChild(stray);
  before = project_->RootNode().ownerDocument().saveToText();
  EXPECT_EQ(errorOf([&] { elements()->Add("STRAY", etSubshed); }).number(), 457);
  EXPECT_EQ(errorOf([&] { elements()->Add("X", static_cast<ElemTypes>(7)); }).number(), 5);
  EXPECT_EQ(project_->RootNode().ownerDocument().saveToText(), before);
  EXPECT_EQ(elements()->Count(), 10);
}

TEST_F(ElementsTest, RemoveDeletesTheNodeAndTurnsItsInflowsIntoOutlets) {
  open("network.velmo");
  std::shared_ptr<Element> j1 = elements()->item("J1");
  elements()->Remove("J1");
  EXPECT_EQ(elements()->Count(), 9);
  EXPECT_EQ(elements()->item("J1"), nullptr);
  EXPECT_EQ(documentIds(*project_), "WS1 WS2 RT1 DT1 DV1 RDV RPM IN1 J2 ");
  EXPECT_EQ(elements()->item("WS1")->Downstream_ID(), "");
  EXPECT_EQ(elements()->item("RT1")->Downstream_ID(), "");
  // The removed element still works on its own, detached node.
  EXPECT_TRUE(j1->ElementNode().isDetached());
  EXPECT_EQ(j1->Downstream_ID(), "DT1");

  // Retrievals keep the name of a removed source.
  elements()->Remove("DV1");
  EXPECT_EQ(elements()->item("RDV")->Retrieval()->hydro_name(), "div1");
  EXPECT_EQ(elements()->item("RDV")->Retrieval()->SourceElement(), nullptr);

  EXPECT_EQ(errorOf([&] { elements()->Remove("NOPE"); }).number(), 5);
  EXPECT_EQ(elements()->Count(), 8);
}

TEST_F(ElementsTest, RemoveOnAnEmptyCollectionFailsWithError9) {
  open("basic.velmo");
  core::ComponentError error = errorOf([&] { elements()->Remove("WS1"); });
  EXPECT_EQ(error.number(), 9);
  EXPECT_EQ(error.description(), "Key WS1 not in collection");
  EXPECT_EQ(error.source(), "");
}

TEST_F(ElementsTest, RenamingMovesTheElementToTheEndAndRewritesItsNode) {
  open("basic.velmo");
  junctions({{"A", ""}, {"B", "A"}, {"C", ""}});
  std::shared_ptr<Element> a = elements()->item("A");
  a->Elem_ID("D");
  EXPECT_EQ(idsOf(*elements()), "B C D ");
  EXPECT_EQ(documentIds(*project_), "D B C ");
  EXPECT_EQ(elements()->item("d"), a);
  EXPECT_EQ(elements()->item("A"), nullptr);
  // Downstream texts are the caller's to rewrite: B still names A and no
  // longer counts as an inflow of D.
  EXPECT_EQ(elements()->item("B")->Downstream_ID(), "A");
  EXPECT_EQ(a->InflowElementCount(), 0);

  a->Elem_ID("D");  // the same ID changes nothing
  EXPECT_EQ(idsOf(*elements()), "B C D ");

  std::string path = (folder_ / "renamed.velmo").string();
  projects_->SaveTo(path, true);
  projects_->LoadFrom(path);
  EXPECT_EQ(idsOf(*projects_->item(1)->Elements()), "D B C ");
}

TEST_F(ElementsTest, RenamingToAnIdInUseIsRefusedAndChangesNothing) {
  open("network.velmo");
  std::shared_ptr<Element> ws1 = elements()->item("WS1");
  std::string before = project_->RootNode().ownerDocument().saveToText();
  EXPECT_EQ(errorOf([&] { ws1->Elem_ID("j1"); }).number(), 457);
  EXPECT_EQ(ws1->Elem_ID(), "WS1");
  EXPECT_EQ(elements()->item(1), ws1);
  EXPECT_EQ(project_->RootNode().ownerDocument().saveToText(), before);
  // Only the letter case of its own ID is no conflict.
  ws1->Elem_ID("ws1");
  EXPECT_EQ(ws1->ElementNode().attribute("Elem_ID"), "ws1");
  EXPECT_EQ(ws1->Subshed()->Area(), "2");
}

TEST_F(ElementsTest, RenamingRebindsTheKindPart) {
  open("network.velmo");
  std::shared_ptr<Element> dv1 = elements()->item("DV1");
  std::shared_ptr<Diversion> part = dv1->Diversion();
  dv1->Elem_ID("DV9");
  EXPECT_EQ(dv1->Diversion(), part);
  part->Maximum(250);
  EXPECT_EQ(dv1->ElementNode().childElement("Diversion").childElement("Max").text(), "250");
  EXPECT_EQ(dv1->ElementNode().attribute("Elem_ID"), "DV9");
}

TEST_F(ElementsTest, InflowsCountExactDownstreamIds) {
  open("network.velmo");
  struct Case {
    const char* id;
    std::int16_t inflows;
  } cases[] = {{"WS1", 0}, {"RT1", 1}, {"J1", 2}, {"DT1", 1}, {"DV1", 1}, {"J2", 4}, {"IN1", 0}};
  for (const Case& c : cases) EXPECT_EQ(elements()->item(c.id)->InflowElementCount(), c.inflows) << c.id;
  // Another letter case is no inflow.
  elements()->item("WS1")->Downstream_ID("j1");
  EXPECT_EQ(elements()->item("J1")->InflowElementCount(), 1);
}

TEST_F(ElementsTest, UpstreamIdsFollowBranchDepthWithOnePassOfExchanges) {
  open("basic.velmo");
  // Three inflows of X with branch depths 3, 2 and 1 in collection order.
  junctions({{"X", ""},
             {"D3", "X"},
             {"D2", "X"},
             {"D1", "X"},
             {"D3A", "D3"},
             {"D3B", "D3"},
             {"D3A1", "D3A"},
             {"D3A2", "D3A"},
             {"D2A", "D2"},
             {"D2B", "D2"}});
  EXPECT_EQ(joined(elements()->item("X")->UpstreamIDs()), "D2 D2A D2B D1 D3 D3B D3A D3A1 D3A2 ");
  EXPECT_TRUE(elements()->item("D1")->UpstreamIDs().empty());
  EXPECT_EQ(joined(elements()->item("D3")->UpstreamIDs()), "D3B D3A D3A1 D3A2 ");
}

TEST_F(ElementsTest, UpstreamIdsOfTheNetworkFixture) {
  open("network.velmo");
  EXPECT_EQ(joined(elements()->item("J1")->UpstreamIDs()), "WS1 RT1 WS2 ");
  EXPECT_EQ(joined(elements()->item("DV1")->UpstreamIDs()), "DT1 J1 WS1 RT1 WS2 ");
}

TEST_F(ElementsTest, ACycleRaisesAClearErrorInsteadOfRecursing) {
  open("basic.velmo");
  junctions({{"A", "B"}, {"B", "C"}, {"C", "A"}, {"T", "A"}, {"SELF", "SELF"}});
  for (const char* id : {"A", "B", "C"}) {
    core::ComponentError error = errorOf([&] { elements()->item(id)->UpstreamIDs(); });
    EXPECT_EQ(error.number(), kNetworkCycleError) << id;
    EXPECT_EQ(error.description().rfind("Network contains a cycle at ", 0), 0u) << error.description();
  }
  core::ComponentError self = errorOf([&] { elements()->item("SELF")->UpstreamIDs(); });
  EXPECT_EQ(self.description(), "Network contains a cycle at SELF: SELF flows to itself");
  // The text names the elements on the loop in the order the water goes.
  EXPECT_EQ(errorOf([&] { elements()->item("A")->UpstreamIDs(); }).description(),
            "Network contains a cycle at A: A flows to B, B to C and C back to A");
  // An element that only feeds the cycle has a plain upstream list.
  EXPECT_TRUE(elements()->item("T")->UpstreamIDs().empty());
}

TEST_F(ElementsTest, HydrographNameListsFollowDocumentOrder) {
  open("network.velmo");
  core::KeyedCollection<HydroNames> names = elements()->GetHydrographNames();
  ASSERT_EQ(names.count(), 2);
  EXPECT_EQ(names.item(1).Elem_ID, "DT1");
  EXPECT_EQ(names.item(1).HydrographName, "PMP1");
  EXPECT_EQ(names.item(1).SourceEltType, etDetention);
  EXPECT_EQ(names.item("dv1").HydrographName, "DIV1");
  EXPECT_EQ(names.item("DV1").SourceEltType, etDiversion);

  InputHydrographNames inputs = elements()->GetInputHydrographNames();
  EXPECT_EQ(inputs, (InputHydrographNames{{"IN1", "/data/inflow.dss"}}));

  // A detention without a pumped hydrograph is listed with "".
  elements()->item("DT1")->Detention()->Pumped_hydrograph_name(core::Value::null());
  EXPECT_EQ(elements()->GetHydrographNames().item("DT1").HydrographName, "");
  // "true" and a missing attribute are retrievals, not inputs.
  elements()->item("IN1")->Retrieval()->IsRetrievel(true);
  EXPECT_TRUE(elements()->GetInputHydrographNames().empty());
}

TEST_F(ElementsTest, NodeLinkListsArePositionsInCollectionOrder) {
  open("network.velmo");
  std::vector<std::int32_t> outflows;
  std::vector<std::int32_t> links;
  elements()->SetNodeLinkLists(outflows, links);
  // WS1 WS2 RT1 J1 DT1 DV1 RDV RPM IN1 J2
  EXPECT_EQ(outflows, (std::vector<std::int32_t>{4, 3, 4, 5, 6, 10, 10, 10, 10, 0}));
  // DT1 pumps to RPM (8), DV1 diverts to RDV (7, matched ignoring case).
  EXPECT_EQ(links, (std::vector<std::int32_t>{0, 0, 0, 0, 8, 7, 0, 0, 0, 0}));

  std::vector<float> areas;
  elements()->SetNodeLinkListsAreas(outflows, areas, false);
  EXPECT_EQ(outflows, (std::vector<std::int32_t>{4, 3, 4, 5, 6, 10, 10, 10, 10, 0}));
  // WS2 is -640 (acres) and IN1 -320: 1 and 0.5 square miles.
  EXPECT_EQ(areas, (std::vector<float>{2, 1, 0, 0, 0, 0, 0, 0, 0.5f, 0}));
  elements()->SetNodeLinkListsAreas(outflows, areas, true);
  EXPECT_EQ(areas, (std::vector<float>{35, 12.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0}));
}

TEST_F(ElementsTest, LinkListEdgeCases) {
  open("network.velmo");
  // A downstream ID that names nothing gives 0; two retrievals with one
  // name give the first in collection order.
  elements()->item("WS1")->Downstream_ID("GONE");
  elements()->item("RPM")->Retrieval()->hydro_name("DIV1");
  std::vector<std::int32_t> outflows;
  std::vector<std::int32_t> links;
  elements()->SetNodeLinkLists(outflows, links);
  EXPECT_EQ(outflows[0], 0);
  EXPECT_EQ(links[5], 7);
  EXPECT_EQ(links[4], 0);  // nothing takes PMP1 any more

  // After a rename the positions follow the collection order.
  elements()->item("WS1")->Elem_ID("WS9");
  elements()->SetNodeLinkLists(outflows, links);
  EXPECT_EQ(outflows.size(), 10u);
  EXPECT_EQ(elements()->item(10)->Elem_ID(), "WS9");
  EXPECT_EQ(outflows[0], 2);  // WS2 now first, flowing into RT1 at 2

  // An area that is no number fails the area list.
  elements()->item("WS2")->Subshed()->AreaNolte("");
  std::vector<float> areas;
  EXPECT_EQ(errorOf([&] { elements()->SetNodeLinkListsAreas(outflows, areas, true); }).number(), 13);
}

TEST_F(ElementsTest, ALoadThatFailsPublishesNoPartialNetwork) {
  struct Case {
    const char* change;
    std::int32_t number;
  } cases[] = {{"type", 13}, {"duplicate", 457}, {"comment", 13}, {"no id", 94}, {"no type", 94}};
  for (const Case& c : cases) {
    open("network.velmo");
    xml::Node container = project_->RootNode().childElement("Element");
    std::string change = c.change;
    if (change == "type") container.childAt(3).setAttribute("Elem_Type", "junction");
    if (change == "duplicate") container.childAt(3).setAttribute("Elem_ID", "ws2");
    if (change == "comment") container.insertBefore(container.ownerDocument().createComment("x"), container.childAt(2));
    if (change == "no id") container.childAt(3).removeAttribute("Elem_ID");
    if (change == "no type") {
      container.childAt(3).removeAttribute("Elem_Type");
      // The ID names the element whose kind is missing.
      EXPECT_EQ(errorOf([&] { project_->Elements(); }).description(),
                "Invalid use of Null: the element J1 (element node 4 under /Project/Element) has no "
                "Elem_Type attribute");
    }
    EXPECT_EQ(errorOf([&] { project_->Elements(); }).number(), c.number) << c.change;
    if (change == "no id") {
      EXPECT_EQ(errorOf([&] { project_->Elements(); }).description(),
                "Invalid use of Null: element node 4 under /Project/Element has no Elem_ID attribute");
    }
    // Every later call fails alike.
    EXPECT_EQ(errorOf([&] { project_->Elements(); }).number(), c.number) << c.change;
  }
}

TEST_F(ElementsTest, SourceElementFindsTheDiversionOrDetentionByName) {
  open("network.velmo");
  EXPECT_EQ(elements()->item("RDV")->Retrieval()->SourceElement(), elements()->item("DV1"));
  EXPECT_EQ(elements()->item("RPM")->Retrieval()->SourceElement(), elements()->item("DT1"));
  EXPECT_EQ(elements()->item("IN1")->Retrieval()->SourceElement(), nullptr);  // empty name
}

}  // namespace
}  // namespace velmora::model
