/*
 * Finds structure in C++ source text for tests: its function bodies, its lambdas and the calls to
 * a named function. SourceText keeps the raw text_ and a code_ copy from cppCodeText, in which
 * literal characters read as kInLiteral. Function and lambda bodies are collected once from code_
 * at construction, so brackets inside strings are not counted. callsOf and closing search code_,
 * and oneLine, lineAt and lineTextAt turn the same offsets back into readable text, so the two
 * strings must keep matching offsets.
 */
#include "exec/tests/cpp_source_reading.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>
#include <set>
#include <utility>

#include "platform/base/testing/cpp_code_text.h"

namespace velmora::exec::testing {
namespace {

constexpr std::size_t npos = std::string::npos;

// Any other character maps to the brace, so callers pass only one of the three openers or closers.
char closerOf(char open) { return open == '(' ? ')' : open == '[' ? ']' : '}'; }
char openerOf(char close) { return close == ')' ? '(' : close == ']' ? '[' : '{'; }

// Counts only the opener's own kind of bracket, starting at depth 0 on `open` itself. Returns the
// offset of its matching closer, or npos when the text ends unbalanced.
std::size_t matchForward(std::string_view code, std::size_t open) {
  const char opener = code[open];
  const char closer = closerOf(opener);
  int depth = 0;
  for (std::size_t at = open; at < code.size(); ++at) {
    if (code[at] == opener) ++depth;
    if (code[at] == closer && --depth == 0) return at;
  }
  return npos;
}

// Mirror of matchForward. The loop's `at-- > 0` form visits `close` down to 0 without wrapping the
// unsigned index.
std::size_t matchBackward(std::string_view code, std::size_t close) {
  const char closer = code[close];
  const char opener = openerOf(closer);
  int depth = 0;
  for (std::size_t at = close + 1; at-- > 0;) {
    if (code[at] == closer) ++depth;
    if (code[at] == opener && --depth == 0) return at;
  }
  return npos;
}

// signatureName rejects any parenthesized group named by one of these words, so "if (x) {" or
// "switch (k) {" opens no function.
bool isKeyword(std::string_view word) {
  static const std::set<std::string_view> keywords = {
      "if",      "for",           "while",    "switch", "catch", "return", "sizeof", "decltype", "alignof", "noexcept",
      "defined", "static_assert", "operator", "throw",  "new",   "delete", "case",   "else",     "do"};
  return keywords.count(word) > 0;
}

// The name of the function whose body opens with the brace at `brace`:
// "name(...) [qualifiers] {", past a constructor's initializers; nullopt
// for any other brace.
std::optional<std::string> signatureName(std::string_view code, std::size_t brace) {
  static const std::set<std::string_view> qualifiers = {"const", "noexcept", "override",
                                                        "final", "mutable",  "volatile"};
  // Qualifiers are stripped from the end first: "int f() const override {" leaves end just after
  // ")".
  std::size_t end = skipSpaceBack(code, brace);
  for (std::string_view word = wordBefore(code, end); !word.empty() && qualifiers.count(word) > 0;
       word = wordBefore(code, end)) {
    end = skipSpaceBack(code, end - word.size());
  }
  // Back over "a_(x), b_{y}" to the ":" before them.
  for (;;) {
    // Each pass takes one group. For "Foo::Foo(int a) : a_(a), b_{1} {" the passes are b_{1} after
    // ",", a_(a) after ":", then Foo::Foo(...). That last group is preceded by neither, so its
    // name is returned.
    if (end == 0 || (code[end - 1] != ')' && code[end - 1] != '}')) return std::nullopt;
    const bool braced = code[end - 1] == '}';
    const std::size_t open = matchBackward(code, end - 1);
    if (open == npos) return std::nullopt;
    const std::size_t nameEnd = skipSpaceBack(code, open);
    std::size_t nameBegin = nameEnd;
    while (nameBegin > 0) {
      const char c = code[nameBegin - 1];
      // Both colons of "::" count as name characters, so qualified names such as "Foo::Foo" are
      // kept whole. A single ":" ends the name.
      const bool colons = c == ':' && ((nameBegin >= 2 && code[nameBegin - 2] == ':') || code[nameBegin] == ':');
      if (!isWordChar(c) && c != '~' && !colons) break;
      --nameBegin;
    }
    const std::string name(code.substr(nameBegin, nameEnd - nameBegin));
    if (name.empty() || isKeyword(name) || std::isdigit(static_cast<unsigned char>(name[0]))) return std::nullopt;
    const std::size_t before = skipSpaceBack(code, nameBegin);
    const char mark = before > 0 ? code[before - 1] : '\0';
    // A single ":" or a "," before the name marks a member initializer. A "::" does not, since it
    // belongs to the name.
    const bool initializer = mark == ',' || (mark == ':' && !(before >= 2 && code[before - 2] == ':'));
    if (!initializer) {
      // A braced group is accepted only as an initializer, so "x{1} {" opens no function.
      if (braced) return std::nullopt;
      return name;
    }
    end = skipSpaceBack(code, before - 1);
  }
}

// The class, struct or union whose body opens with the brace at `brace`.
std::optional<std::string> className(std::string_view code, std::size_t brace) {
  // The head is the text since the previous ";", "{" or "}". A "(" or "=" in it means a function
  // or an initializer, not a type body.
  std::size_t from = brace;
  while (from > 0 && code[from - 1] != ';' && code[from - 1] != '{' && code[from - 1] != '}') --from;
  const std::string head(code.substr(from, brace - from));
  if (head.find('(') != npos || head.find('=') != npos) return std::nullopt;
  static const std::regex kind(R"(\b(?:class|struct|union)\s+(\w+))");
  std::optional<std::string> name;
  // The last match wins, so "template <class T> struct S {" yields S.
  for (std::sregex_iterator found(head.begin(), head.end(), kind), last; found != last; ++found) name = (*found)[1];
  return name;
}

// Braces are tracked on a stack of scopes. Once inside a function, every inner brace is Other, so
// function bodies never nest and each recorded body spans a whole top-level function or member
// function.
std::vector<Body> functionBodies(std::string_view code) {
  enum class Kind { Function, Class, Other };
  struct Scope {
    Kind kind;
    std::string name;
    std::size_t begin;
  };
  std::vector<Scope> open;
  std::vector<Body> bodies;
  for (std::size_t at = 0; at < code.size(); ++at) {
    if (code[at] == '{') {
      const bool inFunction =
          std::any_of(open.begin(), open.end(), [](const Scope& scope) { return scope.kind == Kind::Function; });
      if (inFunction) {
        open.push_back({Kind::Other, {}, at});
      } else if (std::optional<std::string> name = signatureName(code, at)) {
        std::string qualified;
        for (const Scope& scope : open) {
          // Functions defined inside class bodies get each enclosing class as a prefix, giving
          // "A::B::f". A name already containing "::" is kept as written.
          if (scope.kind == Kind::Class && name->find("::") == npos) qualified += scope.name + "::";
        }
        open.push_back({Kind::Function, qualified + *name, at});
      } else if (std::optional<std::string> type = className(code, at)) {
        open.push_back({Kind::Class, *type, at});
      } else {
        open.push_back({Kind::Other, {}, at});
      }
    } else if (code[at] == '}' && !open.empty()) {
      // Bodies are pushed when their closing brace is reached, so they are in closing order. A "}"
      // with no open scope is ignored.
      if (open.back().kind == Kind::Function) bodies.push_back({open.back().begin, at, open.back().name});
      open.pop_back();
    }
  }
  return bodies;
}

// Every lambda: a "{" after its introducer "[...]", its parameters and its
// qualifiers; named when it is "auto <name> = [...]".
std::vector<Body> lambdaBodies(std::string_view code) {
  // Between the parameters and the body only an optional mutable and an optional trailing return
  // type may appear.
  static const std::regex qualifiers(R"(\s*(mutable\s*)?(->\s*[\w:<>&* ]+)?\s*)");
  std::vector<Body> lambdas;
  for (std::size_t at = 0; at < code.size(); ++at) {
    if (code[at] != '[') continue;
    // A subscript follows a name or a bracket; an introducer does not.
    const std::size_t before = skipSpaceBack(code, at);
    const char mark = before > 0 ? code[before - 1] : '\0';
    // "[" after a name, ")" or "]" is a subscript. The exception is "return [", which starts a
    // lambda.
    if ((isWordChar(mark) && wordBefore(code, before) != "return") || mark == ')' || mark == ']') continue;
    const std::size_t introducerEnd = matchForward(code, at);
    if (introducerEnd == npos) continue;
    std::size_t next = skipSpace(code, introducerEnd + 1);
    if (next < code.size() && code[next] == '(') {
      const std::size_t parameters = matchForward(code, next);
      if (parameters == npos) continue;
      next = parameters + 1;
    }
    // Reaching ";", "," or ")" before any "{" means the brackets were not a lambda introducer,
    // such as an array size.
    const std::size_t brace = code.find_first_of("{;,)", next);
    if (brace == npos || code[brace] != '{') continue;
    if (!std::regex_match(std::string(code.substr(next, brace - next)), qualifiers)) continue;
    const std::size_t end = matchForward(code, brace);
    if (end == npos) continue;
    std::string name;
    // Only "auto name = [...]" names a lambda. Any other lambda keeps an empty name.
    if (mark == '=') {
      const std::size_t nameEnd = skipSpaceBack(code, before - 1);
      const std::string_view word = wordBefore(code, nameEnd);
      if (!word.empty() && wordBefore(code, skipSpaceBack(code, nameEnd - word.size())) == "auto") name = word;
    }
    lambdas.push_back({brace, end, name});
  }
  return lambdas;
}

}  // namespace

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view wordBefore(std::string_view text, std::size_t end) {
  std::size_t begin = end;
  while (begin > 0 && isWordChar(text[begin - 1])) --begin;
  return text.substr(begin, end - begin);
}

std::size_t skipSpaceBack(std::string_view text, std::size_t end) {
  while (end > 0 && isSpace(text[end - 1])) --end;
  return end;
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && isSpace(text[at])) ++at;
  return at;
}

