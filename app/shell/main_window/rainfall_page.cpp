#include "app/shell/main_window/rainfall_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/shared/rules/read_tolerant.h"
#include "app/shell/main_window/page_widgets.h"
#include "app/shell/rules/rainfall_page_values.h"
#include "app/shell/rules/storm_grid.h"
#include "model/basin_project.h"
#include "model/storm_settings.h"

namespace velmora::shell {
namespace {

using page_widgets::label;
using page_widgets::named;

// A hidden box that carries a comment through the page unchanged.
QPlainTextEdit* hiddenNotes(const QString& name, QWidget* parent) {
  auto* notes = named(new QPlainTextEdit(parent), name);
  notes->hide();
  return notes;
}

}  // namespace

RainfallPage::RainfallPage(gui::GuiServices& services, QWidget* parent)
    : MainWindowPage("fraEditor_3", parent), services_(services), frames_(new QStackedWidget(this)) {
  design_ = buildDesignFrame();
  historical_ = buildHistoricalFrame();
  frames_->addWidget(design_);
  frames_->addWidget(historical_);
  help_ = named(new QPushButton("&Help", this), "cmdHelp_3");
  help_->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frames_, 1);
  auto* helpRow = new QHBoxLayout();
  helpRow->addStretch(1);
  helpRow->addWidget(help_);
  layout->addLayout(helpRow);
  fillLagYearList();
}

QWidget* RainfallPage::buildDesignFrame() {
  auto* frame = named(new QGroupBox("Design storm", this), "fraDesignRainfall");
  auto* grid = new QGridLayout();
  grid->addWidget(new QLabel("Duration:", frame), 0, 2, 1, StormGrid::kColumns);
  auto* strip = named(new QFrame(frame), "picDesignStrip");
  strip->setAutoFillBackground(true);
  strip->setFixedWidth(6);
  grid->addWidget(strip, 2, 1, StormGrid::kRows, 1);
  for (int column = 1; column <= StormGrid::kColumns; ++column) {
    auto* heading =
        named(new QLabel(StormGrid::durationLabel(column), frame), QStringLiteral("lblDSduration_%1").arg(column));
    grid->addWidget(heading, 1, column + 1, Qt::AlignHCenter);
  }
  for (int row = 1; row <= StormGrid::kRows; ++row) {
    grid->addWidget(
        named(new QLabel(StormGrid::intervalLabel(row), frame), QStringLiteral("lblDSinterval_%1").arg(row)), row + 1,
        0);
    for (int column = 1; column <= StormGrid::kColumns; ++column) {
      auto* box = named(new QCheckBox(frame), QStringLiteral("cbDesignStorm_%1").arg(StormGrid::boxIndex(row, column)));
      boxes_[row][column] = box;
      grid->addWidget(box, row + 1, column + 1, Qt::AlignHCenter);
    }
  }
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(2);

  auto* adjustments = named(new QGroupBox("Adjustments", frame), "fraAdjustments");
  totalArea_ = named(new QRadioButton("Use total &watershed area for the storm area", adjustments), "optStormArea_0");
  specifiedArea_ = named(new QRadioButton("&Specify storm area:", adjustments), "optStormArea_1");
  totalArea_->setChecked(true);
  stormArea_ = named(new QLineEdit(adjustments), "txtAdjArea");
  stormArea_->setFixedWidth(70);
  auto* adjustmentsLayout = new QVBoxLayout(adjustments);
  adjustmentsLayout->addWidget(totalArea_);
  auto* areaRow = new QHBoxLayout();
  areaRow->addWidget(specifiedArea_);
  areaRow->addWidget(stormArea_);
  areaRow->addWidget(new QLabel("sq mi", adjustments));
  areaRow->addStretch(1);
  adjustmentsLayout->addLayout(areaRow);
  designFactor_ = named(new QCheckBox("Use &frequency factor", frame), "cbUseLagFreqDesign");
  designNotes_ = hiddenNotes("txtNotes_3", frame);
  label("Notes", designNotes_, frame)->hide();

  auto* right = new QVBoxLayout();
  right->addWidget(adjustments);
  right->addWidget(designFactor_);
  right->addStretch(1);
  auto* gridColumn = new QVBoxLayout();
  gridColumn->addLayout(grid);
  gridColumn->addStretch(1);
  auto* layout = new QHBoxLayout(frame);
  layout->addLayout(gridColumn);
  layout->addSpacing(10);
  layout->addLayout(right, 1);
  return frame;
}

