// BasinProject's root settings, StartDate, GetPathPartA and the storm
// settings, all read from and written to the document at once.

#include "model/basin_project.h"

#include "model/elements.h"
#include "model/projects.h"
#include "model/storm_settings.h"
#include "model/tests/test_support.h"
#include "platform/core/date_time.h"

namespace velmora::model {
namespace {

using testing::errorOf;

// Each test loads basic.velmo and works on its first project, items(1), so items are numbered from
// 1. Tests edit root_ directly to plant stored texts.
class BasinProjectTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    projects_ = load("basic.velmo");
    project_ = projects_->item(1);
    root_ = project_->RootNode();
  }
  // Reads the raw stored text, so tests see what a let wrote apart from how the typed get converts
  // it.
  std::string stored(const char* child) const { return root_.childElement(child).text(); }

  std::shared_ptr<Projects> projects_;
  std::shared_ptr<BasinProject> project_;
  xml::Node root_;
};

// Checks the values the fixture holds, each read through its typed get.
TEST_F(BasinProjectTest, RootSettingsReadTheirElements) {
  EXPECT_EQ(project_->ProjTitle(), "Dry Creek #2");
  EXPECT_EQ(project_->PreparedBy(), "J. Doe");
  EXPECT_EQ(project_->Method(), 7);
  EXPECT_EQ(project_->Comments(), "Existing conditions");
  EXPECT_EQ(project_->RevDate(), "3/5/2004 7:05:00 PM");
  EXPECT_FLOAT_EQ(project_->TotalArea(), 1.25f);
  EXPECT_EQ(project_->HEC1_job(), "DRY CREEK");
  EXPECT_TRUE(project_->UseDesignStorm());  // stored "True"
  EXPECT_TRUE(project_->Nolte_Zone().isEmpty());
  EXPECT_EQ(project_->Nolte_Hyd_Code(), 2);
  EXPECT_EQ(project_->StartDate(), "");
}

// The lets take values of other types and store their text form: Comments(3.5) stores "3.5", and
// Nolte_Hyd_Code("3") reads back as the number 3.
TEST_F(BasinProjectTest, LetsStoreTheTextFormOfTheValue) {
  project_->ProjTitle("North Fork");
  project_->PreparedBy(std::string("A & B"));
  project_->Method(2);
  project_->Comments(3.5);
  project_->RevDate(*core::DateTime::fromCivil({2024, 3, 5, 19, 5, 0}));
  project_->TotalArea(2.75f);
  project_->HEC1_job("JOB");
  project_->UseDesignStorm(false);
  project_->Nolte_Zone(2);
  project_->Nolte_Hyd_Code("3");
  EXPECT_EQ(stored("Proj_Title"), "North Fork");
  EXPECT_EQ(stored("Prepared_by"), "A & B");
  EXPECT_EQ(stored("Method"), "2");
  EXPECT_EQ(stored("Comments"), "3.5");
  // The date is stored as month/day/year with a 12-hour clock: 19:05 becomes "7:05:00 PM".
  EXPECT_EQ(stored("Date"), "3/5/2024 7:05:00 PM");
  EXPECT_EQ(stored("Total_Area"), "2.75");
  EXPECT_EQ(stored("HEC1_job"), "JOB");
  // A let stores lowercase "false", while the fixture's "True" still reads as true.
  EXPECT_EQ(stored("UseDesignStorm"), "false");
  EXPECT_EQ(project_->Nolte_Zone(), core::Value(2));
  EXPECT_EQ(project_->Nolte_Hyd_Code(), 3);
  // Any let marks the project collection as changed.
  EXPECT_TRUE(projects_->Changed());
  // A date alone is stored without a time, as existing files hold it.
  project_->RevDate(*core::DateTime::fromDate(2024, 3, 5));
  EXPECT_EQ(project_->RevDate(), "3/5/2024");
}

