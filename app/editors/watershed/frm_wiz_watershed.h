#pragma once

// frmWizWatershed: the watershed wizard, the editor of one subbasin of a
// county-method project. Seven pages, one shown at a time: General, Lag,
// Land use and soil, Channel information, Travel time 1 and 2, Finished.
// Which pages appear follows the subbasin's stored choices (WatershedFlow);
// every move saves the page on screen first (WatershedWizardPages), and
// only the page on screen is ever loaded or saved. There is no cancel:
// "&Undo" puts the page's stored values back, and what earlier pages saved
// stays when the wizard is closed. The window only copies its controls
// into the page values and back.
//
// Controls carry the names of the wizard's description; option arrays are
// named name_index (optLag_1 .. optLag_3). Frames the description leaves
// unnamed: fraGeneralProperties, fraLagMethod, fraLossRate, fraImpervious
// (General page), fraBasinN (Lag page), fraOverland, fraGutter (Travel
// time 1).

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "app/editors/rules/length_units.h"
#include "app/editors/rules/page_verdict.h"
#include "app/editors/rules/watershed_flow.h"
#include "app/editors/rules/watershed_wizard_pages.h"
#include "platform/core/keyed_collection.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace velmora::gui {
class EditorGrid;
struct GuiServices;
}  // namespace velmora::gui

namespace velmora::model {
class Subshed;
}

namespace velmora::editors {

class EditorFrame;

class frmWizWatershed : public QDialog {
  Q_OBJECT

 public:
  // `landUseInfo` is the project's LandUseDescriptions. The wizard edits
  // `subshed` in place; show it modally.
  frmWizWatershed(std::shared_ptr<model::Subshed> subshed, core::KeyedCollection<std::string> landUseInfo,
                  gui::GuiServices& services, QWidget* owner = nullptr);
  ~frmWizWatershed() override;

  static QString pageCaption(WizardPage page);
  static int pageHelpContext(WizardPage page);

  // Shows a page: loads it, sets the caption, the help context and the
  // buttons.
  void ShowPage(WizardPage page);
  std::optional<WizardPage> currentPage() const { return page_; }
  // The help context of the page on screen; 0 for none.
  int CurrentHelpContext() const;
  // Fills the page on screen from the model.
  void LoadPage();
  // Checks and writes the page on screen; false keeps the wizard on it,
  // also when the model refuses a write (its box shown).
  bool SavePage();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Controls;

  // Building the window (frm_wiz_watershed_layout.cpp).
  void ArrangePages();
  void SetHelpContexts();
  void InitControls();
  void FillLandUseGrid(gui::EditorGrid& grid);
  QWidget* buildGeneralPage();
  QWidget* buildLagPage();
  QWidget* buildLandSoilPage();
  QWidget* buildChannelPage();
  QWidget* buildTravelTime1Page();
  QWidget* buildTravelTime2Page();
  QWidget* buildFinishedPage();
  void buildFrame();
  void attachFieldRules();
  void connectControls();

  // The buttons.
  void next();
  void back();
  void undo();
  void showMap();

  // Enabled states, on a click and after a load.
  void lagChoiceClicked();
  void overlandClicked();
  void upstreamLandUseClicked();
  void gutterClicked();
  void channelPipeClicked();
  void unitsChosen(LengthUnits::Unit unit);

  // Page values from the controls and back.
  GeneralPageValues generalValues() const;
  void showGeneral(const GeneralPageValues& values);
  LagPageValues lagValues() const;
  void showLag(const LagPageValues& values);
  LandUseTableValues tableValues(const gui::EditorGrid& grid, int firstColumn, int columns,
                                 const QAbstractButton& percentage) const;
  void showTable(const LandUseTableValues& values, gui::EditorGrid& grid, int firstColumn, QAbstractButton& percentage,
                 QAbstractButton& absolute);
  TravelTime1Values travelTime1Values() const;
  void showTravelTime1(const TravelTime1Values& values);
  TravelTime2Values travelTime2Values() const;
  void showTravelTime2(const TravelTime2Values& values);
  void numberReaches();

  PageVerdict savePageOnScreen();
  void markZoneRed(bool red);

  std::shared_ptr<model::Subshed> subshed_;
  core::KeyedCollection<std::string> landUseInfo_;
  gui::GuiServices& services_;
  WatershedWizardPages pages_;
  LengthUnits lengthUnits_;
  std::optional<WizardPage> page_;
  std::unique_ptr<Controls> c_;
  EditorFrame* frame_ = nullptr;
};

}  // namespace velmora::editors
