#pragma once

// RainfallPage: the Rainfall tab's page (fraEditor_3). Two frames share
// one place, and the project's storm type shows one of them:
//   "Design storm" (fraDesignRainfall): the grid of 48 boxes
//     cbDesignStorm_11 to _86 (row r, the recurrence interval, labels
//     lblDSinterval_1 to _8; column c, the duration, labels lblDSduration_1
//     to _6; box 10 * r + c), the frame "Adjustments" (fraAdjustments:
//     optStormArea_0 the total watershed area, optStormArea_1 and
//     txtAdjArea a storm area given in square miles), cbUseLagFreqDesign,
//     and the hidden txtNotes_3 that carries the comments through;
//   "Historical storm" (fraHistoricalRainfall): the precipitation file
//     txtHistoricalRain with its browse button cmdBrowseHistPrecip, the
//     initial loss txtInitialLoss, cbUseLagFreqHist with the year list
//     cbLagFreqSel (enabled exactly while the box is ticked), and the
//     hidden txtNotes_4.
// One help button, cmdHelp_3, serves both frames.

#include "app/services/gui_services.h"
#include "app/shell/main_window/main_window_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace velmora::shell {

class RainfallPage : public MainWindowPage {
  Q_OBJECT

 public:
  explicit RainfallPage(gui::GuiServices& services, QWidget* parent = nullptr);

  void populate(model::BasinProject& project) override;
  void commit(model::BasinProject& project) override;

  // Empties the lag-frequency year list and fills it with the grid's
  // intervals, "500" to "2".
  void fillLagYearList();
  void SelectLagFreqYear(int year);

  QLineEdit* stormAreaBox() const { return stormArea_; }
  QLineEdit* initialLossBox() const { return initialLoss_; }
  QPushButton* helpButton() const { return help_; }

 private:
  QWidget* buildDesignFrame();
  QWidget* buildHistoricalFrame();
  void browseHistoricalStorm();

  gui::GuiServices& services_;
  QStackedWidget* frames_;
  QWidget* design_ = nullptr;
  QWidget* historical_ = nullptr;
  QCheckBox* boxes_[9][7] = {};  // [row 1-8][column 1-6]
  QRadioButton* totalArea_ = nullptr;
  QRadioButton* specifiedArea_ = nullptr;
  QLineEdit* stormArea_ = nullptr;
  QCheckBox* designFactor_ = nullptr;
  QPlainTextEdit* designNotes_ = nullptr;
  QLineEdit* stormFile_ = nullptr;
  QLineEdit* initialLoss_ = nullptr;
  QCheckBox* lagFactor_ = nullptr;
  QComboBox* lagYear_ = nullptr;
  QPlainTextEdit* historicalNotes_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace velmora::shell