// Each case plants a text and expects the typed get to fail with that case's number. Empty text
// and words fail with 13, the long digit string with 6.
TEST_F(BasinProjectTest, TypedReadsFailOnTextsTheyCannotConvert) {
  struct Case {
    const char* child;
    const char* text;
    std::int32_t number;
    std::function<void()> read;
  } cases[] = {
      {"Method", "", 13, [&] { project_->Method(); }},
      {"Method", "seven", 13, [&] { project_->Method(); }},
      {"Method", "99999999999", 6, [&] { project_->Method(); }},
      {"Nolte_Zone", "x", 13, [&] { project_->Nolte_Zone(); }},
      {"Nolte_Hyd_Code", "", 13, [&] { project_->Nolte_Hyd_Code(); }},
      {"Total_Area", "", 13, [&] { project_->TotalArea(); }},
      {"UseDesignStorm", "", 13, [&] { project_->UseDesignStorm(); }},
      {"UseDesignStorm", "yes", 13, [&] { project_->UseDesignStorm(); }},
  };
  for (const Case& c : cases) {
    root_.childElement(c.child).setText(c.text);
    EXPECT_EQ(errorOf(c.read).number(), c.number) << c.child << " = \"" << c.text << "\"";
    // A failed read leaves the stored text as it was.
    EXPECT_EQ(stored(c.child), c.text);
  }
  root_.childElement("Method").setText("24.5");
  EXPECT_EQ(project_->Method(), 24);  // halves to even
  // A numeric text is taken for the boolean: "0" reads false.
  root_.childElement("UseDesignStorm").setText("0");
  EXPECT_FALSE(project_->UseDesignStorm());
}

// A null let fails with 94 before it writes. A removed element fails both get and let with 91, and
// the description names the missing path.
TEST_F(BasinProjectTest, NullAndMissingElementsFailAndChangeNothing) {
  EXPECT_EQ(errorOf([&] { project_->ProjTitle(core::Value::null()); }).number(), 94);
  EXPECT_EQ(project_->ProjTitle(), "Dry Creek #2");
  root_.childElement("HEC1_job").remove();
  core::ComponentError error = errorOf([&] { project_->HEC1_job(); });
  EXPECT_EQ(error.number(), 91);
  EXPECT_EQ(error.description(), "No such node: element <HEC1_job> under /Project");
  // Unlike the members in the next test, a let of HEC1_job does not create it.
  EXPECT_EQ(errorOf([&] { project_->HEC1_job("x"); }).number(), 91);
}

// A file written by hand may lack a member the main window's pages write:
// the let creates it where the file's order puts it, after the members
// before it and before those after it, whichever of them the file holds.
TEST_F(BasinProjectTest, TheLetsOfThePagesMembersCreateAMissingMemberInItsPlace) {
  // Child names in document order, so position changes show up as list differences.
  const auto names = [&] {
    std::vector<std::string> children;
    for (const xml::Node& child : root_.childElements()) children.push_back(child.name());
    return children;
  };
  const std::vector<std::string> original = names();
  struct Case {
    const char* child;
    std::function<void()> let;
    const char* stored;
  } cases[] = {
      {"Proj_Title", [&] { project_->ProjTitle("North Fork"); }, "North Fork"},
      {"Prepared_by", [&] { project_->PreparedBy("A. B."); }, "A. B."},
      {"Method", [&] { project_->Method(2); }, "2"},
      {"Comments", [&] { project_->Comments(""); }, ""},
      {"Date", [&] { project_->RevDate(*core::DateTime::fromDate(2024, 3, 5)); }, "3/5/2024"},
      {"UseDesignStorm", [&] { project_->UseDesignStorm(false); }, "false"},
      {"Nolte_Zone", [&] { project_->Nolte_Zone(3); }, "3"},
  };
  // The cases run one after another on the same document, and each let must restore the removed
  // member to the place it had.
  for (const Case& c : cases) {
    root_.childElement(c.child).remove();
    c.let();
    EXPECT_EQ(names(), original) << c.child;
    EXPECT_EQ(stored(c.child), c.stored) << c.child;
  }

  // Neighbours missing as well: each goes before the first member after it.
  root_.childElement("Proj_Title").remove();
  root_.childElement("Prepared_by").remove();
  root_.childElement("Method").remove();
  // With Proj_Title and Method missing too, Prepared_by goes before Comments, the next member
  // still present.
  project_->PreparedBy("J. Doe");
  EXPECT_EQ(root_.childElement("Prepared_by").nextSibling().name(), "Comments");
  project_->ProjTitle("Dry Creek #2");
  project_->Method(7);
  // Once all three are let back, the order matches the original again.
  EXPECT_EQ(names(), original);

  // A null value fails before anything is made; gets of a missing member
  // still fail, but for the texts a file may leave out, which read as empty.
  root_.childElement("Comments").remove();
  // The null let fails and the member stays missing.
  EXPECT_EQ(errorOf([&] { project_->Comments(core::Value::null()); }).number(), 94);
  EXPECT_TRUE(root_.childElement("Comments").isNull());
  for (const char* name : {"Proj_Title", "Prepared_by"}) root_.childElement(name).remove();
  // Removed text members read as "", while Method, a typed member, still fails with 91 below.
  EXPECT_EQ(project_->Comments(), "");
  EXPECT_EQ(project_->ProjTitle(), "");
  EXPECT_EQ(project_->PreparedBy(), "");
  root_.childElement("Method").remove();
  EXPECT_EQ(errorOf([&] { project_->Method(); }).number(), 91);
}

