#include "platform/hec1/src/deck/station_builder.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/ascii_text.h"
#include "platform/hec1/src/deck/card_codes.h"
#include "platform/hec1/src/deck/keyword_card.h"
#include "platform/hec1/src/deck/station_assembly.h"
#include "platform/hec1/src/deck/station_cards.h"
#include "platform/hec1/src/text/ascii_text.h"

namespace velmora::hec1 {
namespace {

// Clears the station that deck errors name when the station is done.
struct StationScope {
  Diagnostics& diagnostics;
  ~StationScope() { diagnostics.clearStation(); }
};

// KK: the station name in columns 3-8 and an optional description. Returns
// the name as messages show it.
std::string readStationName(const Card& kk, StationSpec& station, Diagnostics& diagnostics) {
  station.kkLine = kk.line;
  station.name = base::trimmed(rawField(kk, 1));
  if (kk.usable) {
    const std::string& name = station.name;
    if (name.empty()) {
      diagnostics.error(ErrorClass::Deck, kk.line, cardMessage(kk.line, "KK", "STATION NAME (COLUMNS 3-8) IS BLANK"));
    } else if (name.find_first_of(" /*=") != std::string::npos) {
      diagnostics.error(ErrorClass::Deck, kk.line,
                        cardMessage(kk.line, "KK", "STATION NAME '" + name + "' MAY NOT HOLD BLANKS, '/', '*' OR '='"));
    }
    if (kk.text.size() > 8) station.description = base::trimmed(printable(kk.text.substr(8, 72)));
  }
  return station.name.empty() ? "?" : base::upperAscii(station.name);
}

void addRecordRequest(const Card& card, StationSpec& station, Diagnostics& diagnostics) {
  PathParts parts;
  if (!card.usable || !parseZwCard(card, parts, diagnostics)) return;
  RecordRequest request;
  request.line = card.line;
  request.cPart = *parts[2];
  request.aPart = parts[0];
  request.fPart = parts[5];
  station.records.push_back(request);
}

// A list card adds its values to the list of its code; the cards of one
// list must follow each other.
void addListCard(const Card& card, StationCards& cards, Diagnostics& diagnostics) {
  ListCards& list = cards.lists[card.code];
  if (list.closed) {
    diagnostics.error(ErrorClass::Deck, card.line,
                      cardMessage(card.line, card.code, "LIST CONTINUES AFTER ANOTHER CARD"));
    return;
  }
  if (list.firstLine == 0) list.firstLine = card.line;
  if (!card.usable) {
    list.failed = true;
    return;
  }
  CardFields fields(card, diagnostics);
  bool failed = false;
  std::vector<double> values = fields.listValues(failed);
  list.failed = list.failed || failed;
  if (list.values.size() + values.size() > 100000) {
    fields.error("A LIST MAY HOLD AT MOST 100000 VALUES");
    list.failed = true;
    return;
  }
  list.values.insert(list.values.end(), values.begin(), values.end());
}

// Every card but WP may appear once in a station.
void addSingleCard(const Card& card, const JobContext& job, StationCards& cards, Diagnostics& diagnostics) {
  if (card.code != "WP") {
    if (cards.singleLines.count(card.code)) {
      diagnostics.error(ErrorClass::Deck, card.line,
                        cardMessage(card.line, card.code, "SECOND " + card.code + " CARD IN THIS STATION"));
      return;
    }
    cards.singleLines[card.code] = card.line;
  }
  if (card.usable) readCard(card, job, cards, diagnostics);
}

// Reads every card after the KK card into the station (KM, ZW) or into the
// collected values the operation is assembled from.
void collectCards(const std::vector<Card>& stationCards, const JobContext& job, StationSpec& station,
                  StationCards& cards, Diagnostics& diagnostics) {
  std::string previousCode;
  for (std::size_t index = 1; index < stationCards.size(); ++index) {
    const Card& card = stationCards[index];
    const std::string& code = card.code;
    if (code != previousCode && cards.lists.count(previousCode)) cards.lists[previousCode].closed = true;
    previousCode = code;
    if (code == "KM") {
      station.notes.push_back(card.text.size() > 2 ? std::string(base::trimmed(printable(card.text.substr(2, 78))))
                                                   : std::string());
    } else if (code == "ZW") {
      addRecordRequest(card, station, diagnostics);
    } else {
      cards.order.emplace_back(code, card.line);
      if (isListCode(code)) {
        addListCard(card, cards, diagnostics);
      } else {
        addSingleCard(card, job, cards, diagnostics);
      }
    }
  }
}

// The station's one operation card, or nothing after reporting none or two.
std::optional<std::pair<std::string, int>> operationCard(const StationCards& cards, int kkLine,
                                                         const std::string& shownName, Diagnostics& diagnostics) {
  std::vector<std::pair<std::string, int>> operationCards;
  for (const auto& [code, line] : cards.order) {
    if (!isOperationCode(code)) continue;
    const bool known = std::any_of(operationCards.begin(), operationCards.end(),
                                   [&code = code](const auto& entry) { return entry.first == code; });
    if (!known) operationCards.emplace_back(code, line);
  }
  if (operationCards.empty()) {
    diagnostics.error(ErrorClass::Deck, kkLine, cardMessage(kkLine, "KK " + shownName, "STATION HAS NO OPERATION"));
    return std::nullopt;
  }
  if (operationCards.size() > 1) {
    diagnostics.error(ErrorClass::Deck, kkLine,
                      cardMessage(kkLine, "KK " + shownName,
                                  "HAS TWO OPERATIONS (" + operationCards[0].first + " AT LINE " +
                                      std::to_string(operationCards[0].second) + ", " + operationCards[1].first +
                                      " AT LINE " + std::to_string(operationCards[1].second) + ")"));
    return std::nullopt;
  }
  return operationCards.front();
}

// Each operation with the cards its station may hold besides KM and ZW, and
// the assembly of its values.
struct OperationForm {
  Operation operation;
  std::set<std::string> allowed;
  void (*assemble)(StationAssembly& assembly);
};

// The form of an operation.
const OperationForm& operationFormOf(Operation operation) {
  static const std::vector<OperationForm> forms = {
      {Operation::Runoff, {"UI", "BA", "LU", "IN", "PB", "PI", "PC"}, assembleRunoff},
      {Operation::InputHydrograph, {"ZR", "BA"}, assembleInputHydrograph},
      {Operation::RetrieveDiversion, {"DR"}, assembleRetrieval},
      {Operation::RetrievePumping, {"WR"}, assembleRetrieval},
      {Operation::Combine, {"HC"}, assembleCombine},
      {Operation::Diversion, {"DT", "DI", "DQ"}, assembleDiversion},
      {Operation::Muskingum, {"RM"}, assembleMuskingum},
      {Operation::KinematicWave, {"RK"}, assembleKinematicWave},
      {Operation::MuskingumCunge, {"RD", "RC", "RX", "RY"}, assembleMuskingumCunge},
      {Operation::StorageRouting, {"RS", "SV", "SQ", "SE", "SA", "SL", "SS", "WP"}, assembleStorageRouting},
  };
  return *std::find_if(forms.begin(), forms.end(),
                       [operation](const OperationForm& form) { return form.operation == operation; });
}

// Cards the operation does not allow are deck errors on their lines; an RD
// station with a standard shape allows no section cards.
void checkAllowedCards(const std::string& operationCode, const OperationForm& form, const StationCards& cards,
                       Diagnostics& diagnostics) {
  const bool standardShape = operationCode == "RD" && !cards.rdAllBlank;
  for (const auto& [code, line] : cards.order) {
    if (standardShape ? code == "RD" : form.allowed.count(code) > 0) continue;
    std::string where = operationTitle(form.operation);
    if (operationCode == "RD" && code != "RD") where += " (STANDARD SHAPE)";
    diagnostics.error(ErrorClass::Deck, line, cardMessage(line, code, "NOT ALLOWED IN A " + where + " STATION"));
  }
}

// The lists' own rules; false when any list failed to read or to pass them.
bool checkLists(StationCards& cards, Diagnostics& diagnostics) {
  if (cards.lists.count("PI") && cards.lists.count("PC")) {
    const int line = cards.lists["PC"].firstLine;
    diagnostics.error(ErrorClass::Deck, line, cardMessage(line, "PC", "PI AND PC IN ONE STATION"));
  }
  bool listsOk = true;
  for (const auto& [code, list] : cards.lists) {
    if (!list.failed && !checkList(code, list, diagnostics)) listsOk = false;
    if (list.failed) listsOk = false;
  }
  return listsOk;
}

}  // namespace

StationSpec buildStation(const std::vector<Card>& stationCards, const JobContext& job, Diagnostics& diagnostics) {
  StationSpec station;
  const Card& kk = stationCards.front();
  const int errorsAtStart = diagnostics.errorCount();
  const std::string shownName = readStationName(kk, station, diagnostics);
  diagnostics.setStation(shownName);
  const StationScope scope{diagnostics};

  StationCards cards;
  collectCards(stationCards, job, station, cards, diagnostics);
  const std::optional<std::pair<std::string, int>> operation = operationCard(cards, kk.line, shownName, diagnostics);
  if (!operation) return station;
  const OperationForm& form = operationFormOf(*operationOfCode(operation->first));
  station.operation = form.operation;
  station.operationLine = operation->second;
  checkAllowedCards(operation->first, form, cards, diagnostics);
  const bool listsOk = checkLists(cards, diagnostics);
  // A card whose characters cannot be placed in columns was reported when the
  // deck was read, before this count began; it read nothing, so the station
  // cannot be assembled from its cards any more than after an error here.
  const bool cardsUsable =
      std::all_of(stationCards.begin(), stationCards.end(), [](const Card& card) { return card.usable; });
  // Cross-card checks only make sense on cards that read cleanly.
  if (diagnostics.errorCount() != errorsAtStart || !listsOk || !cardsUsable) return station;

  StationAssembly assembly{cards, station, diagnostics, kk.line, shownName};
  form.assemble(assembly);
  station.valid = diagnostics.errorCount() == errorsAtStart;
  return station;
}

}  // namespace velmora::hec1
