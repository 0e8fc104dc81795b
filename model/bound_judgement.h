#pragma once

// The judgement of a number against a bound within which HEC-1 takes it
// (model/value_bounds.h), with the words of its verdict. The checks before
// a run (exec/value_checks.h, exec/read_checks.h) and the desktop
// program's editors (app/editors/rules/run_bound_rule.h) ask this one
// judgement and put its words into their messages:
//
//   Channel routing CHA001: Muskingum X (Musk_x) "0.7" is out of range; it
//   is a number with a point as the decimal separator: from 0 to 0.5
//   Muskingum X "0.7" is out of range; it is a number: from 0 to 0.5.
//
// A number is judged as the run reads it, a 32-bit real.
//
// A limit is the bound of a number that a computation needs (a slope above
// 0 for the lag from basin "n", a loss rate at least 0), said with why it
// is needed:
//
//   Subbasin WS003: the loss rate (Inf_Rate) "-0.12" is below 0; HEC-1
//   takes the loss rate given (Inf_Rate_bol true) as its constant loss
//   rate: a number of at least 0 with a point as the decimal separator:
//   inches per hour
//   The loss rate "-0.12" is below 0; HEC-1 takes the loss rate given
//   (Inf_Rate_bol true) as its constant loss rate: a number of at least 0:
//   inches per hour.

#include <limits>
#include <string>
#include <string_view>

namespace velmora::model::bounds {

struct Bound {
  enum class Holds {
    Number,     // a number from least to most
    Count,      // a whole number from least to most
    AboveZero,  // above 0, and not carried as 0 by a card field of `decimals` decimals (0: no card)
  };
  Holds holds = Holds::Number;
  double least = -std::numeric_limits<double>::infinity();
  double most = std::numeric_limits<double>::infinity();
  int decimals = 0;

  constexpr bool operator==(const Bound&) const = default;
};

// The verdict on the number `value`, as read from its text before the run
// takes it as a 32-bit real; every number beyond a 32-bit real is out of
// range.
enum class Verdict { Holds, OutOfRange, NotWhole, NotAboveZero, ZeroOnItsCard };
Verdict judge(const Bound& bound, double value);

// What a verdict says after the member and its text in a refusal: "is out
// of range", "is not a whole number", "is not above 0", "is too small: the
// HEC-1 input file carries it with 6 decimals, as 0"; "" when it holds.
std::string faultWords(Verdict verdict, const Bound& bound);
inline std::string faultOf(const Bound& bound, double value) { return faultWords(judge(bound, value), bound); }

// What a number within the bound is, after the fault: "it is a number with
// a point as the decimal separator: from 0 to 0.5". `written` says how the
// number is written (" with a point as the decimal separator" of a
// project's text, "" of a box that reads the user's locale), `what` what it
// holds ("" for nothing more); a count is "it is " and `what`.
std::string holdsWords(const Bound& bound, std::string_view what, std::string_view written);

// The least value above 0 that a card field of `decimals` decimals does not
// carry as 0 (HEC-1 reads a value the field rounds to 0 as 0), and what a
// refusal says of a value below it after the member and its text.
double leastCarried(int decimals);
std::string carriedAsZero(int decimals);

struct Limit {
  double least = -std::numeric_limits<double>::infinity();
  bool aboveLeast = false;  // above `least` (a slope, a length), or at least `least`
  double most = std::numeric_limits<double>::infinity();
  const char* why = "";   // what needs the limit
  const char* what = "";  // the number's unit ("" for none)
};

// What a limit says of the number `value` as the engine takes it, after
// the member and its text: "is not above 0", "is below 0", "is above 100";
// "" within the limit.
std::string limitFault(const Limit& limit, float value);
// What a number within the limit is, after its why: "a number of at least
// 0 with a point as the decimal separator: inches per hour"; `written` as
// for holdsWords.
std::string limitForm(const Limit& limit, std::string_view written);

}  // namespace velmora::model::bounds
