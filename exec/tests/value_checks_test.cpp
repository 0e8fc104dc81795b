// The checks of a run's values against the run's own reading of them. Every
// stored value of the example projects, in each routing model, lag method,
// storm kind and rating choice that the run reads differently, is made in
// turn a text that is no number: the checks refuse it, naming the member
// and the text, whenever the run's reading fails to convert it, and refuse
// nothing that the run does not read. Then what the checks accept: whole
// numbers written with a fraction of 0, and the values the run does not read.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exec/deck_builder.h"
#include "exec/executor_errors.h"
#include "exec/nolte_run.h"
#include "exec/read_checks.h"
#include "exec/run_context.h"
#include "exec/run_environment.h"
#include "exec/run_outcome.h"
#include "exec/run_storms.h"
#include "exec/tests/sample_project.h"
#include "exec/validation.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/storm_settings.h"
#include "platform/core/file_changes.h"
#include "platform/core/runtime_errors.h"
#include "platform/xml/node.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using core::Value;

// The failure of a step, if it failed.
std::optional<core::ComponentError> failureOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const core::ComponentError& error) {
    return error;
  }
  return std::nullopt;
}

bool isConversionError(const std::optional<core::ComponentError>& failure) {
  return failure && (failure->code() == static_cast<std::int32_t>(core::RuntimeError::TypeMismatch) ||
                     failure->code() == static_cast<std::int32_t>(core::RuntimeError::Overflow));
}

// One stored value: an element's text or an attribute, and the member a
// message names it by (a position of a list by the list).
struct StoredValue {
  xml::Node node;
  std::string attribute;
  std::string member;

  std::string text() const { return attribute.empty() ? node.text() : node.attribute(attribute).value_or(""); }
  void set(const std::string& text) const {
    if (attribute.empty()) {
      node.setText(text);
    } else {
      node.setAttribute(attribute, text);
    }
  }
  std::string where() const { return node.path() + (attribute.empty() ? "" : "/@" + attribute); }
};

// The attribute that makes a retrieval an input hydrograph is the model's
// choice of kind, read wherever the model lists the input hydrographs.
const std::set<std::string> kNotSwept = {"isretrieval", "Elem_ID", "Elem_Type"};

// Every value stored at or under the node: the texts of elements without
// child elements and every attribute.
void collectValues(const xml::Node& node, std::vector<StoredValue>& values) {
  for (const auto& [name, value] : node.attributes()) {
    // The empty key of a table's template row, which no run reads; the
    // model's tables, loaded with the project, keep it out.
    if (name == "RowID" && value.empty()) continue;
    if (!kNotSwept.contains(name)) values.push_back({node, name, name});
  }
  const std::vector<xml::Node> children = node.childElements();
  if (children.empty()) {
    const std::string name = node.name();
    values.push_back({node, "", name == "P" ? node.parent().name() : name});
    return;
  }
  for (const xml::Node& child : children) collectValues(child, values);
}

// Members that the run reads by a rule of its own that takes any text (the
// number at its start, or 0): the checks hold them to the number form all
// the same.
const std::set<std::string> kLenientlyRead = {"Areasqmi",
                                              "area",
                                              "PumpDis",
                                              "PumpOn",
                                              "PumpOff",
                                              "Inflow",
                                              "Rate_of_flow",
                                              "Area",
                                              "ImperArea",
                                              "Side_Slope_standard",
                                              "Side_Slope_kinematic"};

class ValueChecksTest : public testing::SampleProjectTest {
 protected:
  // The run's checks of its values, and the run's reading of them up to
  // the rehearsed decks (which write nothing).
  void countyChecks(model::BasinProject& project) { CheckWhatTheRunReads(project, *model::RunMethod::of(7)); }
  void countyReading(model::BasinProject& project) {
    RunContext run = runContextOf(project, core::notRecorded());
    run.method = model::RunMethod::of(8);
    run.start = GetRunStart(project);
    CheckStormSpecified(project, run);
    run.storms = stormsOfRun(project, context().engine);
    clsVelPre deckBuilder(context());
    deckBuilder.RehearseStorms(project, run);
  }

