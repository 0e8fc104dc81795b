#pragma once

// LengthUnits: the unit the watershed wizard shows its two watercourse
// lengths in, feet or miles, and their conversion when the user switches
// it. The model always holds feet.
//
// A switch converts each box in place: to feet its number times 5280 under
// the display pattern "#.", to miles divided by 5280 under "0.###" (1 mile
// is "5280.", 5280 feet "1.", half a mile "0.5"). A box whose text is no
// number is left as it is, and choosing the unit already shown converts
// nothing.
//
// Each box keeps what the last switch wrote into it and the exact length it
// stands for. While the box still shows that text, the next switch starts
// from the exact length rather than the rounded text, so switching to miles
// and back gives the feet the box held ("1000." rather than the "998." that
// "0.189" miles would give). A box the user has edited starts from its text.

#include <QString>
#include <array>
#include <optional>

namespace velmora::editors {

class LengthUnits {
 public:
  enum class Unit { Feet, Miles };
  enum Box { kWatercourse = 0, kCentroid = 1 };

  static constexpr double kFeetPerMile = 5280.0;

  Unit unit() const { return unit_; }

  // Sets the unit shown and forgets the last switch (a page load).
  void reset(Unit unit = Unit::Feet);

  // Switches to `to`, converting both texts in place.
  void switchTo(Unit to, QString& watercourse, QString& centroid);

  // The length a box's text stands for in the unit shown: the exact length
  // while the box shows what the last switch wrote, else the text's number;
  // nothing for a text that is no number.
  std::optional<double> value(Box box, const QString& text) const;

 private:
  struct Written {
    QString text;
    double exact = 0;
    bool valid = false;
  };

  void convert(Box box, Unit to, QString& text);

  Unit unit_ = Unit::Feet;
  std::array<Written, 2> written_{};
};

}  // namespace velmora::editors
