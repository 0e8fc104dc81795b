#include "platform/hec1/src/deck/keyword_card.h"

#include <vector>

#include "platform/base/ascii_text.h"
#include "platform/hec1/src/text/ascii_text.h"

namespace velmora::hec1 {
namespace {

bool isKeywordLetter(char c) { return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

int partIndex(char c) { return (c >= 'a' ? c - 'a' : c - 'A'); }

void report(const Card& card, Diagnostics& diagnostics, const std::string& message) {
  diagnostics.error(ErrorClass::Deck, card.line, cardMessage(card.line, card.code, message));
}

struct Interval {
  const char* name;
  int minutes;
};

// Regular intervals the program resamples to one minute, with the spelling
// the work-database library uses first.
constexpr Interval kIntervals[] = {
    {"1MIN", 1},     {"2MIN", 2},      {"3MIN", 3},      {"4MIN", 4},      {"5MIN", 5},      {"6MIN", 6},
    {"10MIN", 10},   {"12MIN", 12},    {"15MIN", 15},    {"20MIN", 20},    {"30MIN", 30},    {"1HOUR", 60},
    {"2HOUR", 120},  {"3HOUR", 180},   {"4HOUR", 240},   {"6HOUR", 360},   {"8HOUR", 480},   {"12HOUR", 720},
    {"1DAY", 1440},  {"1MINUTE", 1},   {"2MINUTE", 2},   {"3MINUTE", 3},   {"4MINUTE", 4},   {"5MINUTE", 5},
    {"6MINUTE", 6},  {"10MINUTE", 10}, {"12MINUTE", 12}, {"15MINUTE", 15}, {"20MINUTE", 20}, {"30MINUTE", 30},
    {"1HOUR", 60},   {"2HOUR", 120},   {"3HOUR", 180},   {"4HOUR", 240},   {"6HOUR", 360},   {"8HOUR", 480},
    {"12HOUR", 720}, {"1DAY", 1440},
};

}  // namespace

int intervalMinutesOf(std::string_view ePart) {
  const std::string upper = base::upperAscii(base::trimmed(ePart));
  for (const Interval& interval : kIntervals) {
    if (upper == interval.name) return interval.minutes;
  }
  return 0;
}

std::string canonicalEPart(int minutes) {
  for (const Interval& interval : kIntervals) {
    if (interval.minutes == minutes) return interval.name;
  }
  return {};
}

bool parseKeywordText(const Card& card, std::string_view text, PathParts& parts, Diagnostics& diagnostics) {
  bool ok = true;
  std::vector<std::size_t> starts;
  for (std::size_t p = 0; p + 1 < text.size(); ++p) {
    if ((p == 0 || text[p - 1] == ' ') && isKeywordLetter(text[p]) && text[p + 1] == '=') starts.push_back(p);
  }
  const std::string_view before = base::trimmed(text.substr(0, starts.empty() ? text.size() : starts.front()));
  if (!before.empty()) {
    report(card, diagnostics, "TEXT '" + printable(before) + "' IS NOT A KEYWORD (A= TO F=)");
    ok = false;
  }
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t begin = starts[k] + 2;
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
    const char letter = static_cast<char>(partIndex(text[starts[k]]) + 'A');
    const std::string_view value = base::trimmed(text.substr(begin, end - begin));
    const int index = partIndex(text[starts[k]]);
    const std::string keyword = std::string(1, letter) + "=";
    if (parts[static_cast<std::size_t>(index)]) {
      report(card, diagnostics, "KEYWORD " + keyword + " IS REPEATED");
      ok = false;
      continue;
    }
    if (value.empty()) {
      report(card, diagnostics, "KEYWORD " + keyword + " HAS NO VALUE");
      ok = false;
      continue;
    }
    bool clean = true;
    for (char c : value) {
      const auto code = static_cast<unsigned char>(c);
      if (code < 32 || code > 126 || c == '/') clean = false;
    }
    if (!clean) {
      report(card, diagnostics, "PART " + std::string(1, letter) + " MAY HOLD ONLY PRINTABLE CHARACTERS WITHOUT '/'");
      ok = false;
      continue;
    }
    if (value.size() > kMaxPartLength) {
      report(card, diagnostics, "PART " + std::string(1, letter) + " LONGER THAN 32 CHARACTERS");
      ok = false;
      continue;
    }
    parts[static_cast<std::size_t>(index)] = base::upperAscii(value);
  }
  return ok;
}

bool parseZwCard(const Card& card, PathParts& parts, Diagnostics& diagnostics) {
  const std::string_view text = card.text.size() > 2 ? std::string_view(card.text).substr(2) : std::string_view();
  bool ok = parseKeywordText(card, text, parts, diagnostics);
  for (int index : {1, 3, 4}) {
    if (parts[static_cast<std::size_t>(index)]) {
      report(card, diagnostics, std::string(1, static_cast<char>('A' + index)) + "= IS SET BY THE PROGRAM");
      parts[static_cast<std::size_t>(index)].reset();
      ok = false;
    }
  }
  const std::optional<std::string>& c = parts[2];
  if (!c) {
    if (ok) report(card, diagnostics, "C= (FLOW, STORAGE, STAGE OR ELEV) IS REQUIRED");
    return false;
  }
  if (*c != "FLOW" && *c != "STORAGE" && *c != "STAGE" && *c != "ELEV") {
    report(card, diagnostics, "C PART '" + *c + "' IS NOT SUPPORTED (FLOW, STORAGE, STAGE, ELEV)");
    return false;
  }
  return ok;
}

bool parseZrCard(const Card& card, PathParts& parts, int& intervalMinutes, Diagnostics& diagnostics) {
  intervalMinutes = 0;
  const std::string& line = card.text;
  if (line.size() < 3 || line[2] != '=') {
    report(card, diagnostics, "ONLY ZR=QI IS SUPPORTED");
    return false;
  }
  std::size_t kindEnd = line.find(' ', 3);
  if (kindEnd == std::string::npos) kindEnd = line.size();
  if (base::upperAscii(line.substr(3, kindEnd - 3)) != "QI") {
    report(card, diagnostics, "ONLY ZR=QI IS SUPPORTED");
    return false;
  }
  bool ok = parseKeywordText(card, std::string_view(line).substr(kindEnd), parts, diagnostics);
  if (parts[3]) {
    report(card, diagnostics, "D= IS NOT USED FOR INPUT RECORDS");
    ok = false;
  }
  for (int index : {1, 2, 4}) {
    if (!parts[static_cast<std::size_t>(index)]) {
      report(card, diagnostics, std::string(1, static_cast<char>('A' + index)) + "= IS REQUIRED");
      ok = false;
    }
  }
  if (parts[4]) {
    intervalMinutes = intervalMinutesOf(*parts[4]);
    if (intervalMinutes == 0) {
      report(card, diagnostics, "E PART '" + *parts[4] + "' IS NOT A SUPPORTED REGULAR INTERVAL");
      ok = false;
    }
  }
  if (ok) {
    const std::string name = pathname(parts[0].value_or(""), *parts[1], *parts[2], "", canonicalEPart(intervalMinutes),
                                      parts[5].value_or(""));
    if (name.size() > kMaxPathnameLength) {
      report(card, diagnostics, "PATHNAME LONGER THAN 80 CHARACTERS");
      ok = false;
    }
  }
  return ok;
}

}  // namespace velmora::hec1
