#pragma once

// Deck helpers of the storm tests: the lines a storm export writes after the
// deck's header and ID card, and the values of precipitation cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <numeric>
#include <string>
#include <vector>

#include "engine/tests/engine_library.h"

namespace velmora::engine::testing {

// Header lines and the one ID card of a deck with an empty title.
inline constexpr std::size_t kDeckHeadLines = 4;

// Opens a deck in the folder, runs the storm export and closes the deck;
// the lines written between ID and ZZ.
template <typename Body>
std::vector<std::string> stormLines(const PrivateFolder& folder, Body&& body) {
  std::string deck = folder.file("vm.dat");
  std::string title;
  EXPECT_EQ(ENGINE_EXPORT(ID)(title.data(), length(title), deck.data(), length(deck)), 0);
  body();
  EXPECT_EQ(ENGINE_EXPORT(ZZ)(), 0);
  std::vector<std::string> lines = deckLines(deck);
  if (lines.size() < kDeckHeadLines + 1 || lines.back() != "ZZ") {
    ADD_FAILURE() << "the deck is not framed by its header and ZZ";
    return lines;
  }
  return std::vector<std::string>(lines.begin() + kDeckHeadLines, lines.end() - 1);
}

inline void useTableFolder(const std::string& folder) {
  ASSERT_EQ(ENGINE_EXPORT(SETPATH)(folder.data(), length(folder)), 0);
}

// The cards of one code ("PI", "PC") in the lines.
inline std::vector<std::string> cardsOf(const std::vector<std::string>& lines, const std::string& code) {
  std::vector<std::string> cards;
  for (const std::string& line : lines) {
    if (line.rfind(code, 0) == 0) cards.push_back(line);
  }
  return cards;
}

// The values of value cards laid out as code, F(first).d, then F(rest).d
// fields; each field must be a number.
inline std::vector<double> cardValues(const std::vector<std::string>& cards, std::size_t firstWidth,
                                      std::size_t restWidth) {
  std::vector<double> values;
  for (const std::string& card : cards) {
    std::size_t position = 2;
    std::size_t width = firstWidth;
    while (position < card.size()) {
      std::string field = card.substr(position, width);
      const char* first = field.data() + std::min(field.find_first_not_of(' '), field.size());
      double value = 0.0;
      const auto [end, error] = std::from_chars(first, field.data() + field.size(), value);
      EXPECT_TRUE(error == std::errc() && end == field.data() + field.size())
          << "not a number: '" << field << "' in " << card;
      values.push_back(value);
      position += width;
      width = restWidth;
    }
  }
  return values;
}

inline double total(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

}  // namespace velmora::engine::testing