// StartDate reads "" while absent. Its first let creates it directly before Info, and a later let
// reuses that element, so there is never a second StartDate.
TEST_F(BasinProjectTest, StartDateIsCreatedBeforeInfoOnItsFirstLet) {
  EXPECT_EQ(project_->StartDate(), "");
  project_->StartDate("1/15/2024 6:00");
  EXPECT_EQ(project_->StartDate(), "1/15/2024 6:00");  // stored as typed
  xml::Node startDate = root_.childElement("StartDate");
  EXPECT_EQ(startDate.nextSibling(), root_.childElement("Info"));
  project_->StartDate("");
  EXPECT_EQ(root_.descendantElements("StartDate").size(), 1u);
  EXPECT_EQ(project_->StartDate(), "");

  // Without Info it goes to the end of the root.
  auto bare = load("bare.velmo");
  // bare.velmo has no Info, so the new element is appended last.
  bare->item(1)->StartDate("2000-01-01");
  EXPECT_EQ(bare->item(1)->RootNode().lastChild().name(), "StartDate");
}

// The part is uppercased, trimmed and cut to 8 characters, taken from the title or else from the
// file name without its last extension. An underscore or accented letter shows as a blank, and
// "PROJECT" is used when neither gives anything.
TEST_F(BasinProjectTest, PathPartAFromTitleOrFileName) {
  struct Case {
    const char* title;
    const char* fileName;  // the file loaded, in the test's folder
    const char* partA;
  } cases[] = {
      {"Dry Creek #2", "a.velmo", "DRY CREE"},
      {"   ab   ", "a.velmo", "AB"},
      {"12345678901", "a.velmo", "12345678"},
      {"r\xC3\xADo seco", "a.velmo", "R O SECO"},  // one blank for the accented letter
      {"", "north_fork.velmo", "NORTH FO"},
      // A name copied from Windows: the text after the last "\" counts.
      {"", "C:\\Proj\\north_fork.velmo", "NORTH FO"},
      {"", ".velmo", "VELMO"},
      {"", "plain", "PLAIN"},
      // Trimmed before the cut, so a blank can end the part.
      {"", "my proj x.v1.velmo", "MY PROJ "},
      // A title of characters the part drops alone names the records and
      // the export files by the file: no part would name them
      // ".Velmora ...", hidden.
      {"..", "north_fork.velmo", "NORTH FO"},
      {"~", "north_fork.velmo", "NORTH FO"},
      {"*", "north_fork.velmo", "NORTH FO"},
      {"", "~.velmo", "PROJECT"},
      {"~", "..velmo", "PROJECT"},
  };
  for (const Case& c : cases) {
    // Each case loads a fresh copy of bare.velmo saved under the case's file name, because the
    // file name feeds the part when the title is empty.
    auto projects = Projects::Create();
    projects->LoadFrom(copyFixture("bare.velmo", c.fileName).string());
    projects->item(1)->ProjTitle(c.title);
    EXPECT_EQ(projects->item(1)->GetPathPartA(), c.partA) << "title \"" << c.title << "\", file " << c.fileName;
  }
}

// Each get returns the same shared object every time, and Elements is parented to the project; the
// fixture holds no elements.
TEST_F(BasinProjectTest, ElementsAndStormSettingsAreBuiltOnceAndKept) {
  EXPECT_EQ(project_->Elements(), project_->Elements());
  EXPECT_EQ(project_->Elements()->Count(), 0);
  EXPECT_EQ(project_->PrecipDesign(), project_->PrecipDesign());
  EXPECT_EQ(project_->PrecipHistorical(), project_->PrecipHistorical());
  EXPECT_EQ(project_->Elements()->Parent(), project_);
}

