#include "platform/core/internal/record_filter.h"

#include <cmath>

#include "platform/base/ascii_text.h"
#include "platform/core/keyed_collection.h"
#include "platform/core/number_text.h"

namespace velmora::core::internal {

namespace {

constexpr std::int32_t kBadArguments = 3001;
constexpr std::int32_t kNoSuchField = 3265;

[[noreturn]] void badCriteria(std::string_view criteria, const std::string& why) {
  raiseRecordsetError(kBadArguments, "The filter \"" + std::string(criteria) + "\" cannot be read: " + why);
}

enum class TokenKind { Name, Operator, String, Date, Number, Open, Close, And, Or, Like, Null, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
};

bool isNameCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
         static_cast<unsigned char>(ch) >= 0x80;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  Token next() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    if (pos_ == text_.size()) return {TokenKind::End, {}};
    const char ch = text_[pos_];
    if (ch == '(') return ++pos_, Token{TokenKind::Open, "("};
    if (ch == ')') return ++pos_, Token{TokenKind::Close, ")"};
    if (ch == '[') return delimited(']', TokenKind::Name);
    if (ch == '#') return delimited('#', TokenKind::Date);
    if (ch == '\'') return quoted();
    if (ch == '=' || ch == '<' || ch == '>') return comparison();
    if ((ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.') return number();
    if (isNameCharacter(ch)) return word();
    badCriteria(text_, std::string("unexpected \"") + ch + "\"");
  }

 private:
  Token delimited(char close, TokenKind kind) {
    const std::size_t end = text_.find(close, pos_ + 1);
    if (end == std::string_view::npos) badCriteria(text_, std::string("missing \"") + close + "\"");
    Token token{kind, std::string(text_.substr(pos_ + 1, end - pos_ - 1))};
    pos_ = end + 1;
    return token;
  }
  Token quoted() {
    std::string value;
    for (std::size_t i = pos_ + 1; i < text_.size(); ++i) {
      if (text_[i] != '\'') {
        value += text_[i];
      } else if (i + 1 < text_.size() && text_[i + 1] == '\'') {
        value += '\'';
        ++i;
      } else {
        pos_ = i + 1;
        return {TokenKind::String, value};
      }
    }
    badCriteria(text_, "a text without its closing quote");
  }
  Token comparison() {
    std::string op(1, text_[pos_++]);
    if (pos_ < text_.size() && op != "=" && (text_[pos_] == '=' || (op == "<" && text_[pos_] == '>'))) {
      op += text_[pos_++];
    }
    return {TokenKind::Operator, op};
  }
  Token number() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && (isNameCharacter(text_[pos_]) || text_[pos_] == '.' ||
                                   ((text_[pos_] == '-' || text_[pos_] == '+') &&
                                    (pos_ == start || text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E')))) {
      ++pos_;
    }
    return {TokenKind::Number, std::string(text_.substr(start, pos_ - start))};
  }
  Token word() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isNameCharacter(text_[pos_])) ++pos_;
    std::string text(text_.substr(start, pos_ - start));
    const std::string folded = foldKey(text);
    if (folded == "and") return {TokenKind::And, text};
    if (folded == "or") return {TokenKind::Or, text};
    if (folded == "like") return {TokenKind::Like, text};
    if (folded == "null") return {TokenKind::Null, text};
    return {TokenKind::Name, text};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

enum class Operation { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, Like };

bool likeMatches(std::string_view text, std::string_view pattern) {
  // Iterative glob: "*" and "%" match any run; letters compare case-blind.
  std::size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '%')) {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && base::lowerAscii(pattern[p]) == base::lowerAscii(text[t])) {
      ++p, ++t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '%')) ++p;
  return p == pattern.size();
}

std::int64_t wholeSeconds(const Value& date) { return std::llround(date.toDate().linearDays() * 86400.0); }

}  // namespace

struct RecordFilter::Node {
  enum class Kind { All, And, Or, Compare } kind = Kind::All;
  std::vector<std::shared_ptr<const Node>> children;
  std::int32_t field = 0;
  FieldType type = FieldType::Text;
  Operation operation = Operation::Equal;
  Value literal;  // of the field's type, or null
};

namespace {

using Node = RecordFilter::Node;

class Parser {
 public:
  Parser(std::string_view criteria, const std::vector<FieldInfo>& fields)
      : criteria_(criteria), fields_(fields), lexer_(criteria) {
    advance();
  }

  std::shared_ptr<const Node> parseAll() {
    auto root = parseOr();
    if (token_.kind != TokenKind::End) badCriteria(criteria_, "unexpected \"" + token_.text + "\"");
    return root;
  }

 private:
  void advance() { token_ = lexer_.next(); }

  std::shared_ptr<const Node> parseOr() {
    auto left = parseAnd();
    if (token_.kind != TokenKind::Or) return left;
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Or;
    node->children.push_back(left);
    while (token_.kind == TokenKind::Or) {
      advance();
      node->children.push_back(parseAnd());
    }
    return node;
  }

  std::shared_ptr<const Node> parseAnd() {
    auto left = parsePrimary();
    if (token_.kind != TokenKind::And) return left;
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::And;
    node->children.push_back(left);
    while (token_.kind == TokenKind::And) {
      advance();
      node->children.push_back(parsePrimary());
    }
    return node;
  }

  std::shared_ptr<const Node> parsePrimary() {
    if (token_.kind == TokenKind::Open) {
      advance();
      auto inner = parseOr();
      if (token_.kind != TokenKind::Close) badCriteria(criteria_, "missing \")\"");
      advance();
      return inner;
    }
    return parseComparison();
  }

