#pragma once

// Fortran-like edit descriptors for fixed-column text: the HEC-1 input deck
// and every other card-layout line the system writes.
//
//   Aw    formatText(text, w)        shorter text right-justified, longer cut
//   A     the text itself            (nothing to format)
//   Iw    formatInteger(v, w)        right-justified integer
//   Iw.m  formatInteger(v, w, m)     at least m digits, leading zeros added
//   Fw.d  formatFixed(v, w, d)       rounded to d decimals, right-justified
//   nX    blanks(n)
//
// A value that does not fit its field fills the whole field with "*".
// Reals are rounded half away from zero on their exact stored value (a float
// holding 2.675 holds 2.67499995..., which gives 2.67; 0.125 gives 0.13), and
// a value that rounds to zero is written without a sign. Output never depends
// on the locale: the decimal separator is always ".".
//
// Widths count bytes. Callers write ASCII into card fields.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::core {

// n blanks (nX); an empty text for n < 1.
std::string blanks(int count);

// w asterisks: the overflow form of every numeric field.
std::string overflowField(int width);

// Aw. A width below 1 gives an empty text.
std::string formatText(std::string_view text, int width);

// Iw and Iw.m. minDigits below 1 counts as 1 (Iw); a negative value carries a
// "-" before its digits (and leading zeros). A width below 1 gives "".
std::string formatInteger(std::int64_t value, int width, int minDigits = 1);

// Fw.d. The zero before the decimal point is written only when the field has
// room for it (F5.4 of 0.25 is ".2500", F6.4 is "0.2500"); with d = 0 the
// point is always written ("5.") and a value below one keeps its zero ("0.").
// A negative value that does not round to zero carries a "-".
//
// The value must be finite: callers check and fail before formatting. As a
// last guard a non-finite value gives the overflow form, never "nan" or "inf"
// in a deck. A width below 1 gives ""; decimals below 0 count as 0.
std::string formatFixed(double value, int width, int decimals);

// Fw.d that sheds decimals before it overflows: tries d, d-1, ... 0 decimals
// and writes the first form that fits (10000 in F6.1 gives "10000."). Only a
// value that does not fit even without decimals is written as asterisks
// (123456 in F6.1). The engine writes its cards this way so that a large but
// valid value still reaches HEC-1 as a number.
std::string formatFixedFitting(double value, int width, int decimals);

}  // namespace velmora::core
