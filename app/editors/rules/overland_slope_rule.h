#pragma once

// OverlandSlopeRule: the overland-flow slope of the travel-time page, the
// slope of an overland flow from open space. It is accepted as a number
// below 0.5 ft/ft and above 0, the run's bound (model/value_bounds.h): a
// number of 0 or below, and an empty text, which the page would store as
// empty, are refused with the run's words (RunBoundRule). The number is the one the box reads, NumberText's
// leading number: one of the user's locale, else one with "." in any
// language ("0.3" and "0,3" are 0.3 under de-DE), and the whole text must
// be that number. Any other refusal shows a box
// titled "Invalid Slope" with the stop icon: "must be less than 0.5" when
// the slope's leading number is above 0.5, else the invalid-slope text (so
// exactly 0.5 gets the second text, and so does a text that is no number
// and begins with none, holds more than its number ("0.2 ft"), or whose
// number NumberText's leading reading refuses: "0,6" in en-US, "1.500" in
// de-DE).

#include <QString>

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::editors {

class OverlandSlopeRule {
 public:
  enum class Verdict { Accepted, AboveLimit, Invalid, NotAboveZero, Empty };

  static Verdict verdict(const QString& slope);
  static QString title();
  // The message of a refusal of `slope`.
  static QString message(Verdict verdict, const QString& slope = {});

  // The field rule: true when accepted, else the box and false.
  static bool check(const QString& slope, gui::Messages& messages, QWidget* owner);
};

}  // namespace velmora::editors
