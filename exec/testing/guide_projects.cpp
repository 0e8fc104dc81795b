#include "exec/testing/guide_projects.h"

#include <gtest/gtest.h>

#include <regex>

#include "model/element.h"
#include "model/member_names.h"
#include "platform/base/ascii_text.h"
#include "platform/core/testing/test_files.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace velmora::exec::testing {

namespace {

namespace fs = std::filesystem;

const fs::path kGuide = fs::path(VELMORA_SOURCE_DIR) / "docs" / "project-file.md";

fs::path applicationFolder() { return fs::path(VELMORA_BIN_DIR); }

// The names in backticks, in their order.
std::vector<std::string> ticked(const std::string& text) {
  std::vector<std::string> names;
  static const std::regex name("`([^`]+)`");
  for (std::sregex_iterator at(text.begin(), text.end(), name), end; at != end; ++at) names.push_back((*at)[1]);
  return names;
}

std::string trimmed(const std::string& text) { return std::string(base::trimmed(text, " ")); }

// A value for each member the table names, that makes a network that runs.
const std::map<std::string, std::string> kValues = {
    // Subbasins: given loss rate, imperviousness and basin "n".
    {"Areasqmi", "0.3"},
    {"Elev", "450"},
    {"Precip_Zone", "1"},
    {"Lag", "20"},
    {"Length", "3000"},
    {"Lca", "1500"},
    {"Slope", "0.01"},
    {"Inf_Rate_bol", "true"},
    {"Inf_Rate", "0.2"},
    {"Pct_Imp_bol", "true"},
    {"Pct_Imp", "30"},
    {"basin_n_bol", "true"},
    {"basin_n", "0.05"},
    {"SpecFractionBasinN", "true"},
    {"UseOverland", "true"},
    {"UseGutter", "true"},
    {"UseChannelPipe", "true"},
    {"AreaNolte", "190"},
    {"SpecFractionNolteimper", "true"},
    // Routings.
    {"Num_steps_Musk", "15"},
    {"Musk_k", "0.25"},
    {"Musk_x", "0.2"},
    {"RType_standard", "3"},
    {"Length_standard", "2000"},
    {"Slope_standard", "0.005"},
    {"Width_standard", "12"},
    {"Side_Slope_standard", "2:1"},
    {"Mann_n_standard", "0.035"},
    {"Comment_standard", ""},
    {"Channel_length", "1000"},
    {"Slope_Musk8", "0.004"},
    {"Num_steps_Puls", "1"},
    {"Initial_dn_flow", "0"},
    {"RType_kinematic", "3"},
    {"Length_kinematic", "1500"},
    {"Slope_kinematic", "0.004"},
    {"Width_kinematic", "10"},
    {"Side_Slope_kinematic", "2:1"},
    {"Mann_n_kinematic", "0.035"},
    {"Comment_kinematic", ""},
    // The detention basin and its pump.
    {"DType", "E-V"},
    {"Init_Cond", "100"},
    {"Init_Cond_Type", "E"},
    {"O_elev", "100"},
    {"O_area", "3.14"},
    {"O_Qcoeff", "0.6"},
    {"O_exp", "0.5"},
    {"S_elev", "108"},
    {"S_area", "60"},
    {"S_Qcoeff", "3"},
    {"S_exp", "1.5"},
    {"Pumped_hydrograph_name", "PUMP1"},
    {"CommentPump", ""},
    {"Send_to_hydrograph", "true"},
    // Diversions and retrievals.
    {"Max", "150"},
    {"Const", "0"},
    {"Filename", "sample-inflow.dss"},
};

// The positions of the lists: the pump's, and an eight-point section.
const std::map<std::string, std::vector<std::string>> kLists = {
    {"PumpDis", {"25"}},
    {"PumpOn", {"104"}},
    {"PumpOff", {"102"}},
    {"Mannings", {"0.06", "0.035", "0.06"}},
    {"Left", {"0", "110", "20", "105", "40", "102"}},
    {"Channel", {"45", "100", "55", "100"}},
    {"Right", {"60", "102", "80", "105", "100", "110"}},
};

using Row = std::map<std::string, std::string>;

struct TableRows {
  const char* rowName;
  std::vector<Row> rows;
};

// The rows of the tables: land uses as percentages, the guide's reaches.
const std::map<std::string, TableRows> kTables = {
    {"Loss_Rate", {"Row", {{{"RowID", "R04"}, {"Type_B", "60"}, {"Type_C", "40"}, {"Type_D", "0"}}}}},
    {"Basin_n", {"Row", {{{"RowID", "R04"}, {"Developed", "100"}, {"Undeveloped", "0"}}}}},
    {"Travel_Time",
     {"Row",
      {{{"RowID", "ROF"},
        {"TType", "1"},
        {"Upstream", "2"},
        {"Slope", "0.02"},
        {"Length", "300"},
        {"Depth_Width", "0"},
        {"Design_Q", "0"},
        {"Mann_n", "0"}},
       {{"RowID", "RGUT"},
        {"TType", "2"},
        {"Upstream", "0"},
        {"Slope", "0.015"},
        {"Length", "1200"},
        {"Depth_Width", "0"},
        {"Design_Q", "0"},
        {"Mann_n", "0"}},
       {{"RowID", "R1"},
        {"TType", "3"},
        {"Upstream", "0"},
        {"Slope", "0.008"},
        {"Length", "2500"},
        {"Depth_Width", "2"},
        {"Design_Q", "40"},
        {"Mann_n", "0.013"}}}}},
    {"Nolte_Imper", {"Row", {{{"RowID", "R02"}, {"Area", "70"}}, {{"RowID", "R03"}, {"Area", "30"}}}}},
    {"Route_Arr",
     {"Rout",
      {{{"Volume", "0"}, {"Discharge", "0"}},
       {{"Volume", "3"}, {"Discharge", "150"}},
       {{"Volume", "9"}, {"Discharge", "550"}}}}},
    {"Det",
     {"Det_Arr",
      {{{"Q_Area_Vol", "0"}, {"Vol_or_Elev", "100"}},
       {{"Q_Area_Vol", "24"}, {"Vol_or_Elev", "106"}},
       {{"Q_Area_Vol", "80"}, {"Vol_or_Elev", "112"}}}}},
    {"Div",
     {"Div_Arr",
      {{{"Inflow", "0"}, {"Rate_of_flow", "0"}},
       {{"Inflow", "200"}, {"Rate_of_flow", "40"}},
       {{"Inflow", "800"}, {"Rate_of_flow", "450"}}}}},
};

const std::set<std::string> kAttributes = {"Elem_ID", "Elem_Type", "RowID", "isretrieval", "blnuserating", "area"};

// One element of the network: its kind's options, as the table's "When"
// words them, and the values of its own.
struct ElementSpec {
  const char* id;
  int kind;
  const char* downstream;
  std::vector<std::string> options;
  std::map<std::string, std::string> values;
};

// Every kind, and each option of each kind.
const std::vector<ElementSpec> kNetwork = {
    {"WS001", model::etSubshed, "JNC001", {"`Lag_switch` 1"}, {{"Lag_switch", "1"}}},
    {"WS002", model::etSubshed, "JNC001", {"`Lag_switch` 2"}, {{"Lag_switch", "2"}}},
    {"WS003", model::etSubshed, "CHA001", {"`Lag_switch` 3"}, {{"Lag_switch", "3"}}},
    {"CHA001", model::etChannelRouting, "CHA002", {"`Routing_Model` 0"}, {{"Routing_Model", "0"}}},
    {"CHA002", model::etChannelRouting, "CHA003", {"`Routing_Model` 1"}, {{"Routing_Model", "1"}}},
    {"CHA003", model::etChannelRouting, "CHA004", {"`Routing_Model` 2"}, {{"Routing_Model", "2"}}},
    {"CHA004", model::etChannelRouting, "CHA005", {"`Routing_Model` 3"}, {{"Routing_Model", "3"}}},
    {"CHA005", model::etChannelRouting, "JNC001", {"`Routing_Model` 4"}, {{"Routing_Model", "4"}}},
    {"JNC001", model::etJunction, "DV001", {}, {}},
    {"DV001", model::etDiversion, "DV002", {"`blnuserating` true"}, {{"Diversion_hydro_name", "DIV1"}}},
    {"DV002", model::etDiversion, "DE001", {}, {{"Diversion_hydro_name", "DIV2"}}},
    {"DE001", model::etDetention, "JNC002", {}, {}},
    {"RTV001", model::etRetrieval, "JNC002", {}, {{"hydro_name", "DIV1"}}},
    {"RTV002", model::etRetrieval, "JNC002", {}, {{"hydro_name", "PUMP1"}}},
    {"RTV003", model::etRetrieval, "JNC002", {"`isretrieval` false"}, {{"hydro_name", ""}}},
    {"RTV004", model::etRetrieval, "JNC002", {}, {{"hydro_name", "DIV2"}}},
    {"JNC002", model::etJunction, "", {}, {}},
};

// The builder of one road's project.
class MinimalProject {
 public:
  MinimalProject(const std::map<GuideKey, GuideRow>& guide, const Road& road) : guide_(guide), road_(road) {}

