#pragma once

// Test helper: what a spreadsheet shows of an .xlsx file, read from the XML
// inside it: the sheet names in tab order, and each sheet's cells with
// their texts (shared strings resolved, _xHHHH_ escapes decoded), numbers,
// error values and number formats.

#include <charconv>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::workbook::testing {

struct XlsxCell {
  bool isText = false;
  bool isError = false;  // an error value such as #NUM!
  std::string value;     // the text, the error, or the number as the file holds it
  std::string format;    // the number format code, "General" by default

  // The number a number cell holds (the file may spell 9.2 as
  // 9.199999999999999, which reads back as the same double).
  double number() const {
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (error != std::errc() || end == value.data()) throw std::invalid_argument("not a number: " + value);
    return parsed;
  }
};

struct XlsxSheet {
  std::string name;
  // Keyed by the cell reference ("A1", "B12").
  std::map<std::string, XlsxCell> cells;
  // Widths of the columns that have one, by column letter.
  std::map<std::string, double> columnWidths;

  // The cell at a reference; a default (empty) cell when there is none.
  XlsxCell at(const std::string& reference) const;
};

// The sheets in tab order.
std::vector<XlsxSheet> readXlsx(const std::filesystem::path& file);

}  // namespace velmora::workbook::testing
