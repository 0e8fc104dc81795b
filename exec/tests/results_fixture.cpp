/*
 * Sets up a fixed project for the result tests: seven elements from subbasins WS1 and WS2 to
 * junction JNC1, plus a retrieval RTV1, with two 100-year design storms. writeWorkDatabase fills
 * tessel.dss with synthetic one-minute hydrographs through storeRecord, one series per element,
 * variable and storm, under pathnames that begin with the project's A part. context() loads the
 * engine binding once per test and is reused, and finishedRun builds an output run context from
 * it. normalized and expectReviewedFile compare written files with reviewed copies, or rewrite
 * those copies when golden-file writing is on.
 */
#include "exec/tests/results_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "exec/work_database.h"
#include "model/basin_project.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/retrieval.h"
#include "model/storm_settings.h"
#include "model/subshed.h"
#include "platform/core/file_changes.h"
#include "serith/dss_database.h"
#include "serith/regular_time_series.h"

namespace velmora::exec::testing {
namespace {

using Curve = float (*)(std::int32_t minute, float scale);

// Samples `curve` at minutes 0 to steps − 1; zero steps give an empty vector.
std::vector<float> sampled(std::int32_t steps, float scale, Curve curve) {
  std::vector<float> values;
  for (std::int32_t t = 0; t < steps; ++t) values.push_back(curve(t, scale));
  return values;
}

// A rising and falling subbasin hydrograph peaking at minute 30.
float subbasinOne(std::int32_t t, float scale) {
  // At scale 1 the rise reaches 0.25 + 120 = 120.25 at minute 30, the peak, and then falls 3 a
  // minute to 0 shortly after minute 70.
  const float peak = 120.25f * scale;
  return t <= 30 ? 0.25f + 4.0f * scale * static_cast<float>(t)
                 : std::max(0.0f, peak - 3.0f * static_cast<float>(t - 30));
}

// A small subbasin whose peak, 9.96 at minute 10, rounds up to 10.0.
float subbasinTwo(std::int32_t t, float) {
  // It rises to 9.96 at minute 10 and falls 0.1 a minute, reaching 0 just before minute 110.
  return t <= 10 ? 0.996f * static_cast<float>(t) : std::max(0.0f, 9.96f - 0.1f * static_cast<float>(t - 10));
}

}  // namespace

// The same instant as the StartDate text set in SetUp.
core::DateTime ResultsTest::runStart() { return *core::DateTime::fromCivil({2004, 3, 5, 23, 30, 0}); }

void ResultsTest::SetUp() {
  ExecTest::SetUp();
  projects_ = newProject("mill.velmo");
  project_ = projectOf(projects_);
  project_->ProjTitle(core::Value("Mill Creek & Tributaries"));
  project_->PreparedBy(core::Value("A. Engineer"));
  project_->Method(core::Value(7));
  project_->StartDate(core::Value("3/5/2004 11:30 PM"));
  project_->UseDesignStorm(true);
  project_->PrecipDesign()->StormSpecs({model::DesignStormSpec{6, 100}, model::DesignStormSpec{24, 100}});
  // Read after the project settings; it is the A part of every stored pathname and the prefix of
  // the export file names.
  partA_ = project_->GetPathPartA();

  addElement(*project_, "WS1", model::etSubshed, "CH1")->Subshed()->Area(core::Value("0.5"));
  addElement(*project_, "CH1", model::etChannelRouting, "DE1");
  addElement(*project_, "DE1", model::etDetention, "JNC1");
  const auto ws2 = addElement(*project_, "WS2", model::etSubshed, "DV1");
  ws2->Subshed()->Area(core::Value("-320"));
  // WS2 saves no hydrograph, so the exports pass it by.
  ws2->SaveHydrograph(core::Value("false"));
  addElement(*project_, "DV1", model::etDiversion, "JNC1")->Diversion()->Diversion_hydro_name(core::Value("DIV1"));
  addElement(*project_, "JNC1", model::etJunction);
  // RTV1 retrieves the hydrograph that DV1 diverts, DIV1; no record is stored under RTV1 itself.
  addElement(*project_, "RTV1", model::etRetrieval)->Retrieval()->hydro_name(core::Value("DIV1"));
}

void ResultsTest::storeRecord(const std::string& b, const std::string& c, const std::string& f,
                              const std::vector<float>& values, const std::string& units, core::DateTime start) {
  serith::DSSDatabase database;
  database.setName((folder_ / "tessel.dss").string());
  database.Connect(true);
  serith::RegularTimeSeries series;
  // The pathname is /A/B/C//1MIN/F/: the element, the variable and the storm name, with an empty D
  // part.
  series.Pathname().setName("/" + partA_ + "/" + b + "/" + c + "//1MIN/" + f + "/");
  series.setStarting(start);
  series.setValueCount(static_cast<std::int32_t>(values.size()));
  for (std::size_t k = 0; k < values.size(); ++k) series.setValue(static_cast<std::int32_t>(k), values[k]);
  series.setTsUnits(units);
  series.setTsType("INST-VAL");
  // Each call connects, stores one series and disconnects, so records are added one by one to the
  // same file.
  series.Store(database);
  database.Disconnect();
}

void ResultsTest::writeWorkDatabase() {
  struct Storm {
    const char* f;
    std::int32_t steps;
    float scale;
  };
  for (const Storm& storm :
       {Storm{"100YR-06HR", kFirstStormSteps, 1.0f}, Storm{"100YR-24HR", kSecondStormSteps, 1.5f}}) {
    // Only the 24-hour storm has a scale above 1, so this tells the second storm.
    const bool second = storm.scale > 1.0f;
    const std::int32_t n = storm.steps;
    std::vector<float> ws1 = sampled(n, storm.scale, subbasinOne);
    // A gap after the peak in the second storm: the peak is unknown, its
    // time is that of the maximum seen before the gap.
    if (second) ws1[50] = -901.0f;
    storeRecord("WS1", "FLOW", storm.f, ws1, "CFS");

    storeRecord("CH1", "FLOW", storm.f, std::vector<float>(n, 60.0f * storm.scale), "CFS");
    storeRecord("CH1", "STORAGE", storm.f,
                sampled(n, 1.0f, [](std::int32_t t, float) { return 0.5f + 0.01f * static_cast<float>(t); }), "AC-FT");

    storeRecord("DE1", "FLOW", storm.f, std::vector<float>(n, 30.0f * storm.scale), "CFS");
    // Storage and a matching stage (100 + 2.5 × storage) only in the first storm; the second has a
    // constant stage and no storage, so its storage is a missing record.
    if (!second) {
      // The pond fills by one acre-foot over the storm.
      const std::vector<float> storage =
          sampled(n, 1.0f, [](std::int32_t t, float) { return static_cast<float>(t) / 74.0f; });
      storeRecord("DE1", "STORAGE", storm.f, storage, "AC-FT");
      std::vector<float> stage;
      for (const float s : storage) stage.push_back(100.0f + 2.5f * s);
      storeRecord("DE1", "STAGE", storm.f, stage, "FEET");
    } else {
      storeRecord("DE1", "STAGE", storm.f, std::vector<float>(n, 100.0f), "FEET");
    }

    const std::vector<float> ws2 = sampled(n, 1.0f, subbasinTwo);
    storeRecord("WS2", "FLOW", storm.f, ws2, "CFS");
    std::vector<float> dv1;
    // DV1 passes at most 5 cfs of WS2, and JNC1 is DE1's flow plus DV1's.
    for (const float q : ws2) dv1.push_back(std::min(q, 5.0f));
    storeRecord("DV1", "FLOW", storm.f, dv1, "CFS");
    std::vector<float> jnc1;
    for (std::size_t k = 0; k < dv1.size(); ++k) jnc1.push_back(30.0f * storm.scale + dv1[k]);
    storeRecord("JNC1", "FLOW", storm.f, jnc1, "CFS");
  }
}

const ExecutorContext& ResultsTest::context() {
  // The engine binding is loaded on the first call only and kept for the rest of the test.
  if (!context_) {
    context_ = std::make_unique<ExecutorContext>(
        ExecutorContext{EngineBinding::load(applicationFolder()), applicationFolder()});
  }
  return *context_;
}

RunContext ResultsTest::finishedRun() {
  return outputRunContextOf(*project_, runStart(), context().engine, core::notRecorded());
}

std::string ResultsTest::normalized(const std::string& text) const {
  std::string result = withoutGeneratorDate(text);
  // The rest of the generation line is replaced, so any date format there is hidden.
  static const std::regex generatedAt("Generated by Velmora at [^\r\n]*");
  result = std::regex_replace(result, generatedAt, "Generated by Velmora at (date)");
  const std::string folder = folder_.string();
  // Every copy of the test folder's path becomes <folder>; the search resumes where the
  // replacement began, which can't match again.
  for (std::size_t at = result.find(folder); at != std::string::npos; at = result.find(folder, at)) {
    result.replace(at, folder.size(), "<folder>");
  }
  return result;
}

void expectReviewedFile(const std::string& text, const std::string& name) {
  // When golden-file writing is on, the text becomes the reviewed file and nothing is compared.
  if (const auto target = core::testing::goldenFileToWrite(name)) {
    writeFile(*target, text);
    return;
  }
  const std::filesystem::path reviewed = fixturePath("expected/" + name);
  ASSERT_TRUE(std::filesystem::exists(reviewed)) << reviewed;
  EXPECT_EQ(text, readFile(reviewed)) << name;
}

}  // namespace velmora::exec::testing
