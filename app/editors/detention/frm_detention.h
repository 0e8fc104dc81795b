#pragma once

// frmDetention: the detention dialog, three tabs over one detention basin:
// General (ID, comments, the description method, the output switch and the
// initial condition), Pond & outlets (the pond table, the outlet and the
// spillway) and Pump data (the pumped hydrograph name, five pumps, their
// comment). OK writes everything into the detention and its element once
// its checks pass (DetentionSave); Cancel writes nothing.
//
// The description method decides the pond headings, the initial-condition
// types allowed and whether the outlet frame shows (InitConditionChoices).
// Every number box refuses a text that is no number (a pump's also takes
// an empty one); under the county method the outlet's and the spillway's
// areas, coefficients and exponents also refuse a number outside the
// run's bounds, with its words (RunBoundRule).
// A stored pond table longer than the grid's 10 data rows grows the grid.

#include <QDialog>
#include <array>
#include <memory>

#include "app/editors/rules/detention_save.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace velmora::gui {
class EditorGrid;
class PageTabs;
struct GuiServices;
}  // namespace velmora::gui

namespace velmora::model {
class Detention;
}

namespace velmora::editors {

class EditorFrame;

class frmDetention : public QDialog {
  Q_OBJECT

 public:
  // Rows of the pond grid, the header row counted.
  static constexpr int kPondRows = 11;

  frmDetention(std::shared_ptr<model::Detention> detention, gui::GuiServices& services, QWidget* owner = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildGeneralTab();
  QWidget* buildPondTab();
  QWidget* buildPumpTab();
  void attachRules();
  void LoadDetention();
  bool save();
  QString chosenMethod() const;
  QString chosenType() const;

  // Choosing a description option (a click or the load).
  void chooseMethod(const QString& method);
  void SetPondHeadings(const QString& method);
  void SetInitCondChoices(const QString& method);
  void showTab(int index);
  void pressTab(int index);

  std::shared_ptr<model::Detention> detention_;
  gui::GuiServices& services_;
  EditorFrame* frame_ = nullptr;
  gui::PageTabs* tabs_ = nullptr;
  std::array<QWidget*, 3> frames_{};

  QLineEdit* txtElemID_ = nullptr;
  QPlainTextEdit* txtComment_ = nullptr;
  QButtonGroup* methods_ = nullptr;
  std::array<QRadioButton*, 3> optMethod_{};
  QCheckBox* chkSend_ = nullptr;
  QLineEdit* txtInitialCondition_ = nullptr;
  QButtonGroup* types_ = nullptr;
  std::array<QRadioButton*, 3> optType_{};  // volume, elevation, discharge

  gui::EditorGrid* grid_ = nullptr;
  QWidget* fraOutlet_ = nullptr;
  QLabel* lblAreaHeading_ = nullptr;
  // Outlet then spillway: elevation, area, coefficient, exponent.
  std::array<QLineEdit*, 8> outlet_{};

  QLineEdit* txtPumpName_ = nullptr;
  std::array<std::array<QLineEdit*, 3>, 5> pumps_{};
  QPlainTextEdit* txtCommentPump_ = nullptr;
};

}  // namespace velmora::editors
