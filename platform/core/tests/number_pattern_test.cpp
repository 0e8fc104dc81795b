#include "platform/core/number_pattern.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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
                             PatternCase{7.0, "0000", "0007"},
                             // Tiny, subnormal and large values.
                             PatternCase{4.9e-324, "0.00", "0.00"}, PatternCase{0.000004999, "#.0####", ".0"},
                             PatternCase{0.000005, "#.0####", ".00001"},
                             PatternCase{999999999999.995, "0.00", "1000000000000.00"}));

TEST(NumberPatternAppend, AppendsTheSameTextToWhatIsThere) {
  std::string out = "Q ";
  appendWithPattern(out, 12.345, "#.0#");
  appendWithPattern(out, -0.04, "#.0");
  appendWithPattern(out, 0.0, "0.#");
  EXPECT_EQ(out, "Q 12.35.00.");
  EXPECT_THROW(appendWithPattern(out, std::numeric_limits<double>::infinity(), "0"), std::invalid_argument);
  EXPECT_EQ(out, "Q 12.35.00.");
}

// Every digit count of the patterns, over values of every magnitude: the
// digits are those of the value, nudged as for the halves, rounded exactly
// by the general conversion.
TEST(NumberPatternDigits, AreTheExactlyRoundedDigitsOfEveryMagnitude) {
  std::uint64_t state = 20240611;
  const auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state;
  };
  int differences = 0;
  for (int k = 0; k < 200000 && differences < 10; ++k) {
    const int fractionDigits = k % 10;
    double value = 0;
    switch (k % 3) {
      case 0: value = std::bit_cast<double>(next() >> 1); break;  // any magnitude
      case 1: value = std::ldexp(static_cast<double>(next() >> 11), -static_cast<int>(next() % 90)); break;
      default: value = static_cast<double>(next() % 100000000) / static_cast<double>(1 + next() % 100000); break;
    }
    if (!std::isfinite(value) || value > 1e30) continue;
    const std::string pattern = "0." + std::string(static_cast<std::size_t>(fractionDigits), '0');
    const double nudged = value + value * 4.0 * std::numeric_limits<double>::epsilon();
    char digits[400];
    const char* end = std::to_chars(digits, digits + sizeof digits, nudged, std::chars_format::fixed, fractionDigits).ptr;
    std::string expected(digits, static_cast<std::size_t>(end - digits));
    if (fractionDigits == 0) expected += '.';
    const std::string text = formatWithPattern(value, pattern);
    if (text != expected) {
      ++differences;
      ADD_FAILURE() << value << " with \"" << pattern << "\": " << text << ", not " << expected;
    }
  }
}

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
