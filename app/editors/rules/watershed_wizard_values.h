#pragma once

// The page values of the watershed wizard: what each page's controls hold,
// as texts in the user's screen form and choices. The window copies its
// controls into these before a save and back after a load;
// WatershedWizardPages loads and saves them.

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <vector>

#include "app/editors/rules/length_units.h"

namespace velmora::editors {

struct GeneralPageValues {
  QString id;
  bool selectWholeId = false;  // a generated ID ("WS...") is selected on loading
  QString comment;
  bool sendToHydrograph = true;
  QString area;
  bool areaInSquareMiles = false;  // else acres
  QString elevation;
  QString zone;
  int lagMethod = 0;  // the optLag index: 1 travel time, 2 basin "n", 3 given; 0 none chosen
  QString lag;
  bool lossRateGiven = false;
  QString lossRate;
  bool imperviousGiven = false;
  QString impervious;
};

struct LagPageValues {
  QString watercourseLength;
  QString centroidLength;
  LengthUnits units;  // the unit the two lengths are shown in
  QString slope;
  bool basinNGiven = false;
  QString basinN;
};

// Land use and soil (columns B, C, D) or Channel information (developed,
// undeveloped): the value cells of grid rows 1, 2, ... and the choice
// "&percentage, or" against "&absolute area".
struct LandUseTableValues {
  QVector<QStringList> rows;
  bool percentage = false;

  // `dataRows` rows of `columns` empty cells.
  static LandUseTableValues empty(int dataRows, int columns) {
    LandUseTableValues values;
    for (int row = 0; row < dataRows; ++row) {
      QStringList cells;
      for (int column = 0; column < columns; ++column) cells << QString();
      values.rows.push_back(cells);
    }
    return values;
  }
};

struct TravelTime1Values {
  bool overland = false;
  int upstreamLandUse = 1;  // 1 commercial, 2 residential, 3 open space
  QString overlandSlope;
  bool gutter = false;
  QString gutterLength;
  QString gutterSlope;
  QString gutterSideSlope;

  friend bool operator==(const TravelTime1Values&, const TravelTime1Values&) = default;
};

struct ReachRow {
  QString type;  // the TravelTimeType held by the type column: "3", "4", "5" or ""
  QString length;
  QString slope;
  QString width;
  QString designQ;
  QString manningsN;

  friend bool operator==(const ReachRow&, const ReachRow&) = default;
};

// A pipe or trapezoidal reach shown without its Manning's n.
struct ReachWarning {
  int row = 0;
  bool pipe = true;  // else trapezoidal
};

struct TravelTime2Values {
  static constexpr int kReaches = 8;
  bool channelPipe = false;
  std::array<ReachRow, kReaches> reaches{};  // grid rows 1 to 8
  std::vector<ReachWarning> warnings;        // found by the load
};

}  // namespace velmora::editors
