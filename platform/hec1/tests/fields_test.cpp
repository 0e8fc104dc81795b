// Card columns, the deck's number rules and the keyword text of ZW and ZR.
#include "platform/hec1/src/deck/fields.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/base/testing/process_locale.h"
#include "platform/hec1/src/deck/keyword_card.h"
#include "platform/hec1/src/deck/source_file.h"
#include "platform/hec1/src/text/ascii_text.h"

namespace velmora::hec1 {
namespace {

TEST(Fields, ColumnsOfTheTenFields) {
  EXPECT_EQ(firstColumnOf(1), 3);
  EXPECT_EQ(lastColumnOf(1), 8);
  EXPECT_EQ(firstColumnOf(2), 9);
  EXPECT_EQ(lastColumnOf(2), 16);
  EXPECT_EQ(firstColumnOf(10), 73);
  EXPECT_EQ(lastColumnOf(10), 80);
  const Card card{1, "PI", "PI0.0100  0.0200"};
  EXPECT_EQ(rawField(card, 1), "0.0100");
  EXPECT_EQ(rawField(card, 2), "  0.0200");
  EXPECT_EQ(rawField(card, 3), "");
}

TEST(Fields, NumberRules) {
  struct Case {
    const char* text;
    NumberStatus status;
    double value;
  };
  const Case cases[] = {
      {"", NumberStatus::Blank, 0},
      {"   ", NumberStatus::Blank, 0},
      {"5", NumberStatus::Ok, 5},
      {"5.", NumberStatus::Ok, 5},
      {".25", NumberStatus::Ok, 0.25},
      {"-0.65", NumberStatus::Ok, -0.65},
      {"+3", NumberStatus::Ok, 3},
      {"1.5E3", NumberStatus::Ok, 1500},
      {"  2.5e-1", NumberStatus::Ok, 0.25},
      {"1 0", NumberStatus::NotANumber, 0},
      {"1,5", NumberStatus::NotANumber, 0},
      {"1.5D2", NumberStatus::NotANumber, 0},
      {"ABC", NumberStatus::NotANumber, 0},
      {".", NumberStatus::NotANumber, 0},
      {"1E", NumberStatus::NotANumber, 0},
      {"--1", NumberStatus::NotANumber, 0},
      {"******", NumberStatus::Overflowed, 0},
      {"12*4", NumberStatus::Overflowed, 0},
      {"1E400", NumberStatus::NotFinite, 0},
  };
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(readNumber(c.text, value), c.status) << "'" << c.text << "'";
    if (c.status == NumberStatus::Ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
}

TEST(Fields, ErrorsNameTheCardFieldAndColumns) {
  Diagnostics diagnostics;
  const Card card{13, "IN", "IN    5X"};
  CardFields fields(card, diagnostics);
  EXPECT_FALSE(fields.real(1, 0).has_value());
  ASSERT_EQ(diagnostics.records().size(), 1u);
  EXPECT_EQ(diagnostics.records()[0].text, "LINE     13 IN: FIELD 1 (COLUMNS 3-8) '5X' IS NOT A NUMBER");
  EXPECT_EQ(diagnostics.records()[0].line, 13);

  const Card overflowed{7, "BA", "BA******"};
  CardFields overflow(overflowed, diagnostics);
  EXPECT_FALSE(overflow.real(1, 0).has_value());
  EXPECT_EQ(
      diagnostics.records()[1].text,
      "LINE      7 BA: FIELD 1 (COLUMNS 3-8) '******' HOLDS '*' (THE VALUE OVERFLOWED WHEN THE DECK WAS WRITTEN)");
}

TEST(Diagnostics, MessageNumbersHaveUpToSixDigitsAndAPointWhateverTheProcessLocale) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {3, "3"},
      {-0.0, "0"},
      {2.5, "2.5"},
      {-1234.5678, "-1234.57"},
      {1234567.5, "1.23457E+06"},
      {0.000012345, "1.2345E-05"},
      {1e15, "1E+15"},
      {std::numeric_limits<double>::infinity(), "INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.text;
  const base::testing::DecimalCommaLocale decimalComma;
  ASSERT_TRUE(decimalComma.active());
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.text << " under a decimal comma";
}

TEST(Fields, WholeNumberFields) {
  Diagnostics diagnostics;
  const Card card{1, "HC", "HC     3      3.     3.5"};
  CardFields fields(card, diagnostics);
  EXPECT_EQ(fields.whole(1, 0), 3);
  EXPECT_EQ(fields.whole(2, 0), 3);
  EXPECT_FALSE(fields.whole(3, 0).has_value());
  EXPECT_EQ(fields.whole(4, 9), 9);
  ASSERT_EQ(diagnostics.errorCount(), 1);
  EXPECT_NE(diagnostics.records()[0].text.find("FIELD 3 MUST BE A WHOLE NUMBER"), std::string::npos);
}

TEST(Fields, ListBlanksBetweenValuesAreZeroTrailingBlanksAreNoValues) {
  Diagnostics diagnostics;
  const Card card{1, "SV", "SV   1.0             3.0"};
  CardFields fields(card, diagnostics);
  bool failed = true;
  EXPECT_EQ(fields.listValues(failed), (std::vector<double>{1.0, 0.0, 3.0}));
  EXPECT_FALSE(failed);
  const Card empty{2, "SV", "SV"};
  CardFields none(empty, diagnostics);
  EXPECT_TRUE(none.listValues(failed).empty());
}

TEST(Fields, UnreadFieldsMustBeBlank) {
  Diagnostics diagnostics;
  const Card card{4, "BA", "BA0.2500     1.0"};
  CardFields(card, diagnostics).requireBlankExcept({1});
  ASSERT_EQ(diagnostics.errorCount(), 1);
  EXPECT_EQ(diagnostics.records()[0].text, "LINE      4 BA: FIELD 2 IS NOT SUPPORTED AND MUST BE BLANK");
}

TEST(SourceFile, LinesEndAtLfWithOneCrRemovedAndTrailingBlanksDropped) {
  const std::vector<SourceLine> lines = splitLines("ID a  \r\nKKX\n\r\nZZ");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "ID a");
  EXPECT_EQ(lines[1].text, "KKX");
  EXPECT_EQ(lines[2].text, "");
  EXPECT_EQ(lines[3].text, "ZZ");
  EXPECT_EQ(lines[3].number, 4);
  EXPECT_EQ(kindOf(lines[2]), LineKind::Blank);
  EXPECT_EQ(kindOf(SourceLine{1, "* note"}), LineKind::Comment);
  EXPECT_EQ(printable("a\tb\x80"), "a?b?");
}

TEST(KeywordCard, ZwPartsKeepInnerBlanksAndAreUpperCased) {
  Diagnostics diagnostics;
  const Card card{1, "ZW", "ZW C=FLOW F=100yr-24HR A=MY PROJ"};
  PathParts parts;
  ASSERT_TRUE(parseZwCard(card, parts, diagnostics));
  EXPECT_EQ(parts[0], "MY PROJ");
  EXPECT_EQ(parts[2], "FLOW");
  EXPECT_EQ(parts[5], "100YR-24HR");
  EXPECT_FALSE(parts[1].has_value());
}

TEST(KeywordCard, RefusedZwAndZrForms) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"ZW C=FLOW C=STAGE", "KEYWORD C= IS REPEATED"},
      {"ZW C=FLOW F=", "KEYWORD F= HAS NO VALUE"},
      {"ZW C=FLOW B=WS1", "B= IS SET BY THE PROGRAM"},
      {"ZW C=FLOW E=1MIN", "E= IS SET BY THE PROGRAM"},
      {"ZW C=VOLUME", "C PART 'VOLUME' IS NOT SUPPORTED (FLOW, STORAGE, STAGE, ELEV)"},
      {"ZW FLOW", "TEXT 'FLOW' IS NOT A KEYWORD (A= TO F=)"},
      {"ZW C=FLOW A=ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567", "PART A LONGER THAN 32 CHARACTERS"},
      {"ZW C=FL/OW", "PART C MAY HOLD ONLY PRINTABLE CHARACTERS WITHOUT '/'"},
      {"ZR=QO A=P B=X C=FLOW E=15MIN", "ONLY ZR=QI IS SUPPORTED"},
      {"ZR QI A=P B=X C=FLOW E=15MIN", "ONLY ZR=QI IS SUPPORTED"},
      {"ZR=QI A=P C=FLOW E=15MIN", "B= IS REQUIRED"},
      {"ZR=QI A=P B=X C=FLOW E=7MIN", "E PART '7MIN' IS NOT A SUPPORTED REGULAR INTERVAL"},
      {"ZR=QI A=P B=X C=FLOW D=01JAN2000 E=15MIN", "D= IS NOT USED FOR INPUT RECORDS"},
  };
  for (const Case& c : cases) {
    Diagnostics diagnostics;
    const std::string line = c.line;
    const Card card{9, line.substr(0, 2), line};
    PathParts parts;
    int interval = 0;
    const bool ok =
        card.code == "ZW" ? parseZwCard(card, parts, diagnostics) : parseZrCard(card, parts, interval, diagnostics);
    EXPECT_FALSE(ok) << c.line;
    bool found = false;
    for (const Diagnostic& record : diagnostics.records())
      found = found || record.text.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << c.line << " should report " << c.message;
  }
}

TEST(KeywordCard, ZrReadsTheIntervalInEitherSpelling) {
  Diagnostics diagnostics;
  const Card card{1, "ZR", "ZR=QI A=MYPROJ B=INP1 C=FLOW E=15Minute F=100YR-24HR"};
  PathParts parts;
  int interval = 0;
  ASSERT_TRUE(parseZrCard(card, parts, interval, diagnostics));
  EXPECT_EQ(interval, 15);
  EXPECT_EQ(canonicalEPart(interval), "15MIN");
  EXPECT_EQ(intervalMinutesOf("1HOUR"), 60);
  EXPECT_EQ(intervalMinutesOf("1day"), 1440);
  EXPECT_EQ(intervalMinutesOf("IR-DAY"), 0);
}

}  // namespace
}  // namespace velmora::hec1
