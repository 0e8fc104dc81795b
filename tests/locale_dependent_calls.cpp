/*
 * Finds the calls in C++ source text whose result follows the process locale, each with its rule
 * name and 1-based line. localeDependentCalls walks the identifiers of the text that cppCodeText
 * gives. For each one, nameAt records its qualifier, whether it follows "." or "->", and where its
 * call bracket opens. judge then picks a rule from the name sets and the call's arguments.
 * Positions in that code text are used directly in the original source to read argument and
 * literal text, so the two texts must line up character for character.
 */
#include "tests/locale_dependent_calls.h"

#include <optional>
#include <regex>
#include <set>

#include "platform/base/testing/cpp_code_text.h"

namespace velmora::testing {
namespace {

// Digits count too, so a number's digits and suffix form a run like a name; the caller tells them
// apart by the run's first character.
bool isIdentifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The string literals between two positions, read from the source and
// joined: adjacent ones as the compiler joins them, ones with code between
// them (a PRId32 macro) with a character between that no conversion holds.
// Nothing when there is no literal.
std::optional<std::string> literalsIn(std::string_view source, std::string_view code, std::size_t from,
                                      std::size_t to) {
  std::optional<std::string> joined;
  std::size_t afterLast = from;
  // Quotes are located in the code text, but each literal's contents are copied from the source.
  // For "%" PRId32 "d" the result is "%", then '\x01', then "d".
  for (std::size_t at = code.find('"', from); at < to; at = code.find('"', at + 1)) {
    const std::size_t end = code.find('"', at + 1);
    // A quote with no partner before the closing bracket ends the scan, keeping the literals
    // already joined.
    if (end == std::string_view::npos || end >= to) break;
    if (!joined) {
      joined.emplace();
    } else if (code.substr(afterLast, at - afterLast).find_first_not_of(" \t\r\n") != std::string_view::npos) {
      *joined += '\x01';
    }
    *joined += source.substr(at + 1, end - at - 1);
    afterLast = end + 1;
    // Moving past the closing quote keeps it from being taken as the start of the next literal.
    at = end;
  }
  return joined;
}

// Whether a format holds a floating conversion ("%%" is a percent sign).
bool holdsFloatingConversion(const std::string& format) {
  // Anchored at one '%' at a time by match_continuous: an optional positional index, flags, width,
  // precision and length, then a floating letter. "%-8.3Lf" matches; "%d" and "%s" do not.
  static const std::regex conversion(R"(^%([0-9]+\$)?[-+ #0']*(\*|[0-9]+)?(\.(\*|[0-9]*))?(hh|h|ll|l|L|q|j|z|t)?)"
                                     R"([fFeEgGaA])");
  for (std::size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at + 1)) {
    // The increment here and the loop's own +1 step over both signs, so "%%f" is a literal "%f"
    // and not a conversion.
    if (at + 1 < format.size() && format[at + 1] == '%') {
      ++at;
      continue;
    }
    if (std::regex_search(format.begin() + static_cast<std::ptrdiff_t>(at), format.end(), conversion,
                          std::regex_constants::match_continuous)) {
      return true;
    }
  }
  return false;
}

// All-blank or empty text gives an empty string.
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const std::set<std::string, std::less<>> kPrintfFamily = {
    "printf",   "fprintf",  "sprintf",   "snprintf", "vprintf", "vfprintf", "vsprintf", "vsnprintf", "dprintf",
    "vdprintf", "asprintf", "vasprintf", "scanf",    "fscanf",  "sscanf",   "vscanf",   "vfscanf",   "vsscanf"};
const std::set<std::string, std::less<>> kTextToNumber = {"strtod",  "strtof", "strtold", "wcstod", "wcstof",
                                                          "wcstold", "atof",   "stod",    "stof",   "stold"};
const std::set<std::string, std::less<>> kLocaleObjects = {
    "strtod_l", "strtof_l", "strtold_l", "wcstod_l", "wcstof_l", "wcstold_l", "newlocale", "uselocale", "duplocale"};
const std::set<std::string, std::less<>> kStreamFloat = {"fixed",        "scientific", "hexfloat",
                                                         "defaultfloat", "showpoint",  "setprecision"};

// One name in the code and what stands around it.
struct Name {
  std::string_view text;
  std::string_view qualifier;                 // "std::", "std::locale::", "::" or "" before it
  bool member = false;                        // after "." or "->"
  std::size_t open = std::string_view::npos;  // the "(" of a call
};

Name nameAt(std::string_view code, std::size_t start, std::size_t end) {
  Name name{code.substr(start, end - start), {}, false, std::string_view::npos};
  std::size_t qualifierStart = start;
  // Walks back over each "::" and the identifier before it. For std::locale::global this gives the
  // qualifier "std::locale::".
  while (qualifierStart >= 2 && code.substr(qualifierStart - 2, 2) == "::") {
    qualifierStart -= 2;
    while (qualifierStart > 0 && isIdentifierCharacter(code[qualifierStart - 1])) --qualifierStart;
  }
  name.qualifier = code.substr(qualifierStart, start - qualifierStart);
  std::size_t before = qualifierStart;
  while (before > 0 && isBlank(code[before - 1])) --before;
  // Blanks are skipped first, so "s . imbue" and "p->imbue" both count as members.
  name.member = (before >= 1 && code[before - 1] == '.') || (before >= 2 && code.substr(before - 2, 2) == "->");
  std::size_t after = end;
  while (after < code.size() && isBlank(code[after])) ++after;
  // "std::locale named(...)" declares a locale object as well.
  if (name.text == "locale" && after < code.size() && isIdentifierCharacter(code[after])) {
    while (after < code.size() && isIdentifierCharacter(code[after])) ++after;
    while (after < code.size() && isBlank(code[after])) ++after;
  }
  // For "std::locale named(...)" the variable name was skipped above, so open is its "(" or "{".
  if (after < code.size() && (code[after] == '(' || (name.text == "locale" && code[after] == '{'))) name.open = after;
  return name;
}

// The rule the name breaks, "" when it breaks none.
std::string judge(const Name& name, std::string_view source, std::string_view code) {
  const bool libraryFunction =
      !name.member && (name.qualifier.empty() || name.qualifier == "std::" || name.qualifier == "::");
  // Flagged without a call, since the manipulator itself applies to whatever stream it is used
  // with.
  if (name.qualifier == "std::" && kStreamFloat.count(name.text) != 0) return "stream float";
  if (name.open == std::string_view::npos) return {};
  const char closing = code[name.open] == '{' ? '}' : ')';
  std::size_t close = name.open;
  // Counts only the bracket kind at open. If no match is found, close ends at the code's size and
  // the arguments run to the end.
  for (int depth = 0; close < code.size(); ++close) {
    if (code[close] == code[name.open]) ++depth;
    if (code[close] == closing && --depth == 0) break;
  }
  // An argument list that is exactly "std::locale::classic()" or "\"C\"" passes the tests below.
  const std::string arguments = trimmed(source.substr(name.open + 1, close - name.open - 1));
  const std::optional<std::string> literals = literalsIn(source, code, name.open + 1, close);

  if (libraryFunction && kPrintfFamily.count(name.text) != 0) {
    // With no format literal the conversions are unknown, so the call is reported whatever it
    // formats.
    if (!literals) return "printf format";
    return holdsFloatingConversion(*literals) ? "printf float" : "";
  }
  if (libraryFunction && kTextToNumber.count(name.text) != 0) return "text to number";
  if (libraryFunction && kLocaleObjects.count(name.text) != 0) return "locale object";
  if (libraryFunction && name.text == "setlocale") {
    // Only a query (null pointer) or the "C" locale passes. setlocale(LC_ALL, name) does not.
    static const std::regex allowed(R"(^LC_[A-Z]+\s*,\s*(nullptr|NULL|0|"C")$)");
    return std::regex_match(arguments, allowed) ? "" : "setlocale";
  }
  if (name.qualifier == "std::locale::" && name.text == "global") return "stream locale";
  if (name.member && name.text == "imbue") return arguments == "std::locale::classic()" ? "" : "stream locale";
  if (name.qualifier == "std::" && name.text == "locale") {
    // A copy or a combination of locales names none; a name must be "C".
    return !literals || arguments == "\"C\"" ? "" : "stream locale";
  }
  return {};
}

}  // namespace

std::vector<LocaleCall> localeDependentCalls(std::string_view source) {
  const std::string code = base::testing::cppCodeText(source);
  std::vector<LocaleCall> calls;
  int line = 1;
  // Line numbers come from the newlines in the code text, so it must keep every newline of the
  // source.
  for (std::size_t at = 0; at < code.size();) {
    if (code[at] == '\n') ++line;
    if (!isIdentifierCharacter(code[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < code.size() && isIdentifierCharacter(code[end])) ++end;
    // Names only; the digits and suffixes of a number are no name.
    if (code[at] < '0' || code[at] > '9') {
      // A run that starts with a digit, such as 1e5f, is a number and is never judged.
      const std::string rule = judge(nameAt(code, at, end), source, code);
      if (!rule.empty()) calls.push_back({rule, line});
    }
    // The whole run is skipped, so the "printf" inside "myprintf" is never judged as a name of its
    // own.
    at = end;
  }
  return calls;
}

}  // namespace velmora::testing