// The last component of a qualified name: "a::b::c" gives "c", and an unqualified name is returned
// unchanged.
std::string simpleName(const std::string& name) {
  const std::size_t colons = name.rfind("::");
  return colons == npos ? name : name.substr(colons + 2);
}

SourceText::SourceText(std::string text)
    : text_(std::move(text)),
      code_(base::testing::cppCodeText(text_, kInLiteral)),
      functions_(functionBodies(code_)),
      lambdas_(lambdaBodies(code_)) {}

// functionBodies never nests functions, so at most one body holds `at`. Returns null when `at` is
// outside every function.
const Body* SourceText::functionAt(std::size_t at) const {
  const auto found =
      std::find_if(functions_.begin(), functions_.end(), [at](const Body& body) { return body.contains(at); });
  return found == functions_.end() ? nullptr : &*found;
}

std::size_t SourceText::closing(std::size_t open) const { return matchForward(code_, open); }

std::vector<Call> SourceText::callsOf(std::string_view name) const {
  static const std::set<std::string_view> beforeCalls = {"return", "else", "do", "case", "throw", "co_return"};
  std::vector<Call> calls;
  // Each occurrence must stand as a whole word and be followed, after spaces, by "(" with a
  // matching ")".
  for (std::size_t begin = code_.find(name); begin != npos; begin = code_.find(name, begin + 1)) {
    if ((begin > 0 && isWordChar(code_[begin - 1])) ||
        (begin + name.size() < code_.size() && isWordChar(code_[begin + name.size()]))) {
      continue;
    }
    const std::size_t open = skipSpace(code_, begin + name.size());
    if (open >= code_.size() || code_[open] != '(') continue;
    Call call{begin, {}, open, matchForward(code_, open)};
    if (call.close == npos) continue;
    // Back over the objects and qualifiers the name is reached through.
    for (;;) {
      const std::size_t end = skipSpaceBack(code_, call.begin);
      const std::string_view mark =
          std::string_view(code_).substr(end >= 2 ? end - 2 : 0, std::min<std::size_t>(end, 2));
      // A two-character window before the name tells ".", "->" and "::" apart. For
      // "executor_->Execute(" the object is executor_. For "a.b.c(" it is b, the nearest object,
      // while begin moves back to a.
      const bool member = mark.ends_with(".") || mark == "->";
      if (!member && mark != "::") break;
      const std::size_t wordEnd = skipSpaceBack(code_, end - (mark.ends_with(".") ? 1 : 2));
      const std::string_view word = wordBefore(code_, wordEnd);
      if (word.empty()) break;
      if (member && call.object.empty()) call.object = word;
      call.begin = wordEnd - word.size();
    }
    // A name after a type is declared or defined there: "void error(",
    // "std::optional<double> requiredReal(", "Diagnostics& diagnostics(".
    const std::size_t before = skipSpaceBack(code_, call.begin);
    const char mark = before > 0 ? code_[before - 1] : '\0';
    const char earlier = before > 1 ? code_[before - 2] : '\0';
    // A type, "&", "*" or "~" before the name means a declaration or definition. Words such as
    // "return" and a "&&" or "->" before the name still leave a call.
    const bool declared = (isWordChar(mark) && beforeCalls.count(wordBefore(code_, before)) == 0) ||
                          (mark == '>' && earlier != '-') || (mark == '&' && earlier != '&') || mark == '*' ||
                          mark == '~';
    if (!declared) calls.push_back(call);
  }
  return calls;
}

