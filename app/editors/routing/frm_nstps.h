#pragma once

// frmnstps: the number-of-steps calculator of the routing wizard's
// modified Puls page. It turns a reach length and a velocity into a number
// of routing steps (StepsCalculator) shown in its label lblNstps, which
// the wizard reads when the calculator closes, by OK or by its title-bar
// button alike.
//
// The calculator stays loaded for the program's life, as a loaded window
// does: its length and velocity texts are kept program-wide and shown
// again at the next opening, also from a later wizard. They start as
// "6000" and "1.5".

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::editors {

class frmnstps : public QDialog {
  Q_OBJECT

 public:
  explicit frmnstps(QWidget* owner = nullptr);

  // The caption of lblNstps.
  QString result() const;

  // Back to the first texts (for tests: a new program).
  static void forgetKeptTexts();

  void done(int result) override;

 private:
  void ComputeNstps();

  QLineEdit* txtLength_ = nullptr;
  QLineEdit* txtVelocity_ = nullptr;
  QLabel* lblNstps_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};

}  // namespace velmora::editors
