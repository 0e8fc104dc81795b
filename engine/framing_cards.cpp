// The exports that frame a deck: ID opens it with its header and title
// cards, IT writes the time cards, KK opens each station and ZZ ends and
// closes the deck.

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/internal/card_writers.h"
#include "engine/internal/deck_text.h"
#include "engine/internal/engine_state.h"
#include "engine/internal/export_support.h"
#include "engine/velmora_engine.h"
#include "platform/base/ascii_text.h"

#ifndef VELMORA_ENGINE_VERSION
#define VELMORA_ENGINE_VERSION "unknown"
#endif

namespace velmora::engine {
namespace {

constexpr std::size_t kIdPieceCharacters = 77;  // "ID " and 77 columns: 80
constexpr std::size_t kIdCardCount = 10;
constexpr std::size_t kTitleCharacters = kIdPieceCharacters * kIdCardCount;
constexpr std::size_t kDateCharacters = 7;  // DDMMMYY

void writeHeaderLines() {
  writeDeckLine("* Velmora HEC-1 input file, engine " VELMORA_ENGINE_VERSION);

  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  writeDeckLine(CardLine("* File generated ")
                    .integer(local.tm_mon + 1, 2, 2)
                    .text("/")
                    .integer(local.tm_mday, 2, 2)
                    .text("/")
                    .integer(local.tm_year + 1900, 4, 4)
                    .text(" ")
                    .integer(local.tm_hour, 2, 2)
                    .text(":")
                    .integer(local.tm_min, 2, 2)
                    .text(":")
                    .integer(local.tm_sec, 2, 2));
  writeDeckLine("*");
}

// One ID card per 77 characters of the title that hold any of its text; at
// least one card. Every ID card is 80 characters long.
void writeTitleCards(std::string_view title) {
  DeckText prepared = prepareDeckText(title, kTitleCharacters);
  std::string text = prepared.text;
  text.resize(kTitleCharacters, ' ');
  std::size_t cards = std::max<std::size_t>(1, (prepared.usedLength + kIdPieceCharacters - 1) / kIdPieceCharacters);
  for (std::size_t card = 0; card < cards; ++card) {
    writeDeckLine(CardLine("ID ").text(std::string_view(text).substr(card * kIdPieceCharacters, kIdPieceCharacters)));
  }
}

}  // namespace
}  // namespace velmora::engine

using namespace velmora::engine;
namespace base = velmora::base;

extern "C" {

std::int32_t ID(const char* title, std::int32_t titleLength, const char* deck, std::int32_t deckLength) {
  const std::int32_t creationFailed = engineStatus(EngineError::DeckCreationFailed);
  return guardedExport(creationFailed, [&] {
    // Trailing blanks are padding of the caller's text, not part of the name.
    std::string path(base::trimmedEnd(textArgument(deck, deckLength)));
    if (!engineState().deck.create(path)) {
      const int reason = errno;
      if (path.empty()) return failWithDetail(EngineError::DeckCreationFailed, "no file name was given");
      return failWithDetail(EngineError::DeckCreationFailed, path + ": " + std::strerror(reason));
    }
    writeHeaderLines();
    writeTitleCards(textArgument(title, titleLength));
    return kEngineOk;
  });
}

std::int32_t IT(std::int32_t* nmin, const std::int32_t* nq, const char* date, std::int32_t dateLength,
                const std::int32_t* time, const std::int32_t* century) {
  return guardedExport(kEngineOk, [&] {
    // The engine always computes in one-minute steps, whatever was asked.
    constexpr std::int32_t kMinutesPerStep = 1;
    if (nmin != nullptr) *nmin = kMinutesPerStep;

    std::string startDate(textArgument(date, dateLength).substr(0, kDateCharacters));
    startDate.resize(kDateCharacters, ' ');

    writeDeckLine("*   NMIN  JXDATE  JXTIME      NQ            CENT");
    writeDeckLine(CardLine("IT")
                      .integer(kMinutesPerStep, 6)
                      .blanks(1)
                      .text(startDate)
                      .blanks(4)
                      .integer(numberArgument(time), 4)
                      .integer(numberArgument(nq), 8)
                      .blanks(20)
                      .integer(numberArgument(century), 4));
    IOCARD();
    return kEngineOk;
  });
}

std::int32_t KK(const char* id, std::int32_t idLength) {
  return guardedExport(kEngineOk, [&] {
    writeDeckLine("*");
    writeDeckLine(CardLine("KK").text(textArgument(id, idLength)));
    return kEngineOk;
  });
}

std::int32_t ZZ() {
  const std::int32_t incomplete = engineStatus(EngineError::DeckCreationFailed);
  return guardedExport(incomplete, [&] {
    DeckFile& deck = engineState().deck;
    if (!deck.isOpen()) return kEngineOk;
    writeDeckLine("ZZ");
    // A deck that lost lines must not reach HEC-1 as if it were whole.
    return deck.close() ? kEngineOk : incomplete;
  });
}

}  // extern "C"