  std::string text() const;

 private:
  std::string id(const std::string& text) const { return road_.lowerCaseIds ? base::lowerAscii(text) : text; }

  std::string valueOf(const ElementSpec& spec, const std::string& name) const {
    if (const auto own = spec.values.find(name); own != spec.values.end()) return own->second;
    const auto value = kValues.find(name);
    EXPECT_NE(value, kValues.end()) << "the test has no value for " << name;
    return value == kValues.end() ? "" : value->second;
  }

  // A member the table names, in `node`: an attribute, a table with its
  // rows, a list with its positions, or a value.
  void addMember(xml::Document& document, const xml::Node& node, const ElementSpec& spec, const std::string& name,
                 const std::map<GuideKey, GuideRow>& guide) const {
    if (kAttributes.contains(name)) return;  // set with the element, its option or its rows
    xml::Node member = node.appendChild(document.createElement(name));
    if (const auto table = kTables.find(name); table != kTables.end()) {
      const auto rowNeeds = guide.find({"a row of `" + name + "`", name == "Travel_Time" ? "it counts" : "always"});
      ASSERT_NE(rowNeeds, guide.end()) << "the table has no row for a row of " << name;
      if (name == "Div") member.setAttribute("blnuserating", "true");
      for (const Row& values : table->second.rows) {
        xml::Node row = member.appendChild(document.createElement(table->second.rowName));
        for (const std::string& child : rowNeeds->second.neededNames) {
          ASSERT_TRUE(values.contains(child)) << "the test has no " << child << " for a row of " << name;
          if (kAttributes.contains(child)) {
            row.setAttribute(child, values.at(child));
          } else {
            row.appendChild(document.createElement(child)).setText(values.at(child));
          }
        }
      }
      return;
    }
    if (const auto list = kLists.find(name); list != kLists.end()) {
      for (const std::string& value : list->second) member.appendChild(document.createElement("P")).setText(value);
      return;
    }
    member.setText(name == "Downstream_ID" ? id(spec.downstream) : valueOf(spec, name));
  }

