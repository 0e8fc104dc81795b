// Projects: loading, the change test, saving with the change comment, the
// schema location and the stylesheet instruction, the report snapshot and
// the read-only rules.

#include "model/projects.h"

#include <sys/stat.h>

#include "model/basin_project.h"
#include "model/detention.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/mod_util.h"
#include "model/model_errors.h"
#include "model/tests/test_support.h"
#include "platform/core/runtime_errors.h"
#include "platform/core/settings_store.h"
#include "platform/core/temp_folder.h"
#include "platform/xml/document.h"
#include "platform/xml/xml_error.h"

namespace fs = std::filesystem;

namespace velmora::model {
namespace {

using testing::errorOf;
using testing::readFile;

class ProjectsTest : public testing::ModelTest {};

std::vector<xml::Node> topLevel(const fs::path& file) { return xml::Document::loadFile(file).topLevelNodes(); }

std::string stylesheetData(const fs::path& file) {
  for (const xml::Node& node : topLevel(file)) {
    if (node.kind() == xml::NodeKind::ProcessingInstruction && node.name() == "xml-stylesheet") return node.value();
  }
  return "(none)";
}

TEST_F(ProjectsTest, LoadBuildsOneProjectKeyedByTheProjectId) {
  auto projects = load("basic.velmo");
  EXPECT_EQ(projects->LastPathnameLoaded(), (folder_ / "basic.velmo").string());
  EXPECT_EQ(projects->Count(), 1);
  std::shared_ptr<BasinProject> project = projects->item(1);
  ASSERT_TRUE(project);
  EXPECT_EQ(projects->item("ALPHA"), project);
  EXPECT_EQ(projects->item("alpha"), project);
  EXPECT_EQ(projects->item("Beta"), nullptr);
  EXPECT_EQ(errorOf([&] { projects->item(2); }).number(), 9);
  EXPECT_EQ(project->ProjectID(), "Alpha");
  EXPECT_EQ(project->Parent(), projects);
  EXPECT_FALSE(projects->Changed());
  EXPECT_FALSE(projects->IsReadOnly());
  EXPECT_EQ(modUtil::TemplatePath(), modUtil::LibraryFolder() / "npt.xml");
  int walked = 0;
  for (const auto& each : *projects) walked += each == project;
  EXPECT_EQ(walked, 1);
}

TEST_F(ProjectsTest, CollectionMembersFailBeforeTheFirstLoad) {
  auto projects = Projects::Create();
  EXPECT_EQ(errorOf([&] { projects->Count(); }).number(), 91);
  EXPECT_EQ(errorOf([&] { projects->item(1); }).number(), 91);
  EXPECT_EQ(errorOf([&] { projects->Remove("Alpha"); }).number(), 91);
  EXPECT_FALSE(projects->Changed());
  EXPECT_EQ(projects->LastPathnameLoaded(), "");
}

TEST_F(ProjectsTest, AFailedLoadLeavesTheOpenProjectAsItWas) {
  auto projects = load("basic.velmo");
  std::shared_ptr<BasinProject> project = projects->item(1);
  project->ProjTitle("Edited");
  std::string before = projects->LastPathnameLoaded();

  for (const char* bad : {"malformed.velmo", "no_project_id.velmo", "missing.velmo"}) {
    fs::path path = folder_ / bad;
    if (fs::exists(testing::fixturePath(bad))) copyFixture(bad);
    core::ComponentError error = errorOf([&] { projects->LoadFrom(path.string()); });
    EXPECT_NE(error.description().find(bad), std::string::npos) << error.description();
    EXPECT_EQ(projects->LastPathnameLoaded(), before);
    EXPECT_EQ(projects->item(1), project);
    EXPECT_EQ(project->ProjTitle(), "Edited");
    EXPECT_TRUE(projects->Changed());
  }
  // Still saveable.
  projects->SaveTo(before, false);
  EXPECT_FALSE(projects->Changed());
  EXPECT_NE(readFile(before).find("<Proj_Title>Edited</Proj_Title>"), std::string::npos);
}

TEST_F(ProjectsTest, ObjectsOfAReplacedDocumentRaiseInsteadOfEditingIt) {
  auto projects = load("basic.velmo");
  std::shared_ptr<BasinProject> old = projects->item(1);
  projects->LoadFrom(copyFixture("bare.velmo").string());
  core::ComponentError error = errorOf([&] { old->ProjTitle("lost edit"); });
  EXPECT_EQ(error.number(), 91);
  EXPECT_NE(error.description().find("replaced by a later load"), std::string::npos);
  EXPECT_EQ(projects->item(1)->ProjectID(), "Bare");
}

TEST_F(ProjectsTest, ChangedSeesTextAndAttributeEdits) {
  auto projects = load("basic.velmo");
  std::shared_ptr<BasinProject> project = projects->item(1);
  project->Comments("new comments");
  EXPECT_TRUE(projects->Changed());
  project->Comments("Existing conditions");
  EXPECT_FALSE(projects->Changed());

  // An attribute alone is a change.
  xml::Node root = project->RootNode();
  root.childElement("LandUseInfo").firstChild().setAttribute("RowID", "R99");
  EXPECT_TRUE(projects->Changed());
  root.childElement("LandUseInfo").firstChild().setAttribute("RowID", "R01");
  EXPECT_FALSE(projects->Changed());

  // Text moved from one node to its neighbour is a change.
  root.childElement("Proj_Title").setText("Dry Creek #");
  root.childElement("Prepared_by").setText("2J. Doe");
  EXPECT_TRUE(projects->Changed());
}

// Texts that move between elements without changing the joined text of the
// document: a snapshot that loses element boundaries misses each of them.
TEST_F(ProjectsTest, ChangedSeesPumpSettingsMovedToTheNextPump) {
  auto projects = load("basic.velmo");
  std::shared_ptr<Detention> pond = projects->item(1)->Elements()->Add("DE1", etDetention)->Detention();
  auto setPump = [&pond](std::int16_t index, const core::Value& discharge, const core::Value& on,
                         const core::Value& off) {
    pond->SetPumpDischarge(discharge, index);
    pond->SetPumpTurnOn(on, index);
    pond->SetPumpTurnOff(off, index);
  };
  setPump(0, 5, 3, 2);
  projects->SaveTo(projects->LastPathnameLoaded(), false);
  ASSERT_FALSE(projects->Changed());

  // Pump 1's settings become pump 2's; pump 1 is left empty.
  setPump(0, std::string(), std::string(), std::string());
  setPump(1, 5, 3, 2);
  EXPECT_TRUE(projects->Changed());

  // Moved back, the document is the saved one again.
  setPump(1, std::string(), std::string(), std::string());
  setPump(0, 5, 3, 2);
  EXPECT_FALSE(projects->Changed());
}

TEST_F(ProjectsTest, ChangedSeesTwoNeighbouringTextsSwapped) {
  const fs::path compact = folder_ / "compact.velmo";
  testing::writeFile(compact,
                     "<?xml version=\"1.0\"?><Project><Proj_ID>Swap</Proj_ID><Proj_Title/>"
                     "<Prepared_by>Bob</Prepared_by><Element/></Project>");
  // The same project in the indented form the program saves.
  const fs::path indented = folder_ / "indented.velmo";
  {
    auto projects = Projects::Create();
    projects->LoadFrom(compact.string());
    projects->SaveTo(indented.string(), true);
  }
  ASSERT_NE(readFile(indented).find("\n\t<Prepared_by>Bob</Prepared_by>"), std::string::npos) << readFile(indented);

  for (const fs::path& file : {compact, indented}) {
    SCOPED_TRACE(file.filename().string());
    auto projects = Projects::Create();
    projects->LoadFrom(file.string());
    std::shared_ptr<BasinProject> project = projects->item(1);
    project->ProjTitle(std::string("Bob"));
    project->PreparedBy(std::string());
    EXPECT_TRUE(projects->Changed());
    project->ProjTitle(std::string());
    project->PreparedBy(std::string("Bob"));
    EXPECT_FALSE(projects->Changed());
  }
}

TEST_F(ProjectsTest, AFailedSaveAsLeavesAnUnchangedProjectUnchanged) {
  auto projects = load("basic.velmo");
  const std::string file = projects->LastPathnameLoaded();
  const std::string onDisk = readFile(file);
  const std::string document = projects->ProjectDocument().saveToText();

  const fs::path nowhere = folder_ / "no such folder" / "p.velmo";
  EXPECT_EQ(errorOf([&] { projects->SaveTo(nowhere.string(), true); }).number(), xml::kPathNotFoundError);
  // The schema location, the change comment and the stylesheet instruction
  // are as they were, so only a successful save moves what Changed compares.
  EXPECT_FALSE(projects->Changed());
  EXPECT_EQ(projects->ProjectDocument().saveToText(), document);
  EXPECT_EQ(readFile(file), onDisk);
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));

