#pragma once

// StepsCalculator: the number of routing steps of a modified Puls reach
// from its length and a velocity, NSTPS = length / velocity / 2 / 60,
// rounded to a whole number (a half to the even neighbour) and at most 5.
//
// Length and velocity are the numbers at the start of their texts
// (NumberText's leading-number reading: a number in the user's locale, else
// read with the point, blanks ignored, 0 when a text does not begin with a
// number), kept as 32-bit reals. A velocity below 0.00001 gives "Inf.". A
// text whose number a separator would cut ("1,5" in en-US) or the locale's
// grouping reads as another ("1.500" in de-DE) gives no result (an empty
// caption) rather than a number its writer did not mean.
// The result above 5 is "5" before it is made a whole number, so no length
// and velocity can overflow it.

#include <QString>

namespace velmora::editors {

class StepsCalculator {
 public:
  static constexpr const char* kInfinite = "Inf.";
  static constexpr const char* kNoResult = "";
  static constexpr const char* kInitialLength = "6000";
  static constexpr const char* kInitialVelocity = "1.5";

  // The caption of the result label.
  static QString ComputeNstps(const QString& length, const QString& velocity);
  // What "&Compute..." leaves in the number-of-steps box once the
  // calculator closes with `caption`: the box unchanged on "Inf." and on
  // no result, "1" for a result below 1, else the result.
  static QString stepsAfterCompute(const QString& caption, const QString& steps);
};

}  // namespace velmora::editors
