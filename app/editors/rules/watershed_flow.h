#pragma once

// WatershedFlow: which page of the watershed wizard "&Next >" and
// "< &Back" show, from the subbasin's stored choices (always read after the
// page on screen has been saved, never from the controls).
//
// With the lag from travel times the pages run General, (Land use and
// soil), Travel time 1, Travel time 2, Finished; with the lag from basin
// "n": General, Lag, (Land use and soil), (Channel information), Finished;
// with a given lag: General, (Land use and soil), Finished. The Land use and
// soil page shows unless both the loss rate and the imperviousness are
// given; the Channel information page only when the lag comes from basin
// "n" and basin "n" is computed.

namespace velmora::model {
class Subshed;
}

namespace velmora::editors {

enum class WizardPage { General, Lag, LandSoil, Channel, TravelTime1, TravelTime2, Finished };

struct WatershedFlags {
  int lagSwitch = 0;             // 1 travel time, 2 basin "n", 3 given lag
  bool lossRateGiven = false;    // Inf_Rate_bol
  bool imperviousGiven = false;  // Pct_Imp_bol
  bool basinNGiven = false;      // basin_n_bol

  bool bothGiven() const { return lossRateGiven && imperviousGiven; }
};

class WatershedFlow {
 public:
  static WizardPage next(WizardPage from, const WatershedFlags& flags);
  static WizardPage back(WizardPage from, const WatershedFlags& flags);

  // The flags as stored; an unreadable member counts as 0 or false.
  static WatershedFlags flagsOf(const model::Subshed& subshed);
};

}  // namespace velmora::editors
