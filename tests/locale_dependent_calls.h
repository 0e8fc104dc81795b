#pragma once

// The calls in C++ source text whose result follows the process locale: a
// number written or read through them gets the user's decimal separator.
// Comments and the contents of string and character literals are not
// code; a printf-family call is judged by its format literal. A name after
// "." or "->", or qualified by a class (QString::asprintf, which formats in
// the C locale), is not the C library's.
//
// What is found (the rule names):
//   "printf float"      a printf- or scanf-family call whose format holds a
//                       floating conversion (%f %F %e %E %g %G %a %A, any
//                       flags, width, precision or length). Integer, text
//                       and pointer conversions (%d %X %s %p ...) do not
//                       depend on the locale and pass.
//   "printf format"     a printf- or scanf-family call without a format
//                       literal, whose conversions cannot be seen.
//   "text to number"    the C library's text-to-floating conversions (the
//                       strto family for double, float and long double, and
//                       atof) and the standard library's sto family for the
//                       floating types, each with its wide form.
//   "locale object"     the _l forms of those, newlocale, uselocale,
//                       duplocale: conversions with a locale of the
//                       caller's choosing.
//   "setlocale"         setlocale with a locale other than "C"; asking for
//                       the current one (nullptr) passes.
//   "stream locale"     std::locale::global, imbue with anything but
//                       std::locale::classic(), a named std::locale other
//                       than "C": a stream then writes and reads numbers in
//                       that locale.
//   "stream float"      std::fixed, std::scientific, std::hexfloat,
//                       std::defaultfloat, std::showpoint, std::setprecision:
//                       floating values formatted by a stream.
//
// Not seen, because they need the types: std::to_string of a floating
// value, and a double written into a stream with a plain "<<" (which is
// locale-free while no "stream locale" call exists).

#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

struct LocaleCall {
  std::string rule;
  int line = 0;  // 1-based
};

// The calls in the order of their lines.
std::vector<LocaleCall> localeDependentCalls(std::string_view source);

}  // namespace velmora::testing
