// Retrieval, channel routing, detention and diversion: every member over
// the nodes of the network fixture, the two-column tables and their sort.

#include <optional>
#include <string>

#include "model/basin_project.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/mod_util.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "model/routing.h"
#include "model/tests/test_support.h"
#include "model/two_value_rows.h"
#include "platform/xml/xml_error.h"

namespace velmora::model {
namespace {

using testing::errorOf;

// Fixture for the kind-part tests; each test reloads the network fixture and reaches Retrieval,
// Routing, Detention and Diversion parts by element id through Elements(). Tests edit the XML
// nodes directly and then check what the parts read or write.
class KindPartsTest : public testing::ModelTest {
 protected:
  // Reloading before every test means each test starts from the file's stored values, whatever an
  // earlier test wrote into its own nodes.
  void SetUp() override {
    ModelTest::SetUp();
    projects_ = load("network.velmo");
    elements_ = projects_->item(1)->Elements();
  }
  std::shared_ptr<Retrieval> retrieval(const char* id) { return elements_->item(id)->Retrieval(); }
  std::shared_ptr<Routing> routing() { return elements_->item("RT1")->Routing(); }
  std::shared_ptr<Detention> detention() { return elements_->item("DT1")->Detention(); }
  std::shared_ptr<Diversion> diversion() { return elements_->item("DV1")->Diversion(); }
  // Flattens a table into one "(name=text name=text )" group per row. Rows are every child node
  // and cells only the child elements, so the checks see both the order and the names the setters
  // wrote.
  static std::string rowTexts(const xml::Node& table) {
    std::string out;
    for (const xml::Node& row : table.childNodes()) {
      out += "(";
      for (const xml::Node& cell : row.childElements()) out += cell.name() + "=" + cell.text() + " ";
      out += ")";
    }
    return out;
  }

