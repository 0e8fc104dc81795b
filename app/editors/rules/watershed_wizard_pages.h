#pragma once

// WatershedWizardPages: loading and saving each page of the watershed
// wizard over the subbasin it edits, on page values
// (watershed_wizard_values.h).
// Only the page on screen is ever loaded or saved; the wizard keeps no copy
// of the stored values.
//
// A save checks its page and writes it in the order of its fields, so a
// later failed check leaves the earlier writes in place, as the wizard has
// always done: the General page's ID, comment, hydrograph flag, area,
// elevation and zone stay written when the elevation warning is answered
// No, and a table page's rows stay written when its totals check fails.
// The travel-time reach page is the exception: it checks every reach
// before it writes any, so a stopped save never leaves a reach twice.
//
// Messages and beeps go through `messages`, with `owner` as their window;
// the verdict names the control that takes the focus.
//
// What each page stores (members of Subshed unless Element is named):
//   General          Element.Elem_ID, Comments, SaveHydrograph; Area, Elev,
//                    Precip_Zone, Lag_switch, Lag, Inf_Rate_bol, Inf_Rate,
//                    Pct_Imp_bol, Pct_Imp
//   Lag              Length, Lca (feet), Slope, basin_n_bol, basin_n
//   Land use, soil   LossRates rows R01... (TypeB, TypeC, TypeD),
//                    SpecFractionLossRate
//   Channel info     BasinNs rows of the land uses with a channelized area,
//                    SpecFractionBasinN
//   Travel time 1    UseOverland, the overland row (first TType 1, else
//                    "ROF"), UseGutter, the gutter row (first TType 2, else
//                    "RGUT")
//   Travel time 2    UseChannelPipe, the reach rows "R1" to "R8"
// Boxes are stored as their texts (stored form); grid values as the cell's
// number (0 for an empty cell or one that is no number); the reach slope as
// the cell's text. A member is written only when its stored text does not
// already read as what the page shows, and a land use without a row gains
// one only for a value, so that a page saved unchanged leaves the subbasin
// as it was; loading never touches the document. Travel time 1 is refused,
// with nothing written, while the overland flow is ticked from open space
// with a slope of 0 or below (OverlandSlopeRule), which the run refuses.
// With a historical storm, the General page takes an empty elevation or
// zone over one the file lacks, and writes none.

#include <memory>

#include "app/editors/rules/field_table.h"
#include "app/editors/rules/page_verdict.h"
#include "app/editors/rules/watershed_flow.h"
#include "app/editors/rules/watershed_wizard_values.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Subshed;
}

namespace velmora::editors {

class WatershedWizardPages {
 public:
  // The help context of the wizard's warnings (F1 in their boxes).
  static constexpr int kWarningHelpContext = 7;

  WatershedWizardPages(std::shared_ptr<model::Subshed> subshed, gui::Messages& messages, QWidget* owner = nullptr);

  // The boxes and check box of the General page written before the
  // elevation warning (ID, comment, output switch, elevation, zone), and
  // the values of its three choices written after it (lag, loss rate,
  // imperviousness); the Lag page's lengths, slope and basin "n". The area
  // with its unit and the options are beside.
  static const FieldTable<GeneralPageValues, model::Subshed>& generalFields();
  static const FieldTable<GeneralPageValues, model::Subshed>& methodFields();
  static const FieldTable<LagPageValues, model::Subshed>& lagFields();

  model::Subshed& subshed() const { return *subshed_; }
  // The page-flow flags as stored now.
  WatershedFlags flags() const;

  GeneralPageValues loadGeneral() const;
  // Upper-cases `values.id` as the ID check does.
  PageVerdict saveGeneral(GeneralPageValues& values);

  LagPageValues loadLag() const;
  // Switches `values` to feet before writing.
  PageVerdict saveLag(LagPageValues& values);

  // `dataRows`: the grid's data rows, one per land use.
  LandUseTableValues loadLandSoil(int dataRows) const;
  PageVerdict saveLandSoil(const LandUseTableValues& values);
  LandUseTableValues loadChannel(int dataRows) const;
  PageVerdict saveChannel(const LandUseTableValues& values);

  TravelTime1Values loadTravelTime1() const;
  PageVerdict saveTravelTime1(const TravelTime1Values& values);

  TravelTime2Values loadTravelTime2() const;
  // The warnings the load found, one box each, each followed by a beep.
  void showReachWarnings(const TravelTime2Values& values) const;
  PageVerdict saveTravelTime2(const TravelTime2Values& values);

  // Field rule of the imperviousness box: a number from 0 to 100.
  static bool isImperviousPercent(const QString& text);
  // Whether the elevation or zone box ("Elev", "Precip_Zone") may stay
  // empty over the member the file lacks: only design storms read them
  // (RunChoices). Its field rule and the General page's save then take it.
  bool mayStayMissing(const char* member, const QString& onScreen) const;

 private:
  bool totalsPass(float total, bool percentage) const;
  // SpecFractionBasinN (channel) or SpecFractionLossRate.
  void storeFraction(bool channel, bool percentage);
  PageVerdict landUseTotalsFailed(bool channel, bool percentage, float total);

  std::shared_ptr<model::Subshed> subshed_;
  gui::Messages& messages_;
  QWidget* owner_;
};

}  // namespace velmora::editors
