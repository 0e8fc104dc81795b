#pragma once

// AreaField: an area box with its unit choice ("ac&res" or "s&q mi") over a
// stored area under the area sign convention: a stored value of 0 or more is
// square miles, a negative one minus the acres. Every editor that shows
// such an area (the watershed wizard, the retrieval dialog) goes through
// here.
//
// - load: the box shows the stored text without its sign, in screen form;
//   acres are chosen when the stored value is 0 or less, square miles when
//   it is above 0. A stored text that is no number (empty included) is
//   shown as stored, with square miles, so the user sees it; a caller whose
//   "nothing stored" means 0 passes "0".
// - store: with square miles the box's text as typed (its stored form);
//   with acres minus the typed number, "0" for 0 (never "-0"). A text that
//   is no number gives, with acres, minus its leading number, and nothing
//   (no write) when the leading reading refuses it ("1,5" in en-US, "1.500"
//   in de-DE).
// - readsAs: whether the stored area already reads as the box and its unit:
//   loading shows them for it, it is the number that storing them gives,
//   or storing them gives nothing. A page stores the area only when it
//   does not.

#include <QString>
#include <optional>
#include <string>

namespace velmora::editors {

class AreaField {
 public:
  struct OnScreen {
    QString text;
    bool squareMiles = false;
  };

  static OnScreen load(const std::string& stored);
  static std::optional<std::string> store(const QString& text, bool squareMiles);
  static bool readsAs(const std::string& stored, const OnScreen& shown);
};

}  // namespace velmora::editors
