/*
 * Turns a member's stored text into a number or a refusal, by the form in which the run reads it.
 * readInForm sends the text through readAs, which picks a reader from the Read's form and returns
 * a Reading that carries a Fault. faultText then words that fault and, for most faults, appends
 * whatItHolds, the member's rule. refusalOf puts the owner, label, member and quoted text before
 * that wording. readCode reuses the bounded reader with a Count bound to sort a code text into
 * four outcomes.
 */
#include "exec/value_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "exec/executor_errors.h"
#include "exec/internal/run_reads.h"
#include "exec/pondpack_xpswmm.h"
#include "exec/shown_text.h"
#include "model/area_sign.h"
#include "model/bound_judgement.h"
#include "model/element_id.h"
#include "model/member_names.h"
#include "model/subshed_tables.h"
#include "platform/base/ascii_text.h"
#include "platform/core/number_text.h"

namespace velmora::exec {
namespace {

using run_reads::Form;
using run_reads::Read;

using model::bounds::Bound;
using model::bounds::Verdict;

// A failure of the form. Outside its bound: the bound's judgement
// (model/bound_judgement.h) says how.
enum class Fault {
  None,
  Empty,
  NotANumber,
  OutsideItsBound,
  NotAValue,
  Zero,
  TooSmall,
  AreaZeroOnItsCard,
  NotALandUse,
  NotAReach,
  NotARatio,
  NotAFlag,
  NotAFileName,
};

// The result of one reader: value counts only when fault is None, and verdict only when fault is
// OutsideItsBound, where faultText hands it to faultWords.
struct Reading {
  Fault fault = Fault::None;
  double value = 0.0;
  Verdict verdict = Verdict::Holds;  // of a fault OutsideItsBound
};

// The verdict OutOfRange makes faultText word this case through the member's bound, as any other
// out-of-range number.
constexpr Reading outOfRange() { return {Fault::OutsideItsBound, 0.0, Verdict::OutOfRange}; }

Reading readReal(std::string_view text) {
  const core::NumberReading reading = core::readNumber(text);
  if (reading.status == core::NumberStatus::NotANumber) return {Fault::NotANumber};
  if (reading.status == core::NumberStatus::OutOfRange ||
      std::fabs(reading.value) > static_cast<double>(std::numeric_limits<float>::max())) {
    return outOfRange();
  }
  return {Fault::None, reading.value};
}

// A number of the text judged within its bound.
Reading readWithin(std::string_view text, const Bound& bound) {
  const core::NumberReading reading = core::readNumber(text);
  if (reading.status == core::NumberStatus::NotANumber) return {Fault::NotANumber};
  if (reading.status == core::NumberStatus::OutOfRange) return outOfRange();
  const Verdict verdict = model::bounds::judge(bound, reading.value);
  if (verdict != Verdict::Holds) return {Fault::OutsideItsBound, 0.0, verdict};
  return {Fault::None, reading.value};
}

// The model removes the blanks of a ratio before it reads its parts.
Reading readRatio(std::string_view text) {
  // Only spaces are dropped, so "2 : 1" becomes "2:1", while tabs stay and spoil the number.
  std::string compact;
  for (const char ch : text) {
    if (ch != ' ') compact += ch;
  }
  const std::size_t colon = compact.find(':');
  if (colon == std::string::npos) {
    // Without a colon, a plain number is taken as the ratio itself ("0.5" reads 0.5); any other
    // text is NotARatio rather than NotANumber.
    const Reading single = readReal(compact);
    return single.fault == Fault::None ? single : Reading{Fault::NotARatio};
  }
  const Reading horizontal = readReal(std::string_view(compact).substr(0, colon));
  const Reading vertical = readReal(std::string_view(compact).substr(colon + 1));
  // A horizontal part of 0 would divide by zero, so "0:1" is no ratio.
  if (horizontal.fault != Fault::None || vertical.fault != Fault::None || horizontal.value == 0.0) {
    return {Fault::NotARatio};
  }
  // The value is vertical over horizontal: "2:1" reads 1 / 2 = 0.5.
  return {Fault::None, vertical.value / horizontal.value};
}

Reading readFlag(std::string_view text) {
  const std::string_view trimmed = base::trimmed(text, base::kSpacesAndTabs);
  if (base::equalsIgnoringCase(trimmed, "true")) return {Fault::None, 1.0};
  if (base::equalsIgnoringCase(trimmed, "false")) return {Fault::None, 0.0};
  // Past the words, any number readNumber accepts passes as it is: "1" reads 1.0, and "5" reads
  // 5.0, not 1.
  const core::NumberReading number = core::readNumber(text);
  return number.status == core::NumberStatus::Ok ? Reading{Fault::None, number.value} : Reading{Fault::NotAFlag};
}

// The run takes the square miles as a 32-bit real: a text that is not 0 can
// still be 0 there, or beyond its range.
Reading readSubbasinArea(std::string_view text) {
  // Any text that readNumber refuses is no number here.
  const core::NumberReading area = core::readNumber(text);
  // Text that readNumber refuses or cannot hold stops here, before the area rule sees a number.
  if (area.status == core::NumberStatus::NotANumber) return {Fault::NotANumber};
  if (area.status == core::NumberStatus::OutOfRange) return outOfRange();
  // The rule converts minus-acres to square miles before it judges. The value returned is still
  // the stored number: "-640" is 1 square mile and passes as -640.
  switch (model::subbasinAreaFault(area.value)) {
    case model::SubbasinAreaFault::None: break;
    case model::SubbasinAreaFault::Zero: return {Fault::Zero};
    case model::SubbasinAreaFault::TooSmall: return {Fault::TooSmall};
    case model::SubbasinAreaFault::ZeroOnItsCard: return {Fault::AreaZeroOnItsCard};
    case model::SubbasinAreaFault::OutOfRange: return outOfRange();
  }
  return {Fault::None, area.value};
}

Reading readLandUseKey(std::string_view text) {
  const std::optional<int> landUse = model::countyLandUseOf(text);
  // The land use's number is carried as the value.
  return landUse ? Reading{Fault::None, static_cast<double>(*landUse)} : Reading{Fault::NotALandUse};
}

// A reach key carries no number, so its value stays 0.
Reading readReachKey(std::string_view text) { return model::isReachKey(text) ? Reading{} : Reading{Fault::NotAReach}; }

// These forms read an empty text as none with value 0; every other form refuses it as Empty.
bool takesEmpty(Form form) {
  return form == Form::Text || form == Form::NumberOrEmpty || form == Form::CodeOrEmpty || form == Form::Ratio;
}

Reading readAs(const Read& read, std::string_view text) {
  // Empty is settled before the switch, so no reader below sees an empty text.
  if (text.empty()) return takesEmpty(read.form) ? Reading{} : Reading{Fault::Empty};
  switch (read.form) {
    case Form::Text:
    // Any text that is not empty holds these forms.
    case Form::Id: return {};
    case Form::NumberOrEmpty:
    case Form::Number:
    case Form::PositiveNumber:
    case Form::CodeOrEmpty:
    case Form::Code: {
      // boundOf chooses the bound by form, so Code and Number differ only there: a Count bound
      // refuses a fraction.
      const Reading reading = readWithin(text, run_reads::boundOf(read));
      if (reading.fault != Fault::None || read.values.empty()) return reading;
      // The list is compared by number, so "2.0" matches the value 2 once it has passed the bound.
      const bool taken = std::find(read.values.begin(), read.values.end(), reading.value) != read.values.end();
      return taken ? reading : Reading{Fault::NotAValue};
    }
    case Form::SubbasinArea: return readSubbasinArea(text);
    case Form::LandUseKey: return readLandUseKey(text);
    // Any text that is not empty holds this form here.
    case Form::NolteLandUseKey: return {};
    case Form::ReachKey: return readReachKey(text);
    case Form::Ratio: return readRatio(text);
    case Form::Flag: return readFlag(text);
    case Form::PondPackName: return model::HasElementIdForm(text) ? Reading{} : Reading{Fault::NotAFileName};
  }
  // Reached only by a form value outside the cases above.
  return {Fault::NotANumber};
}

// ": what" is added only when there is something to add.
std::string withUnit(const std::string& text, const std::string& what) {
  return what.empty() ? text : text + ": " + what;
}

// What the member holds, after the fault.
std::string whatItHolds(const Read& read) {
  const std::string what = read.what;
  switch (read.form) {
    case Form::Text: return what;
    case Form::Id: return "it is " + what;
    case Form::Code:
    case Form::Number:
    // The bound's own words state the range, the unit and how the number is written.
    case Form::PositiveNumber: return model::bounds::holdsWords(run_reads::boundOf(read), what, kWrittenWithAPoint);
    case Form::NumberOrEmpty:
      return withUnit("it is empty for none, or a number" + std::string(kWrittenWithAPoint), what);
    case Form::SubbasinArea:
      return "a subbasin's area is a number with a point as the decimal separator: square miles, or minus the acres";
    case Form::CodeOrEmpty: return "it is empty for none, or " + what;
    case Form::LandUseKey: return "it is R01 to R18";
    case Form::NolteLandUseKey: return "it is the RowID of one of the project's Nolte land uses";
    case Form::ReachKey:
      return "it is ROF (the overland flow), RGUT (the gutter flow) or R1 to R8 (the pipes and channels), in "
             "capitals";
    case Form::Ratio:
      return "it is empty for none, or horizontal:vertical (2:1) or one number, with a point as the decimal "
             "separator and a horizontal part other than 0";
    case Form::Flag: return "it is true or false";
    case Form::PondPackName: return what;
  }
  return what;
}

std::string faultText(const Reading& reading, const Read& read) {
  // The three area faults end with the fixed area rule instead of whatItHolds. An area out of
  // range takes the OutsideItsBound path instead.
  const std::string notZero = std::string("; ") + model::kSubbasinAreaNotZero;
  switch (reading.fault) {
    case Fault::None: break;
    case Fault::Empty: return "is empty; " + whatItHolds(read);
    case Fault::NotANumber: return "is not a number; " + whatItHolds(read);
    case Fault::OutsideItsBound:
      return model::bounds::faultWords(reading.verdict, run_reads::boundOf(read)) + "; " + whatItHolds(read);
    case Fault::NotAValue: return "is none of its values; " + whatItHolds(read);
    case Fault::Zero: return model::subbasinAreaFaultWords(model::SubbasinAreaFault::Zero) + notZero;
    case Fault::TooSmall: return model::subbasinAreaFaultWords(model::SubbasinAreaFault::TooSmall) + notZero;
    case Fault::AreaZeroOnItsCard:
      return model::subbasinAreaFaultWords(model::SubbasinAreaFault::ZeroOnItsCard) + notZero;
    case Fault::NotALandUse: return "is none of the county's land uses; " + whatItHolds(read);
    case Fault::NotAReach: return "is none of the reaches; " + whatItHolds(read);
    case Fault::NotARatio: return "is not a ratio; " + whatItHolds(read);
    case Fault::NotAFlag: return "is neither true nor false; " + whatItHolds(read);
    case Fault::NotAFileName:
      return std::string("cannot name a PondPack file, which takes an ID of ") + kPondPackIdForm + "; " +
             whatItHolds(read);
  }
  return {};
}

}  // namespace

FormReading readInForm(const Read& read, std::string_view text) {
  const Reading reading = readAs(read, text);
  // An empty fault string is how callers tell a text that holds its form.
  if (reading.fault == Fault::None) return {"", reading.value};
  return {faultText(reading, read), 0.0};
}

std::string refusalOf(std::string_view owner, std::string_view label, std::string_view member, std::string_view text,
                      const std::string& fault, const Read& read) {
  // An empty text is not quoted, so the member is followed directly by "is empty; …".
  std::string description =
      model::MemberNamed(owner, label, member) + " " + (text.empty() ? "" : shownText(text) + " ") + fault;
  // The member's lead, when set, wraps the whole description through withDetail.
  if (read.lead != nullptr) description = withDetail(read.lead, description);
  return description;
}

CodeReading readCode(std::string_view text, double lowest, double highest) {
  // The Count bound makes a fraction fail with verdict NotWhole; with the defaults the range is
  // that of a 32-bit integer.
  const Reading reading = readWithin(text, Bound{Bound::Holds::Count, lowest, highest});
  if (reading.fault == Fault::None) return CodeReading::Whole;
  if (reading.fault == Fault::NotANumber) return CodeReading::NotANumber;
  // Every other bound fault counts as OutOfRange, including a number readNumber cannot hold: "1.5"
  // gives NotWhole, "3e10" gives OutOfRange.
  return reading.verdict == Verdict::NotWhole ? CodeReading::NotWhole : CodeReading::OutOfRange;
}

}  // namespace velmora::exec
