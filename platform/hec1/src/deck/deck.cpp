#include "platform/hec1/src/deck/deck.h"

#include <cstdio>
#include <map>

#include "platform/base/ascii_text.h"
#include "platform/hec1/src/deck/card_codes.h"
#include "platform/hec1/src/deck/fields.h"
#include "platform/hec1/src/deck/job_context.h"
#include "platform/hec1/src/deck/station_builder.h"
#include "platform/hec1/src/text/ascii_text.h"

namespace velmora::hec1 {
namespace {

bool startsWithFree(const std::string& text) { return base::upperAscii(text.substr(0, 5)) == "*FREE"; }

bool isJobCode(const std::string& code) { return code == "ID" || code == "IT" || code == "IO"; }

void deckError(Diagnostics& diagnostics, int line, const std::string& code, const std::string& message) {
  diagnostics.error(ErrorClass::Deck, line, cardMessage(line, code, message));
}

// Tabs cannot be placed in columns; characters outside printable ASCII are
// accepted only in free text; only ZR and ZW read past column 80, and ID and
// KM ignore what stands there.
bool checkCharacters(const Card& card, Diagnostics& diagnostics) {
  const std::string& text = card.text;
  const std::size_t tab = text.find('\t');
  if (tab != std::string::npos) {
    deckError(diagnostics, card.line, printable(card.code),
              "TAB CHARACTER IN COLUMN " + std::to_string(tab + 1) + " (COLUMNS CANNOT BE PLACED)");
    return false;
  }
  std::size_t freeFrom = text.size();
  std::size_t freeTo = text.size();
  bool readsPast80 = false;
  if (card.code == "ID" || card.code == "KM") {
    freeFrom = 2;
    freeTo = 80;
  } else if (card.code == "KK") {
    freeFrom = 8;
    freeTo = 80;
  } else if (card.code == "ZR" || card.code == "ZW") {
    readsPast80 = true;
  }
  bool ok = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 32 && c <= 126) continue;
    if (i >= freeFrom && i < freeTo) continue;
    if ((card.code == "ID" || card.code == "KM") && i >= 80) continue;
    deckError(diagnostics, card.line, printable(card.code),
              "CHARACTER OUTSIDE PRINTABLE ASCII IN COLUMN " + std::to_string(i + 1));
    ok = false;
    break;
  }
  if (ok && !readsPast80 && card.code != "ID" && card.code != "KM" && text.size() > 80) {
    deckError(diagnostics, card.line, card.code, "TEXT AFTER COLUMN 80 (ONLY ZR AND ZW CARDS MAY BE LONGER)");
    ok = false;
  }
  return ok;
}

void readTimeCard(const Card& card, Diagnostics& diagnostics, JobContext& job, Deck& deck) {
  CardFields fields(card, diagnostics);
  const int errorsBefore = diagnostics.errorCount();
  fields.requireBlankExcept({1, 2, 3, 4, 5, 6, 7});
  bool failed = false;
  const std::optional<long> nmin = fields.optionalWhole(1, failed);
  if (!failed && (!nmin || *nmin != 1)) fields.error("ONLY A 1-MINUTE COMPUTATION INTERVAL (NMIN = 1) IS SUPPORTED");

  const std::optional<long> centuryValue = fields.optionalWhole(7, failed);
  std::optional<int> century = 1900;
  if (!failed) {
    century = centuryFromField(centuryValue);
    if (!century)
      fields.rangeError("CENTURY", static_cast<double>(*centuryValue),
                        "BLANK, 18 TO 21 OR 1800 TO 2100 IN STEPS OF 100");
  }

  const std::string dateText = fields.text(2);
  const std::optional<CardDate> date = parseCardDate(dateText);
  if (!date) fields.error("START DATE '" + dateText + "' IS NOT A DATE (DDMMMYY)");
  const std::optional<long> time = fields.whole(3, 0);
  if (time && !isValidHhmm(*time)) fields.error("START TIME " + std::to_string(*time) + " IS NOT A TIME (HHMM)");

  std::optional<Minutes> start;
  if (date && century && time && isValidHhmm(*time)) {
    start = instantOf(*date, *century, *time);
    if (!start) fields.error("START DATE '" + dateText + "' DOES NOT EXIST");
  }

  const std::optional<long> nq = fields.optionalWhole(4, failed);
  long count = 0;
  if (!failed) {
    if (nq) {
      count = *nq;
      if (count < 2 || count > 20000) fields.error("NQ = " + std::to_string(count) + " MUST BE 2 TO 20000");
    } else if (fields.isBlank(5)) {
      fields.error("NEITHER NQ (FIELD 4) NOR AN END DATE (FIELD 5) IS GIVEN");
    } else {
      const std::string endText = fields.text(5);
      const std::optional<CardDate> endDate = parseCardDate(endText);
      const std::optional<long> endTime = fields.whole(6, 0);
      if (!endDate) fields.error("END DATE '" + endText + "' IS NOT A DATE (DDMMMYY)");
      if (endTime && !isValidHhmm(*endTime))
        fields.error("END TIME " + std::to_string(*endTime) + " IS NOT A TIME (HHMM)");
      if (endDate && endTime && isValidHhmm(*endTime) && century && start) {
        std::optional<Minutes> end = instantOf(*endDate, *century, *endTime);
        // A run that crosses into the next century ends in it (31DEC99 to
        // 02JAN00): the two-digit year rolls over.
        if (end && *end < *start) {
          const std::optional<Minutes> next = instantOf(*endDate, *century + 100, *endTime);
          if (next) end = next;
        }
        if (!end) {
          fields.error("END DATE '" + endText + "' DOES NOT EXIST");
        } else {
          const Minutes span = *end - *start + 1;
          count = static_cast<long>(span);
          if (span < 2 || span > 20000) {
            fields.error("NQ = " + std::to_string(span) + " FROM THE END DATE MUST BE 2 TO 20000");
          }
        }
      }
    }
  }
  if (diagnostics.errorCount() == errorsBefore && start) {
    job.valid = true;
    job.start = *start;
    job.startDate = *date;
    job.century = *century;
    deck.window = TimeWindow{*start, static_cast<int>(count)};
    deck.hasTimeWindow = true;
  }
}