  // What a row of the table says: "`X` with `a`, `b`" puts a and b in X,
  // which the row adds to `node`; other names go in `node` itself.
  xml::Node addRow(xml::Document& document, const xml::Node& node, const ElementSpec& spec, const GuideRow& row,
                   const std::map<GuideKey, GuideRow>& guide) const {
    std::vector<std::string> names = row.neededNames;
    xml::Node into = node;
    if (row.needed.find(" with ") != std::string::npos && !names.empty()) {
      into = node.appendChild(document.createElement(names.front()));
      names.erase(names.begin());
    }
    for (const std::string& name : names) addMember(document, into, spec, name, guide);
    return into;
  }

  std::string minimalProject(const std::map<GuideKey, GuideRow>& guide) const {
    const Road& road = road_;
    const bool county = road.method >= 3;
    xml::Document project = xml::Document::loadFile(applicationFolder() / "system" / "projtemp.xml");
    const xml::Node root = project.documentElement();
    root.childElement("Method").setText(std::to_string(road.method));
    root.childElement("UseDesignStorm").setText(road.designStorms ? "true" : "false");
    root.childElement("Nolte_Zone").setText(county ? "" : "1");
    const xml::Node storms = root.childElement("Precip_Design").childElement("DesignStormSelection");
    for (const xml::Node& storm : storms.childElements()) storm.remove();
    xml::Node storm = storms.appendChild(project.createElement("StormSelection"));
    storm.appendChild(project.createElement("Duration")).setText("6");
    storm.appendChild(project.createElement("RecInterval")).setText("100");
    root.childElement("Precip_Historical").childElement("Storm_File_Location").setText("gage.txt");

    std::vector<std::string> projectOptions;
    if (county && road.designStorms) projectOptions.push_back("design storms");
    if (county && road.method <= 6) projectOptions.push_back("run methods 3 to 6");
    if (road.method == 4) projectOptions.push_back("run method 4, hydrograph sent");

    const xml::Node container = root.childElement("Element");
    for (const xml::Node& old : container.childElements()) old.remove();
    for (const ElementSpec& spec : kNetwork) {
      xml::Node element = container.appendChild(project.createElement("Elem_Type"));
      element.setAttribute("Elem_ID", id(spec.id));
      element.setAttribute("Elem_Type", std::to_string(spec.kind));
      std::vector<std::string> whens = {"always"};
      whens.insert(whens.end(), projectOptions.begin(), projectOptions.end());
      for (const std::string& when : whens) {
        if (const auto row = guide.find({"every element", when}); row != guide.end()) {
          addRow(project, element, spec, row->second, guide);
        }
      }
      const std::string kind = kindName(spec.kind) + (county ? ", county method" : ", Nolte method");
      whens.insert(whens.end(), spec.options.begin(), spec.options.end());
      xml::Node part;
      for (const std::string& when : whens) {
        const auto row = guide.find({kind, when});
        if (row == guide.end()) continue;
        xml::Node into = addRow(project, part.isNull() ? element : part, spec, row->second, guide);
        if (when == "always" && into != element) part = into;
        if (when == "`isretrieval` false" && !part.isNull()) {
          part.setAttribute("isretrieval", "false");
          // The record the input hydrograph reads; the table leaves its
          // parts out only as empty ones.
          xml::Node input = part.childElement("HECDSSHydrographInput");
          if (!input.isNull()) {
            xml::Node pathname = input.appendChild(project.createElement("Pathname"));
            for (const auto& [name, value] : {std::pair<const char*, const char*>{"Apart", "NORTH FORK"},
                                              {"Bpart", "GAGE 12"},
                                              {"Cpart", "FLOW"},
                                              {"Epart", "15MIN"},
                                              {"Fpart", "DESIGN 100YR"}}) {
              pathname.appendChild(project.createElement(name)).setText(value);
            }
          }
        }
      }
      if (!spec.options.empty() && part.isNull() && county) ADD_FAILURE() << spec.id << " has no part";
    }
    return project.saveToText();
  }