  std::shared_ptr<const Node> parseComparison() {
    if (token_.kind != TokenKind::Name) badCriteria(criteria_, "a field name was expected");
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Compare;
    node->field = fieldIndex(token_.text);
    node->type = fields_[static_cast<std::size_t>(node->field)].type;
    advance();

    if (token_.kind == TokenKind::Like) {
      node->operation = Operation::Like;
    } else if (token_.kind == TokenKind::Operator) {
      const std::string& op = token_.text;
      node->operation = op == "="    ? Operation::Equal
                        : op == "<>" ? Operation::NotEqual
                        : op == "<"  ? Operation::Less
                        : op == ">"  ? Operation::Greater
                        : op == "<=" ? Operation::LessOrEqual
                        : op == ">=" ? Operation::GreaterOrEqual
                                     : (badCriteria(criteria_, "unknown comparison \"" + op + "\""), Operation::Equal);
    } else {
      badCriteria(criteria_, "a comparison was expected");
    }
    advance();
    node->literal = literalFor(*node);
    advance();
    return node;
  }

  std::int32_t fieldIndex(const std::string& name) {
    const std::string folded = foldKey(name);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (foldKey(fields_[i].name) == folded) return static_cast<std::int32_t>(i);
    }
    raiseRecordsetError(kNoSuchField, "The filter names no field \"" + name + "\"");
  }

  Value literalFor(const Node& node) {
    if (token_.kind == TokenKind::Null) {
      if (node.operation != Operation::Equal && node.operation != Operation::NotEqual) {
        badCriteria(criteria_, "NULL compares only with = and <>");
      }
      return Value::null();
    }
    if (node.operation == Operation::Like && (node.type != FieldType::Text || token_.kind != TokenKind::String)) {
      badCriteria(criteria_, "LIKE takes a text field and a quoted pattern");
    }
    Value raw;
    switch (token_.kind) {
      case TokenKind::String: raw = Value(token_.text); break;
      case TokenKind::Date: {
        const std::optional<DateTime> date = parseDateTime(token_.text);
        if (!date) badCriteria(criteria_, "\"#" + token_.text + "#\" is not a date");
        raw = Value(*date);
        break;
      }
      case TokenKind::Number: {
        const NumberReading reading = readNumber(token_.text);
        if (reading.status != NumberStatus::Ok) badCriteria(criteria_, "\"" + token_.text + "\" is not a number");
        raw = node.type == FieldType::Text ? Value(token_.text) : Value(reading.value);
        break;
      }
      default: badCriteria(criteria_, "a value was expected");
    }
    if (node.operation == Operation::Like) return raw;
    try {
      return convertToFieldType(raw, node.type);
    } catch (const ComponentError&) {
      badCriteria(criteria_, "\"" + token_.text + "\" does not fit its field's type");
    }
  }

  std::string_view criteria_;
  const std::vector<FieldInfo>& fields_;
  Lexer lexer_;
  Token token_;
};

bool evaluate(const Node& node, const std::vector<Value>& row) {
  switch (node.kind) {
    case Node::Kind::All: return true;
    case Node::Kind::And:
      for (const auto& child : node.children) {
        if (!evaluate(*child, row)) return false;
      }
      return true;
    case Node::Kind::Or:
      for (const auto& child : node.children) {
        if (evaluate(*child, row)) return true;
      }
      return false;
    case Node::Kind::Compare: break;
  }
  const Value& value = row[static_cast<std::size_t>(node.field)];
  if (node.literal.isNull()) return (node.operation == Operation::Equal) == value.isNull();
  if (value.isNull()) return false;
  if (node.operation == Operation::Like) return likeMatches(value.toText(), node.literal.toText());
  const int order = compareFieldValues(node.type, value, node.literal);
  switch (node.operation) {
    case Operation::Equal: return order == 0;
    case Operation::NotEqual: return order != 0;
    case Operation::Less: return order < 0;
    case Operation::Greater: return order > 0;
    case Operation::LessOrEqual: return order <= 0;
    case Operation::GreaterOrEqual: return order >= 0;
    case Operation::Like: break;
  }
  return false;
}

}  // namespace

void raiseRecordsetError(std::int32_t number, const std::string& description) {
  throw ComponentError(number, "Recordset", description);
}

Value convertToFieldType(const Value& value, FieldType type) {
  if (value.isEmpty() || value.isNull()) return Value::null();
  switch (type) {
    case FieldType::Boolean: return Value(value.toBoolean());
    case FieldType::Integer: return Value(value.toInteger());
    case FieldType::Long: return Value(value.toLong());
    case FieldType::Single: return Value(value.toSingle());
    case FieldType::Double: return Value(value.toDouble());
    case FieldType::Text: return Value(value.toText());
    case FieldType::Date: return Value(value.toDate());
  }
  return value;
}

int compareFieldValues(FieldType type, const Value& a, const Value& b) {
  switch (type) {
    case FieldType::Text: {
      const std::string x = foldKey(a.toText());
      const std::string y = foldKey(b.toText());
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Date: {
      const std::int64_t x = wholeSeconds(a);
      const std::int64_t y = wholeSeconds(b);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: {
      const double x = a.toDouble();
      const double y = b.toDouble();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
  }
}

RecordFilter RecordFilter::parse(std::string_view criteria, const std::vector<FieldInfo>& fields) {
  if (base::isBlank(criteria, base::kSpacesAndTabs)) return RecordFilter(std::make_shared<Node>());
  return RecordFilter(Parser(criteria, fields).parseAll());
}

bool RecordFilter::matches(const std::vector<Value>& row) const { return evaluate(*root_, row); }

}  // namespace velmora::core::internal
