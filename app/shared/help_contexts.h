#pragma once

// HelpContexts: the help context numbers of the program's windows, pages
// and buttons. The help folder's map (support/help/contexts.txt) has a page
// for each.

namespace velmora::shared {

struct HelpContexts {
  // Main window: tabs and buttons.
  static constexpr int kProjectTab = 12;
  static constexpr int kMethodTab = 13;
  static constexpr int kRainfallTabDesignStorm = 14;
  static constexpr int kRainfallTabHistoricalStorm = 5;
  static constexpr int kWatershedTab = 15;
  static constexpr int kFileButton = 18;
  static constexpr int kRunButton = 20;
  static constexpr int kSaveButton = 55;
  // The maps of the "&Show map" buttons: Nolte run methods (1, 2) and
  // county HEC-1 run methods (3 to 8).
  static constexpr int kNolteMap = 201;
  static constexpr int kCountyMap = 202;
  // The box on an invalid output folder.
  static constexpr int kInvalidOutputFolder = 1001;
  static constexpr int kWelcomeDialog = 28;

  // Watershed wizard pages, its "Show &map" button and its warnings (F1).
  static constexpr int kWatershedProperties = 7;
  static constexpr int kWatershedLag = 2;
  static constexpr int kLandUseAndSoilGroup = 8;
  static constexpr int kTravelTime1 = 16;
  static constexpr int kTravelTime2 = 10;
  static constexpr int kChannelInformation = 1;
  static constexpr int kWatershedWizardMap = 202;
  static constexpr int kWatershedWizardWarnings = 7;

  static constexpr int kNolteDialog = 6;

  // Routing wizard pages and the number-of-steps calculator.
  static constexpr int kRoutingModels = 86;
  static constexpr int kMuskingum = 87;
  static constexpr int kMuskingumCungeStandard = 88;
  static constexpr int kKinematicWave = 89;
  static constexpr int kMuskingumCunge8Point = 90;
  static constexpr int kModifiedPuls = 91;
  static constexpr int kStepsCalculator = 91;

  // Detention dialog pages.
  static constexpr int kDetentionGeneral = 27;
  static constexpr int kDetentionPond = 4;
  static constexpr int kDetentionPump = 84;

  static constexpr int kDiversionDialog = 9;
  static constexpr int kJunctionDialog = 92;
  static constexpr int kRetrievalDialog = 85;
};

}  // namespace velmora::shared