QWidget* RainfallPage::buildHistoricalFrame() {
  auto* frame = named(new QGroupBox("Historical storm", this), "fraHistoricalRainfall");
  stormFile_ = named(new QLineEdit(frame), "txtHistoricalRain");
  auto* browse = named(new QPushButton("...", frame), "cmdBrowseHistPrecip");
  browse->setToolTip("Browse");
  browse->setAutoDefault(false);
  browse->setFixedWidth(30);
  initialLoss_ = named(new QLineEdit(frame), "txtInitialLoss");
  initialLoss_->setAlignment(Qt::AlignRight);
  initialLoss_->setFixedWidth(70);
  lagFactor_ = named(new QCheckBox("Use &lag frequency factor from the", frame), "cbUseLagFreqHist");
  lagYear_ = named(new QComboBox(frame), "cbLagFreqSel");
  lagYear_->setEnabled(false);
  historicalNotes_ = hiddenNotes("txtNotes_4", frame);
  label("Comments:", historicalNotes_, frame)->hide();

  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(label("&Obtain Historical rainfall from:", stormFile_, frame));
  auto* fileRow = new QHBoxLayout();
  fileRow->addWidget(stormFile_, 1);
  fileRow->addWidget(browse);
  layout->addLayout(fileRow);
  auto* lossRow = new QHBoxLayout();
  lossRow->addWidget(label("&Initial loss:", initialLoss_, frame));
  lossRow->addWidget(initialLoss_);
  lossRow->addWidget(new QLabel("inches", frame));
  lossRow->addStretch(1);
  layout->addLayout(lossRow);
  auto* factorRow = new QHBoxLayout();
  factorRow->addWidget(lagFactor_);
  factorRow->addWidget(lagYear_);
  factorRow->addWidget(new QLabel(" -year design storm", frame));
  factorRow->addStretch(1);
  layout->addLayout(factorRow);
  layout->addStretch(1);

  connect(lagFactor_, &QCheckBox::toggled, lagYear_, &QComboBox::setEnabled);
  connect(browse, &QPushButton::clicked, this, [this] { browseHistoricalStorm(); });
  return frame;
}

void RainfallPage::fillLagYearList() {
  lagYear_->clear();
  lagYear_->addItems(HistoricalStormValues::lagYearEntries());
  lagYear_->setCurrentIndex(-1);
}

void RainfallPage::SelectLagFreqYear(int year) {
  QStringList entries;
  for (int index = 0; index < lagYear_->count(); ++index) entries << lagYear_->itemText(index);
  lagYear_->setCurrentIndex(HistoricalStormValues::SelectLagFreqYear(entries, year, lagYear_->currentIndex()));
}

void RainfallPage::populate(model::BasinProject& project) {
  if (shared::ReadTolerant::orNone([&] { return project.UseDesignStorm(); })) {
    frames_->setCurrentWidget(design_);
    const DesignStormValues values = DesignStormValues::load(*project.PrecipDesign());
    specifiedArea_->setChecked(values.specifiedArea);
    totalArea_->setChecked(!values.specifiedArea);
    stormArea_->setText(values.stormArea);
    designNotes_->setPlainText(values.comments);
    designFactor_->setChecked(values.useFreqFactor);
    for (int row = 1; row <= StormGrid::kRows; ++row) {
      for (int column = 1; column <= StormGrid::kColumns; ++column) {
        boxes_[row][column]->setChecked(values.boxes.count(StormGrid::boxIndex(row, column)) > 0);
      }
    }
    return;
  }
  frames_->setCurrentWidget(historical_);
  const HistoricalStormValues values = HistoricalStormValues::load(*project.PrecipHistorical());
  stormFile_->setText(values.stormFile);
  initialLoss_->setText(values.initialLoss);
  historicalNotes_->setPlainText(values.comments);
  lagFactor_->setChecked(values.useLagFreq);
  lagYear_->setEnabled(values.useLagFreq);
  SelectLagFreqYear(values.storedLagYear);
}

void RainfallPage::commit(model::BasinProject& project) {
  if (shared::ReadTolerant::orNone([&] { return project.UseDesignStorm(); })) {
    DesignStormValues values;
    values.specifiedArea = specifiedArea_->isChecked();
    values.stormArea = stormArea_->text();
    values.useFreqFactor = designFactor_->isChecked();
    values.comments = designNotes_->toPlainText();
    for (int row = 1; row <= StormGrid::kRows; ++row) {
      for (int column = 1; column <= StormGrid::kColumns; ++column) {
        if (boxes_[row][column]->isChecked()) values.boxes.insert(StormGrid::boxIndex(row, column));
      }
    }
    values.save(*project.PrecipDesign());
    return;
  }
  HistoricalStormValues values;
  values.stormFile = stormFile_->text();
  values.initialLoss = initialLoss_->text();
  values.useLagFreq = lagFactor_->isChecked();
  values.lagYear = lagYear_->currentIndex() >= 0 ? lagYear_->currentText() : QString();
  values.comments = historicalNotes_->toPlainText();
  values.save(*project.PrecipHistorical());
  lagFactor_->setChecked(values.useLagFreq);
}

void RainfallPage::browseHistoricalStorm() {
  gui::FileRequest request;
  request.title = "Specify historical precipitation file";
  request.filters = QStringList{"Precip files (*.pre)", "HEC-1 files (*.dat)", "All files (*)"};
  request.defaultSuffix = "pre";
  request.mustExist = false;
  request.fileName = stormFile_->text();
  if (!stormFile_->text().isEmpty()) request.startFolder = QFileInfo(stormFile_->text()).absolutePath();
  if (const std::optional<gui::OpenedFile> chosen = services_.dialogs.openFile(window(), request)) {
    stormFile_->setText(chosen->path);
  }
}

}  // namespace velmora::shell
