#include "app/editors/rules/watershed_flow.h"

#include "app/shared/rules/read_tolerant.h"
#include "model/subshed.h"
#include "platform/core/value.h"

namespace velmora::editors {

WizardPage WatershedFlow::next(WizardPage from, const WatershedFlags& flags) {
  const bool channelPage = flags.lagSwitch == 2 && !flags.basinNGiven;
  switch (from) {
    case WizardPage::General:
      if (flags.lagSwitch == 2) return WizardPage::Lag;
      if (!flags.bothGiven()) return WizardPage::LandSoil;
      if (flags.lagSwitch == 1) return WizardPage::TravelTime1;
      return WizardPage::Finished;
    case WizardPage::Lag:
      if (!flags.bothGiven()) return WizardPage::LandSoil;
      if (channelPage) return WizardPage::Channel;
      if (flags.lagSwitch == 1) return WizardPage::TravelTime1;
      return WizardPage::Finished;
    case WizardPage::LandSoil:
      if (channelPage) return WizardPage::Channel;
      if (flags.lagSwitch == 1) return WizardPage::TravelTime1;
      return WizardPage::Finished;
    case WizardPage::Channel: return flags.lagSwitch == 1 ? WizardPage::TravelTime1 : WizardPage::Finished;
    case WizardPage::TravelTime1: return WizardPage::TravelTime2;
    case WizardPage::TravelTime2:
    case WizardPage::Finished: return WizardPage::Finished;
  }
  return from;
}

WizardPage WatershedFlow::back(WizardPage from, const WatershedFlags& flags) {
  switch (from) {
    case WizardPage::Finished:
      if (flags.lagSwitch == 1) return WizardPage::TravelTime2;
      [[fallthrough]];
    case WizardPage::TravelTime1:
      if (flags.lagSwitch == 2 && !flags.basinNGiven) return WizardPage::Channel;
      [[fallthrough]];
    case WizardPage::Channel:
      if (!flags.bothGiven()) return WizardPage::LandSoil;
      if (flags.lagSwitch == 2) return WizardPage::Lag;
      return WizardPage::General;
    case WizardPage::TravelTime2: return WizardPage::TravelTime1;
    case WizardPage::LandSoil: return flags.lagSwitch == 2 ? WizardPage::Lag : WizardPage::General;
    case WizardPage::Lag:
    case WizardPage::General: return WizardPage::General;
  }
  return from;
}

WatershedFlags WatershedFlow::flagsOf(const model::Subshed& subshed) {
  using shared::ReadTolerant;
  WatershedFlags flags;
  flags.lagSwitch = ReadTolerant::orNone([&] { return core::Value(subshed.Lag_switch()).toLong(); });
  flags.lossRateGiven = ReadTolerant::orNone([&] { return subshed.Inf_Rate_bol(); });
  flags.imperviousGiven = ReadTolerant::orNone([&] { return subshed.Pct_Imp_bol(); });
  flags.basinNGiven = ReadTolerant::orNone([&] { return subshed.basin_n_bol(); });
  return flags;
}

}  // namespace velmora::editors
