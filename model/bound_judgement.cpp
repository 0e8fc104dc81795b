/*
 * Judges a number against a Bound or a Limit and builds the words that refusals quote. judge picks
 * a Verdict, faultWords turns it into the fault phrase, and holdsWords says what a number within
 * the bound is. judge and faultWords share leastCarried and carriedAsZero, so the threshold a
 * verdict uses and the words it gives come from one decimal count. limitFault and limitForm do the
 * same for a Limit, comparing its own least, most and aboveLeast.
 */
#include "model/bound_judgement.h"

#include <cmath>

#include "platform/core/number_text.h"

namespace velmora::model::bounds {

Verdict judge(const Bound& bound, double value) {
  // A magnitude beyond the largest float cannot become a 32-bit real, so it is out of range before
  // any kind of bound is asked: 1e39 fails even a bound with no limits.
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return Verdict::OutOfRange;
  switch (bound.holds) {
    case Bound::Holds::Count:
      if (value != std::trunc(value)) return Verdict::NotWhole;
      break;
    // An above-zero bound returns from its own case, so its least and most are never compared.
    case Bound::Holds::AboveZero: {
      if (!(value > 0)) return Verdict::NotAboveZero;
      // The value as the run holds it: 1e-46 is above 0 as a double but rounds to 0 as a float.
      const double carried = static_cast<float>(value);
      // With 2 decimals leastCarried is 0.005, so 0.004 is refused as shown as 0 on its card;
      // decimals 0 means no card and skips this check.
      if (bound.decimals > 0 && carried < leastCarried(bound.decimals)) return Verdict::ZeroOnItsCard;
      // Above 0 as written, and 0 as a 32-bit real.
      return carried > 0 ? Verdict::Holds : Verdict::NotAboveZero;
    }
    case Bound::Holds::Number: break;
  }
  // Count and Number both end here, a Count only after passing the whole-number test.
  return value < bound.least || value > bound.most ? Verdict::OutOfRange : Verdict::Holds;
}

std::string faultWords(Verdict verdict, const Bound& bound) {
  switch (verdict) {
    case Verdict::Holds: break;
    case Verdict::OutOfRange: return "is out of range";
    case Verdict::NotWhole: return "is not a whole number";
    case Verdict::NotAboveZero: return "is not above 0";
    case Verdict::ZeroOnItsCard: return carriedAsZero(bound.decimals);
  }
  return {};
}

std::string holdsWords(const Bound& bound, std::string_view what, std::string_view written) {
  const auto withWhat = [&](std::string text) { return what.empty() ? text : text + ": " + std::string(what); };
  switch (bound.holds) {
    case Bound::Holds::Count: return "it is " + std::string(what);
    case Bound::Holds::AboveZero: return withWhat("it is a number above 0" + std::string(written));
    case Bound::Holds::Number: break;
  }
  return withWhat("it is a number" + std::string(written));
}

// Half of the last decimal place: 2 decimals give 0.5 × 10^-2 = 0.005, the least value a field
// rounding to 2 decimals does not show as 0.
double leastCarried(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

std::string carriedAsZero(int decimals) {
  return "is too small: the HEC-1 input file carries it with " + std::to_string(decimals) + " decimals, as 0";
}

std::string limitFault(const Limit& limit, float value) {
  if (limit.aboveLeast && !(value > limit.least)) return "is not above " + core::numberText(limit.least);
  if (!limit.aboveLeast && value < limit.least) return "is below " + core::numberText(limit.least);
  if (value > limit.most) return "is above " + core::numberText(limit.most);
  return {};
}

std::string limitForm(const Limit& limit, std::string_view written) {
  // A side left at its infinite default counts as unbounded and picks the phrase; aboveLeast wins
  // whatever most is.
  constexpr double kNone = std::numeric_limits<double>::infinity();
  std::string range;
  if (limit.aboveLeast) {
    range = "above " + core::numberText(limit.least);
  } else if (limit.least != -kNone && limit.most != kNone) {
    range = "from " + core::numberText(limit.least) + " to " + core::numberText(limit.most);
  } else if (limit.least != -kNone) {
    range = "of at least " + core::numberText(limit.least);
  } else {
    range = "of at most " + core::numberText(limit.most);
  }
  const std::string form = "a number " + range + std::string(written);
  // An empty unit leaves the form without the ": unit" tail.
  return *limit.what == '\0' ? form : form + ": " + limit.what;
}

}  // namespace velmora::model::bounds
