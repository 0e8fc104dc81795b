#include "app/shell/main_window/method_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/shared/help_contexts.h"
#include "app/shared/show_help_topic.h"
#include "app/shell/main_window/page_widgets.h"
#include "app/shell/rules/date_text.h"
#include "app/shell/rules/method_page_values.h"

namespace velmora::shell {
namespace {

using page_widgets::named;

}  // namespace

MethodPage::MethodPage(gui::GuiServices& services, QWidget* parent)
    : MainWindowPage("fraEditor_2", parent), services_(services), methods_(new QButtonGroup(this)) {
  const char* captions[model::RunMethod::kLast + 1] = {nullptr,
                                                       "&Export peaks to StormCAD (Excel workbook)",
                                                       "&Calculate only; no export",
                                                       "Export peaks to S&tormCAD (Excel workbook)",
                                                       "Export hydrographs to &PondPack",
                                                       "Export hydrographs to &XP-SWMM",
                                                       "Export hydrographs to &Microsoft Excel",
                                                       "&No export; just run HEC-1",
                                                       "&Just create HEC-1 input file"};
  auto* nolte = named(new QGroupBox("Nolte method", this), "fraNolte");
  auto* county = named(new QGroupBox("Orvanto County HEC-1 method", this), "fraCounty");
  for (int code = model::RunMethod::kFirst; code <= model::RunMethod::kLast; ++code) {
    const model::RunMethod method = *model::RunMethod::of(code);
    QWidget* frame = method.isNolte() ? static_cast<QWidget*>(nolte) : county;
    options_[code] = named(new QRadioButton(captions[code], frame), QStringLiteral("optExport_%1").arg(code));
    methods_->addButton(options_[code], code);
    connect(options_[code], &QRadioButton::toggled, this, [this, method](bool on) {
      if (!on) return;
      if (method.writesWorkbook() && !services_.exportBackendAvailable) {
        services_.messages.show(this, gui::MessageIcon::Information, "Microsoft Excel Not Supported",
                                "Microsoft Excel is not available. Please select a different output option.");
      }
    });
    // The click handling runs on every click, also on an option already
    // chosen; filling the page runs it through chooseMethod.
    connect(options_[code], &QRadioButton::clicked, this, [this, method] { chooseMethod(method); });
  }

  zone_ = named(new QComboBox(nolte), "cmbHydrolZone");
  zone_->addItems({"1", "2", "3"});
  showMap_ = named(new QPushButton("&Show map", nolte), "cmdShowMap");
  showMap_->setAutoDefault(false);
  auto* nolteLayout = new QVBoxLayout(nolte);
  for (int code = model::RunMethod::kFirst; code <= model::RunMethod::kLast; ++code) {
    if (model::RunMethod::of(code)->isNolte()) nolteLayout->addWidget(options_[code]);
  }
  auto* zoneRow = new QHBoxLayout();
  auto* zoneLabel = new QLabel("Hydrologic &zone:", nolte);
  zoneLabel->setBuddy(zone_);
  zoneRow->addWidget(zoneLabel);
  zoneRow->addWidget(zone_);
  zoneRow->addStretch(1);
  zoneRow->addWidget(showMap_);
  nolteLayout->addLayout(zoneRow);
  nolteLayout->addStretch(1);

  startDate_ = named(new QLineEdit(county), "txtStartDate");
  auto* countyLayout = new QVBoxLayout(county);
  auto* dateRow = new QHBoxLayout();
  auto* dateLabel = new QLabel("St&art date and time:", county);
  dateLabel->setBuddy(startDate_);
  dateRow->addWidget(dateLabel);
  dateRow->addWidget(startDate_, 1);
  countyLayout->addLayout(dateRow);
  for (int code = model::RunMethod::kFirst; code <= model::RunMethod::kLast; ++code) {
    if (model::RunMethod::of(code)->isCountyHec1()) countyLayout->addWidget(options_[code]);
  }

  auto* stormType = named(new QGroupBox("Type of storm", this), "fraStormType");
  designStorm_ = named(new QRadioButton("&Design storm", stormType), "optStormType_0");
  designStorm_->setToolTip("Use one or more design storms");
  historicalStorm_ = named(new QRadioButton("H&istorical storm", stormType), "optStormType_1");
  historicalStorm_->setToolTip("Use actual precipitation data");
  historicalStorm_->setChecked(true);
  auto* stormTypes = new QButtonGroup(this);
  stormTypes->addButton(designStorm_, 0);
  stormTypes->addButton(historicalStorm_, 1);
  auto* stormLayout = new QVBoxLayout(stormType);
  stormLayout->addWidget(designStorm_);
  stormLayout->addWidget(historicalStorm_);
  stormLayout->addStretch(1);

  help_ = named(new QPushButton("&Help", this), "cmdHelp_2");
  help_->setAutoDefault(false);

  auto* left = new QVBoxLayout();
  left->addWidget(nolte);
  left->addWidget(stormType);
  auto* right = new QVBoxLayout();
  right->addWidget(county);
  auto* helpRow = new QHBoxLayout();
  helpRow->addStretch(1);
  helpRow->addWidget(help_);
  right->addLayout(helpRow);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right, 1);

  connect(showMap_, &QPushButton::clicked, this, [this] { showMap(); });
  startDate_->setText(QString::fromLatin1(DateText::kDefaultStartDate));
  setShowMapHelp();
}

std::optional<model::RunMethod> MethodPage::chosenMethod() const {
  // The group's id of no option, -1, is no run method.
  return model::RunMethod::of(methods_->checkedId());
}

void MethodPage::chooseMethod(model::RunMethod method) {
  setShowMapHelp();
  emit methodKindChosen(method.isNolte());
}

int MethodPage::showMapTopic() const {
  // The topic of the option chosen: the Nolte zones for 1 and 2, else the
  // county's precipitation zones (also with no option chosen).
  const std::optional<model::RunMethod> chosen = chosenMethod();
  return chosen && chosen->isNolte() ? shared::HelpContexts::kNolteMap : shared::HelpContexts::kCountyMap;
}

void MethodPage::setShowMapHelp() { showMap_->setProperty("helpContext", showMapTopic()); }

void MethodPage::showMap() { shared::ShowHelpTopic(services_.help, showMapTopic()); }

void MethodPage::populate(model::BasinProject& project) {
  const MethodPageValues values = MethodPageValues::load(project);
  startDate_->setText(values.startDate);
  if (values.method) {
    options_[values.method->code()]->setChecked(true);
    chooseMethod(*values.method);
  } else {
    // A method the options cannot show chooses none, so the next write
    // keeps it.
    methods_->setExclusive(false);
    for (int code = model::RunMethod::kFirst; code <= model::RunMethod::kLast; ++code) {
      options_[code]->setChecked(false);
    }
    methods_->setExclusive(true);
    setShowMapHelp();
  }
  designStorm_->setChecked(values.designStorm);
  historicalStorm_->setChecked(!values.designStorm);
  zone_->setCurrentIndex(values.zone.isEmpty() ? -1 : zone_->findText(values.zone, Qt::MatchExactly));
}

void MethodPage::commit(model::BasinProject& project) {
  MethodPageValues values;
  values.zone = zone_->currentIndex() >= 0 ? zone_->currentText() : QString();
  values.method = chosenMethod();
  values.designStorm = designStorm_->isChecked();
  values.startDate = startDate_->text();
  values.save(project);
}

}  // namespace velmora::shell
