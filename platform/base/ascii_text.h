#pragma once

// Plain-ASCII text helpers: blanks trimmed, letter case changed and
// ignored. Only the ASCII letters A-Z and a-z change case, whatever the
// process's locale: card codes, pathname parts, keywords, class names and
// file extensions are ASCII, and every other byte (UTF-8 included) stays
// as it is.
//
// What counts as a blank is the caller's to say. The fixed-width fields of
// cards, HEC-DSS records and listings are padded with spaces alone
// (kSpaces, the default), so a tab there is text; what people type or edit
// (settings, dates, criteria, lists) may hold tabs as well, and a line read
// from a file written with CR LF ends with a carriage return.
//
// Header-only: the core's inline helpers (the keys of its collections, the
// names of its classes) fold case with it, and a folder that links no base
// library may still use it.

#include <string>
#include <string_view>

namespace velmora::base {

inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kSpacesAndTabs = " \t";
// Spaces, tabs and the carriage return of a CR LF line end.
inline constexpr std::string_view kLineBlanks = " \t\r";
// Spaces, tabs, carriage returns and line feeds.
inline constexpr std::string_view kWhiteSpace = " \t\r\n";

// The text without the leading and trailing characters that are in
// `blanks`. The views point into `text`, even when empty: keep what they
// view alive.
inline std::string_view trimmedStart(std::string_view text, std::string_view blanks = kSpaces) {
  const std::size_t first = text.find_first_not_of(blanks);
  return text.substr(first == std::string_view::npos ? text.size() : first);
}

inline std::string_view trimmedEnd(std::string_view text, std::string_view blanks = kSpaces) {
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

inline std::string_view trimmed(std::string_view text, std::string_view blanks = kSpaces) {
  return trimmedEnd(trimmedStart(text, blanks), blanks);
}

// True when the text holds nothing but characters of `blanks` (or nothing).
inline bool isBlank(std::string_view text, std::string_view blanks = kSpaces) {
  return text.find_first_not_of(blanks) == std::string_view::npos;
}

constexpr char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string upperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = upperAscii(c);
  return upper;
}

inline std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = lowerAscii(c);
  return lower;
}

// Equal but for the case of ASCII letters.
constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

constexpr bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

// The text in a field of exactly `width` characters: cut, or padded with
// blanks on the right.
inline std::string fixedField(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

}  // namespace velmora::base