  void nolteChecks(model::BasinProject& project) {
    CheckWhatTheRunReads(project, *model::RunMethod::of(2));
    CheckNolteZone(project);
    CheckNolteZoneCode(project);
  }
  void nolteReading(model::BasinProject& project) {
    RunContext run = runContextOf(project, core::notRecorded());
    run.method = model::RunMethod::of(2);
    RunOutcome outcome;
    RunNolte(project, run, context(), outcome);
  }

  // Each value in turn made "x": what the checks refuse names it, and is
  // what the reading cannot read; what the reading cannot convert, the checks
  // refuse. Gives the number of values refused.
  int sweep(const std::vector<StoredValue>& values, const std::function<void()>& checks,
            const std::function<void()>& reading) {
    // The project as it is passes both.
    for (const auto& step : {checks, reading}) {
      const std::optional<core::ComponentError> failure = failureOf(step);
      EXPECT_FALSE(failure) << failure->description();
    }
    int refused = 0;
    for (const StoredValue& value : values) {
      SCOPED_TRACE(value.where());
      const std::string original = value.text();
      value.set("x");
      const std::optional<core::ComponentError> checked = failureOf(checks);
      const std::optional<core::ComponentError> read = failureOf(reading);
      value.set(original);

      // A value in the template's row makes it a row with an empty key that
      // holds values, which the reading would drop: where the run reads its
      // table, it is refused by its key.
      if (value.attribute.empty() && value.node.parent().attribute("RowID") == std::optional<std::string>("")) {
        if (checked) {
          EXPECT_NE(checked->description().find("(RowID) is empty, and the row holds values"), std::string::npos)
              << checked->description();
        }
        continue;
      }
      if (isConversionError(read)) {
        EXPECT_TRUE(checked) << "read as a number but not checked: " << read->description();
      }
      if (!checked) continue;
      if (checked->code() != tqErrIncompleteSpec && checked->code() != tqErrInvalidOption) {
        // A failure of the model's own (a text in a list) comes alike from
        // the reading.
        EXPECT_TRUE(read && read->code() == checked->code()) << checked->description();
        continue;
      }
      ++refused;
      // A Nolte land use's key: the subbasins' rows that name the land use
      // by it name none now.
      const bool nolteClassKey = value.attribute == "RowID" && value.node.name() == "NolteLandUse";
      EXPECT_NE(checked->description().find(nolteClassKey ? "names none of the project's Nolte land uses"
                                                          : "(" + value.member + ") \"x\""),
                std::string::npos)
          << checked->description();
      // The run takes a travel-time row of another key than ROF and RGUT for
      // a pipe or channel.
      const bool reachKey = value.attribute == "RowID" && value.node.parent().name() == "Travel_Time";
      EXPECT_TRUE(read || reachKey || kLenientlyRead.contains(value.member))
          << "refused but not read: " << checked->description();
    }
    return refused;
  }

  std::vector<StoredValue> valuesOf(const xml::Node& node) {
    std::vector<StoredValue> values;
    collectValues(node, values);
    return values;
  }

  // The project's own values (not the elements, the land uses or the values
  // with checks of their own: the run method, the start, the key).
  std::vector<StoredValue> projectValues(model::BasinProject& project, const std::set<std::string>& alsoLeftOut = {}) {
    static const std::set<std::string> kLeftOut = {"Element", "LandUseInfo", "NolteShedProps",
                                                   "Method",  "StartDate",   "Proj_ID"};
    std::vector<StoredValue> values;
    for (const xml::Node& child : project.RootNode().childElements()) {
      if (!kLeftOut.contains(child.name()) && !alsoLeftOut.contains(child.name())) collectValues(child, values);
    }
    return values;
  }

  // The values of the kind part of each element named, or of every element.
  std::vector<StoredValue> elementValues(model::BasinProject& project, const std::vector<const char*>& ids = {}) {
    std::vector<StoredValue> values;
    for (const std::shared_ptr<model::Element>& each : *project.Elements()) {
      const bool named = ids.empty() || std::find_if(ids.begin(), ids.end(), [&](const char* id) {
                                          return each->Elem_ID() == id;
                                        }) != ids.end();
      if (!named) continue;
      for (const xml::Node& part : project.RootNode().selectNodes(
               "Element/Elem_Type[@Elem_ID=$id]/*[not(self::x_loc or self::y_loc or self::Downstream_ID or "
               "self::Comments or self::Send_to_hydrograph)]",
               {{"id", each->Elem_ID()}})) {
        collectValues(part, values);
      }
    }
    return values;
  }

