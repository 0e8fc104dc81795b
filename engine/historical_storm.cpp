// The historical storm: a precipitation file in HEC-1 card layout copied
// into the deck as a subbasin's IN, PB and PI or PC cards (the HISTORICAL
// export).
//
// The file: line 1 the station (columns 3-8), line 2 the total PB (3-8, 2
// implied decimals), line 3 the interval in minutes (3-8), the start date
// (10-16) and time hhmm (21-24), line 4 the card type "PI" (incremental) or
// "PC" (cumulative) in columns 1-2 and, from line 4 on, ten values a line
// (3-8, then eight-column fields to 80, 3 implied decimals).

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/internal/card_writers.h"
#include "engine/internal/deck_text.h"
#include "engine/internal/export_support.h"
#include "engine/internal/storm_distribution.h"
#include "engine/internal/table_file_lines.h"
#include "engine/velmora_engine.h"
#include "platform/base/ascii_text.h"
#include "platform/core/fixed_field_reader.h"

namespace velmora::engine {
namespace {

constexpr std::size_t kValuesPerLine = 10;

// Texts read from the file reach comment lines: anything but printable
// ASCII becomes a blank, so that a stray control character cannot break a
// deck line.
std::string printable(std::string text) {
  for (char& c : text) {
    auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126) c = ' ';
  }
  return text;
}

// Ten values of one precipitation line after its two card-code columns.
bool readValueLine(const std::string& line, std::vector<float>& values) {
  core::FixedFieldReader fields(line);
  fields.skip(2);
  for (std::size_t k = 0; k < kValuesPerLine && values.size() < kMaxPrecipitationValues; ++k) {
    values.push_back(fields.real32(k == 0 ? 6 : 8, 3));
  }
  return fields.ok();
}

// The cards of the storm file at path; the status of HISTORICAL.
std::int32_t copyHistoricalStorm(const std::string& path, std::int32_t* duration, std::int32_t* startTime) {
  TableFileLines lines(path);
  if (!lines.isOpen()) return engineStatus(EngineError::HistoricalFileNotAvailable);
  // What is wrong, for the engineer who wrote the file by hand.
  const auto unusable = [&path](const std::string& what) {
    return failWithDetail(EngineError::UndefinedCode200b, "the storm file " + path + " " + what);
  };
  const auto quoted = [](const std::string& line) { return " (\"" + printable(line) + "\")"; };

  writeDeckLine(CardLine("* Historical precip from ").text(base::trimmedEnd(prepareDeckText(path, path.size()).text)));

  std::optional<std::string> line = lines.next();
  if (!line) return unusable("is empty; its line 1 is the station (KK card)");
  std::string station = core::FixedFieldReader(*line).skip(2).text(6);
  writeDeckLine(CardLine("* Station ").text(printable(station), 6));

  line = lines.next();
  if (!line) return unusable("ends after line 1; line 2 is the PB card");
  core::FixedFieldReader totalFields(*line);
  float total = totalFields.skip(2).real32(6, 2);
  if (!totalFields.ok()) {
    return unusable("holds no number in columns 3-8 of line 2, the PB card with the total" + quoted(*line));
  }
  writeDeckLine(CardLine("* Read: PB").real(total, 6, 2));

  line = lines.next();
  if (!line) return unusable("ends after line 2; line 3 is the IN card");
  core::FixedFieldReader seriesFields(*line);
  std::int32_t interval = seriesFields.skip(2).integer(6);
  std::string date = printable(seriesFields.skip(1).text(7));
  std::int32_t time = seriesFields.skip(4).integer(4);
  if (!seriesFields.ok()) {
    return unusable(
        "has no IN card on line 3: the interval in minutes in columns 3-8, the start date in 10-16 and the time "
        "hhmm in 21-24" +
        quoted(*line));
  }
  if (startTime != nullptr) *startTime = time;
  writeDeckLine(CardLine("* Read: IN").integer(interval, 6).text(" " + date, 8).integer(time, 8));
  // HEC-1 cannot step through a series without a positive interval.
  if (interval < 1) {
    return unusable("gives an interval of " + std::to_string(interval) +
                    " minutes on line 3, the IN card; the interval is 1 minute or more");
  }
  // HEC-1 takes an interval of a day at most (JXMIN 1 to 1440).
  constexpr std::int32_t kLongestInterval = 1440;
  if (interval > kLongestInterval) {
    return unusable("gives an interval of " + std::to_string(interval) +
                    " minutes on line 3, the IN card; the interval is 1 to 1440 minutes (a day at most)");
  }

  // The card type of line 4 holds for every line; the codes of later lines
  // are not looked at. An unreadable value ends the reading as the end of
  // the file does, but fails the storm once its IN and PB cards are written.
  std::string cardType;
  std::vector<float> values;
  bool valuesReadable = true;
  std::string unreadableLine;
  int lineNumber = 4;
  line = lines.next();
  const bool hasLine4 = line.has_value();
  if (line) cardType = line->substr(0, 2);
  while (line && values.size() < kMaxPrecipitationValues) {
    if (!readValueLine(*line, values)) {
      valuesReadable = false;
      unreadableLine = "holds a value that is no number on line " + std::to_string(lineNumber) +
                       " (ten values a line: columns 3-8, then eight columns each)" + quoted(*line);
      break;
    }
    line = lines.next();
    ++lineNumber;
  }
  if (lines.failed()) {
    valuesReadable = false;
    unreadableLine = "could not be read to its end";
  }
  lines.close();

  // Trailing values of 0 or below are no part of the storm.
  std::size_t count = values.size();
  while (count > 0 && !(values[count - 1] > 0.0f)) --count;

  std::int64_t minutes = std::int64_t{interval} * static_cast<std::int64_t>(count);
  if (minutes > std::numeric_limits<std::int32_t>::max()) return unusable("gives a storm too long to compute");
  if (duration != nullptr) *duration = static_cast<std::int32_t>(minutes);
  writeDeckLine(CardLine("* historical storm duration is").real(static_cast<float>(minutes) / 60.0f, 6, 1).text(" hr"));

  INCARD(interval, date, time);
  PBCARD();
  // A storm without rain, or a file without a precipitation card, gives
  // HEC-1 nothing to compute from.
  if (cardType != "PI" && cardType != "PC") {
    return unusable(hasLine4 ? "has \"" + printable(cardType) +
                                   "\" in columns 1-2 of line 4, where the precipitation values start with PI "
                                   "(incremental) or PC (cumulative)"
                             : "ends after line 3; line 4 starts the precipitation values, a PI or PC card");
  }
  if (!valuesReadable) return unusable(unreadableLine);
  if (count == 0) return unusable("holds no precipitation value above 0");
  // PC values are depths to date: HEC-1 takes them non-decreasing.
  for (std::size_t k = 1; cardType == "PC" && k < count; ++k) {
    if (values[k] >= values[k - 1]) continue;
    return unusable("holds cumulative precipitation (PC) that falls: value " + std::to_string(k % kValuesPerLine + 1) +
                    " on line " + std::to_string(4 + k / kValuesPerLine) +
                    " is below the one before it; each PC value is a depth to date, at least the one before it");
  }
  writeValueCards(cardType, std::span<const float>(values).first(count), 3);
  return kEngineOk;
}

}  // namespace
}  // namespace velmora::engine

using namespace velmora::engine;
namespace base = velmora::base;

extern "C" {

std::int32_t HISTORICAL(const char* file, std::int32_t fileLength, std::int32_t* duration, std::int32_t* startTime) {
  return guardedExport(engineStatus(EngineError::UndefinedCode200b), [&] {
    // Trailing blanks are padding of the caller's text, not part of the name.
    std::string path(base::trimmedEnd(textArgument(file, fileLength)));
    return copyHistoricalStorm(path, duration, startTime);
  });
}

}  // extern "C"