  // The same for a report written nowhere.
  EXPECT_EQ(errorOf([&] { projects->SaveWithXSL(nowhere.string(), 1); }).number(), xml::kPathNotFoundError);
  EXPECT_EQ(projects->ProjectDocument().saveToText(), document);

  // A later save in place writes the project as usual.
  projects->SaveTo(file, false);
  EXPECT_FALSE(projects->Changed());
  EXPECT_NE(readFile(file).find("Velmora.xsd"), std::string::npos);
}

TEST_F(ProjectsTest, SaveToWritesTheChangeCommentSchemaLocationAndStylesheet) {
  auto projects = load("basic.velmo");
  projects->item(1)->ProjTitle("Saved");
  fs::path target = folder_ / "saved.velmo";
  projects->SaveTo(target.string(), true);
  EXPECT_FALSE(projects->Changed());
  EXPECT_EQ(projects->LastPathnameLoaded(), (folder_ / "basic.velmo").string());

  std::vector<xml::Node> nodes = topLevel(target);
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0].kind(), xml::NodeKind::Declaration);
  ASSERT_EQ(nodes[1].kind(), xml::NodeKind::Comment);
  std::string comment = nodes[1].value();
  EXPECT_EQ(comment.rfind("Last change: ", 0), 0u) << comment;
  EXPECT_EQ(comment.back(), ')');
  std::optional<core::DateTime> when = core::parseDateTime(comment.substr(13, comment.find(" (") - 13));
  EXPECT_TRUE(when.has_value()) << comment;
  // The instruction stands immediately before the root.
  ASSERT_EQ(nodes[2].kind(), xml::NodeKind::ProcessingInstruction);
  EXPECT_EQ(nodes[2].value(),
            "type=\"text/xsl\" href=\"" + (modUtil::LibraryFolder() / "Velmora Report.xsl").string() + "\"");
  EXPECT_EQ(nodes[3].attribute("xsi:noNamespaceSchemaLocation"), (modUtil::LibraryFolder() / "Velmora.xsd").string());
  EXPECT_EQ(nodes[3].childElement("Proj_Title").text(), "Saved");
}

