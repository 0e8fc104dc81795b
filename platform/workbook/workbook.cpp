#include "platform/workbook/workbook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "platform/base/ascii_text.h"
#include "platform/core/number_pattern.h"
#include "platform/workbook/internal/xlsx_writer.h"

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

// The first `most` characters (not bytes) of a UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t most) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool leadByte = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (leadByte && ++characters > most) return text.substr(0, i);
  }
  return text;
}

// Why a sheet cannot take the name, or empty when it can.
std::string nameRefusal(const std::string& name) {
  const bool control =
      std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (control || name.find_first_of("[]:*?/\\") != std::string::npos) {
    return "the worksheet name \"" + name +
           "\" holds a character a sheet name cannot: [ ] : * ? / \\ or a control character";
  }
  if (name.front() == '\'' || name.back() == '\'') {
    return "the worksheet name \"" + name + "\" begins or ends with an apostrophe";
  }
  return {};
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
                       [&](const std::string& other) { return base::equalsIgnoringCase(other, candidate); });
  };
  if (name.empty()) {
    do {
      name = "Sheet" + std::to_string(++defaultNamesUsed);
    } while (taken(name));
  }
  name = firstCharacters(name, kMaxSheetNameLength);
  if (const std::string refusal = nameRefusal(name); !refusal.empty()) throw std::invalid_argument(refusal);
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
  std::vector<std::string> names;
  for (const auto& sheet : sheets_) names.push_back(sheet->name());
  internal::XlsxWriter writer(path, names, internal::TextCells::Shared);
  for (std::size_t position = 0; position < sheets_.size(); ++position) {
    const Worksheet& sheet = *sheets_[position];
    for (std::uint32_t row = 0; row < sheet.rowCount(); ++row) {
      for (std::uint16_t column = 0; column < sheet.columnCount(row); ++column) {
        const Cell& cell = *sheet.cell(row, column);
        if (const auto* text = std::get_if<std::string>(&cell.value)) {
          writer.setText(position, row, column, *text);
        } else if (const auto* number = std::get_if<double>(&cell.value)) {
          writer.setNumber(position, row, column, *number, cell.numberFormat);
        } else if (const auto* date = std::get_if<DateTimeCell>(&cell.value)) {
          writer.setNumber(position, row, column, date->serial, cell.numberFormat);
        }
      }
    }
    for (std::size_t column = 0; column < sheet.columnWidths_.size(); ++column) {
      const double width = sheet.columnWidths_[column];
      if (width > 0.0) writer.setColumnWidth(position, static_cast<std::uint16_t>(column), width);
    }
  }
  writer.commit();
}

}  // namespace velmora::workbook
