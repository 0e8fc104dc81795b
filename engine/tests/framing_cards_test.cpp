#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/tests/engine_library.h"
#include "engine/tests/failing_allocations.h"

namespace velmora::engine::testing {
namespace {

constexpr std::size_t kHeaderLines = 3;  // product line, date line, "*"

class FramingCardsTest : public ::testing::Test {
 protected:
  std::int32_t openDeck(const std::string& title, const std::string& path) {
    return ENGINE_EXPORT(ID)(title.data(), length(title), path.data(), length(path));
  }
  std::int32_t openDeck(const std::string& title) { return openDeck(title, deckPath()); }

  std::int32_t closeDeck() { return ENGINE_EXPORT(ZZ)(); }

  std::int32_t station(const std::string& id) { return ENGINE_EXPORT(KK)(id.data(), length(id)); }

  // The ID cards of a deck holding only ID and ZZ.
  std::vector<std::string> titleCards(const std::string& title) {
    EXPECT_EQ(openDeck(title), 0);
    EXPECT_EQ(closeDeck(), 0);
    std::vector<std::string> lines = deckLines(deckPath());
    EXPECT_GE(lines.size(), kHeaderLines + 2);
    EXPECT_EQ(lines.back(), "ZZ");
    return std::vector<std::string>(lines.begin() + kHeaderLines, lines.end() - 1);
  }

  std::string deckPath() const { return folder_.file("vm.dat"); }

  PrivateFolder folder_;
};

TEST_F(FramingCardsTest, DeckStartsWithProductDateAndCommentLines) {
  ASSERT_EQ(openDeck(""), 0);
  ASSERT_EQ(closeDeck(), 0);
  std::vector<std::string> lines = deckLines(deckPath());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("* Velmora HEC-1 input file, engine ", 0), 0u) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\* File generated \d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")))
      << lines[1];
  EXPECT_EQ(lines[2], "*");
  EXPECT_EQ(lines[3], "ID " + std::string(77, ' '));
  EXPECT_EQ(lines[4], "ZZ");
}

TEST_F(FramingCardsTest, TitleIsCutIntoIdCardsOf77Characters) {
  std::string a77(77, 'a');
  EXPECT_EQ(titleCards(a77), std::vector<std::string>{"ID " + a77});

  std::vector<std::string> two = titleCards(a77 + "b");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1], "ID b" + std::string(76, ' '));

  std::string full(770, 'x');
  EXPECT_EQ(titleCards(full).size(), 10u);
  EXPECT_EQ(titleCards(full + "beyond the tenth card").size(), 10u);

  for (const std::string& card : titleCards(std::string(300, 'y'))) EXPECT_EQ(card.size(), 80u) << card;
}

TEST_F(FramingCardsTest, TitleLinesAndUnprintableCharactersBecomeBlanks) {
  EXPECT_EQ(titleCards("First line\r\nSecond line"),
            std::vector<std::string>{"ID First line  Second line" + std::string(54, ' ')});
  EXPECT_EQ(titleCards("Tab\there"), std::vector<std::string>{"ID Tab here" + std::string(69, ' ')});
  // One blank per character, whatever its UTF-8 length.
  EXPECT_EQ(titleCards("\xC3\x9C"
                       "berlauf \xE2\x82\xAC"),
            std::vector<std::string>{"ID  berlauf  " + std::string(67, ' ')});
}

TEST_F(FramingCardsTest, TitleIsWrittenLeftAdjusted) {
  EXPECT_EQ(titleCards("     Sample watershed"),
            std::vector<std::string>{"ID Sample watershed" + std::string(61, ' ')});
}

TEST_F(FramingCardsTest, IdReplacesAnExistingDeckAndIgnoresTrailingBlanksOfThePath) {
  {
    std::ofstream old(deckPath(), std::ios::binary);
    old << "old content that is much longer than the new deck will be\n";
  }
  ASSERT_EQ(openDeck("New", deckPath() + "   "), 0);
  ASSERT_EQ(closeDeck(), 0);
  std::vector<std::string> lines = deckLines(deckPath());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3].substr(0, 6), "ID New");
  EXPECT_FALSE(std::filesystem::exists(deckPath() + "   "));
}