TEST_F(ProjectsTest, ADocumentWithOnlyItsRootGetsAnInstructionButNoCommentOrSchema) {
  auto projects = load("bare.velmo");
  fs::path target = folder_ / "bare-saved.velmo";
  projects->SaveTo(target.string(), true);
  std::vector<xml::Node> nodes = topLevel(target);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].kind(), xml::NodeKind::ProcessingInstruction);
  EXPECT_FALSE(nodes[1].hasAttribute("xsi:noNamespaceSchemaLocation"));
}

TEST_F(ProjectsTest, SaveWithXslUsesTheReportTemplateSettingAndKeepsTheRest) {
  auto projects = load("basic.velmo");
  core::SettingsStore("Velmora").setValue("Options", "Report Template 1", "/opt/reports/A&B \"x\".xsl");
  projects->item(1)->ProjTitle("Unsaved edit");
  fs::path report = core::userTempFolder() / "VelmoraProjectSnapshot.xml";
  projects->SaveWithXSL(report.string(), 1);

  // & and " cannot end the href early.
  EXPECT_EQ(stylesheetData(report), "type=\"text/xsl\" href=\"/opt/reports/A&amp;B &quot;x&quot;.xsl\"");
  std::vector<xml::Node> nodes = topLevel(report);
  EXPECT_EQ(nodes[1].value(), "Last change: 3/5/2004 7:05:00 PM (jdoe)");
  EXPECT_EQ(nodes.back().attribute("xsi:noNamespaceSchemaLocation"), "C:\\Old\\Velmora.xsd");
  EXPECT_EQ(nodes.back().childElement("Proj_Title").text(), "Unsaved edit");
  EXPECT_TRUE(projects->Changed());
  EXPECT_EQ(projects->LastPathnameLoaded(), (folder_ / "basic.velmo").string());

  // The next SaveTo names template 0 again: the default style sheet.
  fs::path saved = folder_ / "after.velmo";
  projects->SaveTo(saved.string(), true);
  EXPECT_EQ(stylesheetData(saved),
            "type=\"text/xsl\" href=\"" + (modUtil::LibraryFolder() / "Velmora Report.xsl").string() + "\"");
}

