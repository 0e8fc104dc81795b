#include "exec/excel_exporter.h"

#include <algorithm>
#include <stdexcept>

#include "exec/work_database.h"
#include "model/element.h"
#include "model/elements.h"
#include "platform/core/number_pattern.h"
#include "platform/core/number_text.h"
#include "platform/core/value.h"
#include "serith/dss_database.h"
#include "serith/pathname.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

// The number a 32-bit ordinate shows (12.3, not 12.3000001907...).
double cellNumber(float value) { return core::shownNumber(value); }

// A peak as its two-decimal text reads back.
double roundedPeak(float peak) { return core::readNumber(core::formatWithPattern(peak, kPeakFormat)).value; }

struct RecordColumn {
  std::string b;
  std::string c;
};

// One column of a hydrograph sheet: its two header texts and its values.
struct ReadColumn {
  std::string cPart;
  std::string bPart;
  std::vector<float> values;
};

}  // namespace

std::string hydrographWorkbookName(const std::string& partA) { return partA + ".Velmora Hydrographs.xlsx"; }

workbook::StreamedWorkbook& clsExcelExporter::hydrographWorkbook() {
  if (!hydrographs_) {
    // The names each storm's sheet takes when it is added in front of the
    // earlier ones, up to a storm whose name is already taken: that storm
    // fails when it comes, as adding its sheet would.
    int defaultNames = 0;
    for (const std::string& fPart : stormSheets_) {
      try {
        sheetNames_.push_back(workbook::newSheetName(fPart, sheetNames_, defaultNames));
      } catch (const std::invalid_argument& refusal) {
        sheetRefusal_ = refusal.what();
        break;
      }
    }
    hydrographs_ = std::make_unique<workbook::StreamedWorkbook>(
        folder_ / hydrographWorkbookName(storm_->Apart()),
        std::vector<std::string>(sheetNames_.rbegin(), sheetNames_.rend()), files_);
  }
  return *hydrographs_;
}

void clsExcelExporter::WriteToExcel(std::int32_t steps) {
  const WorkDatabaseConnection connection(*database_);
  peaksPathSet_ = false;

  std::vector<RecordColumn> columns;
  for (const std::shared_ptr<model::Element>& element : *elements_) {
    if (!core::Value(element->SaveHydrograph()).toBoolean()) continue;
    columns.push_back({element->Elem_ID(), "FLOW"});
    if (element->ElementType() == model::etDetention) {
      columns.push_back({element->Elem_ID(), "STORAGE"});
      columns.push_back({element->Elem_ID(), "STAGE"});
    }
  }

  // Every record is read before the sheet's first row is written: the rows
  // go out in order, and a failed read writes nothing.
  std::vector<ReadColumn> read;
  read.reserve(columns.size());
  std::size_t rows = static_cast<std::size_t>(std::max(steps, 0));
  for (const RecordColumn& column : columns) {
    const std::unique_ptr<serith::RegularTimeSeries> series =
        readStormSeries(*database_, *storm_, column.b, column.c, start_, steps);
    ReadColumn values{series->Pathname().Cpart(), series->Pathname().Bpart(), {}};
    values.values.reserve(static_cast<std::size_t>(std::max(series->ValueCount(), 0)));
    for (std::int32_t index = 0; index < series->ValueCount(); ++index) values.values.push_back(series->Value(index));
    rows = std::max(rows, values.values.size());
    read.push_back(std::move(values));
  }

  workbook::StreamedWorkbook& book = hydrographWorkbook();
  const std::size_t storm = stormsWritten_;
  if (storm == sheetNames_.size() && sheetRefusal_) throw std::invalid_argument(*sheetRefusal_);
  if (storm >= sheetNames_.size()) throw std::logic_error("no sheet was laid out for the storm " + storm_->Fpart());
  workbook::StreamedSheet* sheet = &book.sheet(sheetNames_.size() - 1 - storm);
  ++stormsWritten_;

  sheet->autoFitColumn(0);
  for (std::size_t k = 0; k < read.size(); ++k) sheet->setText(0, static_cast<std::uint16_t>(k + 1), read[k].cPart);
  sheet->setText(1, 0, "Day/Time");
  for (std::size_t k = 0; k < read.size(); ++k) sheet->setText(1, static_cast<std::uint16_t>(k + 1), read[k].bPart);
  serith::RegularTimeSeries window;
  window.setInterval(1);
  window.setStarting(start_);
  window.setValueCount(steps);
  for (std::size_t index = 0; index < rows; ++index) {
    const auto row = static_cast<std::uint32_t>(index) + 2;
    if (index < static_cast<std::size_t>(std::max(steps, 0))) {
      sheet->setDateTime(row, 0, window.DateTime(static_cast<std::int32_t>(index)).serial(), kHydrographDateFormat);
    }
    for (std::size_t k = 0; k < read.size(); ++k) {
      if (index < read[k].values.size()) {
        sheet->setNumber(row, static_cast<std::uint16_t>(k + 1), cellNumber(read[k].values[index]));
      }
    }
  }
}

void clsExcelExporter::PeakstoExcel(const PeakList& peaks, const std::filesystem::path& path) {
  peaksPath_ = path;
  peaksPathSet_ = true;
  workbook::Worksheet& sheet = book_.addSheetInFront();
  sheet.setText(0, 0, "Watershed");
  sheet.setText(0, 1, "Peak");
  std::uint32_t row = 1;
  for (const auto& [id, peak] : peaks) {
    sheet.setText(row, 0, id);
    sheet.setNumber(row, 1, roundedPeak(peak), kPeakFormat);
    ++row;
  }
  sheet.autoFitColumn(0);
}

void clsExcelExporter::SaveAndCloseWorkbook() {
  if (hydrographs_) {
    hydrographs_->commit();
    hydrographs_.reset();
    return;
  }
  if (book_.sheets().empty()) return;
  const std::filesystem::path path = peaksPathSet_ ? peaksPath_ : folder_ / hydrographWorkbookName(storm_->Apart());
  book_.save(path, files_);
}

}  // namespace velmora::exec
