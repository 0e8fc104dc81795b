#include "platform/workbook/streamed_workbook.h"

#include <algorithm>
#include <stdexcept>

#include "platform/workbook/internal/xlsx_writer.h"

namespace velmora::workbook {

StreamedWorkbook::StreamedWorkbook(const std::filesystem::path& path, const std::vector<std::string>& sheetNames,
                                   core::FileChanges& changes) {
  std::vector<std::string> names;
  int defaultNamesUsed = 0;
  for (const std::string& name : sheetNames) names.push_back(newSheetName(name, names, defaultNamesUsed));
  writer_ = std::make_unique<internal::XlsxWriter>(path, names, internal::TextCells::Inline, changes);
  for (std::size_t position = 0; position < names.size(); ++position) {
    sheets_.push_back(std::unique_ptr<StreamedSheet>(new StreamedSheet(*writer_, position, names[position])));
  }
}

// Nothing of an uncommitted workbook is written; the writer's file
// replacement removes its temporary file.
StreamedWorkbook::~StreamedWorkbook() = default;

void StreamedWorkbook::commit() {
  if (committed_) throw std::logic_error("the workbook was already committed");
  for (const auto& sheet : sheets_) {
    for (const auto& [column, widest] : sheet->fitted_) {
      writer_->setColumnWidth(sheet->position_, column, autoFitWidth(widest));
    }
  }
  writer_->commit();
  committed_ = true;
}

void StreamedSheet::measure(std::uint16_t column, const Cell& cell) {
  std::size_t& widest = fitted_.at(column);
  widest = std::max(widest, displayedText(cell).size());
}

void StreamedSheet::setText(std::uint32_t row, std::uint16_t column, const std::string& text) {
  writer_.setText(position_, row, column, text);
  if (fitted_.count(column) != 0) measure(column, Cell{text, {}});
}

void StreamedSheet::setNumber(std::uint32_t row, std::uint16_t column, double value, const std::string& numberFormat) {
  writer_.setNumber(position_, row, column, value, numberFormat);
  if (fitted_.count(column) != 0) measure(column, Cell{value, numberFormat});
}

void StreamedSheet::setDateTime(std::uint32_t row, std::uint16_t column, double serial,
                                const std::string& numberFormat) {
  writer_.setNumber(position_, row, column, serial, numberFormat);
  if (fitted_.count(column) != 0) measure(column, Cell{DateTimeCell{serial}, numberFormat});
}

void StreamedSheet::autoFitColumn(std::uint16_t column) { fitted_.emplace(column, 0); }

}  // namespace velmora::workbook
