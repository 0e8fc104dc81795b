// The support files staged beside the library: the new-project template,
// the element template, the schema and the report style sheet.

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/basin_project.h"
#include "model/diversion.h"
#include "model/elements.h"
#include "model/internal/project_members.h"
#include "model/mod_util.h"
#include "model/projects.h"
#include "model/storm_settings.h"
#include "model/tests/test_support.h"
#include "platform/xml/document.h"

namespace fs = std::filesystem;

namespace velmora::model {
namespace {

using testing::readFile;

class SupportFilesTest : public testing::ModelTest {
 protected:
  fs::path projectTemplate() const { return fs::path(VELMORA_BIN_DIR) / "system" / "projtemp.xml"; }

  // A new project as the main program makes one: a copy of the template,
  // loaded, added under "Alpha", dated and given a run method.
  std::shared_ptr<Projects> newProject(const fs::path& path) {
    fs::copy_file(projectTemplate(), path, fs::copy_options::overwrite_existing);
    auto projects = Projects::Create();
    projects->LoadFrom(path.string());
    std::shared_ptr<BasinProject> project = projects->Add("Alpha");
    project->RevDate(*core::DateTime::fromCivil({2024, 3, 5, 19, 5, 0}));
    project->Method(7);
    return projects;
  }
};

// The report style sheet applied to a project file, as the viewer does.
std::string transform(const fs::path& styleSheet, const fs::path& document) {
  xsltStylesheetPtr sheet = xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(styleSheet.c_str()));
  if (sheet == nullptr) return "(style sheet does not parse)";
  xmlDocPtr input = xmlReadFile(document.c_str(), nullptr, XML_PARSE_NONET);
  xmlDocPtr output = xsltApplyStylesheet(sheet, input, nullptr);
  xmlChar* text = nullptr;
  int length = 0;
  std::string html = "(transformation failed)";
  if (output != nullptr && xsltSaveResultToString(&text, &length, output, sheet) == 0 && text != nullptr) {
    html.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
  }
  xmlFree(text);
  xmlFreeDoc(output);
  xmlFreeDoc(input);
  xsltFreeStylesheet(sheet);
  return html;
}

TEST_F(SupportFilesTest, FilesAreStagedBesideTheLibrary) {
  EXPECT_TRUE(fs::exists(projectTemplate()));
  for (const char* name : {"npt.xml", "Velmora.xsd", "Velmora Report.xsl"}) {
    EXPECT_TRUE(fs::exists(modUtil::LibraryFolder() / name)) << name;
  }
}

TEST_F(SupportFilesTest, TheNewProjectTemplateRoundTripsUnchanged) {
  xml::Document document = xml::Document::loadFile(projectTemplate());
  EXPECT_EQ(document.saveToText(), readFile(projectTemplate()));
}

TEST_F(SupportFilesTest, ANewProjectFromTheTemplateHasEveryRootSetting) {
  auto projects = newProject(folder_ / "new.velmo");
  std::shared_ptr<BasinProject> project = projects->item("alpha");
  EXPECT_EQ(projects->Info("Version"), "3");
  EXPECT_EQ(project->Method(), 7);
  EXPECT_EQ(project->RevDate(), "3/5/2024 7:05:00 PM");
  EXPECT_TRUE(project->UseDesignStorm());
  EXPECT_TRUE(project->Nolte_Zone().isEmpty());
  EXPECT_EQ(project->Nolte_Hyd_Code(), 0);
  EXPECT_EQ(project->TotalArea(), 0.0f);
  EXPECT_EQ(project->ProjTitle(), "");
  EXPECT_EQ(project->StartDate(), "");
  EXPECT_TRUE(project->PrecipDesign()->StormSpecs().empty());
  EXPECT_FALSE(project->PrecipDesign()->Adjustment());
  EXPECT_EQ(project->PrecipHistorical()->LagFreqFactorYear(), 100);
  EXPECT_EQ(project->Elements()->Count(), 0);

  core::KeyedCollection<std::string> landUses = projects->LandUseDescriptions();
  ASSERT_EQ(landUses.count(), 18);
  for (int i = 1; i <= 18; ++i) {
    std::string key = (i < 10 ? "R0" : "R") + std::to_string(i);
    EXPECT_EQ(landUses.positionOf(key), i) << key;
  }
  EXPECT_EQ(landUses.item("R01"), "Commercial and business|0.85");
  core::KeyedCollection<std::string> nolte = projects->NolteShedProps();
  EXPECT_GE(nolte.count(), 1);
  EXPECT_LE(nolte.count(), 11);
  std::array<float, 11> fractions = projects->NolteFracts();
  for (float fraction : fractions) {
    EXPECT_GE(fraction, 0.0f);
    EXPECT_LE(fraction, 1.0f);
  }
}

TEST_F(SupportFilesTest, ANewProjectSavesAndReloadsToTheSameValues) {
  fs::path path = folder_ / "new.velmo";
  auto projects = newProject(path);
  projects->SaveTo(path.string(), false);
  auto again = Projects::Create();
  again->LoadFrom(path.string());
  EXPECT_FALSE(again->Changed());
  std::shared_ptr<BasinProject> project = again->item(1);
  EXPECT_EQ(project->RevDate(), "3/5/2024 7:05:00 PM");
  EXPECT_EQ(project->Method(), 7);
  EXPECT_EQ(again->LandUseDescriptions().count(), 18);
  // Only the comment, the instruction and the schema location differ from
  // the template, beside the two values set.
  std::string saved = readFile(path);
  EXPECT_NE(saved.find("<Date>3/5/2024 7:05:00 PM</Date>"), std::string::npos);
  EXPECT_NE(saved.find("xsi:noNamespaceSchemaLocation=\"" + (modUtil::LibraryFolder() / "Velmora.xsd").string()),
            std::string::npos);
}

// The order in which a let creates a missing member is the one the
// template and the schema give: the schema lists the members up to Info in
// it, the template holds all but the optional StartDate in it.
TEST_F(SupportFilesTest, TheOrderInWhichLetsCreateMembersIsTheTemplatesAndTheSchemas) {
  const auto namesUpToInfo = [](const std::vector<std::string>& names) {
    const auto info = std::find(names.begin(), names.end(), "Info");
    return std::vector<std::string>(names.begin(), info == names.end() ? info : std::next(info));
  };
  const std::vector<std::string> order(internal::kProjectMemberOrder.begin(), internal::kProjectMemberOrder.end());

  std::vector<std::string> schema;
  xml::Document schemaFile = xml::Document::loadFile(modUtil::LibraryFolder() / "Velmora.xsd");
  xml::Node project =
      schemaFile.documentElement().selectSingleNode("*[local-name()='complexType' and @name='Project']");
  ASSERT_FALSE(project.isNull());
  for (const xml::Node& member : project.firstChild().childElements()) schema.push_back(*member.attribute("name"));
  EXPECT_EQ(namesUpToInfo(schema), order);

  std::vector<std::string> inTemplate;
  for (const xml::Node& member : xml::Document::loadFile(projectTemplate()).documentElement().childElements()) {
    inTemplate.push_back(member.name());
  }
  std::vector<std::string> withoutStartDate = order;
  std::erase(withoutStartDate, "StartDate");
  EXPECT_EQ(namesUpToInfo(inTemplate), withoutStartDate);

  // The storm settings' members, in the template's order.
  const xml::Node root = xml::Document::loadFile(projectTemplate()).documentElement();
  const auto membersOf = [&](const char* setting) {
    std::vector<std::string> names;
    for (const xml::Node& member : root.childElement(setting).childElements()) names.push_back(member.name());
    return names;
  };
  EXPECT_EQ(membersOf("Precip_Design"), std::vector<std::string>(internal::kDesignStormMemberOrder.begin(),
                                                                 internal::kDesignStormMemberOrder.end()));
  EXPECT_EQ(membersOf("Precip_Historical"), std::vector<std::string>(internal::kHistoricalStormMemberOrder.begin(),
                                                                     internal::kHistoricalStormMemberOrder.end()));

  // An element's members: the schema's sequence, then its choice of the
  // kind parts, which the element template holds in the same order.
  const std::vector<std::string> elementOrder(internal::kElementMemberOrder.begin(),
                                              internal::kElementMemberOrder.end());
  std::vector<std::string> inSchema;
  xml::Node element =
      schemaFile.documentElement().selectSingleNode("*[local-name()='complexType' and @name='NetworkElement']");
  ASSERT_FALSE(element.isNull());
  for (const xml::Node& member : element.firstChild().childElements()) {
    if (member.attribute("name")) inSchema.push_back(*member.attribute("name"));
    for (const xml::Node& part : member.childElements()) inSchema.push_back(*part.attribute("name"));
  }
  EXPECT_EQ(inSchema, elementOrder);
  std::vector<std::string> kindParts;
  newProject(folder_ / "new.velmo");  // the element template is the loaded project's
  xml::Document elementTemplate = modUtil::LoadTemplate();
  for (const xml::Node& part : elementTemplate.documentElement().firstChild().firstChild().childElements()) {
    kindParts.push_back(part.name());
  }
  EXPECT_EQ(kindParts, std::vector<std::string>(elementOrder.begin() + 5, elementOrder.end()));
}

TEST_F(SupportFilesTest, TheElementTemplateHoldsEveryKindPart) {
  newProject(folder_ / "new.velmo");
  xml::Document elementTemplate = modUtil::LoadTemplate();
  xml::Node fragment = elementTemplate.documentElement().firstChild().firstChild();
  EXPECT_EQ(fragment.name(), "Elem_Type");
  for (const char* part : {"Diversion", "Det_Table", "Channel_Routing", "Subshed_Table", "Retrieval"}) {
    EXPECT_FALSE(fragment.childElement(part).isNull()) << part;
  }
  // Every Nolte class of the new-project template has its keyed row.
  xml::Node nolteRows = fragment.childElement("Subshed_Table").childElement("Nolte_Imper");
  xml::Document newProjectTemplate = xml::Document::loadFile(projectTemplate());
  std::vector<xml::Node> classes = newProjectTemplate.documentElement().childElement("NolteShedProps").childElements();
  ASSERT_EQ(nolteRows.childCount(), classes.size());
  for (std::size_t i = 0; i < classes.size(); ++i) {
    EXPECT_EQ(nolteRows.childAt(i).attribute("RowID"), classes[i].attribute("RowID"));
  }
}

TEST_F(SupportFilesTest, TheReportStyleSheetTurnsAProjectIntoHtml) {
  auto projects = load("basic.velmo");
  projects->item(1)->ProjTitle("Report <check> & more");
  projects->item(1)->Elements()->Add("WS001", etSubshed);
  fs::path snapshot = folder_ / "snapshot.xml";
  projects->SaveWithXSL(snapshot.string(), 0);
  std::string html = transform(modUtil::LibraryFolder() / "Velmora Report.xsl", snapshot);
  EXPECT_NE(html.find("<html"), std::string::npos) << html;
  EXPECT_NE(html.find("Report &lt;check&gt; &amp; more"), std::string::npos) << html;
  EXPECT_NE(html.find("WS001"), std::string::npos);
  EXPECT_NE(html.find("Subbasins"), std::string::npos);
  EXPECT_NE(html.find("6 hours"), std::string::npos);
}

// HEC-1 reads a maximum volume of 0 as no limit, and the run writes it
// with one decimal: the report says "no volume limit" for every volume the
// run writes as 0.0, also one stored with an exponent, and the volume
// otherwise.
TEST_F(SupportFilesTest, TheReportSaysADiversionWhoseVolumeTheRunWritesAsZeroHasNoLimit) {
  struct Case {
    const char* stored;
    const char* said;
  } cases[] = {
      // clang-format off
      {"0", "no volume limit"},
      {" 0.00 ", "no volume limit"},
      {"-0", "no volume limit"},
      {"0.04", "no volume limit"},
      {"4E-3", "no volume limit"},
      {"0.05", "at most 0.05 acre-ft"},
      {"26.83", "at most 26.83 acre-ft"},
      {"2.5e+01", "at most 2.5e+01 acre-ft"},
      {"+12", "at most +12 acre-ft"},
      {"", "at most  acre-ft"},
      {"none", "at most none acre-ft"},
      // clang-format on
  };
  auto projects = load("basic.velmo");
  std::shared_ptr<Element> diversion = projects->item(1)->Elements()->Add("DV001", etDiversion);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    diversion->Diversion()->Constant(core::Value(c.stored));
    const fs::path snapshot = folder_ / "snapshot.xml";
    projects->SaveWithXSL(snapshot.string(), 0);
    const std::string html = transform(modUtil::LibraryFolder() / "Velmora Report.xsl", snapshot);
    EXPECT_NE(html.find(std::string("Flow above 0 cfs, ") + c.said + "; diverted hydrograph"), std::string::npos)
        << html.substr(html.find("Flow above"), 120);
  }
}

}  // namespace
}  // namespace velmora::model