// Collapses each whitespace run to one space, with none after "(" or "[" and none before ")" or
// "]". For example "f(  a,\n  b )" gives "f(a, b)". Literal characters are copied from text_ as
// written, spaces included.
std::string SourceText::oneLine(std::size_t begin, std::size_t end) const {
  std::string line;
  for (std::size_t at = begin; at < end && at < code_.size(); ++at) {
    const bool inLiteral = code_[at] == kInLiteral;
    const char c = inLiteral ? text_[at] : code_[at];
    if (!inLiteral && isSpace(c)) {
      if (!line.empty() && line.back() != ' ' && line.back() != '(' && line.back() != '[') line += ' ';
      continue;
    }
    if (!inLiteral && (c == ')' || c == ']') && !line.empty() && line.back() == ' ') line.pop_back();
    line += c;
  }
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

int SourceText::lineAt(std::size_t at) const {
  // The line is 1-based: the count of newlines before `at`, plus one.
  return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string SourceText::lineTextAt(std::size_t at) const {
  // The `at == 0` case avoids searching from at - 1. The result is the whole line holding `at`,
  // without its leading spaces and tabs, and a blank line gives "".
  const std::size_t newline = at == 0 ? npos : text_.rfind('\n', at - 1);
  const std::size_t from = newline == npos ? 0 : newline + 1;
  const std::size_t to = std::min(text_.find('\n', at), text_.size());
  const std::string line = text_.substr(from, to - from);
  const std::size_t first = line.find_first_not_of(" \t");
  return first == npos ? std::string() : line.substr(first);
}

}  // namespace velmora::exec::testing