TEST_F(ProjectsTest, ReadOnlyFileIsReportedAndNotWritten) {
  fs::path path = copyFixture("basic.velmo");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string original = readFile(path);
  auto projects = Projects::Create();
  projects->LoadFrom(path.string());
  EXPECT_TRUE(projects->IsReadOnly());
  projects->IsReadOnly(false);
  EXPECT_TRUE(projects->IsReadOnly());

  projects->item(1)->ProjTitle("Edited");
  projects->SaveTo(path.string(), false);  // returns without writing
  EXPECT_EQ(readFile(path), original);
  EXPECT_TRUE(projects->Changed());

  // Save As over the read-only file itself is refused by the system.
  core::ComponentError error = errorOf([&] { projects->SaveTo(path.string(), true); });
  EXPECT_EQ(error.number(), xml::kPermissionDeniedError);
  EXPECT_EQ(readFile(path), original);
  EXPECT_TRUE(projects->Changed());

  // Save As elsewhere writes.
  fs::path copy = folder_ / "copy.velmo";
  projects->SaveTo(copy.string(), true);
  EXPECT_NE(readFile(copy).find("<Proj_Title>Edited</Proj_Title>"), std::string::npos);
}

TEST_F(ProjectsTest, ReadOnlyFlagCanBeSetAndClearedForAWritableFile) {
  auto projects = load("basic.velmo");
  projects->IsReadOnly(true);
  EXPECT_TRUE(projects->IsReadOnly());
  std::string original = readFile(projects->LastPathnameLoaded());
  projects->item(1)->ProjTitle("x");
  projects->SaveTo(projects->LastPathnameLoaded(), false);
  EXPECT_EQ(readFile(projects->LastPathnameLoaded()), original);
  projects->IsReadOnly(false);
  EXPECT_FALSE(projects->IsReadOnly());
  projects->SaveTo(projects->LastPathnameLoaded(), false);
  EXPECT_NE(readFile(projects->LastPathnameLoaded()), original);
}

TEST_F(ProjectsTest, AFailedSaveRaisesAndKeepsTheChangeState) {
  auto projects = load("basic.velmo");
  projects->item(1)->ProjTitle("Edited");
  core::ComponentError error = errorOf([&] { projects->SaveTo((folder_ / "no" / "p.velmo").string(), true); });
  EXPECT_EQ(error.number(), xml::kPathNotFoundError);
  EXPECT_TRUE(projects->Changed());

  auto empty = Projects::Create();
  fs::path target = folder_ / "untouched.velmo";
  testing::writeFile(target, "old");
  EXPECT_EQ(errorOf([&] { empty->SaveTo(target.string(), true); }).number(), 91);
  EXPECT_EQ(errorOf([&] { empty->SaveWithXSL(target.string(), 0); }).number(), 91);
  EXPECT_EQ(readFile(target), "old");
}

TEST_F(ProjectsTest, InfoReadsNamedValuesUnderTheFirstInfo) {
  auto projects = load("basic.velmo");
  EXPECT_EQ(projects->Info("Version"), "3");
  EXPECT_EQ(projects->Info("Creator/Name"), "Velmora");
  EXPECT_EQ(errorOf([&] { projects->Info("Missing"); }).number(), 91);
  // The name is only ever a child name, never an expression.
  EXPECT_EQ(errorOf([&] { projects->Info("*"); }).number(), 91);
  auto bare = load("bare.velmo");
  core::ComponentError noInfo = errorOf([&] { bare->Info("Version"); });
  EXPECT_NE(noInfo.description().find("Info"), std::string::npos);

  // A file may leave Info out: asked whether it is there, nothing raises.
  EXPECT_EQ(projects->InfoIfPresent("Version"), "3");
  EXPECT_EQ(projects->InfoIfPresent("Creator/Name"), "Velmora");
  EXPECT_EQ(projects->InfoIfPresent("Missing"), std::nullopt);
  EXPECT_EQ(projects->InfoIfPresent("Missing/Name"), std::nullopt);
  EXPECT_EQ(bare->InfoIfPresent("Version"), std::nullopt);
  EXPECT_EQ(Projects::Create()->InfoIfPresent("Version"), std::nullopt);
}

