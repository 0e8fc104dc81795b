#include "platform/hec1/src/diagnostics/diagnostics.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/base/ascii_text.h"

namespace velmora::hec1 {

std::string cardMessage(int line, std::string_view code, std::string_view message) {
  char number[16];
  std::snprintf(number, sizeof number, "%6d", line);
  std::string text = "LINE ";
  text += number;
  text += ' ';
  text += code;
  text += ": ";
  text += message;
  return text;
}

std::string stationMessage(std::string_view station, std::string_view message) {
  std::string text = "STATION ";
  text += station;
  text += ": ";
  text += message;
  return text;
}

std::string numberText(double value) {
  char text[40];
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    const char* end =
        std::to_chars(text, text + sizeof text, value == 0 ? 0.0 : value, std::chars_format::fixed, 0).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
  }
  // Six significant digits, with the exponent (and INF, NAN) in capitals.
  const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
  return base::upperAscii(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void Diagnostics::error(ErrorClass errorClass, int line, std::string text) {
  if (errorClass == ErrorClass::Deck && !station_.empty() && text.find(" KK " + station_ + ":") == std::string::npos) {
    text += " (STATION " + station_ + ")";
  }
  records_.push_back(Diagnostic{false, errorClass, line, std::move(text)});
  ++errors_;
}

void Diagnostics::warning(int line, std::string text) {
  records_.push_back(Diagnostic{true, ErrorClass::Deck, line, std::move(text)});
  ++warnings_;
}

const Diagnostic* Diagnostics::firstError() const {
  const Diagnostic* first = nullptr;
  for (const Diagnostic& record : records_) {
    if (record.isWarning) continue;
    if (!first) {
      first = &record;
    } else if (first->errorClass == ErrorClass::Deck && record.errorClass == ErrorClass::Deck &&
               record.line < first->line) {
      first = &record;
    }
  }
  return first;
}

int Diagnostics::exitCode() const {
  const Diagnostic* first = firstError();
  return first ? static_cast<int>(first->errorClass) : 0;
}

}  // namespace velmora::hec1
