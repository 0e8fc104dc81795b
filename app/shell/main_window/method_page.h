#pragma once

// MethodPage: the Method tab's page (fraEditor_2). The run-method options
// optExport_1 to _8 (the project's Method) stand in two frames, "Nolte
// method" (fraNolte: 1, 2, the hydrologic zone cmbHydrolZone and
// cmdShowMap) and "Orvanto County HEC-1 method" (fraCounty: the start date
// txtStartDate and 3 to 8), and form one exclusive group; the frame
// "Type of storm" (fraStormType) holds optStormType_0 (design storm) and
// optStormType_1 (historical storm).
//
// "&Show map" opens the topic of the option chosen (201 for the Nolte
// method, 202 for the county method or none), and F1 on it the same. Choosing a run-method option
// (by a click, or by filling the page) tells the window, which sets the
// Rainfall tab's tip and the project type on the Project page; the
// project's Method changes only when the page is written. An option that
// needs the spreadsheet back end, chosen when the back end is missing, gets
// the information box "Microsoft Excel Not Supported" once, as it becomes
// selected, and stays selected.

#include <optional>

#include "app/services/gui_services.h"
#include "app/shell/main_window/main_window_page.h"
#include "model/run_method.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora::shell {

class MethodPage : public MainWindowPage {
  Q_OBJECT

 public:
  explicit MethodPage(gui::GuiServices& services, QWidget* parent = nullptr);

  void populate(model::BasinProject& project) override;
  void commit(model::BasinProject& project) override;

  // The run-method option chosen, none when no option is.
  std::optional<model::RunMethod> chosenMethod() const;

  QLineEdit* startDateBox() const { return startDate_; }
  QPushButton* helpButton() const { return help_; }

 signals:
  // A run-method option was chosen: of the Nolte method or of the county
  // HEC-1 method.
  void methodKindChosen(bool nolteMethod);

 private:
  void chooseMethod(model::RunMethod method);
  int showMapTopic() const;
  void setShowMapHelp();
  void showMap();

  gui::GuiServices& services_;
  QButtonGroup* methods_;
  QRadioButton* options_[model::RunMethod::kLast + 1] = {};  // by run method code
  QComboBox* zone_;
  QPushButton* showMap_;
  QLineEdit* startDate_;
  QRadioButton* designStorm_;
  QRadioButton* historicalStorm_;
  QPushButton* help_;
};

}  // namespace velmora::shell
