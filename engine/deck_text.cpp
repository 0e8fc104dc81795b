#include "engine/internal/deck_text.h"

#include <vector>

#include "platform/base/ascii_text.h"

namespace velmora::engine {
namespace {

// One character of a UTF-8 text: a printable ASCII byte as itself, anything
// else as 0 (to be blanked). A malformed byte counts as one character.
std::vector<char> deckCharacters(std::string_view utf8) {
  std::vector<char> characters;
  characters.reserve(utf8.size());
  std::size_t position = 0;
  while (position < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[position]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xF4) {
      std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      std::size_t continuation = 1;
      while (continuation < expected && position + continuation < utf8.size() &&
             (static_cast<unsigned char>(utf8[position + continuation]) & 0xC0) == 0x80) {
        ++continuation;
      }
      if (continuation == expected) length = expected;
    }
    characters.push_back(length == 1 && lead >= 32 && lead <= 127 ? static_cast<char>(lead) : '\0');
    position += length;
  }
  return characters;
}

}  // namespace

DeckText prepareDeckText(std::string_view utf8, std::size_t maxCharacters) {
  utf8 = base::trimmedStart(utf8);

  std::vector<char> characters = deckCharacters(utf8);
  if (characters.size() > maxCharacters) characters.resize(maxCharacters);

  DeckText result;
  for (std::size_t i = characters.size(); i > 0; --i) {
    if (characters[i - 1] != ' ') {
      result.usedLength = i;
      break;
    }
  }
  result.text.reserve(characters.size());
  for (char c : characters) result.text.push_back(c == '\0' ? ' ' : c);
  return result;
}

}  // namespace velmora::engine