void readJobCards(const std::vector<Card>& cards, int anchorLine, Diagnostics& diagnostics, JobContext& job,
                  Deck& deck) {
  int itLine = 0;
  int ioLine = 0;
  for (const Card& card : cards) {
    if (card.code == "ID") {
      deck.titles.push_back(printable(card.text.size() > 2 ? card.text.substr(2, 78) : std::string()));
      continue;
    }
    if (card.code == "IT") {
      if (itLine != 0) {
        deckError(diagnostics, card.line, "IT",
                  "MORE THAN ONE IT CARD (THE FIRST IS AT LINE " + std::to_string(itLine) + ")");
        continue;
      }
      itLine = card.line;
      if (card.usable) readTimeCard(card, diagnostics, job, deck);
      continue;
    }
    // IO: output control only; read and checked as numbers.
    if (ioLine != 0) {
      deckError(diagnostics, card.line, "IO", "SECOND IO CARD");
      continue;
    }
    ioLine = card.line;
    if (!card.usable) continue;
    CardFields fields(card, diagnostics);
    for (int field = 1; field <= kFieldCount; ++field) fields.real(field, 0.0);
  }
  if (itLine == 0) diagnostics.error(ErrorClass::Deck, anchorLine, "NO IT CARD");
}

}  // namespace

Deck readDeck(const std::vector<SourceLine>& lines, Diagnostics& diagnostics) {
  Deck deck;
  JobContext job;
  std::vector<Card> jobCards;
  std::vector<std::vector<Card>> stations;
  bool seenEnd = false;
  bool warnedAfterEnd = false;
  int firstStationLine = 0;

  for (const SourceLine& line : lines) {
    const LineKind kind = kindOf(line);
    if (seenEnd) {
      if (kind == LineKind::Card && !warnedAfterEnd) {
        diagnostics.warning(line.number,
                            cardMessage(line.number, printable(line.text.substr(0, 2)), "CARDS AFTER ZZ ARE NOT READ"));
        warnedAfterEnd = true;
      }
      continue;
    }
    if (kind == LineKind::Blank) continue;
    if (kind == LineKind::Comment) {
      if (startsWithFree(line.text)) {
        char text[80];
        std::snprintf(text, sizeof text, "LINE %6d: FREE-FORMAT INPUT (*FREE) IS NOT SUPPORTED", line.number);
        diagnostics.error(ErrorClass::Deck, line.number, text);
      }
      continue;
    }
    if (line.text.size() < 2) {
      deckError(diagnostics, line.number, printable(line.text), "A CARD NEEDS ITS CODE IN COLUMNS 1 AND 2");
      continue;
    }
    Card card{line.number, line.text.substr(0, 2), line.text};
    std::string reason;
    if (!isKnownCode(card.code, &reason)) {
      const std::string code = printable(card.code);
      std::string message = "CARD " + code + " IS NOT SUPPORTED BY THIS PROGRAM";
      if (!reason.empty()) message += " (" + reason + ")";
      deckError(diagnostics, card.line, code, message);
      continue;
    }
    card.usable = checkCharacters(card, diagnostics);
    if (card.code == "ZZ") {
      if (card.usable) CardFields(card, diagnostics).requireBlankExcept({});
      seenEnd = true;
      continue;
    }
    if (card.code == "KK") {
      stations.emplace_back();
      if (firstStationLine == 0) firstStationLine = card.line;
    }
    if (stations.empty()) {
      if (isJobCode(card.code)) {
        jobCards.push_back(std::move(card));
      } else {
        deckError(diagnostics, card.line, card.code, "NOT ALLOWED BEFORE THE FIRST KK CARD");
      }
    } else if (isJobCode(card.code)) {
      deckError(diagnostics, card.line, card.code, "NOT ALLOWED AFTER THE FIRST KK CARD");
    } else {
      stations.back().push_back(std::move(card));
    }
  }

  const int lastLine = lines.empty() ? 0 : lines.back().number;
  readJobCards(jobCards, firstStationLine != 0 ? firstStationLine : lastLine, diagnostics, job, deck);
  deck.stations.reserve(stations.size());
  for (const std::vector<Card>& cards : stations) {
    deck.stations.push_back(buildStation(cards, job, diagnostics));
  }
  for (const StationSpec& station : deck.stations) {
    if (!station.records.empty() || std::holds_alternative<InputHydrographSpec>(station.spec)) deck.usesDatabase = true;
  }
  if (!seenEnd) diagnostics.error(ErrorClass::Deck, lastLine, "DECK HAS NO ZZ CARD");
  return deck;
}

}  // namespace velmora::hec1
