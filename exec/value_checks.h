#pragma once

// How a stored text holds the form in which a run reads it (the forms of
// exec/internal/run_reads.h): a number is what core::readNumber reads and a
// 32-bit real holds; a code a number without a fraction ("2.0" is 2) within
// its range; a flag "true" or "false" in any letter case, or a number. A text
// that does not hold its form is refused naming its owner, what it is, the
// member and the text, then what the member holds:
//
//   Channel routing CHA001: the length (Length_standard) "32O0" is not a
//   number; it is a number with a point as the decimal separator: feet
//   Subbasin WS001: the precipitation zone (Precip_Zone) "1.5" is not a whole
//   number; it is 1, 2 or 3
//   Subbasin WS001: the mean elevation (Elev) is empty; it is a number with a
//   point as the decimal separator: feet
//
// An empty text is said to be empty rather than quoted: blanks alone are no
// text in a project file. Every code has its range here, and a code of a
// list of values (a storm's duration, a recurrence interval) its values, so
// that no code reaches a computation that does not know it; a key of a
// table's row is one of the keys its table takes (R01 to R18, ROF, RGUT and
// R1 to R8).

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::exec {

namespace run_reads {
struct Read;
}

// How a project's text writes a number, as a refusal says it after "a
// number" (model::bounds::holdsWords, limitForm).
inline constexpr const char* kWrittenWithAPoint = " with a point as the decimal separator";

// How a text reads in the form of a member.
struct FormReading {
  // "" when the text holds the form; else what follows the member and its
  // text in a refusal: "is not a number; it is a number with a point as
  // the decimal separator: feet".
  std::string fault;
  // The number read (1 or 0 for a flag); 0 for an empty text that means
  // none, and for any text of a form that holds no number.
  double value = 0.0;
};
FormReading readInForm(const run_reads::Read& read, std::string_view text);

// The refusal of a text: the owner, label and member as the messages name
// them (model::MemberNamed: "Subbasin WS001: the area (Areasqmi)"), then
// " <text> <fault>", the text shown in quotes unless it is empty, after the
// member's lead when it has one.
std::string refusalOf(std::string_view owner, std::string_view label, std::string_view member, std::string_view text,
                      const std::string& fault, const run_reads::Read& read);

// How a stored text reads as a code: a number without a fraction from
// lowest to highest (by default the range of a 32-bit integer).
enum class CodeReading { Whole, NotANumber, NotWhole, OutOfRange };
CodeReading readCode(std::string_view text, double lowest = -2147483648.0, double highest = 2147483647.0);

}  // namespace velmora::exec
