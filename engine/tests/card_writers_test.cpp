#include "engine/internal/card_writers.h"

#include <string>
#include <vector>

#include "engine/internal/engine_state.h"
#include "engine/internal/shared_operations.h"
#include "engine/tests/deck_capture.h"

namespace velmora::engine {
namespace {

using testing::linesWrittenBy;

std::vector<std::string> kmCard(const std::string& text) {
  return linesWrittenBy([&] { KMCARD(text); });
}

TEST(KmCard, CleansTheCommentForOneCard) {
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += static_cast<char>('a' + i % 26);
  EXPECT_EQ(kmCard(hundred), std::vector<std::string>{"KM " + hundred.substr(0, 77)});
  EXPECT_EQ(kmCard("   "), std::vector<std::string>{"KM "});
  EXPECT_EQ(kmCard(""), std::vector<std::string>{"KM "});
  EXPECT_EQ(kmCard("   Pond outlet   "), std::vector<std::string>{"KM Pond outlet"});
  EXPECT_EQ(kmCard("Two\r\nlines\t!\r\n"), std::vector<std::string>{"KM Two  lines !"});
  EXPECT_EQ(kmCard("Caf\xC3\xA9 basin"), std::vector<std::string>{"KM Caf  basin"});
  // The 77 characters are counted before trailing blanks are dropped.
  EXPECT_EQ(kmCard(std::string(76, 'x') + "\n" + "cut"), std::vector<std::string>{"KM " + std::string(76, 'x')});
}

TEST(BaCard, WritesFourDecimalsBelowNineAndAHalfSquareMiles) {
  auto baCard = [](float area) { return linesWrittenBy([&] { BACARD(area); }); };
  EXPECT_EQ(baCard(9.49f), (std::vector<std::string>{"*  TAREA   subbasin area (sq mi)", "BA9.4900"}));
  EXPECT_EQ(baCard(9.5f)[1], "BA  9.50");
  EXPECT_EQ(baCard(0.25f)[1], "BA0.2500");
  EXPECT_EQ(baCard(0.0f)[1], "BA0.0000");
  EXPECT_EQ(baCard(125.0f)[1], "BA125.00");
  // Large areas give up decimals before the field overflows.
  EXPECT_EQ(baCard(1250.0f)[1], "BA1250.0");
  // An area the field cannot hold stops the card, naming field and value.
  try {
    baCard(1.0e6f);
    ADD_FAILURE() << "no overflow raised";
  } catch (const CardFieldOverflow& overflow) {
    EXPECT_STREQ(overflow.what(), "the BA card's field in columns 3-8 cannot hold the value 1000000");
  }
}

TEST(InCard, ShowsTheStartOnlyWhenADateIsGiven) {
  EXPECT_EQ(linesWrittenBy([] { INCARD(5, "       ", 0); }),
            (std::vector<std::string>{"*  JXMIN    Time interval for input data", "IN     5"}));
  EXPECT_EQ(linesWrittenBy([] { INCARD(5, "", 0); })[0], "*  JXMIN    Time interval for input data");
  EXPECT_EQ(linesWrittenBy([] { INCARD(15, "01JAN00", 1230); }),
            (std::vector<std::string>{"*  JXMIN    Time interval for input data (starting 01JAN00 1230)", "IN    15"}));
  EXPECT_EQ(linesWrittenBy([] { INCARD(15, "01JAN00 ", 30); })[0],
            "*  JXMIN    Time interval for input data (starting 01JAN00    30)");
}

TEST(ZwCard, NamesTheCPartOfItsCode) {
  EXPECT_EQ(
      linesWrittenBy([] {
        for (std::int32_t code : {1, 2, 3, 4, 7, 0, -1}) ZWCARD(code);
      }),
      (std::vector<std::string>{"ZW C=FLOW", "ZW C=STORAGE", "ZW C=STAGE", "ZW C=ELEV", "ZW C=", "ZW C=", "ZW C="}));
}

TEST(ZwCardWithParts, WritesTheFAndAPartsThatAreGiven) {
  std::string fpart = FPARTTEXT(100, 24, 30);
  EXPECT_EQ(linesWrittenBy([&] { ZWCARDA(1, fpart, ""); }),
            std::vector<std::string>{"ZW C=FLOW F=100YR-24HR" + std::string(20, ' ')});
  EXPECT_EQ(linesWrittenBy([&] { ZWCARDA(1, fpart, "   "); }),
            std::vector<std::string>{"ZW C=FLOW F=100YR-24HR" + std::string(20, ' ')});
  EXPECT_EQ(linesWrittenBy([&] { ZWCARDA(1, fpart, "MYPROJ  "); }),
            std::vector<std::string>{"ZW C=FLOW F=100YR-24HR A=MYPROJ"});
  EXPECT_EQ(linesWrittenBy([&] { ZWCARDA(1, "   ", "MYPROJ"); }), std::vector<std::string>{"ZW C=FLOW"});
  EXPECT_EQ(linesWrittenBy([&] { ZWCARDA(9, "HIST-STORM", "A"); }), std::vector<std::string>{"ZW C= F=HIST-STORM A=A"});
}

TEST(ValueCards, WriteTenValuesPerCardRepeatingTheLayout) {
  std::vector<float> values;
  for (int i = 1; i <= 23; ++i) values.push_back(0.001f * static_cast<float>(i * i));
  std::vector<std::string> cards = linesWrittenBy([&] { writeValueCards("PI", values, 3); });
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0], "PI 0.001   0.004   0.009   0.016   0.025   0.036   0.049   0.064   0.081   0.100");
  EXPECT_EQ(cards[0].size(), 80u);
  EXPECT_EQ(cards[1].substr(0, 16), "PI 0.121   0.144");
  EXPECT_EQ(cards[2], "PI 0.441   0.484   0.529");
  EXPECT_EQ(linesWrittenBy([] { writeValueCards("PC", {}, 3); }), std::vector<std::string>{"PC"});
}

TEST(CardWriters, WriteNothingWhenNoDeckIsOpen) {
  ASSERT_FALSE(engineState().deck.isOpen());
  KMCARD("comment");
  BACARD(1.0f);
  INCARD(5, "", 0);
  ZWCARD(1);
  ZWCARDA(1, "F", "A");
  IOCARD();
  writeDeckLine("XX");
  EXPECT_TRUE(engineState().deck.close());
}

}  // namespace
}  // namespace velmora::engine