TEST_F(FramingCardsTest, IdClosesADeckLeftOpenByAFailedRun) {
  std::string first = folder_.file("first.dat");
  ASSERT_EQ(openDeck("First run", first), 0);
  ASSERT_EQ(station("WS001"), 0);
  // The run failed here; the next run opens its deck without ZZ.
  ASSERT_EQ(openDeck("Second run"), 0);
  ASSERT_EQ(station("WS002"), 0);
  ASSERT_EQ(closeDeck(), 0);

  std::vector<std::string> firstLines = deckLines(first);
  ASSERT_EQ(firstLines.size(), kHeaderLines + 3);
  EXPECT_EQ(firstLines.back(), "KKWS001");
  std::vector<std::string> secondLines = deckLines(deckPath());
  EXPECT_EQ(secondLines[kHeaderLines + 2], "KKWS002");
  EXPECT_EQ(secondLines.back(), "ZZ");
}

TEST_F(FramingCardsTest, IdOnAMissingFolderFailsAndLeavesNoDeckOpen) {
  std::string previous = folder_.file("previous.dat");
  ASSERT_EQ(openDeck("Previous", previous), 0);
  EXPECT_EQ(openDeck("Title", folder_.file("missing/vm.dat")), engineStatus(EngineError::DeckCreationFailed));
  EXPECT_EQ(openDeck("Title", ""), engineStatus(EngineError::DeckCreationFailed));
  EXPECT_EQ(openDeck("Title", folder_.path().string()), engineStatus(EngineError::DeckCreationFailed));
  // Nothing is open: station cards and ZZ go nowhere.
  EXPECT_EQ(station("WS001"), 0);
  EXPECT_EQ(closeDeck(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_.file("missing")));
  EXPECT_EQ(deckLines(previous).size(), kHeaderLines + 1) << "the previous deck was closed as it stood";
}

TEST_F(FramingCardsTest, TimeCardsUseOneMinuteStepsWhateverWasAsked) {
  ASSERT_EQ(openDeck("Title"), 0);
  std::int32_t nmin = 10;
  std::int32_t nq = 1651;
  std::int32_t time = 0;
  std::int32_t century = 2000;
  std::string date = "01JAN00";
  ASSERT_EQ(ENGINE_EXPORT(IT)(&nmin, &nq, date.data(), length(date), &time, &century), 0);
  EXPECT_EQ(nmin, 1);
  ASSERT_EQ(closeDeck(), 0);

  std::vector<std::string> lines = deckLines(deckPath());
  ASSERT_EQ(lines.size(), kHeaderLines + 6);
  EXPECT_EQ(lines[4], "*   NMIN  JXDATE  JXTIME      NQ            CENT");
  const std::string& card = lines[5];
  EXPECT_EQ(card, "IT     1 01JAN00       0    1651                    2000");
  EXPECT_EQ(card.substr(2, 6), "     1");     // columns 3-8
  EXPECT_EQ(card.substr(9, 7), "01JAN00");    // columns 10-16
  EXPECT_EQ(card.substr(20, 4), "   0");      // columns 21-24
  EXPECT_EQ(card.substr(24, 8), "    1651");  // columns 25-32
  EXPECT_EQ(card.substr(52, 4), "2000");      // columns 53-56
  EXPECT_EQ(lines[6], "*   IPRT    IPLT");
  EXPECT_EQ(lines[7], "IO     3       0");
}

TEST_F(FramingCardsTest, TimeCardTakesSevenDateCharacters) {
  ASSERT_EQ(openDeck("Title"), 0);
  std::int32_t nmin = 1, nq = 387, time = 1230, century = 1900;
  std::string longDate = "15MAR97 and more";
  std::string shortDate = "1MAR";
  ASSERT_EQ(ENGINE_EXPORT(IT)(&nmin, &nq, longDate.data(), length(longDate), &time, &century), 0);
  ASSERT_EQ(ENGINE_EXPORT(IT)(&nmin, &nq, shortDate.data(), 4, &time, &century), 0);
  ASSERT_EQ(closeDeck(), 0);
  std::vector<std::string> lines = deckLines(deckPath());
  EXPECT_EQ(lines[5], "IT     1 15MAR97    1230     387                    1900");
  EXPECT_EQ(lines[9], "IT     1 1MAR       1230     387                    1900");
}

