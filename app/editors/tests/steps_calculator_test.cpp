// StepsCalculator: NSTPS = length / velocity / 120 as 32-bit reals, halves
// to even, at most 5 (clamped before any whole number is made); "Inf." for
// a velocity below 0.00001; no result for a number a separator would cut;
// and what Compute leaves in the steps box.

#include "app/editors/rules/steps_calculator.h"

#include <gtest/gtest.h>

#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/scoped_locale.h"

namespace velmora::editors {
namespace {

using gui::testing::ScopedLocale;

struct StepsCase {
  const char* length;
  const char* velocity;
  const char* caption;
  const char* why;
};

TEST(StepsCalculator, TheResultTable) {
  const std::vector<StepsCase> cases{
      {"6000", "1.5", "5", "33.3 is above 5"},
      {"300", "1", "2", "2.5 goes to the even 2"},
      {"420", "1", "4", "3.5 goes to the even 4"},
      {"180", "1", "2", "1.5 goes to the even 2"},
      {"60", "1", "0", "0.5 goes to the even 0"},
      {"100", "1", "1", "0.83"},
      {"600", "1", "5", "exactly 5"},
      {"601", "1", "5", "just above 5"},
      {"300ft", " 1 ft/s", "2", "the numbers at the start of the texts"},
      {"300", "0", "Inf.", "no velocity"},
      {"300", "abc", "Inf.", "a velocity that is no number"},
      {"300", "0.000009", "Inf.", "below 0.00001"},
      {"300", "-1", "Inf.", "a negative velocity"},
      {"1e30", "0.00001", "5", "far beyond a whole number's range"},
      {"1e400", "1", "5", "beyond any real's range"},
      {"abc", "1", "0", "no length"},
      {"-300", "1", "-2", "a negative length"},
      {"-1e400", "0.00001", "-340282346638528859811704183484516925440", "the most negative 32-bit real"},
      {"450", "1,5", "", "1 would be cut from 1,5: no result"},
      {"1,500", "1", "", "1 would be cut from 1,500: no result"},
      {"1.500,5", "1", "", "1.5 would be cut from 1.500,5"},
  };
  for (const StepsCase& c : cases) {
    EXPECT_EQ(StepsCalculator::ComputeNstps(c.length, c.velocity), c.caption)
        << c.length << " / " << c.velocity << ": " << c.why;
  }
}

TEST(StepsCalculator, ReadsANumberOfTheUsersLocaleElseOneWithThePoint) {
  ScopedLocale german(ScopedLocale::germanGermany());
  EXPECT_EQ(StepsCalculator::ComputeNstps("450", "1,5"), "2");  // 2.5 to even
  EXPECT_EQ(StepsCalculator::ComputeNstps("450", "1.5"), "2") << "the initial 1.5 is 1.5 here too, never 1";
  EXPECT_EQ(StepsCalculator::ComputeNstps("450", "1.500,5"), "");
}

TEST(StepsCalculator, ComputeWritesTheResultOneBelowOneAndNothingOnInf) {
  EXPECT_EQ(StepsCalculator::stepsAfterCompute("5", "3"), "5");
  EXPECT_EQ(StepsCalculator::stepsAfterCompute("2", "3"), "2");
  EXPECT_EQ(StepsCalculator::stepsAfterCompute("0", "3"), "1");
  EXPECT_EQ(StepsCalculator::stepsAfterCompute("-2", "3"), "1");
  EXPECT_EQ(StepsCalculator::stepsAfterCompute("Inf.", "3"), "3");
  EXPECT_EQ(StepsCalculator::stepsAfterCompute("Inf.", "abc"), "abc");
  EXPECT_EQ(StepsCalculator::stepsAfterCompute("", "3"), "3") << "no result";
}

}  // namespace
}  // namespace velmora::editors
