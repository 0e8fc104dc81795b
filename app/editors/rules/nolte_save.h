#pragma once

// NolteSave: loading the Nolte watershed dialog and its OK sequence, over
// the subbasin it edits.
//
// OK writes in this order and stops at the first failed check, leaving
// what it wrote before (so a failed area or totals check keeps the new ID,
// and a failed totals check also the area, the comment and every row;
// Cancel afterwards does not take them back):
//   0. the ID check, then the run's rules of what OK would write
//      (areaRefusal, and a land-use value no 32-bit real holds), nothing
//      written when one fails;
//   1. Elem_ID;
//   2. the area check: the number the area text begins with, not 0;
//      AreaNolte = that number; Comments;
//   3. one NolteImpers row per grid row, "R01"..., its Area the cell's
//      number or an empty text for 0; a land use without a row gains one
//      only for a value other than 0;
//   4. the totals check over every stored row (those the grid does not
//      show included): fractions or percentages as the Nolte run weighs
//      them (TotalsCheck::nolteSharesPass), or areas against AreaNolte,
//      each failure after a beep;
//   5. SpecFractionNolteimper, only when every check passed.
// Each member is written only when its stored text does not already read
// as the dialog's value ("0.30" stays "0.30", a stored 0 shown as an empty
// cell stays 0), so that OK with nothing changed leaves the subbasin as it
// was. A write the model refuses shows the ModelWrite box and OK is refused,
// with nothing written (what was written before it taken back); a failed
// check leaves what was written before it.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/editors/rules/page_verdict.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Subshed;
}

namespace velmora::editors {

struct NoltePageValues {
  QString id;
  bool selectWholeId = false;  // a generated ID ("WS...") is selected on opening
  QString area;                // acres
  QString comment;
  QStringList landUseValues;       // column 2 of grid rows 1, 2, ...
  bool fractionOrPercent = false;  // else absolute areas
};

class NolteSave {
 public:
  NolteSave(std::shared_ptr<model::Subshed> subshed, gui::Messages& messages, QWidget* owner = nullptr);

  // `dataRows`: the grid's data rows, one per Nolte land use.
  NoltePageValues load(int dataRows) const;
  // Upper-cases `values.id` as the ID check does.
  PageVerdict save(NoltePageValues& values);

  // The run's refusal of the area box's text, the number it begins with,
  // in the run's words: a number no 32-bit real holds, one below 0, one
  // above the 1300 acres the Nolte method answers for:
  //
  //   The Nolte area "-5" is below 0; the Nolte area is in acres, 0 or more.
  //   The Nolte area "1500" is more than the 1300 acres the Nolte method
  //   answers for.
  //
  // "" for an area the run takes, and for an empty text, a text that
  // begins with no number and an area of 0, which OK refuses in its own
  // words.
  static QString areaRefusal(const QString& text);

 private:
  // Step 0's refusal, shown, after the ID check.
  std::optional<PageVerdict> runRefusal(const NoltePageValues& values) const;
  // Whether OK writes the grid row `row` (from 0) that shows `cell`.
  bool writesRow(int row, const QString& cell) const;
  // Steps 1 to 5.
  PageVerdict writeChecked(NoltePageValues& values);

  std::shared_ptr<model::Subshed> subshed_;
  gui::Messages& messages_;
  QWidget* owner_;
};

}  // namespace velmora::editors