  void setStored(model::BasinProject& project, const char* id, const char* path, const char* text) {
    project.RootNode()
        .selectSingleNode("Element/Elem_Type[@Elem_ID=$id]/" + std::string(path), {{"id", id}})
        .setText(text);
  }
};

TEST_F(ValueChecksTest, EveryValueTheCountyRunReadsAsANumberIsCheckedAndNoOther) {
  model::BasinProject& p = project();
  const auto checks = [&] { countyChecks(p); };
  const auto reading = [&] { countyReading(p); };

  // Lag methods 1, 2 and 3, routing models 1 and 3, a rating, an input
  // hydrograph, design storms.
  std::vector<StoredValue> values = projectValues(p);
  const std::vector<StoredValue> elements = elementValues(p);
  values.insert(values.end(), elements.begin(), elements.end());
  EXPECT_GT(sweep(values, checks, reading), 100);

  // The other routing models, on CHA001, whose slopes HEC-1 takes only
  // above 0 and lengths only from 1 foot.
  setStored(p, "CHA001", "Channel_Routing/Slope_kinematic", "0.004");
  setStored(p, "CHA001", "Channel_Routing/Slope_Musk8", "0.004");
  setStored(p, "CHA001", "Channel_Routing/Length_kinematic", "3200");
  setStored(p, "CHA001", "Channel_Routing/Channel_length", "3200");
  // A kinematic-wave pipe with a diameter, an eight-point section with a
  // width (point 8's station beyond point 1's), as HEC-1 takes them.
  setStored(p, "CHA001", "Channel_Routing/Width_kinematic", "10");
  setStored(p, "CHA001", "Channel_Routing/Right/P[5]", "100");
  for (const char* model : {"0", "2", "4"}) {
    SCOPED_TRACE(std::string("Routing_Model ") + model);
    setStored(p, "CHA001", "Channel_Routing/Routing_Model", model);
    EXPECT_GT(sweep(elementValues(p, {"CHA001"}), checks, reading), 2);
  }
  setStored(p, "CHA001", "Channel_Routing/Routing_Model", "1");

  // A diversion without its rating.
  p.RootNode()
      .selectSingleNode("Element/Elem_Type[@Elem_ID='DV001']/Diversion/Div")
      .setAttribute("blnuserating", "false");
  EXPECT_GT(sweep(elementValues(p, {"DV001"}), checks, reading), 2);
}

TEST_F(ValueChecksTest, EveryValueTheHistoricalStormRunReadsAsANumberIsChecked) {
  fs::copy_file(testing::fixturePath("oakdale-gage.txt"), projectFolder_ / "oakdale-gage.txt");
  model::BasinProject& p = project();
  p.UseDesignStorm(false);
  p.PrecipHistorical()->Storm_File_Location(Value("oakdale-gage.txt"));
  std::vector<StoredValue> values = projectValues(p);
  const std::vector<StoredValue> subbasins = elementValues(p, {"WS001", "WS002", "WS003"});
  values.insert(values.end(), subbasins.begin(), subbasins.end());
  EXPECT_GT(sweep(
                values, [&] { countyChecks(p); }, [&] { countyReading(p); }),
            50);
}

TEST_F(ValueChecksTest, EveryValueTheNolteRunReadsAsANumberIsChecked) {
  fs::copy_file(testing::applicationFolder() / "examples" / "sample-nolte.velmo",
                projectFolder_ / "sample-nolte.velmo");
  std::shared_ptr<model::Projects> projects = model::Projects::Create();
  projects->LoadFrom((projectFolder_ / "sample-nolte.velmo").string());
  model::BasinProject& p = *projectOf(projects);

  // The zone has the check of its own that names no text.
  std::vector<StoredValue> values = projectValues(p, {"Nolte_Zone"});
  const std::vector<StoredValue> landUses = valuesOf(p.RootNode().childElement("NolteShedProps"));
  const std::vector<StoredValue> elements = elementValues(p);
  values.insert(values.end(), landUses.begin(), landUses.end());
  values.insert(values.end(), elements.begin(), elements.end());
  EXPECT_GT(sweep(
                values, [&] { nolteChecks(p); }, [&] { nolteReading(p); }),
            20);
}