  const std::map<GuideKey, GuideRow>& guide_;
  const Road& road_;
};

std::string MinimalProject::text() const { return minimalProject(guide_); }

}  // namespace

std::map<GuideKey, GuideRow> guideTable(const std::string& header) {
  const std::string guide = core::testing::readFile(kGuide);
  std::size_t at = guide.find(header);
  EXPECT_NE(at, std::string::npos) << "the guide has no table " << header;
  std::map<GuideKey, GuideRow> rows;
  if (at == std::string::npos) return rows;
  at = guide.find('\n', at + header.size()) + 1;  // past the separator line
  while (at < guide.size() && guide[at] == '|') {
    const std::size_t end = guide.find('\n', at);
    const std::string line = guide.substr(at, end - at);
    at = end + 1;
    std::vector<std::string> cells;
    std::size_t from = 1;
    for (std::size_t bar = line.find('|', from); bar != std::string::npos; bar = line.find('|', from)) {
      cells.push_back(trimmed(line.substr(from, bar - from)));
      from = bar + 1;
    }
    if (cells.size() != 4) {
      ADD_FAILURE() << "a row of the table has " << cells.size() << " cells: " << line;
      continue;
    }
    const std::vector<std::string> leftOut = ticked(cells[3]);
    GuideRow row{cells[0], cells[1], cells[2], ticked(cells[2]), {leftOut.begin(), leftOut.end()}};
    EXPECT_TRUE(rows.emplace(GuideKey{row.element, row.when}, row).second) << "the table has two rows " << line;
  }
  return rows;
}

std::string kindName(int kind) { return base::lowerAscii(model::ElementKindName(static_cast<model::ElemTypes>(kind))); }

std::string minimalProject(const std::map<GuideKey, GuideRow>& guide, const Road& road) {
  return MinimalProject(guide, road).text();
}

std::string guideStormFile() {
  const std::string guide = core::testing::readFile(kGuide);
  const std::size_t start = guide.find("```text\nKK");
  EXPECT_NE(start, std::string::npos) << "the guide shows no storm file";
  if (start == std::string::npos) return {};
  const std::size_t from = start + 8;
  return guide.substr(from, guide.find("```", from) - from);
}

fs::path writeMinimalProject(const fs::path& folder, const Road& road, const std::string& name) {
  fs::create_directories(folder);
  fs::copy_file(applicationFolder() / "examples" / "sample-inflow.dss", folder / "sample-inflow.dss",
                fs::copy_options::overwrite_existing);
  core::testing::writeFile(folder / "gage.txt", guideStormFile());
  const fs::path project = folder / name;
  core::testing::writeFile(project, minimalProject(guideTable(), road));
  return project;
}

}  // namespace velmora::exec::testing
