#pragma once

// WatershedWizardBounds: the watershed wizard stores no number that the run
// then refuses. Each number a box or cell would store is judged as the run
// reads it: by the bound of its read (model/value_bounds.h), then by the
// limit a computation needs of it (model::bounds::Limit) and, for a given
// lag, by the length of its unit hydrograph (model/unit_graph_lag.h). A
// refusal is in the run's words, the member named as the run names it
// (model::MemberLabel), a cell by its grid row and table:
//
//   The lag "700" is too long for HEC-1's unit hydrograph: the county's
//   unit graph runs to 500 % of the lag plus half a minute, 3502 one-minute
//   ordinates, and HEC-1 takes at most 3000: a lag of at most 599.6
//   minutes, or divide the subbasin into smaller ones.
//   The loss rate "-0.12" is below 0; HEC-1 takes the loss rate given
//   (Inf_Rate_bol true) as its constant loss rate: a number of at least 0:
//   inches per hour.
//   Row 2 of the table of the travel times: the slope "0" is not above 0;
//   the time of a gutter, pipe or channel reach is computed from the square
//   root of the slope, which is above 0 ft/ft.
//
// A member is judged only under the choices with which the run reads it
// (the caller asks for a given lag only when the lag is given). A text
// that is no number is the box's or cell's own rule's, and so is an empty
// one, except where the run reads an empty text the page would store: a
// slope of a gutter, pipe or channel that counts. The wizard's own rules
// that are stricter (an elevation below 0, a zone outside 1 to 3, lengths
// of 0) come first and keep their texts.

#include <QString>
#include <array>
#include <optional>
#include <span>

#include "app/editors/rules/page_verdict.h"
#include "app/editors/rules/watershed_wizard_values.h"
#include "model/land_use_total.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::editors {

class WatershedWizardBounds {
 public:
  // The General page's boxes, read in the user's locale. An elevation and
  // a zone are judged as a design storm reads them, whatever the storm.
  static QString elevation(const QString& text);
  // A zone that the page's own rule takes (ZoneCheck rounds it to 1, 2 or
  // 3) but the run does not: one that is no whole number ("2.5").
  static QString zone(const QString& text);
  static QString givenLag(const QString& text);
  static QString givenLossRate(const QString& text);
  static QString givenImpervious(const QString& text);

  // The Lag page's numbers of the lag from basin "n": a length ("Length",
  // "Lca") typed as `text` by its text in feet (`feet`, as stored), the
  // slope, the given basin "n".
  static QString basinNLagLength(const char* member, const QString& text, const QString& feet);
  static QString basinNLagSlope(const QString& text);
  static QString givenBasinN(const QString& text);

  // Travel time 1, the gutter counting: its length and slope, which the
  // page stores as the numbers their texts begin with.
  static QString gutterLength(const QString& text);
  static QString gutterSlope(const QString& text);

  // A reach of Travel time 2 (grid row `row`, 1 to 8) whose TravelTimeType
  // is `type` (3 pipe, 4 rectangular, 5 trapezoidal) and that counts: the
  // first of its cells (grid columns 2 to 6: length, slope, width, design
  // flow, Manning's n) that `judged` names and the run refuses; a
  // Manning's n of 0 is the page's own rule's.
  struct CellRefusal {
    QString message;
    int column = 0;
  };
  static std::optional<CellRefusal> reach(int row, int type, const ReachRow& reach, const std::array<bool, 5>& judged);

  // A land-use cell: grid row `row` of the loss-rate (Loss_Rate) or the
  // basin-"n" (Basin_n) table, its member (Type_B, Developed, ...).
  static QString amount(const char* table, int row, const char* member, const QString& cell);
  // Loss-rate amounts that total more than the subbasin's area, as the run
  // reads them (model/land_use_total.h); "" when the run takes them.
  static QString landUseTotal(const model::bounds::LossRateAmounts& amounts, double squareMiles);

  // Shows a refusal ("" for none) with the run's title and icon; true when
  // there is none.
  static bool check(const QString& refusal, gui::Messages& messages, QWidget* owner);

  // A box's number that a page writes, or whose choice it writes (judged),
  // and its refusal ("" when the run takes it).
  struct Judged {
    bool judged;
    QString refusal;
    const char* box;
  };
  // The first refusal of the boxes judged, shown, with the focus on its box
  // and its text selected; nothing when the run takes them all.
  static std::optional<PageVerdict> firstRefusal(std::span<const Judged> boxes, gui::Messages& messages,
                                                 QWidget* owner);
};

}  // namespace velmora::editors