// Whole numbers written with a fraction of 0, and values the run does not
// read for the element's options, change nothing of the decks.
TEST_F(ValueChecksTest, WholeNumbersWithAZeroFractionAndValuesTheRunDoesNotReadRunAsBefore) {
  project().Method(Value(8));
  executor_->Execute(projects_->item(1));
  const std::string deck6 = testing::readFile(projectFolder_ / "OAKDALE.Velmora 100YR-06HR.dat");
  const std::string deck24 = testing::readFile(projectFolder_ / "OAKDALE.Velmora 100YR-24HR.dat");

  model::BasinProject& p = project();
  p.Method(Value("8.0"));
  const xml::Node storms = p.RootNode().childElement("Precip_Design").childElement("DesignStormSelection");
  storms.childElements()[0].childElement("Duration").setText("6.0");
  storms.childElements()[1].childElement("RecInterval").setText("1E2");
  setStored(p, "WS001", "Subshed_Table/Precip_Zone", "1.0");
  setStored(p, "WS001", "Subshed_Table/Lag_switch", "1.00");
  setStored(p, "CHA001", "Channel_Routing/Routing_Model", " 1.0 ");
  setStored(p, "CHA001", "Channel_Routing/RType_standard", "19.0");
  // CHA001 routes by Muskingum-Cunge on its standard section, WS001 takes
  // its lag from the travel times, the storms are design storms.
  for (const char* path :
       {"Channel_Routing/Musk_k", "Channel_Routing/Num_steps_Puls", "Channel_Routing/Length_kinematic",
        "Channel_Routing/Channel_length", "Channel_Routing/Mannings/P"}) {
    setStored(p, "CHA001", path, "unused");
  }
  setStored(p, "WS001", "Subshed_Table/Lag", "unused");
  setStored(p, "WS001", "Subshed_Table/Nolte_Imper/Row/Area", "unused");
  p.RootNode().childElement("Precip_Historical").childElement("Initial_Loss").setText("unused");
  p.RootNode().childElement("Nolte_Zone").setText("unused");

  executor_->Execute(projects_->item(1));
  const auto withoutDate = [](const std::string& deck) {
    std::vector<std::string> lines;
    std::string line;
    for (const char ch : deck) {
      if (ch != '\n') {
        line += ch;
        continue;
      }
      if (line.rfind("* File generated ", 0) != 0) lines.push_back(line);
      line.clear();
    }
    return lines;
  };
  EXPECT_EQ(withoutDate(testing::readFile(projectFolder_ / "OAKDALE.Velmora 100YR-06HR.dat")), withoutDate(deck6));
  EXPECT_EQ(withoutDate(testing::readFile(projectFolder_ / "OAKDALE.Velmora 100YR-24HR.dat")), withoutDate(deck24));
}

TEST_F(ValueChecksTest, ANolteZoneWithAZeroFractionRunsAsItsWholeNumber) {
  fs::copy_file(testing::applicationFolder() / "examples" / "sample-nolte.velmo",
                projectFolder_ / "sample-nolte.velmo");
  std::shared_ptr<model::Projects> projects = model::Projects::Create();
  projects->LoadFrom((projectFolder_ / "sample-nolte.velmo").string());
  std::shared_ptr<model::BasinProject> nolte = projectOf(projects);
  nolte->Method(Value(2));
  executor_->Execute(nolte);
  const std::string whole = testing::withoutGeneratorDate(testing::readFile(projectFolder_ / kResultsFileName));
  nolte->RootNode().childElement("Nolte_Zone").setText("2.0");
  executor_->Execute(nolte);
  EXPECT_EQ(testing::withoutGeneratorDate(testing::readFile(projectFolder_ / kResultsFileName)), whole);
}

}  // namespace
}  // namespace velmora::exec
