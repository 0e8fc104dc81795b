#pragma once

// C++ source text as the tests that scan the project's sources read it
// (the search for calls that follow the process locale, the census of the
// error call sites): the text with its comments blanked and the characters
// inside its string and character literals replaced, at the same offsets,
// line breaks and the literals' quotes kept, so that a name or a bracket in
// a comment or a literal counts for nothing and positions still match the
// source. It reads the forms this project writes, raw strings and digit
// separators among them, not every form C++ allows. Header-only.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::base::testing {

namespace cpp_code_detail {

inline bool isIdentifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The identifier or number that ends just before `at`.
inline std::string_view tokenBefore(std::string_view text, std::size_t at) {
  std::size_t start = at;
  while (start > 0 && (isIdentifierCharacter(text[start - 1]) || text[start - 1] == '.')) --start;
  return text.substr(start, at - start);
}

// A quote inside a number is a digit separator (1'000'000).
inline bool isDigitSeparator(std::string_view text, std::size_t at) {
  const std::string_view token = tokenBefore(text, at);
  return !token.empty() && token.front() >= '0' && token.front() <= '9';
}

inline bool opensRawString(std::string_view text, std::size_t quote) {
  const std::string_view prefix = tokenBefore(text, quote);
  return prefix == "R" || prefix == "LR" || prefix == "uR" || prefix == "UR" || prefix == "u8R";
}

}  // namespace cpp_code_detail

// The text with its comments blanked (as spaces) and the characters inside
// its literals as `inLiteral`.
inline std::string cppCodeText(std::string_view source, char inLiteral = ' ') {
  using namespace cpp_code_detail;
  enum class State { Code, LineComment, BlockComment, String, Character, RawString };
  std::string code(source);
  State state = State::Code;
  std::string rawEnd;  // )delimiter"
  for (std::size_t at = 0; at < source.size(); ++at) {
    const char c = source[at];
    const char next = at + 1 < source.size() ? source[at + 1] : '\0';
    const auto blankWith = [&](std::size_t k, char with) {
      if (code[k] != '\n') code[k] = with;
    };
    const auto blank = [&](std::size_t k) { blankWith(k, ' '); };
    const auto inside = [&](std::size_t k) { blankWith(k, inLiteral); };
    switch (state) {
      case State::Code:
        if (c == '/' && next == '/') {
          state = State::LineComment;
          blank(at);
        } else if (c == '/' && next == '*') {
          state = State::BlockComment;
          blank(at);
          blank(++at);
        } else if (c == '"' && opensRawString(source, at)) {
          const std::size_t open = source.find('(', at + 1);
          if (open == std::string_view::npos) return code;
          rawEnd = ")" + std::string(source.substr(at + 1, open - at - 1)) + "\"";
          for (std::size_t k = at + 1; k <= open; ++k) inside(k);
          at = open;
          state = State::RawString;
        } else if (c == '"') {
          state = State::String;
        } else if (c == '\'' && !isDigitSeparator(source, at)) {
          state = State::Character;
        }
        break;
      case State::LineComment:
        if (c == '\n') {
          state = State::Code;
        } else {
          blank(at);
        }
        break;
      case State::BlockComment:
        blank(at);
        if (c == '*' && next == '/') {
          blank(++at);
          state = State::Code;
        }
        break;
      case State::String:
      case State::Character: {
        const char quote = state == State::String ? '"' : '\'';
        if (c == '\\') {
          inside(at);
          if (at + 1 < source.size()) inside(++at);
        } else if (c == quote) {
          state = State::Code;
        } else {
          inside(at);
        }
        break;
      }
      case State::RawString:
        if (source.compare(at, rawEnd.size(), rawEnd) == 0) {
          for (std::size_t k = at; k + 1 < at + rawEnd.size(); ++k) inside(k);
          at += rawEnd.size() - 1;
          state = State::Code;
        } else {
          inside(at);
        }
        break;
    }
  }
  return code;
}

}  // namespace velmora::base::testing
