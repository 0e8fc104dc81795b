#pragma once

// The content of the reference workbooks in tests/fixtures: a peaks
// workbook built in memory (texts shared) and a hydrograph workbook
// streamed (texts inline), as the exports write them, with the texts and
// numbers that need care in XML. reference-peaks.xlsx and
// reference-hydrographs.xlsx were written from this content by the
// libxlsxwriter-based writer the program had before its own; the tests
// compare what the present writer makes of it with them cell by cell.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/file_changes.h"
#include "platform/workbook/streamed_workbook.h"
#include "platform/workbook/workbook.h"

namespace velmora::workbook::testing {

// Texts that need escaping or care, the same in both workbooks.
inline const std::vector<std::string>& referenceTexts() {
  static const std::vector<std::string> texts = {
      "Watershed",
      "a & b < c > d \" e ' f",
      "ctrl\x01\x1f"
      "end",
      "tab\tline\nfeed",
      "carriage\rreturn",
      " leading and trailing ",
      "Ünïcødé ✓ 水",
      "",  // an empty text writes no cell
  };
  return texts;
}

// A 32-bit ordinate as the hydrograph sheets show it: its 7 significant
// digits read as a double.
inline double shownOrdinate(float value) {
  char text[32];
  const char* end =
      std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::scientific, 6).ptr;
  double shown = 0.0;
  std::from_chars(text, end, shown);
  return shown;
}

inline void writeReferencePeaks(const std::filesystem::path& file) {
  Workbook book;
  Worksheet& older = book.addSheetInFront();
  older.setText(0, 0, "Watershed");
  older.setText(0, 1, "Peak");
  Worksheet& sheet = book.addSheetInFront();
  sheet.setText(0, 0, "Watershed");
  sheet.setText(0, 1, "Peak");
  for (std::uint32_t row = 1; row <= 60; ++row) {
    sheet.setText(row, 0, "WS" + std::to_string(row * 7));
    sheet.setNumber(row, 1, row == 13 ? -1.0 : (row * 37 % 1000) / 4.0, "0.00");
  }
  std::uint32_t row = 62;
  for (const std::string& text : referenceTexts()) sheet.setText(row++, 0, text);
  sheet.setNumber(row, 2, 12.5);
  sheet.setDateTime(row, 3, 36526.5, "m/d/yyyy h:mm");
  sheet.autoFitColumn(0);
  book.save(file, core::notRecorded());
}

// Two storms' sheets, the second storm's first; the first sheet is written
// last, as the exports write them. Column E is a detention's storage, and
// column F ends early.
inline void writeReferenceHydrographs(const std::filesystem::path& file) {
  StreamedWorkbook book(file, {"100YR-24HR", "100YR-06HR"}, core::notRecorded());
  for (std::size_t storm = 0; storm < 2; ++storm) {
    StreamedSheet& sheet = book.sheet(1 - storm);
    const std::uint32_t steps = storm == 0 ? 400 : 300;
    sheet.autoFitColumn(0);
    const char* cParts[] = {"FLOW", "FLOW", "FLOW", "STORAGE", "STAGE"};
    const char* bParts[] = {"WS1", "CH1", "DE1", "DE1", "DE1"};
    for (std::uint16_t k = 0; k < 5; ++k) sheet.setText(0, k + 1, cParts[k]);
    sheet.setText(1, 0, "Day/Time");
    for (std::uint16_t k = 0; k < 5; ++k) sheet.setText(1, k + 1, bParts[k]);
    for (std::uint32_t step = 0; step < steps; ++step) {
      const std::uint32_t row = step + 2;
      sheet.setDateTime(row, 0, 36526.0 + (23.5 + step / 60.0) / 24.0, "m/d/yyyy h:mm");
      sheet.setNumber(row, 1, shownOrdinate(static_cast<float>(step) * 1.37f / 3.0f));
      sheet.setNumber(row, 2, shownOrdinate(1.0f / static_cast<float>(step + 1)));
      sheet.setNumber(row, 3, step % 50 == 7 ? -901.0 : shownOrdinate(2.124742e-06f * static_cast<float>(step)));
      sheet.setNumber(row, 4, shownOrdinate(static_cast<float>(step * step) * 1234.567f));
      if (step < steps / 2) sheet.setNumber(row, 5, shownOrdinate(100.0f + static_cast<float>(step) / 7.0f));
    }
    std::uint32_t row = steps + 2;
    for (const std::string& text : referenceTexts()) sheet.setText(row++, 6, text);
  }
  book.commit();
}

}  // namespace velmora::workbook::testing
