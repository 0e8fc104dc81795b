#pragma once

// Deck tests of element exports: runs the calls of one station between ID
// and ZZ in a private deck and hands back the lines they wrote.

#include <string>
#include <vector>

#include "engine/tests/engine_library.h"

namespace velmora::engine::testing {

// Lines of ID with an empty title: product line, date line, "*", one ID card.
inline constexpr std::size_t kEmptyTitleLines = 4;

struct StationCards {
  std::int32_t status = 0;
  std::vector<std::string> lines;  // between the ID card and the ZZ card
};

// ZZ is to close the deck with `closing`: 0, or for a deck that lost a card
// to a failure inside an export, DeckCreationFailed.
template <typename Calls>
StationCards stationCards(Calls&& calls, std::int32_t closing = kEngineOk) {
  PrivateFolder folder;
  std::string path = folder.file("vm.dat");
  StationCards result;
  EXPECT_EQ(ENGINE_EXPORT(ID)("", 0, path.data(), length(path)), 0);
  result.status = calls();
  EXPECT_EQ(ENGINE_EXPORT(ZZ)(), closing);
  std::vector<std::string> lines = deckLines(path);
  if (lines.size() < kEmptyTitleLines + 1 || lines.back() != "ZZ") {
    ADD_FAILURE() << "the deck is not framed by ID and ZZ";
    return result;
  }
  result.lines.assign(lines.begin() + kEmptyTitleLines, lines.end() - 1);
  return result;
}

using Lines = std::vector<std::string>;

}  // namespace velmora::engine::testing
