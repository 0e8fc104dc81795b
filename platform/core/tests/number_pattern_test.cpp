#include "platform/core/number_pattern.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/testing/process_locale.h"

namespace velmora::core {
namespace {

struct PatternCase {
  double value;
  const char* pattern;
  const char* expected;
};

class NumberPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(NumberPatternTest, WritesTheDigitsThePatternShows) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(formatWithPattern(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(Patterns, NumberPatternTest,
                         ::testing::Values(
                             // "0.00": always two decimals and a leading zero.
                             PatternCase{1234.5, "0.00", "1234.50"}, PatternCase{0.5, "0.00", "0.50"},
                             PatternCase{-1.0, "0.00", "-1.00"}, PatternCase{0.0, "0.00", "0.00"},
                             PatternCase{2.345, "0.00", "2.35"},
                             // "#.00": no digit before the point below 1.
                             PatternCase{0.5, "#.00", ".50"}, PatternCase{12.0, "#.00", "12.00"},
                             // "#." and "#.0": the point is written even with no digit after it.
                             PatternCase{12.4, "#.", "12."}, PatternCase{12.5, "#.", "13."},
                             PatternCase{9.96, "#.0", "10.0"}, PatternCase{0.04, "#.0", ".0"},
                             // "0.#" and "#.0#": optional fraction digits are dropped when zero.
                             PatternCase{0.0, "0.#", "0."}, PatternCase{3.25, "0.#", "3.3"},
                             PatternCase{0.0, "#.0#", ".0"}, PatternCase{1.5, "#.0#", "1.5"},
                             PatternCase{1.256, "#.0#", "1.26"}, PatternCase{12.3456789, "##.0####", "12.34568"},
                             // Rounded to zero: no minus sign.
                             PatternCase{-0.004, "0.00", "0.00"}, PatternCase{-0.04, "#.0", ".0"},
                             // Halves round away from zero.
                             PatternCase{0.125, "0.00", "0.13"}, PatternCase{-0.125, "0.00", "-0.13"},
                             PatternCase{2.5, "0", "3"}, PatternCase{-2.5, "0", "-3"}, PatternCase{0.0, "#", ""},
                             PatternCase{7.0, "0000", "0007"}));

TEST(NumberPatternLocale, WritesAPointUnderADecimalCommaLocale) {
  const testing::DecimalCommaLocale decimalComma;
  ASSERT_TRUE(decimalComma.active());
  EXPECT_EQ(formatWithPattern(0.42, "#.00"), ".42");
  EXPECT_EQ(formatWithPattern(117.62, "0.00"), "117.62");
  EXPECT_EQ(formatWithPattern(0.1, "#.0#"), ".1");
  EXPECT_EQ(formatWithPattern(26.83, "#."), "27.");
}

TEST(NumberPatternLimits, WritesEveryDigitOfTheLargestValues) {
  const double largest = std::numeric_limits<double>::max();
  const std::string text = formatWithPattern(-largest, "0.0");
  EXPECT_EQ(text.substr(0, 6), "-17976") << text;
  EXPECT_EQ(text.size(), 1u + 309u + 2u) << text;
  EXPECT_EQ(text.substr(text.size() - 2), ".0");
  // A fraction longer than any pattern the program writes.
  const std::string fraction = formatWithPattern(1.0 / 3.0, "0." + std::string(400, '0'));
  EXPECT_EQ(fraction.size(), 402u);
  EXPECT_EQ(fraction.substr(0, 8), "0.333333");
}

TEST(NumberPatternErrors, RefusesBadPatternsAndNonFiniteValues) {
  EXPECT_THROW(formatWithPattern(1.0, "0.0.0"), std::invalid_argument);
  EXPECT_THROW(formatWithPattern(1.0, "0,00"), std::invalid_argument);
  EXPECT_THROW(formatWithPattern(std::numeric_limits<double>::quiet_NaN(), "0.00"), std::invalid_argument);
  EXPECT_THROW(formatWithPattern(std::numeric_limits<double>::infinity(), "0.00"), std::invalid_argument);
}

}  // namespace
}  // namespace velmora::core
