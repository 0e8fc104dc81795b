#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/utf_text.h"
#include "platform/workbook/workbook.h"

namespace velmora::workbook {
namespace {

// A spreadsheet counts a name's length in UTF-16 units.
constexpr std::size_t kMostNameUnits = 31;

// The name a spreadsheet keeps for its own sheet (the history of a shared
// workbook), in any letter case.
constexpr std::string_view kReservedName = "History";

// The code points of a UTF-8 text; a byte that is not UTF-8 as U+FFFD.
std::u32string codePointsOf(const std::string& text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    const core::Utf8Sequence sequence = core::utf8SequenceAt(text, i);
    points += sequence.length == 0 ? U'\uFFFD' : sequence.codePoint;
    i += std::max<std::size_t>(sequence.length, 1);
  }
  return points;
}

bool isUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = core::utf8SequenceAt(text, i).length;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// The name as a message shows it: a byte that is not UTF-8 as \xHH.
std::string shownName(const std::string& name) {
  std::string shown;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = core::utf8SequenceAt(name, i).length;
    if (length == 0) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(name[i]));
      shown += escaped;
      ++i;
      continue;
    }
    shown.append(name, i, length);
    i += length;
  }
  return shown;
}

// Letter case as a spreadsheet ignores it, over every script: each
// character folded through its upper case to its lower case (so that "ſ"
// meets "s" and "ς" meets "σ"), by the Unicode tables of the C.UTF-8
// locale, whatever locale the process runs in. Without that locale only
// ASCII letters can be folded.
class LetterCase {
 public:
  LetterCase() : tables_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {}
  ~LetterCase() {
    if (tables_ != static_cast<locale_t>(nullptr)) ::freelocale(tables_);
  }
  LetterCase(const LetterCase&) = delete;
  LetterCase& operator=(const LetterCase&) = delete;

  bool foldsEveryLetter() const { return tables_ != static_cast<locale_t>(nullptr); }

  std::u32string folded(const std::string& name) const {
    std::u32string points = codePointsOf(name);
    for (char32_t& point : points) {
      if (point < 0x80) {
        if (point >= 'A' && point <= 'Z') point += 'a' - 'A';
      } else if (foldsEveryLetter()) {
        const auto upper = ::towupper_l(static_cast<wint_t>(point), tables_);
        point = static_cast<char32_t>(::towlower_l(upper, tables_));
      }
    }
    return points;
  }

 private:
  locale_t tables_;
};

const LetterCase& letterCase() {
  static const LetterCase tables;
  return tables;
}

// The longest start of the name that a spreadsheet takes: at most 31
// UTF-16 units, never half of a pair.
std::string cutToLength(const std::string& name) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < name.size();) {
    const core::Utf8Sequence sequence = core::utf8SequenceAt(name, i);
    units += sequence.codePoint >= 0x10000 ? 2 : 1;
    if (units > kMostNameUnits) return name.substr(0, i);
    i += std::max<std::size_t>(sequence.length, 1);
  }
  return name;
}

// Why a sheet cannot take the name, or empty when it can. The name is UTF-8.
std::string nameRefusal(const std::string& name) {
  const std::string quoted = "the worksheet name \"" + shownName(name) + "\"";
  for (const char32_t point : codePointsOf(name)) {
    const bool control = point < 0x20 || point == 0xFFFE || point == 0xFFFF;
    if (control || std::u32string_view(U"[]:*?/\\").find(point) != std::u32string_view::npos) {
      char which[16];
      std::snprintf(which, sizeof which, "U+%04X", static_cast<unsigned>(point));
      return quoted + " holds a character a sheet name cannot: [ ] : * ? / \\ or a control character (here " +
             (control ? std::string(which) : "\"" + std::string(1, static_cast<char>(point)) + "\"") + ")";
    }
  }
  if (name.front() == '\'' || name.back() == '\'') return quoted + " begins or ends with an apostrophe";
  if (letterCase().folded(name) == letterCase().folded(std::string(kReservedName))) {
    return quoted + " is reserved: a spreadsheet keeps \"History\" for a sheet of its own, in any letter case";
  }
  if (!letterCase().foldsEveryLetter() && std::any_of(name.begin(), name.end(), [](char c) { return c & 0x80; })) {
    return quoted +
           " holds characters beyond ASCII, whose letter case cannot be compared here (the system has no C.UTF-8 "
           "locale)";
  }
  return {};
}

}  // namespace

std::string newSheetName(std::string name, const std::vector<std::string>& used, int& defaultNamesUsed) {
  // Checked before anything else: a byte that is not UTF-8 would be left
  // out of the written workbook, after the names were compared.
  if (!isUtf8(name)) {
    throw std::invalid_argument("the worksheet name \"" + shownName(name) +
                                "\" is not UTF-8 text; a sheet name is made of characters");
  }
  const auto holder = [&](const std::string& candidate) {
    const std::u32string folded = letterCase().folded(candidate);
    return std::find_if(used.begin(), used.end(),
                        [&](const std::string& other) { return letterCase().folded(other) == folded; });
  };
  if (name.empty()) {
    do {
      name = "Sheet" + std::to_string(++defaultNamesUsed);
    } while (holder(name) != used.end());
  }
  name = cutToLength(name);
  if (const std::string refusal = nameRefusal(name); !refusal.empty()) throw std::invalid_argument(refusal);
  if (const auto other = holder(name); other != used.end()) {
    std::string message = "a worksheet named \"" + name + "\" already exists";
    if (*other != name) message += " (as \"" + *other + "\": a spreadsheet ignores letter case)";
    throw std::invalid_argument(message);
  }
  return name;
}

}  // namespace velmora::workbook