TEST_F(BasinProjectTest, DesignStormSettingsReadAndWrite) {
  std::shared_ptr<PrecipDesign> design = project_->PrecipDesign();
  // StormArea reads as text, so "2.5" comes back as written.
  EXPECT_EQ(design->StormArea(), "2.5");
  EXPECT_TRUE(design->UseFreqFactor());
  EXPECT_FALSE(design->Adjustment());
  EXPECT_EQ(design->Comments(), "Design storms");
  design->StormArea(10.5);
  design->UseFreqFactor(false);
  design->Adjustment(true);
  design->Comments("changed");
  xml::Node node = root_.childElement("Precip_Design");
  EXPECT_EQ(node.childElement("Storm_Area").text(), "10.5");
  EXPECT_EQ(node.childElement("UseFreqFactor").text(), "false");
  EXPECT_EQ(node.childElement("Adjustment").text(), "true");
  EXPECT_EQ(node.childElement("Comments").text(), "changed");
}

// StormSpecs keep the caller's order, unsorted. Each spec becomes a StormSelection with Duration
// and RecInterval, and an empty list leaves no children.
TEST_F(BasinProjectTest, StormSpecsRoundTripInTheCallersOrder) {
  std::shared_ptr<PrecipDesign> design = project_->PrecipDesign();
  EXPECT_EQ(design->StormSpecs(), (std::vector<DesignStormSpec>{{6, 100}, {24, 100}}));

  design->StormSpecs({{24, 100}, {6, 2}, {5, 500}});
  EXPECT_EQ(design->StormSpecs(), (std::vector<DesignStormSpec>{{24, 100}, {6, 2}, {5, 500}}));
  xml::Node selection = root_.childElement("Precip_Design").childElement("DesignStormSelection");
  ASSERT_EQ(selection.childCount(), 3u);
  EXPECT_EQ(selection.childAt(0).name(), "StormSelection");
  EXPECT_EQ(selection.childAt(0).childElement("Duration").text(), "24");
  EXPECT_EQ(selection.childAt(0).childElement("RecInterval").text(), "100");
  EXPECT_EQ(selection.childAt(1).childElement("RecInterval").text(), "2");

  design->StormSpecs({});
  EXPECT_TRUE(design->StormSpecs().empty());
  // The node fetched before the sets shows the change, so the sets rewrite the children of the
  // existing element.
  EXPECT_FALSE(selection.hasChildNodes());
  EXPECT_EQ(DesignStormSpec{}, (DesignStormSpec{0, 0}));
}

// A child of another name is read by its Duration and RecInterval. A set replaces only the
// StormSelection children, so the foreign child stays first and the new specs follow it.
TEST_F(BasinProjectTest, AStormChildOfAnotherNameIsReadAndSurvivesASet) {
  std::shared_ptr<PrecipDesign> design = project_->PrecipDesign();
  xml::Node selection = root_.childElement("Precip_Design").childElement("DesignStormSelection");
  xml::Document document = root_.ownerDocument();
  xml::Node other = document.createElement("OldSelection");
  other.appendChild(document.createTextElement("Duration", "12"));
  other.appendChild(document.createTextElement("RecInterval", "10"));
  selection.appendChild(other);
  EXPECT_EQ(design->StormSpecs().back(), (DesignStormSpec{12, 10}));
  design->StormSpecs({{36, 50}});
  EXPECT_EQ(design->StormSpecs(), (std::vector<DesignStormSpec>{{12, 10}, {36, 50}}));

  // firstChild is now the foreign child; "big" fails with 13 and "40000" with 6.
  selection.firstChild().childElement("Duration").setText("big");
  EXPECT_EQ(errorOf([&] { design->StormSpecs(); }).number(), 13);
  selection.firstChild().childElement("Duration").setText("40000");
  EXPECT_EQ(errorOf([&] { design->StormSpecs(); }).number(), 6);
  selection.remove();
  // A missing list fails the get with 91, but the next let recreates it as the last child of
  // Precip_Design.
  EXPECT_EQ(errorOf([&] { design->StormSpecs(); }).number(), 91);
  // A let makes the list a file written by hand left out.
  design->StormSpecs({{6, 2}});
  EXPECT_EQ(design->StormSpecs(), (std::vector<DesignStormSpec>{{6, 2}}));
  EXPECT_EQ(root_.childElement("Precip_Design").lastChild().name(), "DesignStormSelection");
}

