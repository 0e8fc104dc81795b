#pragma once

// C++ source text read without a compiler, as the census of error call
// sites needs it: the text with its comments and the insides of its
// literals blanked, the bodies of its functions and lambdas, and the calls
// of a name. It reads the sources of this project, written in its format,
// not every form C++ allows: a function body is a "{" after
// "name(...) [qualifiers]" or a constructor's initializers.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::exec::testing {

// A function's body or a lambda's, from its "{" to its "}".
struct Body {
  std::size_t begin = 0;
  std::size_t end = 0;
  // "Class::name" for a member function; for a lambda the name it is given
  // ("auto fail = [&](...) {...}"), or "".
  std::string name;
  bool contains(std::size_t at) const { return at >= begin && at <= end; }
};

// A call of a name: where the objects or qualifiers it is reached through
// begin, the object's name ("" for none) and its brackets.
struct Call {
  std::size_t begin = 0;
  std::string object;
  std::size_t open = 0;
  std::size_t close = 0;
};

class SourceText {
 public:
  explicit SourceText(std::string text);

  const std::string& text() const { return text_; }
  // The text with its comments blanked, and the characters inside its
  // string and character literals as kInLiteral, at the same offsets: a
  // bracket or a name in a comment or a literal counts for nothing.
  const std::string& code() const { return code_; }
  static constexpr char kInLiteral = '\x01';

  // The bodies of the functions, in order; a lambda or a local class
  // belongs to the function it stands in.
  const std::vector<Body>& functions() const { return functions_; }
  const std::vector<Body>& lambdas() const { return lambdas_; }
  // The function whose body holds the offset; nullptr at file scope.
  const Body* functionAt(std::size_t at) const;

  // Every call of `name`, but where the name is declared or defined.
  std::vector<Call> callsOf(std::string_view name) const;
  // The "(", "[" or "{" that closes the one at `open`; npos when none.
  std::size_t closing(std::size_t open) const;

  // The text from `begin` to `end` without comments, on one line: spaces
  // outside literals collapsed to one, none inside brackets at their ends.
  std::string oneLine(std::size_t begin, std::size_t end) const;
  int lineAt(std::size_t at) const;
  // The line that holds the offset, without its indent.
  std::string lineTextAt(std::size_t at) const;

 private:
  std::string text_;
  std::string code_;
  std::vector<Body> functions_;
  std::vector<Body> lambdas_;
};

bool isWordChar(char c);
bool isSpace(char c);
// The word (letters, digits, '_') that ends just before `end`.
std::string_view wordBefore(std::string_view text, std::size_t end);
// The offset after the last character before `end` that is no space.
std::size_t skipSpaceBack(std::string_view text, std::size_t end);
std::size_t skipSpace(std::string_view text, std::size_t at);
// The last part of a qualified name ("error" of "CardFields::error").
std::string simpleName(const std::string& name);

}  // namespace velmora::exec::testing
