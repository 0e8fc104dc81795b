#pragma once

// TotalsCheck: whether the land-use values of a subbasin add up, as the
// table pages of the watershed wizard and the Nolte dialog check them.
//
// The total is added up as a 32-bit real, row by row, from the stored
// texts (an empty text, or one that is no number, counts 0).
// - Fractions or percentages pass when the total lies strictly between
//   0.99 and 1.01, or strictly between 99 and 101, the bounds as 32-bit
//   reals. The Nolte method's shares pass as its engine takes them
//   (engine/nolte_bounds.h): within 0.001 of 1 or 0.1 of 100, the values
//   as 32-bit reals added in long double.
// - Areas pass when |A x 0.99| <= total <= |A x 1.01|, with the area A and
//   both factors as 64-bit reals. So the bound 633.6 of 640 acres is not
//   reached by a 32-bit total of 633.6, which lies just below it.
// - Areas of a subbasin, whose stored area follows the area sign convention
//   (square miles, or minus the acres), pass in either unit, as the run
//   reads them: within the band of the stored area, or of the same area in
//   the other unit (640 x A for square miles, A / 640 for acres). The
//   total is in the unit whose area it lies nearer to, by ratio: square
//   miles below the geometric mean of the two (A in square miles times the
//   square root of 640), acres above it; a total or an area of 0 is in the
//   unit the area is stored in.

#include <string>

namespace velmora::editors {

class TotalsCheck {
 public:
  // Adds one stored value to a 32-bit total.
  static void add(float& total, const std::string& stored);

  static bool fractionOrPercentPasses(float total);
  static void addShare(long double& total, const std::string& stored);
  static bool nolteSharesPass(long double total);
  static bool areaPasses(float total, double area);
  static bool subbasinAreaPasses(float total, double storedArea);
  // Whether a subbasin's total is in square miles (else acres).
  static bool totalInSquareMiles(float total, double storedArea);
};

}  // namespace velmora::editors