TEST_F(FramingCardsTest, StationCardCarriesTheIdAsPassed) {
  ASSERT_EQ(openDeck("Title"), 0);
  ASSERT_EQ(station("CHA001"), 0);
  ASSERT_EQ(station("CH1   "), 0);  // a routing's ID, left-justified in six characters
  ASSERT_EQ(closeDeck(), 0);
  std::vector<std::string> lines = deckLines(deckPath());
  ASSERT_EQ(lines.size(), kHeaderLines + 6);
  EXPECT_EQ(lines[4], "*");
  EXPECT_EQ(lines[5], "KKCHA001");
  EXPECT_EQ(lines[6], "*");
  EXPECT_EQ(lines[7], "KKCH1   ");
  EXPECT_EQ(lines[8], "ZZ");
}

TEST_F(FramingCardsTest, EndCardClosesTheDeck) {
  ASSERT_EQ(openDeck("Title"), 0);
  ASSERT_EQ(closeDeck(), 0);
  std::string closed = fileText(deckPath());
  EXPECT_EQ(closed.substr(closed.size() - 4), "ZZ\r\n");
  EXPECT_EQ(station("LATE"), 0);
  EXPECT_EQ(closeDeck(), 0);
  EXPECT_EQ(fileText(deckPath()), closed) << "nothing is written after ZZ";
}

TEST_F(FramingCardsTest, EndCardReportsADeckThatCouldNotBeWritten) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ASSERT_EQ(openDeck("Title", "/dev/full"), 0);
  EXPECT_EQ(closeDeck(), engineStatus(EngineError::DeckCreationFailed));
  // The failure does not stick to the next deck.
  ASSERT_EQ(openDeck("Title"), 0);
  EXPECT_EQ(closeDeck(), 0);
}

// IT, KK and LAGBANNER give 0 also when memory runs out while they build a
// card: the card they lose makes the deck incomplete, and ZZ refuses it as
// a deck the disk refused, so that HEC-1 never reads it as a network
// without that station.
TEST_F(FramingCardsTest, EndCardReportsADeckThatLostACardToExhaustedMemory) {
  struct Case {
    const char* name;
    std::int32_t (*write)();
    std::string card;  // the line lost
  };
  static std::int32_t nmin = 1, nq = 1651, time = 0, century = 2000;
  static const std::string date = "01JAN00";
  // Longer than a text held without an allocation.
  static const std::string id = "A STATION NAME OF FORTY-TWO CHARACTERS...";
  static const std::string banner = "WS001";
  const Case cases[] = {
      {"IT", [] { return ENGINE_EXPORT(IT)(&nmin, &nq, date.data(), length(date), &time, &century); },
       "IT     1 01JAN00       0    1651                    2000"},
      {"KK", [] { return ENGINE_EXPORT(KK)(id.data(), length(id)); }, "KK" + id},
      {"LAGBANNER", [] { return ENGINE_EXPORT(LAGBANNER)(banner.data(), length(banner)); },
       "* Lag computation for station WS001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(openDeck("Title"), 0);
    std::int32_t status = -1;
    {
      AllocationsFail fail;
      status = c.write();
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(closeDeck(), engineStatus(EngineError::DeckCreationFailed));
    const std::vector<std::string> lost = deckLines(deckPath());
    EXPECT_EQ(std::count(lost.begin(), lost.end(), c.card), 0);

    // The next deck is whole, with the card.
    ASSERT_EQ(openDeck("Title"), 0);
    EXPECT_EQ(c.write(), 0);
    EXPECT_EQ(closeDeck(), 0);
    const std::vector<std::string> whole = deckLines(deckPath());
    EXPECT_EQ(std::count(whole.begin(), whole.end(), c.card), 1);
  }
}

}  // namespace
}  // namespace velmora::engine::testing
