#include "platform/workbook/streamed_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <stdexcept>

namespace velmora::workbook {
namespace {

void check(lxw_error error, const char* step, const std::filesystem::path& file) {
  if (error != LXW_NO_ERROR) {
    throw std::runtime_error(std::string(step) + ": " + lxw_strerror(error) + " (" + file.string() + ")");
  }
}

}  // namespace

StreamedWorkbook::StreamedWorkbook(const std::filesystem::path& path, const std::vector<std::string>& sheetNames)
    : replacement_(path), temporaryFolder_(replacement_.temporaryPath().parent_path().string()) {
  std::vector<std::string> names;
  int defaultNamesUsed = 0;
  for (const std::string& name : sheetNames) names.push_back(newSheetName(name, names, defaultNamesUsed));

  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  // The rows wait in temporary files beside the workbook's own, not in a
  // system folder that may be memory.
  options.tmpdir = temporaryFolder_.data();
  book_ = workbook_new_opt(replacement_.temporaryPath().c_str(), &options);
  if (book_ == nullptr)
    throw std::runtime_error("cannot create a workbook at " + replacement_.temporaryPath().string());
  for (const std::string& name : names) {
    lxw_worksheet* sheet = workbook_add_worksheet(book_, name.c_str());
    if (sheet == nullptr) {
      lxw_workbook_free(book_);
      book_ = nullptr;
      throw std::runtime_error("cannot add the worksheet \"" + name + "\" (" + replacement_.target().string() + ")");
    }
    sheets_.push_back(std::unique_ptr<StreamedSheet>(new StreamedSheet(*this, sheet, name)));
  }
}

StreamedWorkbook::~StreamedWorkbook() {
  // Nothing of an uncommitted workbook is written; the replacement removes
  // its temporary file.
  if (book_ != nullptr) lxw_workbook_free(book_);
}

lxw_format* StreamedWorkbook::formatFor(const std::string& numberFormat) {
  if (numberFormat.empty()) return nullptr;
  auto found = formats_.find(numberFormat);
  if (found != formats_.end()) return found->second;
  lxw_format* format = workbook_add_format(book_);
  format_set_num_format(format, numberFormat.c_str());
  return formats_.emplace(numberFormat, format).first->second;
}

void StreamedWorkbook::commit() {
  if (book_ == nullptr) throw std::logic_error("the workbook was already committed");
  for (const auto& sheet : sheets_) {
    for (const auto& [column, widest] : sheet->fitted_) {
      check(worksheet_set_column(sheet->sheet_, column, column, autoFitWidth(widest), nullptr), "cannot size a column",
            replacement_.target());
    }
  }
  const lxw_error closed = workbook_close(book_);
  book_ = nullptr;
  check(closed, "cannot write the workbook", replacement_.temporaryPath());
  replacement_.commit();
}

void StreamedSheet::measure(std::uint16_t column, const Cell& cell) {
  const auto fitted = fitted_.find(column);
  if (fitted != fitted_.end()) fitted->second = std::max(fitted->second, displayedText(cell).size());
}

void StreamedSheet::setText(std::uint32_t row, std::uint16_t column, const std::string& text) {
  if (fitted_.count(column) != 0) measure(column, Cell{text, {}});
  check(worksheet_write_string(sheet_, row, column, text.c_str(), nullptr), "cannot write a cell",
        book_.replacement_.target());
}

void StreamedSheet::setNumber(std::uint32_t row, std::uint16_t column, double value, const std::string& numberFormat) {
  if (fitted_.count(column) != 0) measure(column, Cell{value, numberFormat});
  check(worksheet_write_number(sheet_, row, column, value, book_.formatFor(numberFormat)), "cannot write a cell",
        book_.replacement_.target());
}

void StreamedSheet::setDateTime(std::uint32_t row, std::uint16_t column, double serial,
                                const std::string& numberFormat) {
  if (fitted_.count(column) != 0) measure(column, Cell{DateTimeCell{serial}, numberFormat});
  check(worksheet_write_number(sheet_, row, column, serial, book_.formatFor(numberFormat)), "cannot write a cell",
        book_.replacement_.target());
}

void StreamedSheet::autoFitColumn(std::uint16_t column) { fitted_.emplace(column, 0); }

}  // namespace velmora::workbook
