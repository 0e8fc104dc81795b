#include "platform/xml/internal/xml_text.h"

#include <cstdint>

#include "platform/base/ascii_text.h"
#include "platform/xml/xml_error.h"

namespace velmora::xml::internal {

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Code points of Windows-1252 bytes 0x80 to 0x9F; the other bytes are the
// Latin-1 code points. Undefined bytes keep their C1 code point.
constexpr std::uint16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

void requireXmlName(std::string_view name, const char* what) {
  bool valid = !name.empty();
  for (std::size_t i = 0; valid && i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    bool start = isAsciiLetter(static_cast<char>(c)) || c == '_' || c == ':' || c >= 0x80;
    bool rest = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
    valid = (i == 0) ? start : rest;
  }
  if (!valid) {
    raiseXmlError(kInvalidOperationError, "\"" + std::string(name) + "\" is not a valid " + what + " name");
  }
}

std::string declaredEncoding(std::string_view bytes) {
  if (bytes.substr(0, 5) != "<?xml") return std::string();
  std::size_t end = bytes.find("?>");
  if (end == std::string_view::npos) return std::string();
  std::string_view declaration = bytes.substr(0, end);
  std::size_t key = declaration.find("encoding");
  if (key == std::string_view::npos) return std::string();
  std::size_t pos = key + 8;
  while (pos < declaration.size() && (declaration[pos] == ' ' || declaration[pos] == '=' || declaration[pos] == '\t')) {
    ++pos;
  }
  if (pos >= declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\'')) return std::string();
  char quote = declaration[pos];
  std::size_t close = declaration.find(quote, pos + 1);
  if (close == std::string_view::npos) return std::string();
  return std::string(declaration.substr(pos + 1, close - pos - 1));
}

bool isUtf8Name(std::string_view encoding) {
  return base::equalsIgnoringCase(encoding, "UTF-8") || base::equalsIgnoringCase(encoding, "UTF8");
}

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (b < 0xA0) {
      appendUtf8(out, kWindows1252High[b - 0x80]);
    } else {
      appendUtf8(out, b);
    }
  }
  return out;
}

}  // namespace velmora::xml::internal
