// The deck of a small network holding every element kind, written through
// the exports as the executor writes it (header, lag computations, time
// cards, every element in the computation order MODELORDER gives, end
// card) over the shipped county tables, compared line by line with a deck
// reviewed card by card (tests/golden/element_network.dat).
//
// After a deliberate change of the cards, write the new deck with
// VELMORA_WRITE_GOLDEN=<folder> set, review it line by line and replace the
// golden file with it.

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/tests/engine_library.h"
#include "platform/core/component_string.h"
#include "platform/core/testing/test_files.h"

namespace velmora::engine::testing {
namespace {

const std::string kGoldenDeck = std::string(VELMORA_TEST_SOURCE_DIR) + "/tests/golden/element_network.dat";

// Lines that change from run to run stand in the golden deck as these.
const std::string kProductLine = "* Velmora HEC-1 input file, engine VERSION";
const std::string kDateLine = "* File generated MM/DD/YYYY hh:mm:ss";

// Texts as the executor passes them.
struct Text {
  std::string characters;
  const char* data() const { return characters.data(); }
  std::int32_t size() const { return length(characters); }
};

void expectOk(std::int32_t status, const char* call) { EXPECT_EQ(status, 0) << call; }

void station(const std::string& id) { expectOk(ENGINE_EXPORT(KK)(id.data(), length(id)), "KK"); }

// A routing's station name is its ID left-justified in six characters.
void routingStation(std::string id) {
  id.resize(6, ' ');
  station(id);
}

std::string stormFPart(std::int32_t recInterval, std::int32_t duration) {
  char16_t* text = nullptr;
  expectOk(ENGINE_EXPORT(FORMFPART)(&recInterval, &duration, &text), "FORMFPART");
  std::string fpart;
  for (const char16_t* unit = text; unit != nullptr && *unit != u'\0'; ++unit) fpart += static_cast<char>(*unit);
  VelStringFree(text);
  return fpart;
}

// 100-year 6-hour design storm over the network's 0.77 square miles.
constexpr std::int32_t kRecInterval = 100;
constexpr std::int32_t kDuration = 6;
constexpr float kTotalArea = 0.42f + 0.35f;  // WS001 and the input hydrograph INP1
const Text kPartA{"GOLDEN"};

// WS001: 0.42 square miles of quarter-acre lots, streets and a park; its lag
// comes from the basin n of its land uses, its losses from the land-use
// and soil shares.
constexpr float kSubbasinArea = 0.42f;
constexpr float kSubbasinLength = 5200.0f, kCentroidLength = 2400.0f, kSubbasinSlope = 0.012f;
constexpr std::int32_t kFalse = 0;

// Basin-n shares, 18 x 2: developed share of land use k at [k - 1],
// undeveloped at [18 + k - 1].
std::array<float, 36> basinNShares() {
  std::array<float, 36> shares{};
  shares[3] = 0.70f;        // R04 residential 1/4 acre lots, developed
  shares[9] = 0.15f;        // R10 paved streets, developed
  shares[18 + 10] = 0.15f;  // R11 park, undeveloped
  return shares;
}

// Land-use amounts, 18 x 3: soil groups B, C and D of land use k at
// [k - 1], [18 + k - 1] and [36 + k - 1].
std::array<float, 54> landUseShares() {
  std::array<float, 54> shares{};
  shares[3] = 0.50f;       // R04, soil B
  shares[18 + 3] = 0.20f;  // R04, soil C
  shares[18 + 9] = 0.15f;  // R10, soil C
  shares[10] = 0.15f;      // R11, soil B
  return shares;
}

// The lag computations that precede the time card; the lag in minutes.
float computeLags() {
  Text id{"WS001"};
  expectOk(ENGINE_EXPORT(LAGBANNER)(id.data(), id.size()), "LAGBANNER");
  float basinN = 0.0f, area = kSubbasinArea, length = kSubbasinLength, centroid = kCentroidLength,
        slope = kSubbasinSlope, lag = 0.0f;
  std::int32_t basinNGiven = kFalse, fractionFlag = kFalse, recInterval = kRecInterval, useFactor = kFalse;
  std::array<float, 36> shares = basinNShares();
  expectOk(ENGINE_EXPORT(COMPLAG)(&basinN, &basinNGiven, shares.data(), &area, &length, &centroid, &slope,
                                  &fractionFlag, &recInterval, &useFactor, &lag),
           "COMPLAG");
  expectOk(ENGINE_EXPORT(LAGBANNER)("", 0), "LAGBANNER");
  return lag;
}

void writeSubbasin(float subbasinLag) {
  station("WS001");
  Text comment{"Upper residential subbasin"};
  std::int32_t zone = 2, recInterval = kRecInterval, useFreqFactor = kFalse, duration = kDuration, adjustment = 0;
  float elevation = 450.0f, basinArea = kTotalArea, stormArea = 0.0f;
  expectOk(ENGINE_EXPORT(DESIGN)(comment.data(), comment.size(), &zone, &recInterval, &useFreqFactor, &duration,
                                 &elevation, &adjustment, &basinArea, &stormArea),
           "DESIGN");

  float lag = subbasinLag, area = kSubbasinArea, length = kSubbasinLength, centroid = kCentroidLength,
        slope = kSubbasinSlope, infiltrationRate = 0.0f, percentImpervious = 0.0f, basinN = 0.0f, initialLoss = 0.0f;
  std::int32_t notGiven = kFalse;
  std::array<float, 36> basinNTable = basinNShares();
  std::array<float, 54> lossTable = landUseShares();
  expectOk(ENGINE_EXPORT(SUBBASIN)(&recInterval, &useFreqFactor, &lag, &area, &duration, &length, &centroid, &slope,
                                   &infiltrationRate, &notGiven, &percentImpervious, &notGiven, &basinN, &notGiven,
                                   basinNTable.data(), lossTable.data(), kPartA.data(), kPartA.size(), &initialLoss,
                                   &notGiven),
           "SUBBASIN");
}

void writeInputHydrograph() {
  station("INP1");
  Text comment{"Inflow from the county culvert record"};
  Text b{"INP1"}, c{"FLOW"}, e{"15MIN"}, f{stormFPart(kRecInterval, kDuration)};
  std::int32_t kind = 1;
  float area = 0.35f;
  expectOk(ENGINE_EXPORT(HYDROINPUT)(comment.data(), comment.size(), &kind, &area, kPartA.data(), kPartA.size(),
                                     b.data(), b.size(), c.data(), c.size(), e.data(), e.size(), f.data(), f.size()),
           "HYDROINPUT");
}

void writeJunction(const std::string& id, const std::string& comment, std::int32_t inflows) {
  station(id);
  expectOk(ENGINE_EXPORT(COMBINE)(comment.data(), length(comment), &inflows), "COMBINE");
}

void writeStandardReach() {
  routingStation("CHA001");
  Text comment{"Main Street channel"};
  std::int32_t trapezoid = 3, muskingumCunge = -1;
  float reachLength = 1850.0f, slope = 0.0042f, width = 12.0f, sideSlope = 1.0f / 3.0f, n = 0.035f;
  expectOk(ENGINE_EXPORT(ROUTE)(comment.data(), comment.size(), &trapezoid, &reachLength, &slope, &width, &sideSlope,
                                &n, &muskingumCunge),
           "ROUTE");
}

void writeDiversion() {
  station("DV001");
  // The rating as the executor builds it for a maximum of 180 cfs.
  std::array<float, 40> rating{};
  const float inflow[] = {0, 180, 300, 500, 900};
  const float diverted[] = {0, 0, 60, 200, 560};
  for (std::size_t row = 0; row < 5; ++row) {
    rating[row] = inflow[row];
    rating[20 + row] = diverted[row];
  }
  Text name{"DIVQ"};
  float maximum = 180.0f, volume = 25.0f;
  std::int32_t useRating = 0;
  expectOk(ENGINE_EXPORT(DIVERSION)(&maximum, &volume, name.data(), name.size(), rating.data(), &useRating),
           "DIVERSION");
}

void writeDetention() {
  station("DE001");
  Text comment{"Regional detention basin"}, dtype{"E-V"}, icType{"E"};
  std::array<float, 40> pond{};
  const float volume[] = {0, 0.8f, 2.1f, 4.0f, 6.5f, 9.6f};
  const float elevation[] = {100, 101, 102, 103, 104, 105};
  for (std::size_t row = 0; row < 6; ++row) {
    pond[row] = volume[row];
    pond[20 + row] = elevation[row];
  }
  const std::array<float, 4> outlet = {100.0f, 1.77f, 0.6f, 0.5f};
  const std::array<float, 4> spillway = {104.0f, 25.0f, 3.0f, 1.5f};
  float initial = 100.0f;
  expectOk(ENGINE_EXPORT(DETENTION)(comment.data(), comment.size(), dtype.data(), dtype.size(), &initial, icType.data(),
                                    icType.size(), pond.data(), outlet.data(), spillway.data()),
           "DETENTION");

  Text pumpComment{"Pump station to the east storm drain"}, pumped{"PUMPQ"};
  // Discharge, turn-on and turn-off elevation of pumps 1 to 5.
  const std::array<float, 15> pumps = {8.0f, 102.0f, 100.5f, 12.0f, 103.5f, 101.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  expectOk(ENGINE_EXPORT(PUMPS)(pumpComment.data(), pumpComment.size(), pumped.data(), pumped.size(), pumps.data()),
           "PUMPS");
}

void writePulsReach() {
  routingStation("CH2");
  Text flow{"FLOW"};
  std::int32_t steps = 3, noStage = -1;
  float initialFlow = 5.0f;
  expectOk(ENGINE_EXPORT(RS)(&steps, flow.data(), flow.size(), &initialFlow, &noStage), "RS");
  const std::array<float, 12> storage = {0, 0.5f, 1.2f, 2.0f, 3.1f, 4.4f, 5.9f, 7.6f, 9.5f, 11.6f, 13.9f, 16.4f};
  const std::array<float, 12> discharge = {0, 15, 40, 75, 120, 175, 240, 315, 400, 495, 600, 715};
  std::int32_t rows = 12;
  expectOk(ENGINE_EXPORT(SVSQ)(storage.data(), discharge.data(), &rows), "SVSQ");
}

void writeRetrieval(const std::string& id, const std::string& comment, const std::string& name,
                    std::int32_t sourceType) {
  station(id);
  expectOk(ENGINE_EXPORT(RETRIEVAL)(comment.data(), length(comment), name.data(), length(name), &sourceType),
           "RETRIEVAL");
}

void writeMuskingumReach() {
  routingStation("CH3");
  std::int32_t steps = 4;
  float k = 0.6f, x = 0.25f;
  expectOk(ENGINE_EXPORT(RM)(&steps, &k, &x), "RM");
}

void writeEightPointReach() {
  routingStation("CH4");
  Text comment{"Bypass creek, surveyed section"};
  std::int32_t section = 0, muskingumCunge = 1;
  float zero = 0.0f;
  expectOk(ENGINE_EXPORT(ROUTE)(comment.data(), comment.size(), &section, &zero, &zero, &zero, &zero, &zero,
                                &muskingumCunge),
           "ROUTE");
  float nLeft = 0.06f, nChannel = 0.04f, nRight = 0.07f, channelLength = 2400.0f, slope = 0.0035f;
  const std::array<float, 8> x = {0, 35, 60, 70, 82, 92, 120, 150};
  const std::array<float, 8> y = {96.0f, 93.5f, 92.0f, 88.5f, 88.4f, 92.0f, 93.0f, 95.5f};
  expectOk(ENGINE_EXPORT(ROUTINGGEOMETRY)(&nLeft, &nChannel, &nRight, &channelLength, &slope, x.data(), y.data()),
           "ROUTINGGEOMETRY");
}

void writeKinematicReach() {
  routingStation("CH5");
  Text comment{"Outfall pipe to the river"};
  std::int32_t pipe = 1, kinematicWave = 0;
  float reachLength = 640.0f, slope = 0.008f, diameter = 6.0f, sideSlope = 0.0f, n = 0.013f;
  expectOk(ENGINE_EXPORT(ROUTE)(comment.data(), comment.size(), &pipe, &reachLength, &slope, &diameter, &sideSlope, &n,
                                &kinematicWave),
           "ROUTE");
}

// The network in element-collection order: position of the downstream
// element (0 at the outfall), position of the retrieval that takes the
// element's diverted or pumped flow (0 for none), and its cards.
struct Element {
  std::int32_t outflow;
  std::int32_t link;
  std::function<void()> cards;
};

std::vector<Element> network(float subbasinLag) {
  return {
      /*  1 CH5    */ {0, 0, writeKinematicReach},
      /*  2 JNC002 */ {1, 0, [] { writeJunction("JNC002", "Outfall junction", 3); }},
      /*  3 WS001  */ {4, 0, [subbasinLag] { writeSubbasin(subbasinLag); }},
      /*  4 JNC001 */ {6, 0, [] { writeJunction("JNC001", "Confluence above Main Street", 2); }},
      /*  5 INP1   */ {4, 0, writeInputHydrograph},
      /*  6 CHA001 */ {7, 0, writeStandardReach},
      /*  7 DV001  */ {8, 10, writeDiversion},
      /*  8 DE001  */ {9, 12, writeDetention},
      /*  9 CH2    */ {2, 0, writePulsReach},
      /* 10 RTV001 */ {11, 0, [] { writeRetrieval("RTV001", "Diverted flow to the bypass", "DIVQ", 1); }},
      /* 11 CH3    */ {2, 0, writeMuskingumReach},
      /* 12 RTV002 */ {13, 0, [] { writeRetrieval("RTV002", "Pumped flow from the detention basin", "PUMPQ", 2); }},
      /* 13 CH4    */ {2, 0, writeEightPointReach},
  };
}

std::vector<std::string> goldenLines() {
  std::ifstream in(kGoldenDeck);
  EXPECT_TRUE(in.is_open()) << "cannot read " << kGoldenDeck;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(GoldenDeck, NetworkOfEveryElementKindWritesTheReviewedDeck) {
  std::string tables = VELMORA_BIN_DIR;
  ASSERT_EQ(ENGINE_EXPORT(SETPATH)(tables.data(), length(tables)), 0);

  PrivateFolder folder;
  std::string deck = folder.file("vm.dat");
  Text title{"Velmora golden deck: a small network of every element kind"};
  ASSERT_EQ(ENGINE_EXPORT(ID)(title.data(), title.size(), deck.data(), length(deck)), 0);
  const float subbasinLag = computeLags();
  EXPECT_GT(subbasinLag, 0.0f);

  std::vector<Element> elements = network(subbasinLag);
  std::vector<std::int32_t> outflows;
  std::vector<std::int32_t> links;
  for (const Element& element : elements) {
    outflows.push_back(element.outflow);
    links.push_back(element.link);
  }
  auto n = static_cast<std::int32_t>(elements.size());
  std::vector<std::int32_t> order(elements.size(), 0);
  ASSERT_EQ(ENGINE_EXPORT(MODELORDER)(outflows.data(), links.data(), order.data(), &n), 0);

  float maxLag = subbasinLag;
  std::int32_t duration = kDuration, nq = 0;
  expectOk(ENGINE_EXPORT(NUM_INT)(&maxLag, &duration, &nq), "NUM_INT");
  std::int32_t nmin = 10, time = 1430, century = 2000;
  Text date{"05MAR03"};
  expectOk(ENGINE_EXPORT(IT)(&nmin, &nq, date.data(), date.size(), &time, &century), "IT");

  for (std::int32_t position : order) {
    ASSERT_GE(position, 1);
    ASSERT_LE(position, n);
    elements[static_cast<std::size_t>(position - 1)].cards();
  }
  ASSERT_EQ(ENGINE_EXPORT(ZZ)(), 0);

  std::vector<std::string> actual = deckLines(deck);
  ASSERT_GE(actual.size(), 2u);
  EXPECT_EQ(actual[0].rfind("* Velmora HEC-1 input file, engine ", 0), 0u) << actual[0];
  EXPECT_TRUE(std::regex_match(actual[1], std::regex(R"(\* File generated \d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")))
      << actual[1];
  actual[0] = kProductLine;
  actual[1] = kDateLine;

  if (const auto target = core::testing::goldenFileToWrite(std::filesystem::path(kGoldenDeck).filename().string())) {
    std::ofstream out(*target);
    for (const std::string& line : actual) out << line << '\n';
  }

  std::vector<std::string> expected = goldenLines();
  for (std::size_t k = 0; k < std::min(actual.size(), expected.size()); ++k) {
    ASSERT_EQ(actual[k], expected[k]) << "first difference at line " << k + 1;
  }
  EXPECT_EQ(actual.size(), expected.size());
}

}  // namespace
}  // namespace velmora::engine::testing
