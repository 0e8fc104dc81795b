#pragma once

// The Rainfall page of the main window as values: the design-storm frame
// (DesignStormValues) or the historical-storm frame (HistoricalStormValues),
// whichever the project's storm type shows.
//
// Filling never fails on stored data: unreadable switches read false, an
// unreadable storm list as no storm, an unreadable year as none; number
// texts show in the user's locale. Writing stores the frame's fields in the
// order of the fields (a write the model refuses throws its
// core::ComponentError, the writes before it staying), each only when its
// stored text does not read as the same value already ("6" and "6.0" are
// one number, storms stored in another order the same storms), so that a
// frame written back unchanged leaves the project as it was; a member the
// file lacks reads as an empty one, and a stored text that reads as no
// value is written over. A text that its box refuses when it is left (a
// storm area or an initial loss that is no number, PageFieldRule) is never
// stored: its member keeps what it holds.

#include <QString>
#include <QStringList>
#include <set>

namespace velmora::model {
class PrecipDesign;
class PrecipHistorical;
}  // namespace velmora::model

namespace velmora::shell {

struct DesignStormValues {
  bool specifiedArea = false;  // optStormArea_1 (else optStormArea_0, the total watershed area)
  QString stormArea;           // txtAdjArea
  bool useFreqFactor = false;  // cbUseLagFreqDesign
  QString comments;            // txtNotes_3, carried through
  std::set<int> boxes;         // the ticked cbDesignStorm_<10 r + c>

  static DesignStormValues load(const model::PrecipDesign& design);
  // Adjustment, StormArea, UseFreqFactor, Comments, then the storms of the
  // ticked boxes in the grid's order.
  void save(model::PrecipDesign& design) const;
};

struct HistoricalStormValues {
  QString stormFile;        // txtHistoricalRain
  QString initialLoss;      // txtInitialLoss
  bool useLagFreq = false;  // cbUseLagFreqHist
  QString lagYear;          // cbLagFreqSel's text ("" when none is chosen)
  int storedLagYear = 0;    // LagFreqFactorYear as loaded
  QString comments;         // txtNotes_4, carried through

  // The entries of the lag-frequency year list, the grid's intervals in
  // row order: "500", "200", ..., "2".
  static QStringList lagYearEntries();
  // SelectLagFreqYear: the entry to select for a year among `entries`, or
  // `current` when the year is 0 or less; -1 (no selection) when no entry
  // matches, so that the next write cannot store a stale year.
  static int SelectLagFreqYear(const QStringList& entries, int year, int current);

  static HistoricalStormValues load(const model::PrecipHistorical& historical);
  // A ticked factor without a year is first unticked here (the page shows
  // it so). Then Storm_File_Location, Initial_Loss (the box's number; a
  // text its box refuses, PageFieldRule, stores nothing), the factor
  // switch, LagFreqFactorYear (the whole number at the start of the list's
  // text, 0 for none) and Comments.
  void save(model::PrecipHistorical& historical);
};

}  // namespace velmora::shell
