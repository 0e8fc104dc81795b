#pragma once

// For the tests linked with the engine's objects: the lines that card
// writers put into a deck of their own.

#include <string>
#include <vector>

#include "engine/internal/engine_state.h"
#include "engine/tests/engine_library.h"

namespace velmora::engine::testing {

// Runs the writers into a fresh deck in a private folder and returns the
// lines they wrote.
template <typename Writers>
std::vector<std::string> linesWrittenBy(Writers&& writers) {
  PrivateFolder folder;
  std::string path = folder.file("cards.dat");
  EXPECT_TRUE(engineState().deck.create(path));
  writers();
  EXPECT_TRUE(engineState().deck.close());
  return deckLines(path);
}

}  // namespace velmora::engine::testing