TEST_F(ProjectsTest, AddReplacesTheCollectionOverTheSameDocument) {
  auto projects = load("basic.velmo");
  std::shared_ptr<BasinProject> added = projects->Add("Beta");
  EXPECT_EQ(projects->Count(), 1);
  EXPECT_EQ(projects->item("beta"), added);
  EXPECT_EQ(projects->item("Alpha"), nullptr);
  EXPECT_EQ(added->ProjectID(), "Alpha");
  EXPECT_FALSE(projects->Changed());
}

TEST_F(ProjectsTest, RemoveTakesTheLoadedElementNodesAlong) {
  auto projects = load("basic.velmo");
  std::shared_ptr<BasinProject> project = projects->item(1);
  project->Elements()->Add("J1", etJunction);
  projects->Remove("ALPHA");
  EXPECT_EQ(projects->Count(), 0);
  EXPECT_FALSE(project->RootNode().childElement("Element").hasChildNodes());
  EXPECT_EQ(errorOf([&] { projects->Remove("Alpha"); }).number(), 5);
}

TEST_F(ProjectsTest, LandUseListsAreKeyedByRowId) {
  auto projects = load("basic.velmo");
  core::KeyedCollection<std::string> landUses = projects->LandUseDescriptions();
  ASSERT_EQ(landUses.count(), 2);
  EXPECT_EQ(landUses.item(1), "Commercial and business|0.85");
  EXPECT_EQ(landUses.item("r02"), "Industrial|0.72");
  core::KeyedCollection<std::string> nolte = projects->item(1)->NolteShedProps();
  EXPECT_EQ(nolte.item("R02"), "Residential|35%");

  std::array<float, 11> fractions = projects->NolteFracts();
  EXPECT_FLOAT_EQ(fractions[0], 0.9f);
  EXPECT_FLOAT_EQ(fractions[1], 35.0f);  // the leading number of "35%"
  EXPECT_FLOAT_EQ(fractions[2], 0.0f);   // "none"
  for (std::size_t i = 3; i < 11; ++i) EXPECT_EQ(fractions[i], 0.0f);
}

TEST_F(ProjectsTest, LandUseListFaultsAreReported) {
  struct Case {
    const char* change;
    std::int32_t number;
  } cases[] = {
      {"duplicate", 457},
      {"no row id", 94},
      {"comment", 13},
      {"twelve classes", 9},
  };
  for (const Case& c : cases) {
    auto projects = load("basic.velmo");
    xml::Node root = projects->item(1)->RootNode();
    xml::Node nolte = root.childElement("NolteShedProps");
    std::string change = c.change;
    if (change == "duplicate") nolte.childAt(1).setAttribute("RowID", "r01");
    if (change == "no row id") nolte.childAt(1).removeAttribute("RowID");
    if (change == "comment") nolte.appendChild(root.ownerDocument().createComment("x"));
    if (change == "twelve classes") {
      for (int i = 0; i < 9; ++i) nolte.appendChild(nolte.firstChild().cloneNode(true));
      EXPECT_EQ(errorOf([&] { projects->NolteFracts(); }).number(), c.number) << c.change;
      continue;
    }
    EXPECT_EQ(errorOf([&] { projects->NolteShedProps(); }).number(), c.number) << c.change;
  }
}

TEST_F(ProjectsTest, ObjectsOutliveTheirOwnerAndSayWhenTheyNeedIt) {
  std::shared_ptr<BasinProject> project;
  {
    auto projects = load("basic.velmo");
    project = projects->item(1);
  }
  EXPECT_EQ(project->ProjTitle(), "Dry Creek #2");
  core::ComponentError error = errorOf([&] { project->Parent(); });
  EXPECT_EQ(error.number(), 91);
  EXPECT_NE(error.description().find("Projects"), std::string::npos);
}

TEST_F(ProjectsTest, ModelOrderIsRetired) {
  auto projects = load("basic.velmo");
  core::ComponentError error = errorOf([&] { projects->item(1)->ModelOrder(); });
  EXPECT_EQ(error.number(), kModelOrderRetiredError);
  EXPECT_EQ(error.description(), "Don't use ModelOrder any more");
}

}  // namespace
}  // namespace velmora::model