// The storm settings' members a file lacks are made by their lets in the
// template's order, as the root's are.
TEST_F(BasinProjectTest, TheLetsOfTheStormSettingsCreateAMissingMemberInItsPlace) {
  std::shared_ptr<PrecipDesign> design = project_->PrecipDesign();
  std::shared_ptr<PrecipHistorical> historical = project_->PrecipHistorical();
  struct Case {
    const char* parent;
    const char* child;
    std::function<void()> let;
    const char* stored;
  } cases[] = {
      {"Precip_Design", "Storm_Area", [&] { design->StormArea(2.5); }, "2.5"},
      {"Precip_Design", "UseFreqFactor", [&] { design->UseFreqFactor(true); }, "true"},
      {"Precip_Design", "Adjustment", [&] { design->Adjustment(true); }, "true"},
      {"Precip_Design", "Comments", [&] { design->Comments("north fork"); }, "north fork"},
      {"Precip_Historical", "Storm_File_Location", [&] { historical->Storm_File_Location("a.pre"); }, "a.pre"},
      {"Precip_Historical", "Initial_Loss", [&] { historical->Initial_Loss(0.5); }, "0.5"},
      {"Precip_Historical", "UseFreqFactor", [&] { historical->UseFreqFactor(true); }, "true"},
      {"Precip_Historical", "LagFreqFactorYear", [&] { historical->LagFreqFactorYear(25); }, "25"},
      {"Precip_Historical", "Comments", [&] { historical->Comments("1997"); }, "1997"},
  };
  // For each case the parent's child order is taken before the removal, and the let must reproduce
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parent) + "/" + c.child);
    const xml::Node parent = root_.childElement(c.parent);
    std::vector<std::string> original;
    for (const xml::Node& child : parent.childElements()) original.push_back(child.name());
    parent.childElement(c.child).remove();
    c.let();
    std::vector<std::string> names;
    for (const xml::Node& child : parent.childElements()) names.push_back(child.name());
    EXPECT_EQ(names, original);
    EXPECT_EQ(parent.childElement(c.child).text(), c.stored);
  }
  // A null value makes nothing.
  root_.childElement("Precip_Design").childElement("Comments").remove();
  // The null let fails with 94 and creates nothing.
  EXPECT_EQ(errorOf([&] { design->Comments(core::Value::null()); }).number(), 94);
  EXPECT_TRUE(root_.childElement("Precip_Design").childElement("Comments").isNull());
}

TEST_F(BasinProjectTest, HistoricalStormSettingsReadAndWrite) {
  std::shared_ptr<PrecipHistorical> historical = project_->PrecipHistorical();
  EXPECT_EQ(historical->Storm_File_Location(), "/data/storms/jan1997.txt");
  // Initial_Loss reads as text; the let below writes 0.5f as "0.5".
  EXPECT_EQ(historical->Initial_Loss(), "0.25");
  EXPECT_FALSE(historical->UseFreqFactor());
  EXPECT_EQ(historical->LagFreqFactorYear(), 100);
  EXPECT_EQ(historical->Comments(), "January 1997");
  historical->Storm_File_Location("/other.txt");
  historical->Initial_Loss(0.5f);
  historical->UseFreqFactor(true);
  historical->LagFreqFactorYear(25);
  historical->Comments("");
  xml::Node node = root_.childElement("Precip_Historical");
  EXPECT_EQ(node.childElement("Storm_File_Location").text(), "/other.txt");
  EXPECT_EQ(node.childElement("Initial_Loss").text(), "0.5");
  EXPECT_EQ(node.childElement("UseFreqFactor").text(), "true");
  EXPECT_EQ(node.childElement("LagFreqFactorYear").text(), "25");
  // LagFreqFactorYear rounds halves to even: 24.5 reads 24 and 25.5 reads 26.
  node.childElement("LagFreqFactorYear").setText("24.5");
  EXPECT_EQ(historical->LagFreqFactorYear(), 24);
  node.childElement("LagFreqFactorYear").setText("25.5");
  EXPECT_EQ(historical->LagFreqFactorYear(), 26);
}

// PrecipHistorical can still be fetched when its element is gone, but every get and let of a
// member then fails with 91, and no let recreates the parent.
TEST_F(BasinProjectTest, StormSettingsOverAMissingElementFailEveryMember) {
  root_.childElement("Precip_Historical").remove();
  std::shared_ptr<PrecipHistorical> historical = project_->PrecipHistorical();
  EXPECT_EQ(errorOf([&] { historical->Comments(); }).number(), 91);
  EXPECT_EQ(errorOf([&] { historical->LagFreqFactorYear(5); }).number(), 91);
}

}  // namespace
}  // namespace velmora::model
