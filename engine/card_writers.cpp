#include "engine/internal/card_writers.h"

#include "engine/card_decimals.h"
#include "engine/internal/deck_text.h"
#include "engine/internal/engine_state.h"
#include "engine/velmora_engine.h"
#include "platform/base/ascii_text.h"
#include "platform/base/card_layout.h"

namespace velmora::engine {
namespace {

constexpr std::size_t kValuesPerCard = base::card::kFields;
constexpr std::size_t kCommentCharacters = 77;  // "KM " and 77 columns

}  // namespace

void writeDeckLine(std::string_view line) { engineState().deck.writeLine(line); }

void writeValueCards(std::string_view code, std::span<const float> values, int decimals) {
  if (values.empty()) {
    writeDeckLine(code);
    return;
  }
  for (std::size_t first = 0; first < values.size(); first += kValuesPerCard) {
    CardLine card(code);
    std::size_t end = std::min(values.size(), first + kValuesPerCard);
    for (std::size_t k = first; k < end; ++k) card.real(values[k], base::card::listFieldWidth(k), decimals);
    writeDeckLine(card);
  }
}

void INCARD(std::int32_t jxmin, std::string_view date, std::int32_t time) {
  CardLine comment("*  JXMIN    Time interval for input data");
  if (!base::isBlank(date)) comment.text(" (starting ").text(date).integer(time, 5).text(")");
  writeDeckLine(comment);
  writeDeckLine(CardLine("IN").integer(jxmin, 6));
}

void KMCARD(std::string_view text) {
  DeckText comment = prepareDeckText(text, kCommentCharacters);
  writeDeckLine(CardLine("KM ").text(base::trimmedEnd(comment.text)));
}

void BACARD(float area) {
  writeDeckLine("*  TAREA   subbasin area (sq mi)");
  writeDeckLine(CardLine("BA").real(area, base::card::kFirstFieldWidth, areaCardDecimals(area)));
}

std::string_view zwCPart(std::int32_t code) {
  switch (code) {
    case 1: return "FLOW";
    case 2: return "STORAGE";
    case 3: return "STAGE";
    case 4: return "ELEV";
    default: return "";
  }
}

void ZWCARD(std::int32_t code) { writeDeckLine(CardLine("ZW C=").text(zwCPart(code))); }

void ZWCARDA(std::int32_t code, std::string_view fpart, std::string_view apart) {
  CardLine card("ZW C=");
  card.text(zwCPart(code));
  if (!base::isBlank(fpart)) {
    if (base::isBlank(apart)) {
      card.text(" F=").text(fpart);
    } else {
      card.text(" F=").text(base::trimmedEnd(fpart)).text(" A=").text(base::trimmedEnd(apart));
    }
  }
  writeDeckLine(card);
}

void IOCARD() {
  writeDeckLine("*   IPRT    IPLT");
  writeDeckLine(CardLine("IO").integer(3, 6).integer(0, 8));
}

}  // namespace velmora::engine
