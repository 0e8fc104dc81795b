#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/component_error.h"
#include "platform/core/testing/process_locale.h"

namespace velmora::core {
namespace {

TEST(NumberText, WritesUpTo15SignificantDigitsWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},         {-0.0, "0"},
      {1.0, "1"},         {-2.5, "-2.5"},
      {0.1, "0.1"},       {1.0 / 3.0, "0.333333333333333"},
      {5280.0, "5280"},   {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},    {1.5e20, "1.5E+20"},
      {0.0001, "0.0001"}, {0.00012345, "0.00012345"},
      {0.00001, "1E-05"}, {-1.25e-7, "-1.25E-07"},
      {1e100, "1E+100"},  {0.1 + 0.2, "0.3"},
      {2.675, "2.675"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(NumberText, WritesSinglesWithSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {2.5f, "2.5"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {3.14159265f, "3.141593"},
      {0.3f, "0.3"},
      {-901.0f, "-901"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(NumberText, TheShownNumberOfASingleIsItsTextReadBack) {
  std::vector<float> values = {0.0f, -0.0f, 0.1f, -901.0f, 12345678.0f, 1e-30f, -3.4e38f, 1.17549435e-38f, 1e-45f,
                               // Halves of the seventh digit go to the even digit; nines carry over.
                               10000005.0f, 10000015.0f, 16777215.0f, -10000025.0f, 9999999.5f, 0.99999997f,
                               // Either side of 10^-12 and 10^15.
                               1e-12f, 9.9999998e-13f, 1e15f, 9.9999993e14f};
  // Bit patterns spread over every exponent, both signs.
  for (uint32_t bits = 1; bits < 0xFF800000u; bits += 0x0001F3A7u) values.push_back(std::bit_cast<float>(bits));
  for (const float value : values) {
    const std::string text = numberText(value);
    double expected = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    EXPECT_EQ(std::bit_cast<uint64_t>(shownNumber(value)), std::bit_cast<uint64_t>(expected)) << numberText(value);
  }
  EXPECT_TRUE(std::isnan(shownNumber(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_EQ(shownNumber(-std::numeric_limits<float>::infinity()), -std::numeric_limits<double>::infinity());
}

TEST(NumberText, IgnoresTheProcessLocale) {
  const testing::DecimalCommaLocale decimalComma;
  ASSERT_TRUE(decimalComma.active());
  EXPECT_EQ(numberText(2.5), "2.5");
  EXPECT_EQ(readNumber("2.5").value, 2.5);
  EXPECT_EQ(leadingNumber("2.5"), 2.5);
}

TEST(NumberText, ReadsWholeTextsAsNumbers) {
  struct Case {
    const char* text;
    NumberStatus status;
    double value;
  } cases[] = {
      {"42", NumberStatus::Ok, 42},
      {"  -3.5 ", NumberStatus::Ok, -3.5},
      {"+7", NumberStatus::Ok, 7},
      {".5", NumberStatus::Ok, 0.5},
      {"5280.", NumberStatus::Ok, 5280},
      {"1.5E3", NumberStatus::Ok, 1500},
      {"2e-2", NumberStatus::Ok, 0.02},
      {"1e-400", NumberStatus::Ok, 0},
      {"", NumberStatus::NotANumber, 0},
      {"   ", NumberStatus::NotANumber, 0},
      {".", NumberStatus::NotANumber, 0},
      {"-", NumberStatus::NotANumber, 0},
      {"1,000", NumberStatus::NotANumber, 0},
      {"2,5", NumberStatus::NotANumber, 0},
      {"12abc", NumberStatus::NotANumber, 0},
      {"1e", NumberStatus::NotANumber, 0},
      {"inf", NumberStatus::NotANumber, 0},
      {"nan", NumberStatus::NotANumber, 0},
      {"0x10", NumberStatus::NotANumber, 0},
      {"1 000", NumberStatus::NotANumber, 0},
      {"1e400", NumberStatus::OutOfRange, 0},
  };
  for (const Case& c : cases) {
    const NumberReading reading = readNumber(c.text);
    EXPECT_EQ(reading.status, c.status) << '"' << c.text << '"';
    if (c.status == NumberStatus::Ok) {
      EXPECT_DOUBLE_EQ(reading.value, c.value) << c.text;
    }
  }
}

TEST(LeadingNumber, TakesTheNumberAtTheStartOfTheText) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"35%", 35},   {"35", 35}, {" 1 2.5x", 12.5}, {"-.5 ft", -0.5},       {"abc", 0}, {"", 0},     {"1.2.3", 1.2},
      {"1e3", 1000}, {"1e", 1},  {"1e+", 1},        {"2E-1 and more", 0.2}, {"+4", 4},  {"- 4", -4}, {"\t7\n", 7},
      {"1,5", 1},    {".", 0},   {"12:30", 12},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(LeadingNumber, AnOutOfRangeNumberIsAnOverflow) {
  try {
    leadingNumber("1e999");
    ADD_FAILURE();
  } catch (const ComponentError& error) {
    EXPECT_EQ(error.number(), 6);
  }
}

}  // namespace
}  // namespace velmora::core