  std::shared_ptr<Projects> projects_;
  std::shared_ptr<Elements> elements_;
};

// Retrieval

TEST_F(KindPartsTest, RetrievalSourceOrInput) {
  // RDV has no isretrieval attribute and still reads true, so a missing attribute counts as a
  // retrieval. IN1 is the input hydrograph and reads false.
  EXPECT_TRUE(retrieval("RDV")->IsRetrievel());  // no attribute
  EXPECT_TRUE(retrieval("RPM")->IsRetrievel());
  EXPECT_FALSE(retrieval("IN1")->IsRetrievel());
  // The setter writes the attribute as the text "false", which the next line checks.
  retrieval("RDV")->IsRetrievel(false);
  EXPECT_EQ(retrieval("RDV")->PartNode().attribute("isretrieval"), "false");
  // An attribute text the getter does not recognise, such as maybe, makes the read fail with error
  // 13 instead of falling back to a default.
  retrieval("RDV")->PartNode().setAttribute("isretrieval", "maybe");
  EXPECT_EQ(errorOf([&] { retrieval("RDV")->IsRetrievel(); }).number(), 13);

  EXPECT_EQ(retrieval("RDV")->hydro_name(), "div1");
  // A null let stores an empty name. With no name, SourceElement finds nothing and returns
  // nullptr.
  retrieval("RDV")->hydro_name(core::Value::null());
  EXPECT_EQ(retrieval("RDV")->hydro_name(), "");
  EXPECT_EQ(retrieval("RDV")->SourceElement(), nullptr);
  // Once the hydro_name child itself is gone, both the name getter and SourceElement fail with
  // error 91. An empty name reads as empty; a missing node fails.
  retrieval("RDV")->PartNode().childElement("hydro_name").remove();
  EXPECT_EQ(errorOf([&] { retrieval("RDV")->hydro_name(); }).number(), 91);
  EXPECT_EQ(errorOf([&] { retrieval("RDV")->SourceElement(); }).number(), 91);
}

TEST_F(KindPartsTest, RetrievalInputHydrographOfTheFixture) {
  std::shared_ptr<Retrieval> in1 = retrieval("IN1");
  EXPECT_EQ(in1->HECDSSFileName(), "/data/inflow.dss");
  // The stored area is negative, which the next two checks read as acres: 320 acres divided by 640
  // per square mile gives 0.5 square miles.
  EXPECT_EQ(in1->Area(), core::Value("-320"));
  EXPECT_DOUBLE_EQ(in1->AreaInSqMi(), 0.5);
  EXPECT_DOUBLE_EQ(in1->AreaInAcres(), 320);
  serith::Pathname pathname = in1->DSSPathname();
  EXPECT_EQ(pathname.Apart(), "NORTH");
  EXPECT_EQ(pathname.Bpart(), "IN1");
  EXPECT_EQ(pathname.Cpart(), "FLOW");
  // The fixture's pathname has no D part. Its E part 1HOUR yields an Interval of 60.
  EXPECT_EQ(pathname.Dpart(), "");
  EXPECT_EQ(pathname.Epart(), "1HOUR");
  EXPECT_EQ(pathname.Fpart(), "OBS");
  EXPECT_EQ(pathname.Interval(), 60);
}

TEST_F(KindPartsTest, RetrievalFileNameCreatesTheInputNodeOnlyWhenGiven) {
  std::shared_ptr<Retrieval> rdv = retrieval("RDV");
  // An empty file name does not create the input node. With no node, area reads empty, the
  // pathname blank and the square-mile area 0.
  rdv->HECDSSFileName("");
  EXPECT_TRUE(rdv->PartNode().childElement("HECDSSHydrographInput").isNull());
  EXPECT_EQ(rdv->HECDSSFileName(), "");
  EXPECT_TRUE(rdv->Area().isEmpty());
  EXPECT_TRUE(rdv->DSSPathname().IsBlank());
  EXPECT_EQ(rdv->AreaInSqMi(), 0);

  // The first non-empty name creates the input node as the part's last child. The second only
  // replaces the text, so a single Filename remains. Creating the node also creates its Pathname
  // child.
  rdv->HECDSSFileName("/a.dss");
  rdv->HECDSSFileName("/b.dss");
  xml::Node input = rdv->PartNode().childElement("HECDSSHydrographInput");
  EXPECT_EQ(rdv->PartNode().lastChild(), input);
  EXPECT_EQ(input.descendantElements("Filename").size(), 1u);
  EXPECT_EQ(rdv->HECDSSFileName(), "/b.dss");
  EXPECT_TRUE(input.childElement("Pathname").isElement());

  // An input node without its file name gets one at the end.
  input.childElement("Filename").remove();
  EXPECT_EQ(rdv->HECDSSFileName(), "");
  // The input node already exists here, so only a Filename element is appended, as its last child.
  rdv->HECDSSFileName("/c.dss");
  EXPECT_EQ(input.lastChild().name(), "Filename");
  EXPECT_EQ(rdv->HECDSSFileName(), "/c.dss");
}

TEST_F(KindPartsTest, RetrievalAreaUnderTheSignConvention) {
  std::shared_ptr<Retrieval> rpm = retrieval("RPM");
  // Unlike an empty file name, an empty area still creates the input node, though the area stays
  // empty.
  rpm->Area("");
  EXPECT_FALSE(rpm->PartNode().childElement("HECDSSHydrographInput").isNull());  // created
  EXPECT_TRUE(rpm->Area().isEmpty());
  // The negative value is stored as given, -640, and read back as 640 acres, or 1 square mile.
  rpm->Area(-640);
  EXPECT_EQ(rpm->PartNode().childElement("HECDSSHydrographInput").attribute("area"), "-640");
  EXPECT_DOUBLE_EQ(rpm->AreaInSqMi(), 1);
  EXPECT_DOUBLE_EQ(rpm->AreaInAcres(), 640);
  // A positive area is square miles: 2 square miles times 640 gives 1280 acres.
  rpm->Area(2);
  EXPECT_DOUBLE_EQ(rpm->AreaInSqMi(), 2);
  EXPECT_DOUBLE_EQ(rpm->AreaInAcres(), 1280);
  // Once an area is stored, an empty let keeps the stored "2".
  rpm->Area("");  // changes nothing
  EXPECT_EQ(rpm->Area(), core::Value("2"));
  // A text that is no number reads as 0 square miles rather than failing.
  rpm->Area("n/a");
  EXPECT_EQ(rpm->AreaInSqMi(), 0);
}

TEST_F(KindPartsTest, RetrievalPathnameStoresFivePartsAndReplacesThem) {
  std::shared_ptr<Retrieval> rdv = retrieval("RDV");
  serith::Pathname pathname;
  pathname.setApart("a");
  pathname.setBpart("b");
  pathname.setCpart("c");
  pathname.setDpart("d");
  pathname.setEpart("e");
  pathname.setFpart("f");
  // The parts are given in lower case and stored in upper case. The D part is not stored, so only
  // five children are written, and it reads back empty.
  rdv->DSSPathname(pathname);
  xml::Node parts = rdv->PartNode().childElement("HECDSSHydrographInput").childElement("Pathname");
  std::string stored;
  for (const xml::Node& part : parts.childElements()) stored += part.name() + "=" + part.text() + " ";
  EXPECT_EQ(stored, "Apart=A Bpart=B Cpart=C Epart=E Fpart=F ");
  serith::Pathname back = rdv->DSSPathname();
  EXPECT_EQ(back.Apart(), "A");
  EXPECT_EQ(back.Dpart(), "");
  EXPECT_EQ(back.Fpart(), "F");

  pathname.setCpart("");
  // Writing again replaces the Pathname in place. There is still one Apart and five children, and
  // Pathname stays second in the input node. The emptied C part reads back empty.
  rdv->DSSPathname(pathname);
  xml::Node input = rdv->PartNode().childElement("HECDSSHydrographInput");
  EXPECT_EQ(input.descendantElements("Apart").size(), 1u);
  EXPECT_EQ(input.childElement("Pathname").childCount(), 5u);
  EXPECT_EQ(input.childAt(1).name(), "Pathname");  // replaced in its place
  EXPECT_EQ(rdv->DSSPathname().Cpart(), "");

  // An input node without a Pathname fails before anything is written.
  input.childElement("Pathname").remove();
  // The document text is saved before the failing write, so the check after it can show the error
  // left the document unchanged.
  std::string before = input.ownerDocument().saveToText();
  EXPECT_EQ(errorOf([&] { rdv->DSSPathname(pathname); }).number(), 91);
  EXPECT_EQ(input.ownerDocument().saveToText(), before);
  EXPECT_TRUE(rdv->DSSPathname().IsBlank());
}

// Routing

TEST_F(KindPartsTest, RoutingShapeKeepsTheMuskingumCungeBit) {
  std::shared_ptr<Routing> rt = routing();
  xml::Node stored = rt->PartNode().childElement("RType_standard");
  // The expectations imply a flag of 16 added to the shape number. 19 reads as trapezoid with the
  // flag set, rectangle with the flag becomes 18, and clearing the flag leaves 2.
  EXPECT_EQ(rt->RType_standard(), rtTrapezoid);  // "19"
  EXPECT_TRUE(rt->UseMuskCunge());
  rt->RType_standard(rtRectangle);
  EXPECT_EQ(stored.text(), "18");
  rt->UseMuskCunge(false);
  EXPECT_EQ(stored.text(), "2");
  // Setting the flag on a bare 3 gives 19, so UseMuskCunge only adds or removes the 16 and keeps
  // the shape.
  stored.setText("3");
  rt->UseMuskCunge(true);
  EXPECT_EQ(stored.text(), "19");
  // The kinematic number follows the same scheme: 16 reads as undefined, and setting pipe writes
  // 17, keeping the 16.
  EXPECT_EQ(rt->RType_kinematic(), rtUndefined);  // "16"
  rt->RType_kinematic(rtPipe);
  EXPECT_EQ(rt->PartNode().childElement("RType_kinematic").text(), "17");

  // With an empty stored text, the shape read, the shape write and the flag write all fail with
  // error 13. None of them writes anything, so the text stays empty.
  stored.setText("");
  EXPECT_EQ(errorOf([&] { rt->RType_standard(); }).number(), 13);
  EXPECT_EQ(errorOf([&] { rt->RType_standard(rtPipe); }).number(), 13);
  EXPECT_EQ(errorOf([&] { rt->UseMuskCunge(true); }).number(), 13);
  EXPECT_EQ(stored.text(), "");
}

TEST_F(KindPartsTest, RoutingTextMembersReadAndWriteTheirNodes) {
  std::shared_ptr<Routing> rt = routing();
  // One row per text member: the child node it maps to, a getter, a let and the fixture's stored
  // text.
  struct Case {
    const char* child;
    std::function<std::string()> get;
    std::function<void(const core::Value&)> let;
    const char* stored;
  };
  std::vector<Case> cases = {
      {"Length_standard", [&] { return rt->Length_standard(); }, [&](auto& v) { rt->Length_standard(v); }, "1200"},
      {"Slope_standard", [&] { return rt->Slope_standard(); }, [&](auto& v) { rt->Slope_standard(v); }, "0.004"},
      {"Width_standard", [&] { return rt->Width_standard(); }, [&](auto& v) { rt->Width_standard(v); }, "12"},
      {"Mann_n_standard", [&] { return rt->Mann_n_standard(); }, [&](auto& v) { rt->Mann_n_standard(v); }, "0.035"},
      {"Length_kinematic", [&] { return rt->Length_kinematic(); }, [&](auto& v) { rt->Length_kinematic(v); }, "900"},
      {"Slope_kinematic", [&] { return rt->Slope_kinematic(); }, [&](auto& v) { rt->Slope_kinematic(v); }, "0.006"},
      {"Width_kinematic", [&] { return rt->Width_kinematic(); }, [&](auto& v) { rt->Width_kinematic(v); }, "8"},
      {"Mann_n_kinematic", [&] { return rt->Mann_n_kinematic(); }, [&](auto& v) { rt->Mann_n_kinematic(v); }, "0.03"},
      {"Musk_k", [&] { return rt->Musk_k(); }, [&](auto& v) { rt->Musk_k(v); }, "0.5"},
      {"Musk_x", [&] { return rt->Musk_x(); }, [&](auto& v) { rt->Musk_x(v); }, "0.2"},
      {"Num_steps_Musk", [&] { return rt->Num_steps_Musk(); }, [&](auto& v) { rt->Num_steps_Musk(v); }, "3"},
      {"Num_steps_Puls", [&] { return rt->Num_steps_Puls(); }, [&](auto& v) { rt->Num_steps_Puls(v); }, "2"},
      {"Initial_dn_flow", [&] { return rt->Initial_dn_flow(); }, [&](auto& v) { rt->Initial_dn_flow(v); }, "5"},
      {"Channel_length", [&] { return rt->Channel_length(); }, [&](auto& v) { rt->Channel_length(v); }, "1500"},
      {"Slope_Musk8", [&] { return rt->Slope_Musk8(); }, [&](auto& v) { rt->Slope_Musk8(v); }, "0.003"},
      {"Routing_Model", [&] { return rt->Routing_Model(); }, [&](auto& v) { rt->Routing_Model(v); }, "3"},
      {"Comment_musk", [&] { return rt->Comment_musk(); }, [&](auto& v) { rt->Comment_musk(v); }, "musk"},
      {"Comment_standard", [&] { return rt->Comment_standard(); }, [&](auto& v) { rt->Comment_standard(v); },
       "standard"},
      {"Comment_kinematic", [&] { return rt->Comment_kinematic(); }, [&](auto& v) { rt->Comment_kinematic(v); },
       "kinematic"},
      {"Comment_Puls", [&] { return rt->Comment_Puls(); }, [&](auto& v) { rt->Comment_Puls(v); }, "puls"},
  };
  // For every member: read the fixture value, write 2.5 and see "2.5" stored, then check that a
  // null let fails with 94. After the node is removed, members named Comment_ read empty and their
  // let recreates the node. All other members fail with 91 both ways.
  for (const Case& c : cases) {
    EXPECT_EQ(c.get(), c.stored) << c.child;
    c.let(core::Value(2.5f));
    EXPECT_EQ(rt->PartNode().childElement(c.child).text(), "2.5") << c.child;
    EXPECT_EQ(errorOf([&] { c.let(core::Value::null()); }).number(), 94) << c.child;
    rt->PartNode().childElement(c.child).remove();
    if (std::string(c.child).starts_with("Comment_")) {
      // A file may leave a comment out: it reads as empty, its let makes it.
      EXPECT_EQ(c.get(), "") << c.child;
      c.let(core::Value("again"));
      EXPECT_EQ(rt->PartNode().childElement(c.child).text(), "again") << c.child;
      continue;
    }
    EXPECT_EQ(errorOf([&] { c.get(); }).number(), 91) << c.child;
    EXPECT_EQ(errorOf([&] { c.let(core::Value(1)); }).number(), 91) << c.child;
  }
}

TEST_F(KindPartsTest, RoutingSideSlopesAreNormalisedRatios) {
  std::shared_ptr<Routing> rt = routing();
  EXPECT_EQ(rt->Side_Slope_standard(), "2:1");
  // The ratio 2:1 gives 0.5, one divided by two.
  EXPECT_FLOAT_EQ(rt->Side_Slope_Decimal_standard(), 0.5f);
  // The fixture's kinematic slope gives -1, the same value an empty slope returns further on.
  EXPECT_EQ(rt->Side_Slope_Decimal_kinematic(), -1.0f);
  // A plain number, a ratio and a ratio with spaces are all stored in the normalised form "2:1".
  for (const core::Value& given : {core::Value(2), core::Value("2:1"), core::Value(" 2 : 1 ")}) {
    rt->Side_Slope_kinematic(given);
    EXPECT_EQ(rt->Side_Slope_kinematic(), "2:1") << given.toText();
  }
  rt->Side_Slope_standard("");
  EXPECT_EQ(rt->Side_Slope_standard(), "");
  EXPECT_EQ(rt->Side_Slope_Decimal_standard(), -1.0f);
  // A ratio whose first term is 0 makes the decimal read fail with error 11 instead of returning
  // -1.
  rt->Side_Slope_standard("0:3");
  EXPECT_EQ(errorOf([&] { rt->Side_Slope_Decimal_standard(); }).number(), 11);
}

TEST_F(KindPartsTest, RoutingEightPointSection) {
  std::shared_ptr<Routing> rt = routing();
  std::array<float, 8> x{};
  std::array<float, 8> y{};
  // Both arrays are filled from the stored section; the fixture yields eight x and eight y values.
  rt->Fill8PointGeometry(x, y);
  EXPECT_EQ(x, (std::array<float, 8>{0, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(y, (std::array<float, 8>{10, 6, 2, 0, 0, 2, 6, 10}));

  EXPECT_EQ(rt->GetLeftOverbank(1), "10");
  EXPECT_EQ(rt->GetChannel(2), "50");
  EXPECT_EQ(rt->GetRightBank(5), "10");
  EXPECT_EQ(rt->GetMannings(2), "0.07");
  // The setters take the value first and the index second, so this writes 5 at position 0 of Left.
  // The checks below show each write touches only its own child.
  rt->SetLeftOverbank(5, 0);
  rt->SetChannel(-1.5, 3);
  rt->SetRightBank("75", 4);
  rt->SetMannings(0.04f, 1);
  EXPECT_EQ(rt->PartNode().childElement("Left").childAt(0).text(), "5");
  EXPECT_EQ(rt->PartNode().childElement("Channel").childAt(3).text(), "-1.5");
  EXPECT_EQ(rt->PartNode().childElement("Right").childAt(4).text(), "75");
  EXPECT_EQ(rt->PartNode().childElement("Mannings").childAt(1).text(), "0.04");
  EXPECT_EQ(rt->PartNode().childElement("Left").childAt(1).text(), "10");  // neighbours untouched

  // Left and Mannings accept indices 0 to 5; 6 and -1 fail with 91. Channel already fails at 4, so
  // it holds fewer positions.
  for (std::int16_t outside : {std::int16_t{6}, std::int16_t{-1}}) {
    EXPECT_EQ(errorOf([&] { rt->GetLeftOverbank(outside); }).number(), 91) << outside;
    EXPECT_EQ(errorOf([&] { rt->SetMannings(1, outside); }).number(), 91) << outside;
  }
  EXPECT_EQ(errorOf([&] { rt->GetChannel(4); }).number(), 91);
  // One channel text that is no number makes the whole geometry fill fail with 13.
  rt->SetChannel("bank", 0);
  EXPECT_EQ(errorOf([&] { rt->Fill8PointGeometry(x, y); }).number(), 13);
}

TEST_F(KindPartsTest, StorageDischargeIsSortedOnVolume) {
  std::shared_ptr<Routing> rt = routing();
  EXPECT_EQ(rt->StorageDischarge(), (std::vector<Route_Arr>{{0, 0}, {1.5f, 40}, {4, 120}}));
  EXPECT_FALSE(rt->StorageDischargeEmpty());

  // The setter sorts the caller's vector in place on volume before writing it. The check compares
  // the caller's own vector.
  std::vector<Route_Arr> table = {{5, 50}, {1, 10}, {3, 30}};
  rt->StorageDischarge(table);
  EXPECT_EQ(table, (std::vector<Route_Arr>{{1, 10}, {3, 30}, {5, 50}}));
  EXPECT_EQ(rowTexts(rt->PartNode().childElement("Route_Arr")),
            "(Volume=1 Discharge=10 )(Volume=3 Discharge=30 )(Volume=5 Discharge=50 )");
  EXPECT_EQ(rt->StorageDischarge(), table);

  // The two rows with volume 2 come back in the reverse of their given order, {2,25} before
  // {2,20}. The ordering of equal keys is part of the checked behaviour.
  std::vector<Route_Arr> equalKeys = {{2, 20}, {2, 25}, {1, 10}};
  rt->StorageDischarge(equalKeys);
  EXPECT_EQ(equalKeys, (std::vector<Route_Arr>{{1, 10}, {2, 25}, {2, 20}}));

  std::vector<Route_Arr> one = {{7.25f, 1}};
  rt->StorageDischarge(one);
  EXPECT_EQ(rt->StorageDischarge(), one);

  // An empty vector leaves no rows, and both emptiness checks agree.
  std::vector<Route_Arr> none;
  rt->StorageDischarge(none);
  EXPECT_TRUE(rt->StorageDischargeEmpty());
  EXPECT_TRUE(rt->StorageDischarge().empty());
}

TEST_F(KindPartsTest, StorageDischargeReadsRowsByPosition) {
  std::shared_ptr<Routing> rt = routing();
  xml::Node routeArr = rt->PartNode().childElement("Route_Arr");
  // By position, whatever the children's names: the first child, then the
  // last.
  xml::Node second = routeArr.childAt(1);
  // Moving Volume after Discharge makes the row read as {40, 1.5}. The first child is taken as
  // volume and the last as discharge, whatever their names.
  second.appendChild(second.firstChild());  // <Discharge>40</Discharge><Volume>1.5</Volume>
  EXPECT_EQ(rt->StorageDischarge()[1], (Route_Arr{40, 1.5f}));
  // A text that is no number fails the whole read with 13, unlike the diversion rating, where such
  // cells read as 0.
  routeArr.childAt(2).firstChild().setText("x");
  EXPECT_EQ(errorOf([&] { rt->StorageDischarge(); }).number(), 13);

  // Emptying removes Rout rows only.
  routeArr.appendChild(routeArr.ownerDocument().createElement("Note"));
  rt->EmptyStorageDischarge();
  EXPECT_EQ(routeArr.childCount(), 1u);
  EXPECT_FALSE(rt->StorageDischargeEmpty());
}

// A row of the pond or storage-discharge table with a single child holds
// one value, never both: the last when the child is named as the last is,
// else the first. Reading the table as numbers fails naming the member the
// row lacks; its texts show what it holds.
TEST_F(KindPartsTest, ATwoValueRowWithASingleChildLacksTheOtherValue) {
  struct Case {
    // Each case names the row's single child, what StorageDischargeTexts or PondTexts should
    // report as first and last, and the member the numeric read should report missing.
    const char* child;  // the row's only child, or nullptr for none
    std::optional<std::string> first, last;
    const char* lacking;
  };
  // Volume is the first name and Discharge the last. Flow matches neither, so it is taken as the
  // first. A row with no child lacks Volume, the first member.
  const Case storage[] = {
      {"Volume", "7", std::nullopt, "Discharge"},
      {"Discharge", std::nullopt, "7", "Volume"},
      {"Flow", "7", std::nullopt, "Discharge"},
      {nullptr, std::nullopt, std::nullopt, "Volume"},
  };
  const Case pond[] = {
      {"Q_Area_Vol", "7", std::nullopt, "Vol_or_Elev"},
      {"Vol_or_Elev", std::nullopt, "7", "Q_Area_Vol"},
  };
  // Runs a read and returns the missing child and its parent from MissingChildError, or "nothing"
  // when the read does not throw.
  const auto lacking = [](const auto& read) {
    try {
      read();
    } catch (const xml::MissingChildError& missing) {
      return missing.childName() + " under " + missing.parent().name();
    }
    return std::string("nothing");
  };
  // Empties a row and gives it at most one child named as the case says, with the text "7".
  const auto makeRow = [](xml::Node row, const char* child) {
    while (row.hasChildNodes()) row.firstChild().remove();
    if (child != nullptr) row.appendChild(modUtil::NewTextElement(row.ownerDocument(), child, "7"));
  };
  std::shared_ptr<Routing> rt = routing();
  for (const Case& c : storage) {
    SCOPED_TRACE(c.child ? c.child : "no child");
    // Changes the second storage row, so the other rows stay valid and the failure comes from this
    // row.
    makeRow(rt->PartNode().childElement("Route_Arr").childAt(1), c.child);
    EXPECT_EQ(rt->StorageDischargeTexts().at(1), (TableRowTexts{c.first, c.last}));
    EXPECT_EQ(lacking([&] { rt->StorageDischarge(); }), std::string(c.lacking) + " under Rout");
  }
  std::shared_ptr<Detention> dt = detention();
  for (const Case& c : pond) {
    SCOPED_TRACE(c.child);
    // Pond rows live under Det and are named Det_Arr; the first row is changed.
    makeRow(dt->PartNode().childElement("Det").childAt(0), c.child);
    EXPECT_EQ(dt->PondTexts().at(0), (TableRowTexts{c.first, c.last}));
    EXPECT_EQ(lacking([&] { dt->PondProps(); }), std::string(c.lacking) + " under Det_Arr");
  }
}

// Detention

TEST_F(KindPartsTest, DetentionMembersReadAndWriteTheirNodes) {
  std::shared_ptr<Detention> dt = detention();
  EXPECT_EQ(dt->DType(), "E-V");
  EXPECT_EQ(dt->Init_Cond(), "100");
  EXPECT_EQ(dt->Init_Cond_Type(), "E");
  EXPECT_EQ(dt->O_elev(), "100");
  EXPECT_EQ(dt->O_area(), "3.14");
  EXPECT_EQ(dt->O_Qcoeff(), "0.6");
  EXPECT_EQ(dt->O_exp(), "0.5");
  EXPECT_EQ(dt->S_elev(), "108");
  EXPECT_EQ(dt->S_area(), "40");
  EXPECT_EQ(dt->S_Qcoeff(), "3");
  EXPECT_EQ(dt->S_exp(), "1.5");
  EXPECT_EQ(dt->Pumped_hydrograph_name(), "PMP1");
  EXPECT_EQ(dt->CommentPump(), "two pumps");
  dt->DType("V-D");
  dt->O_area(0);
  // A null let empties the pumped hydrograph name. The same null on CommentPump fails with 94
  // instead.
  dt->Pumped_hydrograph_name(core::Value::null());
  EXPECT_EQ(dt->PartNode().childElement("DType").text(), "V-D");
  EXPECT_EQ(dt->PartNode().childElement("O_area").text(), "0");
  EXPECT_EQ(dt->Pumped_hydrograph_name(), "");
  EXPECT_EQ(errorOf([&] { dt->CommentPump(core::Value::null()); }).number(), 94);
  // A member whose node is missing fails with 91, while the missing comment below reads as empty.
  dt->PartNode().childElement("S_exp").remove();
  EXPECT_EQ(errorOf([&] { dt->S_exp(); }).number(), 91);
  // A file may leave the comment out: it reads as empty, its let makes it.
  dt->PartNode().childElement("CommentPump").remove();
  EXPECT_EQ(dt->CommentPump(), "");
  dt->CommentPump("one pump");
  EXPECT_EQ(dt->PartNode().childElement("CommentPump").text(), "one pump");
}

TEST_F(KindPartsTest, DetentionPumpsByPosition) {
  std::shared_ptr<Detention> dt = detention();
  // Pumps are addressed by position 0 to 4 in each of the PumpDis, PumpOn and PumpOff groups.
  EXPECT_EQ(dt->GetPumpDischarge(0), "5");
  EXPECT_EQ(dt->GetPumpTurnOn(1), "103");
  EXPECT_EQ(dt->GetPumpTurnOff(1), "102");
  // Position 4 exists but holds no text, so it reads as empty. The set below fills it.
  EXPECT_EQ(dt->GetPumpTurnOff(4), "");
  dt->SetPumpTurnOff(99, 4);
  EXPECT_EQ(dt->PartNode().childElement("PumpOff").childAt(4).text(), "99");
  dt->SetPumpDischarge(7.5, 0);
  EXPECT_EQ(dt->GetPumpDischarge(0), "7.5");
  EXPECT_EQ(dt->GetPumpDischarge(1), "10");
  // Position 5 and -1 lie outside the five pumps and fail with 91.
  EXPECT_EQ(errorOf([&] { dt->GetPumpTurnOn(5); }).number(), 91);
  EXPECT_EQ(errorOf([&] { dt->SetPumpDischarge(1, -1); }).number(), 91);
}

// A group may hold fewer than five positions, or none (<PumpDis />): the
// others are no pump, and a set makes the positions up to its own.
TEST_F(KindPartsTest, PumpPositionsAGroupLacksReadAsNoPumpAndASetMakesThem) {
  std::shared_ptr<Detention> dt = detention();
  // Removes every discharge position and trims PumpOn to its first two, leaving 101 and 103.
  const xml::Node discharges = dt->PartNode().childElement("PumpDis");
  while (discharges.hasChildNodes()) discharges.removeChild(discharges.firstChild());
  const xml::Node turnOn = dt->PartNode().childElement("PumpOn");
  while (turnOn.childCount() > 2) turnOn.removeChild(turnOn.lastChild());
  // Missing positions read as empty for every pump. The two kept turn-on positions still read
  // their values.
  for (std::int16_t pump = 0; pump < 5; ++pump) {
    SCOPED_TRACE(pump);
    EXPECT_EQ(dt->GetPumpDischarge(pump), "");
    EXPECT_EQ(dt->GetPumpTurnOn(pump), pump == 0 ? "101" : pump == 1 ? "103" : "");
  }
  EXPECT_EQ(discharges.childCount(), 0u) << "reading makes nothing";

  // Setting position 2 in an empty group creates positions 0 to 2 as P elements. Only the last one
  // gets the value; the others are left empty.
  dt->SetPumpDischarge(12.5, 2);
  ASSERT_EQ(discharges.childCount(), 3u);
  EXPECT_EQ(discharges.childAt(0).text(), "");
  EXPECT_EQ(discharges.childAt(2).text(), "12.5");
  EXPECT_EQ(discharges.childAt(1).name(), "P");
  // Setting position 4 pads PumpOn from two to five positions and keeps the existing values.
  dt->SetPumpTurnOn(101, 4);
  ASSERT_EQ(turnOn.childCount(), 5u);
  EXPECT_EQ(turnOn.childAt(3).text(), "");
  EXPECT_EQ(dt->GetPumpTurnOn(4), "101");
  EXPECT_EQ(dt->GetPumpTurnOn(1), "103");

  // Outside the five pumps, and without the group, it fails as before.
  EXPECT_EQ(errorOf([&] { dt->GetPumpDischarge(5); }).number(), 91);
  EXPECT_EQ(errorOf([&] { dt->SetPumpDischarge(1, 5); }).number(), 91);
  EXPECT_EQ(discharges.childCount(), 3u);
  // Without the PumpOff group, both reading and writing fail with 91 instead of reading as no
  // pump.
  dt->PartNode().childElement("PumpOff").remove();
  EXPECT_EQ(errorOf([&] { dt->GetPumpTurnOff(0); }).number(), 91);
  EXPECT_EQ(errorOf([&] { dt->SetPumpTurnOff(1, 0); }).number(), 91);
}

TEST_F(KindPartsTest, PondTableIsSortedOnQAreaVolAndStoredInReverseFieldOrder) {
  std::shared_ptr<Detention> dt = detention();
  // Stored rows are (Q_Area_Vol, Vol_or_Elev); records are (Vol_or_Elev, Q_Area_Vol).
  EXPECT_EQ(dt->PondProps(), (std::vector<Det_Arr>{{100, 0}, {104, 2.5f}, {108, 6}}));

  // Records are {Vol_or_Elev, Q_Area_Vol}. The table is sorted on the second field, 1, 2, 3, and
  // the caller's vector is reordered too.
  std::vector<Det_Arr> table = {{100, 3}, {90, 1}, {95, 2}};
  dt->PondProps(table);
  EXPECT_EQ(table, (std::vector<Det_Arr>{{90, 1}, {95, 2}, {100, 3}}));
  EXPECT_EQ(rowTexts(dt->PartNode().childElement("Det")),
            "(Q_Area_Vol=1 Vol_or_Elev=90 )(Q_Area_Vol=2 Vol_or_Elev=95 )(Q_Area_Vol=3 Vol_or_Elev=100 )");
  EXPECT_EQ(dt->PondProps().front(), (Det_Arr{90, 1}));

  // The two rows with key 5 come back exchanged, {20,5} before {10,5}, after the single row with
  // key 1.
  std::vector<Det_Arr> equalKeys = {{10, 5}, {20, 5}, {30, 1}};
  dt->PondProps(equalKeys);
  EXPECT_EQ(equalKeys, (std::vector<Det_Arr>{{30, 1}, {20, 5}, {10, 5}}));

  // The editors judge rows in the order the store leaves them, equal keys
  // exchanged alike.
  for (std::vector<Det_Arr> rows : {std::vector<Det_Arr>{{10, 5}, {20, 5}, {30, 1}},
                                    std::vector<Det_Arr>{{1, 3}, {2, 1}, {3, 3}, {4, 2}, {5, 1}}}) {
    // StoredRowOrder is given only the keys. Applying its indices to the rows must give what the
    // store reads back, so the two orders agree, including how equal keys are exchanged.
    std::vector<float> keys;
    for (const Det_Arr& row : rows) keys.push_back(row.Q_Area_Vol);
    std::vector<Det_Arr> ordered;
    for (const std::size_t at : StoredRowOrder(keys)) ordered.push_back(rows[at]);
    dt->PondProps(rows);
    EXPECT_EQ(dt->PondProps(), ordered);
  }

  std::vector<Det_Arr> none;
  dt->PondProps(none);
  EXPECT_TRUE(dt->PondPropsAreEmpty());
  EXPECT_TRUE(dt->PondProps().empty());

  // EmptyPondProps clears a filled table just as storing an empty vector does.
  dt->PondProps(table);
  dt->EmptyPondProps();
  EXPECT_TRUE(dt->PondPropsAreEmpty());
  dt->PondProps(table);
  // An empty first cell fails the read with 13.
  dt->PartNode().childElement("Det").firstChild().firstChild().setText("");
  EXPECT_EQ(errorOf([&] { dt->PondProps(); }).number(), 13);
}

// Diversion

TEST_F(KindPartsTest, DiversionMembers) {
  std::shared_ptr<Diversion> dv = diversion();
  EXPECT_EQ(dv->Maximum(), "200");
  EXPECT_EQ(dv->Constant(), "12.5");
  EXPECT_EQ(dv->Diversion_hydro_name(), "DIV1");
  // The stored text is "True" and reads as true. The let below writes "false" in lower case.
  EXPECT_TRUE(dv->UseRating());  // stored "True"
  dv->Maximum(250);
  dv->Constant("15");
  dv->Diversion_hydro_name("DIV2");
  dv->UseRating(false);
  xml::Node node = dv->PartNode();
  EXPECT_EQ(node.childElement("Max").text(), "250");
  EXPECT_EQ(node.childElement("Const").text(), "15");
  EXPECT_EQ(node.childElement("Diversion_hydro_name").text(), "DIV2");
  EXPECT_EQ(node.childElement("Div").attribute("blnuserating"), "false");
  // Without the attribute the rating reads as off. An unrecognised text such as sometimes fails
  // with 13.
  node.childElement("Div").removeAttribute("blnuserating");
  EXPECT_FALSE(dv->UseRating());
  node.childElement("Div").setAttribute("blnuserating", "sometimes");
  EXPECT_EQ(errorOf([&] { dv->UseRating(); }).number(), 13);
  // A null let on a numeric member such as Maximum fails with 94.
  EXPECT_EQ(errorOf([&] { dv->Maximum(core::Value::null()); }).number(), 94);
}

// A file may leave Div out (no rating): binding adds nothing, so opening
// the file changes nothing, and the rating's lets create it.
TEST_F(KindPartsTest, ADiversionWithoutRatingIsBoundAsItIsAndARatingLetCreatesIt) {
  xml::Node div = diversion()->PartNode().childElement("Div");
  div.remove();
  std::shared_ptr<Element> dv1 = elements_->item("DV1");
  // Renaming the element binds its parts again, so the Diversion read below comes from a fresh
  // bind over a part without Div.
  dv1->Elem_ID("DV2");  // binds again
  const std::shared_ptr<Diversion> bound = dv1->Diversion();
  EXPECT_TRUE(bound->PartNode().childElement("Div").isNull());
  EXPECT_FALSE(bound->UseRating());
  EXPECT_TRUE(bound->RatingPropsAreEmpty());
  EXPECT_TRUE(bound->DivRating().empty());
  // Emptying a rating that has no Div node adds nothing.
  bound->EmptyRatingProps();
  EXPECT_TRUE(bound->PartNode().childElement("Div").isNull());

  // The rating flag's let creates Div with the attribute, placed right after Diversion_hydro_name.
  bound->UseRating(false);
  xml::Node added = bound->PartNode().childElement("Div");
  ASSERT_FALSE(added.isNull());
  EXPECT_EQ(added.attribute("blnuserating"), "false");
  EXPECT_EQ(added.previousSibling().name(), "Diversion_hydro_name") << "the part's last member";
  added.remove();
  std::vector<Div_Arr> rating = {{0, 0}, {100, 20}};
  // Writing rows also creates Div, just once, and without the flag attribute, so the rating still
  // reads as off.
  bound->DivRating(rating);
  EXPECT_EQ(rowTexts(bound->PartNode().childElement("Div")), "(Inflow=0 Rate_of_flow=0 )(Inflow=100 Rate_of_flow=20 )");
  EXPECT_FALSE(bound->UseRating()) << "rows alone are no rating";
  EXPECT_EQ(bound->PartNode().descendantElements("Div").size(), 1u);
}

TEST_F(KindPartsTest, DiversionRatingIsSortedOnInflowAndStoredByName) {
  std::shared_ptr<Diversion> dv = diversion();
  EXPECT_EQ(dv->DivRating(), (std::vector<Div_Arr>{{0, 0}, {300, 100}}));
  // Sorted on inflow and written under named Inflow and Rate_of_flow children. Rows are not read
  // by position as in the storage table.
  std::vector<Div_Arr> table = {{50, 5}, {10, 0}, {30, 2}};
  dv->DivRating(table);
  EXPECT_EQ(table, (std::vector<Div_Arr>{{10, 0}, {30, 2}, {50, 5}}));
  EXPECT_EQ(rowTexts(dv->PartNode().childElement("Div")),
            "(Inflow=10 Rate_of_flow=0 )(Inflow=30 Rate_of_flow=2 )(Inflow=50 Rate_of_flow=5 )");

  // The two rows with inflow 20 come back exchanged, as in the other tables.
  std::vector<Div_Arr> equalKeys = {{20, 1}, {20, 2}, {10, 0}};
  dv->DivRating(equalKeys);
  EXPECT_EQ(equalKeys, (std::vector<Div_Arr>{{10, 0}, {20, 2}, {20, 1}}));

  // Cells that are no number read as 0.
  xml::Node div = dv->PartNode().childElement("Div");
  // An empty cell and the text "lots" both read as 0, so the second row reads as {0, 2}. A missing
  // Inflow child still fails with 91.
  div.firstChild().childElement("Rate_of_flow").setText("");
  div.childAt(1).childElement("Inflow").setText("lots");
  EXPECT_EQ(dv->DivRating(), (std::vector<Div_Arr>{{10, 0}, {0, 2}, {20, 1}}));
  div.firstChild().childElement("Inflow").remove();
  EXPECT_EQ(errorOf([&] { dv->DivRating(); }).number(), 91);

  std::vector<Div_Arr> none;
  dv->DivRating(none);
  EXPECT_TRUE(dv->RatingPropsAreEmpty());
}

TEST_F(KindPartsTest, ADiversionNodeWithoutItsKindPartCannotBeLoaded) {
  // A fresh load lets the raw element node be edited before the element collection is built from
  // it.
  auto projects = load("network.velmo");
  xml::Node node = projects->item(1)->RootNode().childElement("Element").childAt(5);
  ASSERT_EQ(node.attribute("Elem_ID"), "DV1");
  // Removing the Diversion part from DV1's node makes building Elements() fail with 91.
  node.childElement("Diversion").remove();
  EXPECT_EQ(errorOf([&] { projects->item(1)->Elements(); }).number(), 91);
}

}  // namespace
}  // namespace velmora::model
