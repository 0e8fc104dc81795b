#pragma once

// Free texts (project comments, element comments) made fit for deck cards.
// Texts arrive as UTF-8; limits count characters (code points), and every
// character outside printable ASCII (below 32 or above 127: line breaks,
// tabs, accented letters) becomes one blank, as HEC-1 reads plain ASCII.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::engine {

struct DeckText {
  // The prepared characters, all ASCII, at most maxCharacters of them.
  std::string text;
  // Characters up to and including the last that was not a blank before
  // blanking (0 for a blank text).
  std::size_t usedLength = 0;
};

// Removes the leading blanks, keeps the first maxCharacters characters and
// blanks the unprintable ones among them.
DeckText prepareDeckText(std::string_view utf8, std::size_t maxCharacters);

}  // namespace velmora::engine
