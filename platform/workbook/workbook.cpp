#include "platform/workbook/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/core/file_replacement.h"
#include "platform/core/number_pattern.h"

namespace velmora::workbook {
namespace {

constexpr std::size_t kMaxSheetNameLength = 31;

// Width units of a spreadsheet column are characters of the default font;
// auto-fit adds a little room as spreadsheets do.
constexpr double kAutoFitPadding = 1.0;
constexpr double kMinimumAutoFitWidth = 2.0;

bool isDigitPattern(const std::string& format) {
  return !format.empty() && format.find_first_not_of("0#.") == std::string::npos;
}

std::string checked(lxw_error error, const char* step) {
  if (error == LXW_NO_ERROR) return {};
  return std::string(step) + ": " + lxw_strerror(error);
}

}  // namespace

Cell& Worksheet::at(std::uint32_t row, std::uint16_t column) {
  if (rows_.size() <= row) rows_.resize(row + 1);
  auto& cells = rows_[row];
  if (cells.size() <= column) cells.resize(column + 1u);
  return cells[column];
}

void Worksheet::setText(std::uint32_t row, std::uint16_t column, std::string text) {
  Cell& cell = at(row, column);
  cell.value = std::move(text);
  cell.numberFormat.clear();
}

void Worksheet::setNumber(std::uint32_t row, std::uint16_t column, double value, std::string numberFormat) {
  Cell& cell = at(row, column);
  cell.value = value;
  cell.numberFormat = std::move(numberFormat);
}

void Worksheet::setDateTime(std::uint32_t row, std::uint16_t column, double serial, std::string numberFormat) {
  Cell& cell = at(row, column);
  cell.value = DateTimeCell{serial};
  cell.numberFormat = std::move(numberFormat);
}

const Cell* Worksheet::cell(std::uint32_t row, std::uint16_t column) const {
  if (row >= rows_.size() || column >= rows_[row].size()) return nullptr;
  return &rows_[row][column];
}

std::uint16_t Worksheet::columnCount(std::uint32_t row) const {
  return row < rows_.size() ? static_cast<std::uint16_t>(rows_[row].size()) : 0;
}

void Worksheet::autoFitColumn(std::uint16_t column) {
  std::size_t widest = 0;
  for (const auto& cells : rows_) {
    if (column < cells.size()) widest = std::max(widest, displayedText(cells[column]).size());
  }
  if (columnWidths_.size() <= column) columnWidths_.resize(column + 1u, 0.0);
  columnWidths_[column] = autoFitWidth(widest);
}

double autoFitWidth(std::size_t widestText) {
  return std::max(kMinimumAutoFitWidth, static_cast<double>(widestText) + kAutoFitPadding);
}

double Worksheet::columnWidth(std::uint16_t column) const {
  return column < columnWidths_.size() ? columnWidths_[column] : 0.0;
}

std::string displayedText(const Cell& cell) {
  if (const auto* text = std::get_if<std::string>(&cell.value)) return *text;
  if (const auto* number = std::get_if<double>(&cell.value)) {
    if (!std::isfinite(*number)) return {};
    if (isDigitPattern(cell.numberFormat)) return core::formatWithPattern(*number, cell.numberFormat);
    return core::formatWithPattern(*number, "0.##########");
  }
  if (std::holds_alternative<DateTimeCell>(cell.value)) {
    // As wide as the format shown with two-digit months, days and hours.
    std::string shown;
    const std::string& format = cell.numberFormat.empty() ? std::string("m/d/yyyy h:mm") : cell.numberFormat;
    for (std::size_t i = 0; i < format.size();) {
      std::size_t run = 1;
      while (i + run < format.size() && format[i + run] == format[i]) ++run;
      const bool isField = std::isalpha(static_cast<unsigned char>(format[i])) != 0;
      shown.append(isField ? std::max<std::size_t>(run, 2) : run, '0');
      i += run;
    }
    return shown;
  }
  return {};
}

std::string newSheetName(std::string name, const std::vector<std::string>& used, int& defaultNamesUsed) {
  auto taken = [&](const std::string& candidate) {
    return std::any_of(used.begin(), used.end(),
                       [&](const std::string& other) { return lxw_strcasecmp(other.c_str(), candidate.c_str()) == 0; });
  };
  if (name.empty()) {
    do {
      name = "Sheet" + std::to_string(++defaultNamesUsed);
    } while (taken(name));
  }
  if (name.size() > kMaxSheetNameLength) name.resize(kMaxSheetNameLength);
  if (taken(name)) throw std::invalid_argument("a worksheet named \"" + name + "\" already exists");
  return name;
}

Worksheet& Workbook::addSheetInFront(std::string name) {
  std::vector<std::string> used;
  for (const auto& sheet : sheets_) used.push_back(sheet->name());
  name = newSheetName(std::move(name), used, defaultNamesUsed_);
  sheets_.insert(sheets_.begin(), std::make_unique<Worksheet>(std::move(name)));
  return *sheets_.front();
}

void Workbook::save(const std::filesystem::path& path) const {
  core::replaceFileByPath(path, [this](const std::filesystem::path& temporary) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(temporary.c_str(), &options);
    if (book == nullptr) throw std::runtime_error("cannot create a workbook at " + temporary.string());

    std::string failure;
    std::map<std::string, lxw_format*> formats;
    auto formatFor = [&](const std::string& numberFormat) -> lxw_format* {
      if (numberFormat.empty()) return nullptr;
      auto found = formats.find(numberFormat);
      if (found != formats.end()) return found->second;
      lxw_format* format = workbook_add_format(book);
      format_set_num_format(format, numberFormat.c_str());
      formats.emplace(numberFormat, format);
      return format;
    };

    for (const auto& sheet : sheets_) {
      lxw_worksheet* out = workbook_add_worksheet(book, sheet->name().c_str());
      if (out == nullptr) {
        failure = "cannot add the worksheet \"" + sheet->name() + "\"";
        break;
      }
      for (std::uint32_t row = 0; row < sheet->rowCount() && failure.empty(); ++row) {
        for (std::uint16_t column = 0; column < sheet->columnCount(row) && failure.empty(); ++column) {
          const Cell& cell = *sheet->cell(row, column);
          lxw_error error = LXW_NO_ERROR;
          if (const auto* text = std::get_if<std::string>(&cell.value)) {
            error = worksheet_write_string(out, row, column, text->c_str(), nullptr);
          } else if (const auto* number = std::get_if<double>(&cell.value)) {
            error = worksheet_write_number(out, row, column, *number, formatFor(cell.numberFormat));
          } else if (const auto* date = std::get_if<DateTimeCell>(&cell.value)) {
            error = worksheet_write_number(out, row, column, date->serial, formatFor(cell.numberFormat));
          }
          failure = checked(error, "cannot write a cell");
        }
      }
      for (std::uint16_t column = 0; failure.empty() && sheet->columnWidth(column) > 0.0; ++column) {
        failure = checked(worksheet_set_column(out, column, column, sheet->columnWidth(column), nullptr),
                          "cannot size a column");
      }
      if (!failure.empty()) break;
    }

    // The workbook must be closed even after a failure to free it; the file
    // it leaves is the temporary one, which the replacement then discards.
    const lxw_error closed = workbook_close(book);
    if (failure.empty()) failure = checked(closed, "cannot write the workbook");
    if (!failure.empty()) throw std::runtime_error(failure + " (" + temporary.string() + ")");
  });
}

}  // namespace velmora::workbook
