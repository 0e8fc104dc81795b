// The program run in process on whole decks, against an in-memory work
// database: records, listing and exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/base/ascii_text.h"
#include "platform/base/fortran_format.h"
#include "platform/hec1/tests/test_support.h"

namespace velmora::hec1 {
namespace {

using test::DeckRun;
using test::RunOutcome;

// One subbasin as the engine writes it.
std::string subbasin(const std::string& id, double area, const std::string& zw) {
  const std::string ba = "BA" + base::formatFixed(area, 6, 4);
  return "*\r\nKK" + id + "\r\n*  JXMIN    Time interval for input data\r\nIN     1\r\nKM Subbasin " + id +
         "\r\n* Storm duration:   6, length:   72 ordinates\r\nPB     0\r\n" +
         test::listCards("PI", std::vector<double>(10, 0.1)) +
         "*\r\n* Precipitation losses computation (Chapter 5)\r\n*  TAREA   subbasin area (sq mi)\r\n" + ba +
         "\r\n*  STRTL   CNSTL   RTIMP\r\nLU  0.50   0.600  20.000\r\n*\r\n* Runoff hydrograph computation (Chapter "
         "6)\r\nUI 100.0   200.0   100.0\r\n" +
         zw + "\r\n";
}

std::string lineHolding(const RunOutcome& outcome, const std::string& text) {
  for (const std::string& line : outcome.lines) {
    if (line.find(text) != std::string::npos) return line;
  }
  return {};
}

TEST(Run, SubbasinHydrographIsStoredFromTheRunStart) {
  DeckRun run;
  const RunOutcome outcome =
      run.run(test::deckHead(20) + subbasin("WS001", 0.0103, "ZW C=FLOW F=100YR-24HR A=MYPROJ") + "ZZ\r\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.listing;
  EXPECT_TRUE(outcome.errors.empty());
  ASSERT_EQ(run.records.count("/MYPROJ/WS001/FLOW//1MIN/100YR-24HR/"), 1u);
  const test::StoredSeries& record = run.records["/MYPROJ/WS001/FLOW//1MIN/100YR-24HR/"];
  EXPECT_EQ(record.start, startOfDay(CivilDate{2000, 1, 1}));
  EXPECT_EQ(record.units, "CFS");
  EXPECT_EQ(record.type, "INST-VAL");
  const float expected[] = {0, 2, 6, 8, 8, 8, 15.2f, 29.6f, 36.8f, 36.8f, 36.8f, 27.6f, 9.2f, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(record.values.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_NEAR(record.values[i], expected[i], 1e-5) << "ordinate " << i;
  for (float value : record.values) EXPECT_GE(value, -900.0f);
  EXPECT_NE(lineHolding(outcome, "RECORD STORED  /MYPROJ/WS001/FLOW//1MIN/100YR-24HR/  20 VALUES"), "");
  EXPECT_NE(lineHolding(outcome, "0*** NORMAL END ***"), "");
}

// A unit graph of exactly one inch over the area: a triangle of 2n minutes.
std::vector<double> triangle(double areaSqMi, int half) {
  std::vector<double> u;
  for (int k = 1; k < 2 * half; ++k) u.push_back(k <= half ? k : 2 * half - k);
  double sum = 0;
  for (double v : u) sum += v;
  const double scale = 2323200.0 * areaSqMi / 60.0 / sum;
  for (double& v : u) v *= scale;
  return u;
}

std::string runoffStation(const std::string& id, double area, const std::vector<double>& unitGraph,
                          const std::string& zw = "ZW C=FLOW") {
  const std::string ba = "BA" + base::formatFixed(area, 6, 4);
  return "*\r\nKK" + id + "\r\nIN     5\r\nPB     0\r\n" + test::listCards("PI", {0.1, 0.3, 0.6, 0.2, 0.1}) + ba +
         "\r\nLU  0.20   0.300  15.000\r\n" + test::listCards("UI", unitGraph) + zw + "\r\n";
}

TEST(Run, CombineGivesTheExactSumAndTotalArea) {
  DeckRun run;
  const RunOutcome outcome =
      run.run(test::deckHead(200) + runoffStation("W1", 0.25, triangle(0.25, 20), "ZW C=FLOW F=RUN A=P") +
              runoffStation("W2", 0.50, triangle(0.50, 30)) + "*\r\nKKJ1\r\nKM \r\nHC     2\r\nZW C=FLOW\r\nZZ\r\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.listing;
  const auto& w1 = run.records["/P/W1/FLOW//1MIN/RUN/"].values;
  const auto& w2 = run.records["/P/W2/FLOW//1MIN/RUN/"].values;
  const auto& j1 = run.records["/P/J1/FLOW//1MIN/RUN/"].values;
  ASSERT_EQ(j1.size(), 200u);
  for (std::size_t i = 0; i < j1.size(); ++i) EXPECT_NEAR(j1[i], w1[i] + w2[i], 1e-4 * (1 + j1[i])) << i;
  const std::string row = lineHolding(outcome, " 2 COMBINED AT    J1");
  ASSERT_NE(row, "") << outcome.listing;
  EXPECT_EQ(row.substr(82, 10), "    0.7500");
  EXPECT_NE(lineHolding(outcome, "KK    *   J1       *  COMBINE 2"), "");
}

TEST(Run, RunoffVolumeEqualsExcessOverTheArea) {
  DeckRun run;
  const RunOutcome outcome =
      run.run(test::deckHead(400) + runoffStation("W1", 0.75, triangle(0.75, 45), "ZW C=FLOW F=RUN A=P") + "ZZ\r\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.listing;
  // Excess by hand: rain 0.02, 0.06, 0.12, 0.04, 0.02 in per minute over five-minute blocks; STRTL 0.2 is
  // used up in the seventh minute; then 0.005 in per minute of uniform loss on the 85 percent pervious part.
  const std::vector<double> rain = {0.02, 0.06, 0.12, 0.04, 0.02};
  double initial = 0.2;
  double excess = 0.0;
  for (double depth : rain) {
    for (int minute = 0; minute < 5; ++minute) {
      const double a = std::min(depth, initial);
      initial -= a;
      const double rest = depth - a;
      excess += 0.85 * (rest - std::min(rest, 0.005)) + 0.15 * depth;
    }
  }
  double volume = 0.0;
  for (float q : run.records["/P/W1/FLOW//1MIN/RUN/"].values) volume += q * 60.0;
  const double excessVolume = excess * 0.75 * 2323200.0;
  EXPECT_NEAR(volume / excessVolume, 1.0, 0.001);
}

TEST(Run, InputHydrographAtFifteenMinutesIsResampledToOneMinute) {
  for (const int startMinute : {0, 7}) {
    DeckRun run;
    const Minutes midnight = startOfDay(CivilDate{2000, 1, 1});
    run.records["/MYPROJ/INP1/FLOW//15MIN/100YR-24HR/"] =
        test::StoredSeries{midnight, {0, 150, 300, 150, 0, 0, 0}, "CFS", "INST-VAL"};
    const RunOutcome outcome = run.run(
        test::deckHead(70, "01JAN00", startMinute) +
        "*\r\nKKINP1\r\nKM \r\nBA0.5000\r\nZR=QI A=MYPROJ B=INP1 C=FLOW E=15MIN F=100YR-24HR\r\nZW C=FLOW\r\nZZ\r\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.listing;
    const test::StoredSeries& stored = run.records["/MYPROJ/INP1/FLOW//1MIN/100YR-24HR/"];
    EXPECT_EQ(stored.start, midnight + startMinute);
    auto at = [&](int minuteAfterMidnight) {
      return stored.values[static_cast<std::size_t>(minuteAfterMidnight - startMinute)];
    };
    if (startMinute == 0) {
      EXPECT_FLOAT_EQ(at(0), 0);
      EXPECT_FLOAT_EQ(at(1), 10);
      EXPECT_FLOAT_EQ(at(15), 150);
      EXPECT_FLOAT_EQ(at(22), 220);
      EXPECT_FLOAT_EQ(at(30), 300);
      EXPECT_FLOAT_EQ(at(45), 150);
      EXPECT_FLOAT_EQ(at(60), 0);
    } else {
      EXPECT_FLOAT_EQ(at(7), 70);
      EXPECT_FLOAT_EQ(at(15), 150);
    }
  }
}

TEST(Run, MissingInputValuesAreZeroWithAWarningAndAnAbsentRecordIsADatabaseError) {
  DeckRun run;
  const Minutes midnight = startOfDay(CivilDate{2000, 1, 1});
  run.records["/P/INP1/FLOW//15MIN/RUN/"] = test::StoredSeries{midnight, {0, 150, -901, 150}, "CFS", "INST-VAL"};
  const std::string station = "*\r\nKKINP1\r\nZR=QI A=P B=INP1 C=FLOW E=15MIN F=RUN\r\nZW C=FLOW\r\nZZ\r\n";
  RunOutcome outcome = run.run(test::deckHead(60) + station);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.listing;
  EXPECT_NE(lineHolding(outcome, " *** WARNING *** STATION INP1: 2 MISSING INPUT VALUES TAKEN AS 0"), "")
      << outcome.listing;
  EXPECT_NE(lineHolding(outcome, "0*** NORMAL END *** (1 WARNING)"), "");

  DeckRun absent;
  outcome = absent.run(test::deckHead(60) + station);
  EXPECT_EQ(outcome.exitCode, 3);
  EXPECT_NE(
      lineHolding(outcome, " *** ERROR *** LINE     11 ZR: INPUT RECORD /P/INP1/FLOW//15MIN/RUN/ NOT FOUND (STATUS 5)"),
      "")
      << outcome.listing;
  EXPECT_EQ(lineHolding(outcome, "RUNOFF SUMMARY"), "");
  EXPECT_TRUE(absent.records.count("/P/INP1/FLOW//1MIN/RUN/") == 0);
  EXPECT_NE(outcome.errors.find("HEC1L: LINE     11 ZR: INPUT RECORD"), std::string::npos);
}

TEST(Run, ListingCarriesTheViewersMarks) {
  DeckRun run;
  const RunOutcome outcome =
      run.run(test::deckHead(200) + runoffStation("WS001", 0.25, triangle(0.25, 20), "ZW C=FLOW F=RUN A=P") +
              runoffStation("WS2", 0.5, triangle(0.5, 20)) + "*\r\nKKJNC001\r\nHC     2\r\nZW C=FLOW\r\nZZ\r\n");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.listing;
  // The three recognition marks, within the first 60 lines and before any deck text.
  int flood = 0, letters = 0, input = 0, firstDeckLine = 0;
  for (int k = 0; k < static_cast<int>(outcome.lines.size()); ++k) {
    const std::string& line = outcome.lines[static_cast<std::size_t>(k)];
    if (!flood && line.find("FLOOD HYDROGRAPH PACKAGE") != std::string::npos) flood = k + 1;
    if (!letters && line.find("X     X  XXXXXXX   XXXXX           X") != std::string::npos) letters = k + 1;
    if (!input && line.find("HEC-1 INPUT") != std::string::npos) input = k + 1;
    if (!firstDeckLine && line.find("Velmora HEC-1 input file") != std::string::npos) firstDeckLine = k + 1;
  }
  EXPECT_EQ(flood, 3);
  EXPECT_EQ(letters, 10);
  EXPECT_EQ(input, 18);
  EXPECT_GT(firstDeckLine, input);
  EXPECT_EQ(outcome.lines[9].find("X     X  XXXXXXX   XXXXX           X"), 11u);

  // Station headings: KK in columns 7-9 only there, "*" in column 14, the name in 15-26.
  std::vector<std::string> names;
  int summaryHeadings = 0;
  for (const std::string& line : outcome.lines) {
    // Column 1 is carriage control: "1", "0" or blank.
    EXPECT_TRUE(line.empty() || line[0] == ' ' || line[0] == '0' || line[0] == '1') << line;
    if (line.find("RUNOFF SUMMARY") != std::string::npos) {
      ++summaryHeadings;
      EXPECT_EQ(line.find('*'), std::string::npos) << line;
    }
    EXPECT_FALSE(line.find("CONTINUITY SUMMARY") != std::string::npos && line.find("*** ERROR") != std::string::npos);
    if (line.size() < 14) continue;
    const std::string_view columns7to9 = base::trimmedStart(std::string_view(line).substr(6, 3));
    const bool heading =
        line.find('*', 13) != std::string::npos && line.find("KK", 6) != std::string::npos && columns7to9 == "KK";
    if (!heading) continue;
    const std::string name(base::trimmed(std::string_view(line).substr(14, 12)));
    names.push_back(name);
    EXPECT_EQ(line[13], '*');
    EXPECT_EQ(line[26], '*');
    EXPECT_EQ(line.substr(29), name == "JNC001" ? "COMBINE 2" : "RUNOFF");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"WS001", "WS2", "JNC001"}));
  EXPECT_EQ(summaryHeadings, 1);
  EXPECT_NE(lineHolding(outcome, "0    HYDROGRAPH AT STATION WS001"), "");
  // Every line ends with CR LF.
  std::size_t lineFeeds = 0, crLf = 0;
  for (std::size_t k = 0; k < outcome.listing.size(); ++k) {
    if (outcome.listing[k] != '\n') continue;
    ++lineFeeds;
    if (k > 0 && outcome.listing[k - 1] == '\r') ++crLf;
  }
  EXPECT_EQ(lineFeeds, crLf);
}

TEST(Run, DeckErrorsAreListedUnderTheirLinesAndNothingIsComputed) {
  DeckRun run;
  const RunOutcome outcome = run.run(test::deckHead(50) +
                                     "*\r\nKKW1\r\nIN     5\r\nPI0.1000\r\nBA******\r\n"
                                     "LU\r\nUI     1\r\nLG     1\r\nZW C=FLOW\r\n");
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_FALSE(run.databaseOpened);
  EXPECT_TRUE(run.records.empty());
  auto follows = [&](const std::string& echoed, const std::string& error) {
    for (std::size_t k = 0; k + 1 < outcome.lines.size(); ++k) {
      if (outcome.lines[k].find(echoed) != std::string::npos) {
        for (std::size_t j = k + 1; j < outcome.lines.size() && outcome.lines[j].find(" *** ") == 0; ++j) {
          if (outcome.lines[j].find(error) != std::string::npos) return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(follows("     13  BA******", " *** ERROR *** LINE     13 BA: FIELD 1 (COLUMNS 3-8) '******' HOLDS '*'"))
      << outcome.listing;
  EXPECT_TRUE(follows("     16  LG     1", "CARD LG IS NOT SUPPORTED BY THIS PROGRAM")) << outcome.listing;
  EXPECT_TRUE(follows("     17  ZW C=FLOW", " *** ERROR *** DECK HAS NO ZZ CARD")) << outcome.listing;
  EXPECT_NE(lineHolding(outcome, "0*** ERROR *** 3 ERRORS IN THE INPUT; NOTHING COMPUTED"), "");
  EXPECT_NE(lineHolding(outcome, "0*** ERROR *** RUN ENDED, EXIT CODE 2"), "");
  EXPECT_EQ(lineHolding(outcome, "RUNOFF SUMMARY"), "");
  EXPECT_NE(outcome.errors.find("HEC1L: LINE     13 BA:"), std::string::npos);
}

// Decks a fuzzer found: a tab inside a station's operation card once ended
// the run with an internal error instead of the card's own deck error.
TEST(Run, ATabInAnOperationCardIsADeckErrorUnderItsLine) {
  const std::pair<std::string, std::string> cards[] = {{"RS", "\tSTOR"}, {"HC", "\t2"}, {"DR", "\tDIV1"}};
  for (const auto& [code, rest] : cards) {
    SCOPED_TRACE(code);
    DeckRun run;
    const std::string card = code + rest;
    const RunOutcome outcome = run.run(test::deckHead(50) + "KK  X\r\n" + card + "\r\nZZ\r\n");
    EXPECT_EQ(outcome.exitCode, 2) << outcome.listing;
    const std::string error =
        " *** ERROR *** LINE     10 " + code + ": TAB CHARACTER IN COLUMN 3 (COLUMNS CANNOT BE PLACED)";
    const std::string echo = "     10  " + code;
    const auto echoed = std::find_if(outcome.lines.begin(), outcome.lines.end(),
                                     [&echo](const std::string& line) { return line.rfind(echo, 0) == 0; });
    ASSERT_NE(echoed, outcome.lines.end()) << outcome.listing;
    ASSERT_NE(echoed + 1, outcome.lines.end());
    EXPECT_EQ(*(echoed + 1), error) << outcome.listing;
    EXPECT_EQ(lineHolding(outcome, "INTERNAL ERROR"), "") << outcome.listing;
    EXPECT_NE(lineHolding(outcome, "0*** ERROR *** 1 ERRORS IN THE INPUT; NOTHING COMPUTED"), "") << outcome.listing;
    EXPECT_EQ(outcome.errors, "HEC1L:" + error.substr(std::string(" *** ERROR ***").size()) + "\n");
  }
}

TEST(Run, UsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"I=a.dat", "O=a.out"}, "MISSING DSS="},
      {{"I=a.dat", "I=b.dat", "O=a.out", "DSS=x.dss"}, "KEY I= GIVEN MORE THAN ONCE"},
      {{"I=a.dat", "O=a.out", "DSS=x.dss", "X=1"}, "UNKNOWN KEY 'X='"},
      {{"I=a.dat", "O=a.out", "DSS="}, "KEY DSS= HAS AN EMPTY VALUE"},
      {{"a.dat"}, "ARGUMENT 'a.dat' IS NOT KEY=VALUE"},
  };
  for (const Case& c : cases) {
    DeckRun run;
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
      const std::size_t equals = argument.find('=');
      arguments.push_back(equals == std::string::npos || equals + 1 == argument.size()
                              ? argument
                              : argument.substr(0, equals + 1) + (run.dir() / argument.substr(equals + 1)).string());
    }
    const RunOutcome outcome = run.runArguments(arguments);
    EXPECT_EQ(outcome.exitCode, 1) << c.message;
    EXPECT_NE(outcome.errors.find(std::string("HEC1L: USAGE: HEC1L I=<deck> O=<listing> DSS=<database>; ") + c.message),
              std::string::npos)
        << outcome.errors;
  }
}

TEST(Run, KeysInAnyCaseAndOrder) {
  DeckRun run;
  test::writeFile(run.dir() / "deck.dat", test::deckHead(20) + "ZZ\r\n");
  const RunOutcome outcome =
      run.runArguments({"dss=" + (run.dir() / "w.dss").string(), "o=" + (run.dir() / "vm.hecout").string(),
                        "i=" + (run.dir() / "deck.dat").string()});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.listing;
  EXPECT_FALSE(run.databaseOpened);  // no ZR or ZW card
  EXPECT_NE(lineHolding(outcome, "1 RUNOFF SUMMARY"), "");
}

TEST(Run, AListingThatCannotBeCreatedIsAUsageError) {
  DeckRun run;
  std::ostringstream errors;
  const int code = runHec1({"I=x", "O=" + (run.dir() / "no" / "such" / "out").string(), "DSS=y"}, errors);
  EXPECT_EQ(code, 1);
  EXPECT_NE(errors.str().find("HEC1L: CANNOT CREATE LISTING"), std::string::npos);
}

TEST(Run, DatabaseFailuresEndWithExitCode3) {
  const std::string deck = test::deckHead(60) + runoffStation("W1", 0.25, triangle(0.25, 10), "ZW C=FLOW F=RUN A=P") +
                           runoffStation("W2", 0.25, triangle(0.25, 10)) + "ZZ\r\n";
  DeckRun cannotOpen;
  cannotOpen.openStatus = -3;
  RunOutcome outcome = cannotOpen.run(deck);
  EXPECT_EQ(outcome.exitCode, 3);
  EXPECT_NE(lineHolding(outcome, "CANNOT OPEN WORK DATABASE"), "");
  EXPECT_NE(lineHolding(outcome, "(STATUS -3)"), "");

  DeckRun failingStore;
  failingStore.failStoresOf = "/P/W2/FLOW//1MIN/RUN/";
  outcome = failingStore.run(deck);
  EXPECT_EQ(outcome.exitCode, 3);
  EXPECT_NE(lineHolding(outcome, " *** ERROR *** STATION W2: STORING /P/W2/FLOW//1MIN/RUN/ IN " +
                                     (failingStore.dir() / "tessel.dss").string() + " FAILED (STATUS 41)"),
            "");
  EXPECT_EQ(failingStore.records.count("/P/W1/FLOW//1MIN/RUN/"), 1u);
  // The summary lists the stations computed.
  EXPECT_NE(lineHolding(outcome, "    HYDROGRAPH AT     W1"), "");
  EXPECT_NE(lineHolding(outcome, "0*** ERROR *** RUN ENDED, EXIT CODE 3"), "");
}

TEST(Run, AValueThatIsNotFiniteIsAComputationError) {
  DeckRun run;
  const RunOutcome outcome = run.run(
      test::deckHead(30) + "*\r\nKKW1\r\nIN     1\r\nPI 1E300\r\nBA     1\r\nLU\r\nUI 1E300\r\nZW C=FLOW\r\nZZ\r\n");
  EXPECT_EQ(outcome.exitCode, 4);
  EXPECT_NE(lineHolding(outcome, " *** ERROR *** STATION W1: RUNOFF GAVE A VALUE THAT IS NOT A NUMBER AT ORDINATE 1"),
            "")
      << outcome.listing;
  EXPECT_TRUE(run.records.empty());
  EXPECT_NE(lineHolding(outcome, "0*** ERROR *** RUN ENDED, EXIT CODE 4"), "");
}

TEST(Run, UnreadableDeckIsADeckError) {
  DeckRun run;
  const RunOutcome outcome = run.runArguments(
      {"I=" + (run.dir() / "missing.dat").string(), "O=" + (run.dir() / "vm.hecout").string(), "DSS=x.dss"});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(lineHolding(outcome, "CANNOT READ INPUT DECK"), "");
}

}  // namespace
}  // namespace velmora::hec1
