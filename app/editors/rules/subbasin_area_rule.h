#pragma once

// SubbasinAreaRule: the watershed wizard's area box takes only an area the
// run takes. The text the box would store in its unit (AreaField) is judged
// by the run's rule of a subbasin's area (model/area_sign.h), so "0" and
// "-0" in either unit, and an area whose square miles a 32-bit real holds
// as 0, are refused as the box is left and before the General page is
// written, in the run's words, the member named as the run names it:
//
//   The area "-0" is 0; a subbasin's area is in square miles, or minus the
//   acres, and not 0.
//
// A text that is no number is the box's own rule's.

#include <QString>

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::editors {

class SubbasinAreaRule {
 public:
  // The refusal of the area the box would store; "" when the run takes it,
  // or when the text is no number.
  static QString refusal(const QString& text, bool squareMiles);

  // The rule: true when the run takes the area, else the box and false.
  static bool check(const QString& text, bool squareMiles, gui::Messages& messages, QWidget* owner);
};

}  // namespace velmora::editors
