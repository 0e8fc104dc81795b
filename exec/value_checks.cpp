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
#include "model/element_id.h"
#include "model/member_names.h"
#include "model/subshed_tables.h"
#include "platform/base/ascii_text.h"
#include "platform/base/fortran_format.h"
#include "platform/core/number_text.h"

namespace velmora::exec {
namespace {

using run_reads::Form;
using run_reads::Read;

// A failure of the form.
enum class Fault {
  None,
  Empty,
  NotANumber,
  NotWhole,
  OutOfRange,
  NotAValue,
  Zero,
  TooSmall,
  AreaZeroOnItsCard,
  NotAboveZero,
  ZeroOnItsCard,
  NotALandUse,
  NotAReach,
  NotARatio,
  NotAFlag,
  NotAFileName,
};

struct Reading {
  Fault fault = Fault::None;
  double value = 0.0;
};

Reading readReal(std::string_view text) {
  const core::NumberReading reading = core::readNumber(text);
  if (reading.status == core::NumberStatus::NotANumber) return {Fault::NotANumber};
  if (reading.status == core::NumberStatus::OutOfRange ||
      std::fabs(reading.value) > static_cast<double>(std::numeric_limits<float>::max())) {
    return {Fault::OutOfRange};
  }
  return {Fault::None, reading.value};
}

Reading readWhole(std::string_view text, double lowest, double highest) {
  const core::NumberReading reading = core::readNumber(text);
  switch (readCode(text, lowest, highest)) {
    case CodeReading::Whole: return {Fault::None, reading.value};
    case CodeReading::NotANumber: return {Fault::NotANumber};
    case CodeReading::NotWhole: return {Fault::NotWhole};
    case CodeReading::OutOfRange: return {Fault::OutOfRange};
  }
  return {Fault::NotANumber};
}

// The value goes to a card field of `decimals` decimals as a 32-bit real;
// one the field rounds to 0 is 0 there.
Reading readPositive(std::string_view text, int decimals) {
  const Reading number = readReal(text);
  if (number.fault != Fault::None) return number;
  if (number.value <= 0) return {Fault::NotAboveZero};
  const double carried = static_cast<float>(number.value);
  if (decimals > 0 && carried < leastCarried(decimals)) return {Fault::ZeroOnItsCard};
  return number;
}

// The model removes the blanks of a ratio before it reads its parts.
Reading readRatio(std::string_view text) {
  std::string compact;
  for (const char ch : text) {
    if (ch != ' ') compact += ch;
  }
  const std::size_t colon = compact.find(':');
  if (colon == std::string::npos) {
    const Reading single = readReal(compact);
    return single.fault == Fault::None ? single : Reading{Fault::NotARatio};
  }
  const Reading horizontal = readReal(std::string_view(compact).substr(0, colon));
  const Reading vertical = readReal(std::string_view(compact).substr(colon + 1));
  if (horizontal.fault != Fault::None || vertical.fault != Fault::None || horizontal.value == 0.0) {
    return {Fault::NotARatio};
  }
  return {Fault::None, vertical.value / horizontal.value};
}

Reading readFlag(std::string_view text) {
  const std::string_view trimmed = base::trimmed(text, base::kSpacesAndTabs);
  if (base::equalsIgnoringCase(trimmed, "true")) return {Fault::None, 1.0};
  if (base::equalsIgnoringCase(trimmed, "false")) return {Fault::None, 0.0};
  const core::NumberReading number = core::readNumber(text);
  return number.status == core::NumberStatus::Ok ? Reading{Fault::None, number.value} : Reading{Fault::NotAFlag};
}

// The run takes the square miles as a 32-bit real: a text that is not 0 can
// still be 0 there, or beyond its range.
Reading readSubbasinArea(std::string_view text) {
  // Any text that readNumber refuses is no number here.
  const core::NumberReading area = core::readNumber(text);
  if (area.status == core::NumberStatus::NotANumber) return {Fault::NotANumber};
  if (area.status == core::NumberStatus::OutOfRange) return {Fault::OutOfRange};
  switch (model::subbasinAreaFault(area.value)) {
    case model::SubbasinAreaFault::None: break;
    case model::SubbasinAreaFault::Zero: return {Fault::Zero};
    case model::SubbasinAreaFault::TooSmall: return {Fault::TooSmall};
    case model::SubbasinAreaFault::ZeroOnItsCard: return {Fault::AreaZeroOnItsCard};
    case model::SubbasinAreaFault::OutOfRange: return {Fault::OutOfRange};
  }
  return {Fault::None, area.value};
}

Reading readLandUseKey(std::string_view text) {
  const std::optional<int> landUse = model::countyLandUseOf(text);
  return landUse ? Reading{Fault::None, static_cast<double>(*landUse)} : Reading{Fault::NotALandUse};
}

Reading readReachKey(std::string_view text) { return model::isReachKey(text) ? Reading{} : Reading{Fault::NotAReach}; }

bool takesEmpty(Form form) {
  return form == Form::Text || form == Form::NumberOrEmpty || form == Form::CodeOrEmpty || form == Form::Ratio;
}

Reading readAs(const Read& read, std::string_view text) {
  if (text.empty()) return takesEmpty(read.form) ? Reading{} : Reading{Fault::Empty};
  switch (read.form) {
    case Form::Text:
    case Form::Id: return {};
    case Form::NumberOrEmpty:
    case Form::Number: {
      const Reading number = readReal(text);
      if (number.fault == Fault::None && (number.value < read.least || number.value > read.most)) {
        return {Fault::OutOfRange};
      }
      return number;
    }
    case Form::PositiveNumber: return readPositive(text, read.decimals);
    case Form::SubbasinArea: return readSubbasinArea(text);
    case Form::CodeOrEmpty:
    case Form::Code: {
      const Reading code = readWhole(text, read.lowest, read.highest);
      if (code.fault != Fault::None || read.values.empty()) return code;
      const bool taken = std::find(read.values.begin(), read.values.end(), code.value) != read.values.end();
      return taken ? code : Reading{Fault::NotAValue};
    }
    case Form::LandUseKey: return readLandUseKey(text);
    case Form::NolteLandUseKey: return {};
    case Form::ReachKey: return readReachKey(text);
    case Form::Ratio: return readRatio(text);
    case Form::Flag: return readFlag(text);
    case Form::PondPackName: return model::HasElementIdForm(text) ? Reading{} : Reading{Fault::NotAFileName};
  }
  return {Fault::NotANumber};
}

std::string withUnit(const std::string& text, const std::string& what) {
  return what.empty() ? text : text + ": " + what;
}

// What the member holds, after the fault.
std::string whatItHolds(const Read& read) {
  const std::string what = read.what;
  switch (read.form) {
    case Form::Text: return what;
    case Form::Id:
    case Form::Code: return "it is " + what;
    case Form::Number: return withUnit("it is a number with a point as the decimal separator", what);
    case Form::NumberOrEmpty:
      return withUnit("it is empty for none, or a number with a point as the decimal separator", what);
    case Form::PositiveNumber: return withUnit("it is a number above 0 with a point as the decimal separator", what);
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

std::string faultText(Fault fault, const Read& read) {
  const std::string notZero = std::string("; ") + model::kSubbasinAreaNotZero;
  switch (fault) {
    case Fault::None: break;
    case Fault::Empty: return "is empty; " + whatItHolds(read);
    case Fault::NotANumber: return "is not a number; " + whatItHolds(read);
    case Fault::NotWhole: return "is not a whole number; " + whatItHolds(read);
    case Fault::OutOfRange: return "is out of range; " + whatItHolds(read);
    case Fault::NotAValue: return "is none of its values; " + whatItHolds(read);
    case Fault::Zero: return model::subbasinAreaFaultWords(model::SubbasinAreaFault::Zero) + notZero;
    case Fault::TooSmall: return model::subbasinAreaFaultWords(model::SubbasinAreaFault::TooSmall) + notZero;
    case Fault::AreaZeroOnItsCard:
      return model::subbasinAreaFaultWords(model::SubbasinAreaFault::ZeroOnItsCard) + notZero;
    case Fault::NotAboveZero: return "is not above 0; " + whatItHolds(read);
    case Fault::ZeroOnItsCard: return carriedAsZero(read.decimals) + "; " + whatItHolds(read);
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
  if (reading.fault == Fault::None) return {"", reading.value};
  return {faultText(reading.fault, read), 0.0};
}

std::string refusalOf(std::string_view owner, std::string_view label, std::string_view member, std::string_view text,
                      const std::string& fault, const Read& read) {
  std::string description =
      model::MemberNamed(owner, label, member) + " " + (text.empty() ? "" : shownText(text) + " ") + fault;
  if (read.lead != nullptr) description = withDetail(read.lead, description);
  return description;
}

double leastCarried(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

std::string carriedAsZero(int decimals) {
  return "is too small: the HEC-1 input file carries it with " + std::to_string(decimals) + " decimals, as 0";
}

double carriedOnCard(float value, int width, int decimals) {
  const core::NumberReading reading = core::readNumber(base::formatFixedFitting(value, width, decimals));
  return reading.status == core::NumberStatus::Ok ? reading.value : static_cast<double>(value);
}

CodeReading readCode(std::string_view text, double lowest, double highest) {
  const core::NumberReading reading = core::readNumber(text);
  if (reading.status == core::NumberStatus::NotANumber) return CodeReading::NotANumber;
  if (reading.status == core::NumberStatus::OutOfRange) return CodeReading::OutOfRange;
  if (reading.value != std::trunc(reading.value)) return CodeReading::NotWhole;
  if (reading.value < lowest || reading.value > highest) return CodeReading::OutOfRange;
  return CodeReading::Whole;
}

}  // namespace velmora::exec
