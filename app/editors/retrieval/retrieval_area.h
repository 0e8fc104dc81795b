#pragma once

// The retrieval dialog's area box with its unit choice ("ac&res" or
// "s&q mi") over the stored area under the area sign convention: a stored
// value of 0 or more is square miles, a negative one minus the acres.
//
// to be replaced by AreaField (app/editors/rules), which holds the same
// convention for every editor that shows such an area.
//
// - load: the box shows the stored number without its sign, in screen
//   form; acres are chosen when the stored value is 0 or less (an area
//   never stored reads as 0), square miles when it is above 0. A stored
//   text that is no number is shown as stored, with square miles.
// - store: with square miles the box's text as typed (its stored form);
//   with acres minus the typed number, "0" for 0 (never "-0"). A text that
//   is no number gives, with acres, minus its leading number.

#include <QString>
#include <string>

namespace velmora::editors {

struct RetrievalAreaOnScreen {
  QString text;
  bool squareMiles = false;
};

// to be replaced by AreaField::load
RetrievalAreaOnScreen retrievalAreaOnScreen(const std::string& stored);
// to be replaced by AreaField::store
std::string retrievalAreaToStore(const QString& text, bool squareMiles);

}  // namespace velmora::editors
