#include "app/editors/routing/frm_nstps.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/editors/editor_widgets.h"
#include "app/editors/rules/steps_calculator.h"
#include "app/shared/help_contexts.h"

namespace velmora::editors {
namespace {

struct KeptTexts {
  QString length = StepsCalculator::kInitialLength;
  QString velocity = StepsCalculator::kInitialVelocity;
};

KeptTexts& kept() {
  static KeptTexts texts;
  return texts;
}

}  // namespace

frmnstps::frmnstps(QWidget* owner) : QDialog(owner) {
  setObjectName("frmnstps");
  setWindowTitle("Compute NSTPS");
  setProperty("helpContext", shared::HelpContexts::kStepsCalculator);

  txtLength_ = EditorWidgets::textBox(this, "txtLength");
  txtVelocity_ = EditorWidgets::textBox(this, "txtVelocity");
  txtLength_->setText(kept().length);
  txtVelocity_->setText(kept().velocity);
  lblNstps_ = new QLabel(this);
  lblNstps_->setObjectName("lblNstps");
  cmdOK_ = new QPushButton("&OK", this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);

  auto* inputs = new QGridLayout;
  inputs->addWidget(txtLength_, 0, 0);
  inputs->addWidget(new QLabel("ft", this), 0, 1);
  inputs->addWidget(txtVelocity_, 1, 0);
  inputs->addWidget(new QLabel("ft/sec", this), 1, 1);
  inputs->setColumnStretch(2, 1);

  // NSTPS = (reach length / velocity) / (2 X nmin), nmin being 60 sec,
  // = the result.
  auto* fraction = new QVBoxLayout;
  fraction->addWidget(new QLabel("reach length / velocity", this), 0, Qt::AlignHCenter);
  auto* bar = new QFrame(this);
  bar->setFrameShape(QFrame::HLine);
  fraction->addWidget(bar);
  auto* denominator = new QHBoxLayout;
  denominator->addStretch();
  denominator->addWidget(new QLabel("2", this), 0, Qt::AlignTop);
  denominator->addWidget(new QLabel("X", this), 0, Qt::AlignTop);
  auto* minute = new QVBoxLayout;
  minute->addWidget(new QLabel("nmin", this), 0, Qt::AlignHCenter);
  auto* seconds = new QLabel("60 sec", this);
  QFont small = seconds->font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  seconds->setFont(small);
  minute->addWidget(seconds, 0, Qt::AlignHCenter);
  denominator->addLayout(minute);
  denominator->addStretch();
  fraction->addLayout(denominator);
  auto* formula = new QHBoxLayout;
  formula->addWidget(new QLabel("NSTPS =", this));
  formula->addLayout(fraction);
  formula->addWidget(new QLabel("=", this));
  formula->addWidget(lblNstps_);
  formula->addWidget(new QLabel("steps", this));
  formula->addWidget(new QLabel("(Maximum is 5)", this));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(inputs);
  layout->addLayout(formula);
  layout->addLayout(buttons);
  EditorWidgets::fixDialogFrame(*this);

  connect(txtLength_, &QLineEdit::textChanged, this, &frmnstps::ComputeNstps);
  connect(txtVelocity_, &QLineEdit::textChanged, this, &frmnstps::ComputeNstps);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
  ComputeNstps();
}

QString frmnstps::result() const { return lblNstps_->text(); }

void frmnstps::forgetKeptTexts() { kept() = KeptTexts(); }

void frmnstps::done(int result) {
  kept() = {txtLength_->text(), txtVelocity_->text()};
  QDialog::done(result);
}

void frmnstps::ComputeNstps() {
  lblNstps_->setText(StepsCalculator::ComputeNstps(txtLength_->text(), txtVelocity_->text()));
}

}  // namespace velmora::editors
