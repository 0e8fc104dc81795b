// Numbers as the user sees and types them: the locale reading, the
// leading-number reading, the screen and stored forms, the value texts and
// the display patterns, under en-US and de-DE, and the texts typed with
// either separator, a grouping or an apostrophe under C, en-US, de-DE,
// fr-FR, it-IT, tr-TR, pt-BR, ru-RU and de-CH.

#include "platform/qt/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/component_error.h"
#include "platform/core/number_text.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/scoped_locale.h"

namespace velmora::gui {
namespace {

using testing::ScopedLocale;

struct ReadingCase {
  const char* text;
  std::optional<double> value;
};

void expectReadings(const std::vector<ReadingCase>& cases) {
  for (const ReadingCase& c : cases) {
    const std::optional<double> value = NumberText::read(c.text);
    EXPECT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (value && c.value) {
      EXPECT_DOUBLE_EQ(*value, *c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(NumberText::isNumeric(c.text), c.value.has_value()) << '"' << c.text << '"';
  }
}

TEST(NumberTextReading, ReadsNumbersOfTheUsSeparators) {
  ScopedLocale us(ScopedLocale::englishUs());
  expectReadings({
      {"2.5", 2.5},
      {".5", 0.5},
      {"5.", 5},
      {"-1,234.5", std::nullopt},
      {"1e3", 1000},
      {"+7", 7},
      {" 42 ", 42},
      {"1.5E-2", 0.015},
      {"1,000,000", std::nullopt},
      {"12,34", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12 acres", std::nullopt},
      {"$5", std::nullopt},
      {"1.2.3", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {",5", std::nullopt},
      {"1,", std::nullopt},
      {"1,,2", std::nullopt},
      {"1.5,0", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"2,5", std::nullopt},
      {"1e999", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1 000", std::nullopt},
  });
}

TEST(NumberTextReading, ReadsNumbersOfTheGermanSeparators) {
  ScopedLocale german(ScopedLocale::germanGermany());
  expectReadings({
      {"2,5", 2.5},
      {"2.5", std::nullopt},
      {"-1.234,5", std::nullopt},
      {",5", 0.5},
      {"5,", 5},
      {"1e3", 1000},
      {"1,5e-2", 0.015},
      {"1.5,0", std::nullopt},
      {"1,2,3", std::nullopt},
      {"", std::nullopt},
      {"2.", std::nullopt},
  });
}

TEST(NumberTextReading, NoBlankStandsForTheGroupSeparatorOfALocaleThatGroupsWithOne) {
  const QLocale french(QLocale::French, QLocale::France);
  ASSERT_TRUE(french.groupSeparator().trimmed().isEmpty()) << "French groups with a blank";
  EXPECT_EQ(NumberText::read("1234,5", french), 1234.5);
  for (const QString& grouped : {QStringLiteral("1 234,5"), QStringLiteral("1\u00A0234,5"), french.groupSeparator(),
                                 QStringLiteral("1") + french.groupSeparator() + QStringLiteral("234,5")}) {
    EXPECT_FALSE(NumberText::isNumeric(grouped, french)) << grouped.toStdString();
    EXPECT_EQ(NumberText::storedForm(grouped, french), grouped) << "stored as typed, nothing dropped";
  }
}

TEST(NumberTextReading, FieldPredicates) {
  ScopedLocale us(ScopedLocale::englishUs());
  EXPECT_TRUE(NumberText::isEmptyOrNumeric(""));
  EXPECT_TRUE(NumberText::isEmptyOrNumeric("  "));
  EXPECT_TRUE(NumberText::isEmptyOrNumeric("3.5"));
  EXPECT_FALSE(NumberText::isEmptyOrNumeric("x"));
  EXPECT_TRUE(NumberText::isNumberAtLeast0("0"));
  EXPECT_TRUE(NumberText::isNumberAtLeast0("-0"));
  EXPECT_FALSE(NumberText::isNumberAtLeast0("-0.1"));
  EXPECT_FALSE(NumberText::isNumberAtLeast0(""));
}

void expectLeading(const char* text, const QLocale& locale, std::optional<double> expected) {
  const std::optional<double> value = NumberText::leading(text, locale);
  EXPECT_EQ(value.has_value(), expected.has_value()) << '"' << text << "\" in " << locale.name().toStdString();
  if (value && expected) {
    EXPECT_DOUBLE_EQ(*value, *expected) << '"' << text << "\" in " << locale.name().toStdString();
  }
}

TEST(NumberTextLeading, ALocaleNumberElseTheNumberAtTheStartWithThePointNeverCutAtASeparator) {
  const std::optional<double> none;
  struct Case {
    const char* text;
    std::optional<double> us;
    std::optional<double> german;
  } cases[] = {
      {"35%", 35, 35},
      {"2.5 ft", 2.5, 2.5},
      {"2,5 ft", none, none},  // 2 and a cut ",5"
      {"2,5", none, 2.5},
      {"1,000", none, 1},
      {"abc", 0, 0},
      {"", 0, 0},
      {" 1 2.5x", 12.5, 12.5},
      {"-.5", -0.5, -0.5},
      {"-,5", none, -0.5},
      {",5", none, 0.5},
      {"1e3 acres", 1000, 1000},
      {"1e3,5", none, none},
      {"12ß", 12, 12},
      {"1.2.3", none, none},
      {"5..5", none, none},
      {"1:2,5", 1, 1},                // a ratio is read to its ":"
      {"1,x", 1, 1},                  // no digit follows the separator
      {"12\u00A0345", 12345, 12345},  // blanks of every kind are ignored
  };
  for (const Case& c : cases) {
    expectLeading(c.text, ScopedLocale::englishUs(), c.us);
    expectLeading(c.text, ScopedLocale::germanGermany(), c.german);
  }
  // A locale's own separators cut no number either: de-CH groups with "’".
  const QLocale swiss(QLocale::German, QLocale::Switzerland);
  ASSERT_EQ(swiss.groupSeparator(), QStringLiteral("\u2019"));
  expectLeading("1\u2019500", swiss, none);
  expectLeading("1500", swiss, 1500);
}

TEST(NumberTextLeading, ANumberBeyondTheRangeIsAnOverflow) {
  try {
    NumberText::leading("1e999");
    ADD_FAILURE() << "no error";
  } catch (const core::ComponentError& error) {
    EXPECT_EQ(error.number(), 6);
  }
}

TEST(NumberTextForms, StoredNumbersShowWithTheLocaleSeparatorAndTypedOnesStoreWithAPoint) {
  struct Case {
    const char* stored;
    const char* us;
    const char* german;
  } screen[] = {
      {"2.50", "2.50", "2,50"},
      {"5280", "5280", "5280"},
      {"1E+15", "1E+15", "1E+15"},
      {".5", ".5", ",5"},
      {"1:2.5", "1:2.5", "1:2,5"},
      {"abc", "abc", "abc"},
      {"", "", ""},
      {"1,5", "1,5", "1,5"},
  };
  for (const Case& c : screen) {
    EXPECT_EQ(NumberText::screenForm(c.stored, ScopedLocale::englishUs()), c.us) << c.stored;
    EXPECT_EQ(NumberText::screenForm(c.stored, ScopedLocale::germanGermany()), c.german) << c.stored;
  }

  struct Typed {
    const char* text;
    const QLocale locale;
    const char* stored;
  } typed[] = {
      {"1,234.50", ScopedLocale::englishUs(), "1,234.50"},   {" +2.5 ", ScopedLocale::englishUs(), "2.5"},
      {"5280.", ScopedLocale::englishUs(), "5280."},         {"2,5", ScopedLocale::germanGermany(), "2.5"},
      {"1.234,5", ScopedLocale::germanGermany(), "1.234,5"}, {"2,5:1", ScopedLocale::germanGermany(), "2.5:1"},
      {"12 acres", ScopedLocale::englishUs(), "12 acres"},   {"", ScopedLocale::englishUs(), ""},
      {"ws001", ScopedLocale::germanGermany(), "ws001"},
  };
  for (const Typed& c : typed) EXPECT_EQ(NumberText::storedForm(c.text, c.locale), c.stored) << c.text;
}

TEST(NumberTextForms, ScreenAndStoredFormsRoundTrip) {
  for (const QLocale& locale : {ScopedLocale::englishUs(), ScopedLocale::germanGermany()}) {
    for (const char* stored : {"2.5", "0.0004", "5280.", ".5", "-12.75", "1E+15", "3", "1:2.5"}) {
      EXPECT_EQ(NumberText::storedForm(NumberText::screenForm(stored, locale), locale), stored)
          << stored << " in " << locale.name().toStdString();
    }
  }
}

TEST(NumberTextValues, ShortestTextsThatReadBack) {
  ScopedLocale german(ScopedLocale::germanGermany());
  EXPECT_EQ(NumberText::screenText(2.5), "2,5");
  EXPECT_EQ(NumberText::screenText(0.1f), "0,1");
  EXPECT_EQ(NumberText::screenText(-0.0), "0");
  EXPECT_EQ(NumberText::screenText(1234567.0), "1234567");
  EXPECT_EQ(NumberText::screenText(1234), "1234");
  EXPECT_EQ(NumberText::storedText(2.5), "2.5");
  EXPECT_EQ(NumberText::storedText(0.1f), "0.1");
  for (float value : {0.1f, 1.0000001f, 3.14159265f, 16777216.0f, 1e-7f, 1e20f}) {
    const QString shown = NumberText::screenText(value);
    const std::optional<double> read = NumberText::read(shown);
    ASSERT_TRUE(read.has_value()) << shown.toStdString();
    EXPECT_EQ(static_cast<float>(*read), value) << shown.toStdString();
  }
}

TEST(NumberTextPatterns, DisplayPatternsRoundHalfAwayAndWriteTheSeparator) {
  struct Case {
    double value;
    const char* pattern;
    const char* us;
    const char* german;
  } cases[] = {
      {5280, "#.", "5280.", "5280,"}, {1, "#.", "1.", "1,"},
      {0.5, "0.###", "0.5", "0,5"},   {0.4, "#.", ".", ","},
      {0.35, "##%", "35%", "35%"},    {0, "##%", "%", "%"},
      {0.0004, "#.###", ".", ","},    {0.0005, "#.###", ".001", ",001"},
      {-0.0004, "#.###", ".", ","},   {2.345, "#.##", "2.35", "2,35"},
      {0.125, "##%", "13%", "13%"},   {1234.5, "#.", "1235.", "1235,"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText::withPattern(c.value, c.pattern, ScopedLocale::englishUs()), c.us) << c.value << c.pattern;
    EXPECT_EQ(NumberText::withPattern(c.value, c.pattern, ScopedLocale::germanGermany()), c.german)
        << c.value << c.pattern;
  }
  EXPECT_THROW(NumberText::withPattern(1, "#,#"), std::invalid_argument);
  EXPECT_THROW(NumberText::withPattern(std::numeric_limits<double>::infinity(), "#."), std::invalid_argument);
}

TEST(NumberTextFiles, TheFileReaderTakesWhatTheScreenStores) {
  // Stored forms that the GUI writes must read back in every file reader.
  for (const char* stored : {".5", "5280.", "-.25", "1234.50", "1e3"}) {
    EXPECT_EQ(core::readNumber(stored).status, core::NumberStatus::Ok) << stored;
  }
}

// Texts typed with either convention's separator, in the locales of both
// conventions: each is a number of the locale only without a group
// separator and with the locale's own decimal separator; any other is
// stored as typed, never without a separator.
TEST(NumberTextTypedSeparators, EachTextInEachLocale) {
  const std::optional<double> none;
  struct Locale {
    const char* name;
    QLocale locale;
    bool point;  // "." its decimal separator, else ","
  };
  const std::vector<Locale> locales{
      {"C", QLocale::c(), true},
      {"en-US", QLocale(QLocale::English, QLocale::UnitedStates), true},
      {"de-DE", QLocale(QLocale::German, QLocale::Germany), false},
      {"fr-FR", QLocale(QLocale::French, QLocale::France), false},
      {"ru-RU", QLocale(QLocale::Russian, QLocale::Russia), false},
  };
  for (const Locale& l : locales) ASSERT_EQ(l.locale.decimalPoint(), l.point ? "." : ",") << l.name;
  // Per text: under the "." locales (C, en-US) and under the "," locales
  // (de-DE, fr-FR, ru-RU), the locale reading's value (none: no number)
  // and the stored form. (The leading-number reading of these texts:
  // NumberTextLeading.EachTextInEachLocale...)
  struct Reading {
    std::optional<double> value;
    const char* stored;
  };
  struct Case {
    const char* typed;
    Reading point;
    Reading comma;
  } cases[] = {
      {"0.6", {0.6, "0.6"}, {none, "0.6"}},
      {"1.5", {1.5, "1.5"}, {none, "1.5"}},
      {"150.5", {150.5, "150.5"}, {none, "150.5"}},
      {"2.125", {2.125, "2.125"}, {none, "2.125"}},
      {"1.500", {1.5, "1.500"}, {none, "1.500"}},
      {"1,5", {none, "1,5"}, {1.5, "1.5"}},
      {"1,500", {none, "1,500"}, {1.5, "1.500"}},
      {"0,6", {none, "0,6"}, {0.6, "0.6"}},
      {"1.234,5", {none, "1.234,5"}, {none, "1.234,5"}},
      {"12 345,6", {none, "12 345,6"}, {none, "12 345,6"}},
      {"1,234.5", {none, "1,234.5"}, {none, "1,234.5"}},
      {"270.5", {270.5, "270.5"}, {none, "270.5"}},
      {"270,5", {none, "270,5"}, {270.5, "270.5"}},
  };
  for (const Case& c : cases) {
    for (const Locale& l : locales) {
      SCOPED_TRACE(std::string(l.name) + " \"" + c.typed + '"');
      const Reading& expected = l.point ? c.point : c.comma;
      const std::optional<double> value = NumberText::read(c.typed, l.locale);
      ASSERT_EQ(value.has_value(), expected.value.has_value());
      if (value) {
        EXPECT_DOUBLE_EQ(*value, *expected.value);
      }
      EXPECT_EQ(NumberText::storedForm(c.typed, l.locale), expected.stored);
    }
  }
  // The locale's own group separator is no number's part either.
  for (const Locale& l : locales) {
    if (l.locale.groupSeparator().isEmpty()) continue;
    const QString grouped = QStringLiteral("1") + l.locale.groupSeparator() + QStringLiteral("500");
    EXPECT_FALSE(NumberText::isNumeric(grouped, l.locale)) << l.name;
    EXPECT_EQ(NumberText::storedForm(grouped, l.locale), grouped) << l.name;
  }
}

// The leading-number reading of texts typed with either convention's
// separator, with a grouping or with the Swiss apostrophe, in locales of
// every grouping: a locale number at its value, any other read with the
// point, and none (never another number) where a separator would cut the
// number or where the locale's "." or "," grouping would read it as
// another ("1.500" is 1500 in de-DE, it-IT, tr-TR and pt-BR).
TEST(NumberTextLeading, EachTextInEachLocaleIsItsNumberOrNoneButNeverAnother) {
  const std::optional<double> none;
  struct Locale {
    const char* name;
    QLocale locale;
    const char* decimal;
    const char* group;
  };
  // Qt's own locale data, not the C library's: a locale Qt lacked would
  // fall back to another, which the separators below would show.
  constexpr std::size_t kLocales = 9;
  const Locale locales[kLocales] = {
      {"C", QLocale::c(), ".", ","},
      {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), ".", ","},
      {"de_DE", QLocale(QLocale::German, QLocale::Germany), ",", "."},
      {"fr_FR", QLocale(QLocale::French, QLocale::France), ",", "\u202F"},
      {"it_IT", QLocale(QLocale::Italian, QLocale::Italy), ",", "."},
      {"tr_TR", QLocale(QLocale::Turkish, QLocale::Turkey), ",", "."},
      {"pt_BR", QLocale(QLocale::Portuguese, QLocale::Brazil), ",", "."},
      {"ru_RU", QLocale(QLocale::Russian, QLocale::Russia), ",", "\u00A0"},
      {"de_CH", QLocale(QLocale::German, QLocale::Switzerland), ".", "\u2019"},
  };
  for (const Locale& l : locales) {
    ASSERT_EQ(l.locale.name(), l.name);
    ASSERT_EQ(l.locale.decimalPoint(), QString::fromUtf8(l.decimal)) << l.name;
    ASSERT_EQ(l.locale.groupSeparator(), QString::fromUtf8(l.group)) << l.name;
  }
  struct Case {
    const char* typed;
    std::optional<double> in[kLocales];  // in the order of `locales`
  } cases[] = {
      // Under C, en-US, de-DE, fr-FR, it-IT, tr-TR, pt-BR, ru-RU, de-CH:
      {"1.500", {1.5, 1.5, none, 1.5, none, none, none, 1.5, 1.5}},
      {"2.125", {2.125, 2.125, none, 2.125, none, none, none, 2.125, 2.125}},
      {"12.345", {12.345, 12.345, none, 12.345, none, none, none, 12.345, 12.345}},
      {"0.600", {0.6, 0.6, none, 0.6, none, none, none, 0.6, 0.6}},
      {"-1.500", {-1.5, -1.5, none, -1.5, none, none, none, -1.5, -1.5}},
      {"1.500 acres", {1.5, 1.5, none, 1.5, none, none, none, 1.5, 1.5}},
      {"1.500e2", {150, 150, none, 150, none, none, none, 150, 150}},
      {"1'500", {none, none, none, none, none, none, none, none, none}},
      {"1\u2019500", {none, none, none, none, none, none, none, none, none}},
      {"12'345.5", {none, none, none, none, none, none, none, none, none}},
      {"5'", {5, 5, 5, 5, 5, 5, 5, 5, 5}},  // no digit after the apostrophe
      {"270.5", {270.5, 270.5, 270.5, 270.5, 270.5, 270.5, 270.5, 270.5, 270.5}},
      {"1.5", {1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}},
      {"0.6", {0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6}},
      {"1.25", {1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25}},
      {"150.5", {150.5, 150.5, 150.5, 150.5, 150.5, 150.5, 150.5, 150.5, 150.5}},
      {"1.5000", {1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}},  // four digits: no grouping
      {".500", {0.5, 0.5, none, 0.5, none, none, none, 0.5, 0.5}},
      {".5", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
      {"270,5", {none, none, 270.5, 270.5, 270.5, 270.5, 270.5, 270.5, none}},
      {"1,5", {none, none, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, none}},
      {"0,6", {none, none, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, none}},
      {"1,500", {none, none, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, none}},
      {"1 500", {1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500}},  // blanks are ignored
      {"1.234,5", {none, none, none, none, none, none, none, none, none}},
      {"1.500,5", {none, none, none, none, none, none, none, none, none}},
      {"12 345,6", {none, none, none, none, none, none, none, none, none}},
      {"1,234.5", {none, none, none, none, none, none, none, none, none}},
      {"1.500.000", {none, none, none, none, none, none, none, none, none}},
  };
  for (const Case& c : cases) {
    for (std::size_t k = 0; k < kLocales; ++k) {
      SCOPED_TRACE(std::string(locales[k].name) + " \"" + c.typed + '"');
      const std::optional<double> leading = NumberText::leading(QString::fromUtf8(c.typed), locales[k].locale);
      ASSERT_EQ(leading.has_value(), c.in[k].has_value()) << (leading ? *leading : 0.0);
      if (leading) {
        EXPECT_DOUBLE_EQ(*leading, *c.in[k]);
      }
    }
  }
}

// What the screen shows is never grouped, so it reads back as the value.
TEST(NumberTextTypedSeparators, TheScreenShowsNoGroupingAndWhatItShowsReadsBack) {
  for (const QLocale& locale :
       {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Russian, QLocale::Russia)}) {
    SCOPED_TRACE(locale.name().toStdString());
    const QString d = locale.decimalPoint();
    EXPECT_EQ(NumberText::screenText(1234567.5, locale), "1234567" + d + "5");
    EXPECT_EQ(NumberText::screenText(1234567.0f, locale), "1234567");
    EXPECT_EQ(NumberText::screenForm("1234567.25", locale), "1234567" + d + "25");
    EXPECT_EQ(NumberText::withPattern(1234567.4, "#.", locale), "1234567" + d);
    EXPECT_EQ(NumberText::withPattern(1234.5678, "#.###", locale), "1234" + d + "568");
    for (double value : {1234567.5, 0.6, 1.5, 150.5, 2.125, 1500.0, 12345.6}) {
      EXPECT_EQ(NumberText::read(NumberText::screenText(value, locale), locale), value) << value;
      EXPECT_EQ(NumberText::read(NumberText::screenForm(NumberText::storedText(value), locale), locale), value)
          << value;
    }
  }
}

}  // namespace
}  // namespace velmora::gui
