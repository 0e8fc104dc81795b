// Deck structure, station forms and the whole-deck checks.
#include "platform/hec1/src/deck/deck.h"

#include <gtest/gtest.h>

#include "platform/hec1/src/deck/deck_check.h"
#include "platform/hec1/tests/test_support.h"

namespace velmora::hec1 {
namespace {

struct Read {
  Deck deck;
  Diagnostics diagnostics;
  bool holds(const std::string& text) const {
    for (const Diagnostic& record : diagnostics.records()) {
      if (record.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::string all() const {
    std::string text;
    for (const Diagnostic& record : diagnostics.records()) text += record.text + "\n";
    return text;
  }
};

Read readText(const std::string& text) {
  Read read;
  read.deck = readDeck(splitLines(text), read.diagnostics);
  checkDeck(read.deck, read.diagnostics);
  return read;
}

const std::string kRunoffCards =
    "IN     5\r\nPB     0\r\nPI0.0100  0.0200\r\nBA0.2500\r\nLU  0.25   0.260  20.000\r\nUI 10.00   20.00   5.000\r\n";

std::string runoffStation(const std::string& id, const std::string& zw = "ZW C=FLOW F=100YR-24HR A=MYPROJ") {
  return "*\r\nKK" + id + "\r\n" + kRunoffCards + zw + "\r\n";
}

TEST(Deck, EngineStationBlocksAreAccepted) {
  const Read read = readText(test::deckHead(100) + runoffStation("WS001") + runoffStation("WS002", "ZW C=FLOW") +
                             "*\r\nKKJNC001\r\nKM \r\nHC     2\r\nZW C=FLOW\r\n"
                             "*\r\nKKRTV001\r\nKM Input\r\n*  TAREA   subbasin area (sq mi)\r\nBA0.5000\r\n"
                             "ZR=QI A=MYPROJ B=RTV001 C=FLOW E=15MIN F=100YR-24HR\r\nZW C=FLOW\r\n"
                             "*\r\nKKJNC002\r\nHC     2\r\nZW C=FLOW\r\nZZ\r\n");
  EXPECT_FALSE(read.diagnostics.hasErrors()) << read.all();
  ASSERT_EQ(read.deck.stations.size(), 5u);
  EXPECT_EQ(read.deck.stations[0].operation, Operation::Runoff);
  EXPECT_EQ(read.deck.stations[2].operation, Operation::Combine);
  EXPECT_EQ(read.deck.stations[3].operation, Operation::InputHydrograph);
  EXPECT_TRUE(read.deck.usesDatabase);
  EXPECT_EQ(read.deck.window.count, 100);
  EXPECT_EQ(read.deck.titles, std::vector<std::string>{" Test watershed"});
  const RunoffSpec& runoff = std::get<RunoffSpec>(read.deck.stations[1].spec);
  EXPECT_EQ(runoff.precipitation.intervalMinutes, 5);
  EXPECT_EQ(runoff.precipitation.series.values, (std::vector<double>{0.01, 0.02}));
  EXPECT_EQ(runoff.unitGraph, (std::vector<double>{10, 20, 5}));
  EXPECT_DOUBLE_EQ(runoff.loss.uniformRate, 0.26);
}

TEST(Deck, StationFormErrors) {
  struct Case {
    const char* name;
    std::string stations;
    const char* message;
  };
  const Case cases[] = {
      {"no operation", "KKWS1\r\nBA0.2500\r\n", "LINE      9 KK WS1: STATION HAS NO OPERATION"},
      {"two operations", "KKWS1\r\n" + kRunoffCards + "HC     2\r\n",
       "KK WS1: HAS TWO OPERATIONS (UI AT LINE 15, HC AT LINE 16)"},
      {"card not allowed", runoffStation("WS1") + "KKJ1\r\nBA0.2500\r\nHC     2\r\n",
       "BA: NOT ALLOWED IN A COMBINE STATION"},
      {"second card", "KKWS1\r\n" + kRunoffCards + "LU  0.25   0.260  20.000\r\n", "SECOND LU CARD IN THIS STATION"},
      {"list interrupted", "KKWS1\r\nPI0.0100\r\nIN     5\r\nPI0.0200\r\nBA0.2500\r\nLU\r\nUI 10.00\r\n",
       "PI: LIST CONTINUES AFTER ANOTHER CARD"},
      {"PI and PC", "KKWS1\r\n" + kRunoffCards + "PC0.0100\r\n", "PI AND PC IN ONE STATION"},
      {"runoff without LU", "KKWS1\r\nPI0.0100\r\nBA0.2500\r\nUI 10.00\r\n", "KK WS1: RUNOFF NEEDS LU"},
      {"runoff without BA", "KKWS1\r\nPI0.0100\r\nLU\r\nUI 10.00\r\n", "KK WS1: RUNOFF NEEDS BA"},
      {"runoff without rain", "KKWS1\r\nBA0.2500\r\nLU\r\nUI 10.00\r\n", "RUNOFF NEEDS PRECIPITATION (PI OR PC)"},
      {"zero area", "KKWS1\r\nPI0.0100\r\nBA     0\r\nLU\r\nUI 10.00\r\n", "TAREA = 0 MUST BE ABOVE 0"},
      {"zero unit graph", "KKWS1\r\nPI0.0100\r\nBA   0.5\r\nLU\r\nUI     0\r\n",
       "UI NEEDS AT LEAST ONE ORDINATE ABOVE 0"},
      {"decreasing PC", "KKWS1\r\nPC   0.5     0.4\r\nBA   0.5\r\nLU\r\nUI     1\r\n",
       "PC VALUES MUST BE NON-DECREASING"},
      {"RTIMP out of range", "KKWS1\r\nPI0.0100\r\nBA   0.5\r\nLU     0       0     101\r\nUI     1\r\n",
       "LU: RTIMP = 101 MUST BE 0 TO 100"},
      {"combine beyond the stack", runoffStation("WS1") + "KKJ1\r\nHC     3\r\n",
       "HC: 3 HYDROGRAPHS TO COMBINE, 1 AVAILABLE"},
      {"storage record at a runoff station", runoffStation("WS1", "ZW C=STORAGE"),
       "C=STORAGE ONLY AT A ROUTING STATION"},
      {"stage record at a runoff station", runoffStation("WS1", "ZW C=STAGE"), "C=STAGE NEEDS AN RS STATION"},
      {"blank station name", "KK\r\n" + kRunoffCards, "STATION NAME (COLUMNS 3-8) IS BLANK"},
      {"station name with a slash", "KKA/B\r\n" + kRunoffCards, "STATION NAME 'A/B' MAY NOT HOLD"},
      {"refused card", "KKWS1\r\n" + kRunoffCards + "LG     1\r\n",
       "LG: CARD LG IS NOT SUPPORTED BY THIS PROGRAM (OTHER LOSS METHOD; ONLY LU IS SUPPORTED)"},
      {"unknown code", "KKWS1\r\n" + kRunoffCards + "kk\r\n", "CARD kk IS NOT SUPPORTED BY THIS PROGRAM"},
      {"job card after KK", "KKWS1\r\n" + kRunoffCards + "ID again\r\n", "ID: NOT ALLOWED AFTER THE FIRST KK CARD"},
      {"tab", "KKWS1\r\n" + kRunoffCards + "BA\t0.25\r\n", "TAB CHARACTER IN COLUMN 3"},
      {"text after column 80", "KKWS1\r\n" + kRunoffCards + "BA0.2500" + std::string(72, ' ') + "X\r\n",
       "TEXT AFTER COLUMN 80"},
      {"free format", "*FREE\r\n", "FREE-FORMAT INPUT (*FREE) IS NOT SUPPORTED"},
      {"one-character line", "K\r\n", "A CARD NEEDS ITS CODE IN COLUMNS 1 AND 2"},
  };
  for (const Case& c : cases) {
    const Read read = readText(test::deckHead(100) + c.stations + "ZZ\r\n");
    EXPECT_TRUE(read.holds(c.message)) << c.name << ":\n" << read.all();
  }
}

// A card refused for its characters (a tab, a control character, text past
// column 80) reads nothing, so its station cannot be assembled: the station
// is not valid and the whole-deck checks leave it alone. Each deck reports
// the card's own error and nothing else.
TEST(Deck, AStationWithACardRefusedForItsCharactersReportsOnlyThatCard) {
  struct Case {
    const char* name;
    std::string stations;
    const char* message;
  };
  const std::string runoffWithTabbedArea =
      "KKW1\r\nIN     5\r\nPI0.0100\r\nBA\t0.25\r\nLU  0.25   0.260  20.000\r\nUI 10.00\r\n";
  const Case cases[] = {
      {"tab in RS", "KK  X\r\nRS\tSTOR\r\n", "LINE     10 RS: TAB CHARACTER IN COLUMN 3"},
      {"tab in HC", "KK  X\r\nHC\t2\r\n", "LINE     10 HC: TAB CHARACTER IN COLUMN 3"},
      {"tab in DR", "KK  X\r\nDR\tDIV1\r\n", "LINE     10 DR: TAB CHARACTER IN COLUMN 3"},
      {"tab in WR", "KK  X\r\nWR\tPUMP1\r\n", "LINE     10 WR: TAB CHARACTER IN COLUMN 3"},
      {"tab in DT", "KK  X\r\nDT\tDIV1\r\nDI     0      10\r\nDQ     0       5\r\n",
       "LINE     10 DT: TAB CHARACTER IN COLUMN 3"},
      {"tab in RM", "KK  X\r\nRM\t1\r\n", "LINE     10 RM: TAB CHARACTER IN COLUMN 3"},
      {"tab in RD", "KK  X\r\nRD\t5000\r\n", "LINE     10 RD: TAB CHARACTER IN COLUMN 3"},
      {"tab in ZR", "KK  X\r\nZR=QI\tB=X C=FLOW E=15MIN\r\n", "LINE     10 ZR: TAB CHARACTER IN COLUMN 6"},
      {"tab in KK", "KK\tX\r\n" + kRunoffCards, "LINE      9 KK: TAB CHARACTER IN COLUMN 3"},
      {"tab in the BA of a runoff station", runoffWithTabbedArea, "LINE     12 BA: TAB CHARACTER IN COLUMN 3"},
      {"control character in RS", "KK  X\r\nRS     1\x01STOR\r\n",
       "LINE     10 RS: CHARACTER OUTSIDE PRINTABLE ASCII IN COLUMN 9"},
      {"text after column 80 of HC", "KK  X\r\nHC     2" + std::string(72, ' ') + "X\r\n",
       "LINE     10 HC: TEXT AFTER COLUMN 80"},
  };
  for (const Case& c : cases) {
    const Read read = readText(test::deckHead(100) + c.stations + "ZZ\r\n");
    EXPECT_TRUE(read.holds(c.message)) << c.name << ":\n" << read.all();
    EXPECT_EQ(read.diagnostics.errorCount(), 1) << c.name << ":\n" << read.all();
    ASSERT_EQ(read.deck.stations.size(), 1u) << c.name;
    EXPECT_FALSE(read.deck.stations[0].valid) << c.name;
  }
}

TEST(Deck, JobCardErrors) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const std::string station = runoffStation("WS1") + "ZZ\r\n";
  const Case cases[] = {
      {"no IT", "ID x\r\n" + station, "NO IT CARD"},
      {"two IT", test::deckHead(50) + "IT     1 01JAN00       0      50\r\n" + station, "MORE THAN ONE IT CARD"},
      {"NMIN 5", "IT     5 01JAN00       0      50\r\n" + station, "ONLY A 1-MINUTE COMPUTATION INTERVAL (NMIN = 1)"},
      {"bad date", "IT     1 01XYZ00       0      50\r\n" + station, "START DATE '01XYZ00' IS NOT A DATE (DDMMMYY)"},
      {"leap day in 1900", "IT     1 29FEB00       0      50\r\n" + station, "START DATE '29FEB00' DOES NOT EXIST"},
      {"NQ too large", "IT     1 01JAN00       0   20001\r\n" + station, "NQ = 20001 MUST BE 2 TO 20000"},
      {"no NQ", "IT     1 01JAN00       0\r\n" + station, "NEITHER NQ (FIELD 4) NOR AN END DATE"},
      {"card before KK", "IT     1 01JAN00       0      50\r\nBA   0.5\r\n" + station,
       "BA: NOT ALLOWED BEFORE THE FIRST KK CARD"},
      {"no ZZ", test::deckHead(50) + runoffStation("WS1"), "DECK HAS NO ZZ CARD"},
  };
  for (const Case& c : cases) {
    const Read read = readText(c.text);
    EXPECT_TRUE(read.holds(c.message)) << c.name << ":\n" << read.all();
  }
}

TEST(Deck, NqFromTheEndDate) {
  const Read read =
      readText("IT     1 31DEC99    2400         02JAN00    0330    1900\r\n" + runoffStation("W") + "ZZ\r\n");
  EXPECT_FALSE(read.diagnostics.hasErrors()) << read.all();
  EXPECT_EQ(read.deck.window.count, 1651);
  EXPECT_EQ(listingDateTime(read.deck.window.start), "31DEC1999 2400");
}

TEST(Deck, CardsAfterZzAreEchoedWithOneWarning) {
  const Read read = readText(test::deckHead(50) + runoffStation("W") + "ZZ\r\nKKX\r\nBA 1\r\n");
  EXPECT_FALSE(read.diagnostics.hasErrors()) << read.all();
  EXPECT_EQ(read.diagnostics.warningCount(), 1);
  EXPECT_EQ(read.deck.stations.size(), 1u);
}

TEST(Deck, ADeckWithoutStationsIsValid) {
  const Read read = readText(test::deckHead(50) + "ZZ\r\n");
  EXPECT_FALSE(read.diagnostics.hasErrors()) << read.all();
  EXPECT_TRUE(read.deck.stations.empty());
  EXPECT_FALSE(read.deck.usesDatabase);
}

TEST(Deck, PrecipitationStaysInForceForLaterStations) {
  const Read read = readText(test::deckHead(50) + runoffStation("W1") + "KKW2\r\nBA0.1000\r\nLU\r\nUI     1\r\nZZ\r\n");
  EXPECT_FALSE(read.diagnostics.hasErrors()) << read.all();
  const RunoffSpec& second = std::get<RunoffSpec>(read.deck.stations[1].spec);
  EXPECT_EQ(second.precipitation.intervalMinutes, 5);
  EXPECT_EQ(second.precipitation.series.values, (std::vector<double>{0.01, 0.02}));
}

TEST(Deck, RecordNamesCarryAAndFForward) {
  // The first station names neither A nor F; it takes them from the first
  // ZW card that does. A later station whose ZW card names only C takes
  // them from the nearest earlier card.
  const Read read = readText(
      test::deckHead(50) +
      "*\r\nKKINP1\r\nBA0.5000\r\nZR=QI A=OTHER B=INP1 C=FLOW E=15MIN F=100YR-24HR\r\nZW C=FLOW\r\n" +
      runoffStation("WS001", "ZW C=FLOW F=100YR-24HR A=MYPROJ") + "KKJ1    \r\nHC     2\r\nZW C=FLOW\r\nZZ\r\n");
  ASSERT_FALSE(read.diagnostics.hasErrors()) << read.all();
  EXPECT_EQ(read.deck.stations[0].records[0].pathname, "/MYPROJ/INP1/FLOW//1MIN/100YR-24HR/");
  EXPECT_EQ(read.deck.stations[1].records[0].pathname, "/MYPROJ/WS001/FLOW//1MIN/100YR-24HR/");
  EXPECT_EQ(read.deck.stations[2].records[0].pathname, "/MYPROJ/J1/FLOW//1MIN/100YR-24HR/");
}

TEST(Deck, RecordNamesFallBackToTheZrCardThenEmpty) {
  const Read read =
      readText(test::deckHead(50) + "*\r\nKKINP1\r\nZR=QI A=PROJ B=INP1 C=FLOW E=15MIN\r\nZW C=FLOW\r\nZZ\r\n");
  ASSERT_FALSE(read.diagnostics.hasErrors()) << read.all();
  const StationSpec& station = read.deck.stations[0];
  EXPECT_EQ(station.records[0].pathname, "/PROJ/INP1/FLOW//1MIN//");
  ASSERT_EQ(station.deckWarnings.size(), 1u);
  EXPECT_NE(station.deckWarnings[0].find("PATHNAME PART F NOT FOUND"), std::string::npos);
}

TEST(Deck, RepeatedStationNameIsAWarning) {
  const Read read = readText(test::deckHead(50) + runoffStation("W1") + runoffStation("w1") + "ZZ\r\n");
  EXPECT_FALSE(read.diagnostics.hasErrors()) << read.all();
  ASSERT_EQ(read.deck.stations[1].deckWarnings.size(), 1u);
  EXPECT_NE(read.deck.stations[1].deckWarnings[0].find("ALSO USED BY THE STATION AT LINE"), std::string::npos);
}

TEST(Deck, PathnameLongerThan80IsRefused) {
  const std::string longPart(32, 'A');
  const Read read =
      readText(test::deckHead(50) + runoffStation("WS001", "ZW C=STORAGE F=" + longPart + " A=" + longPart) + "ZZ\r\n");
  EXPECT_TRUE(read.holds("PATHNAME LONGER THAN 80 CHARACTERS")) << read.all();
}

}  // namespace
}  // namespace velmora::hec1
