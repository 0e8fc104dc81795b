#pragma once

// Reading fixed-column input lines: the county table files, the Nolte zone
// tables and the historical precipitation file.
//
// A numeric field of width w with d implied decimals
//   - ignores blanks wherever they stand ("1 2" reads as 12),
//   - reads as 0 when it is blank,
//   - takes a value written with a decimal point as written, also with a
//     leading or trailing point (".5", "5280."),
//   - otherwise takes its last d digits as decimals (d = 0: a whole number;
//     "1234" with d = 2 is 12.34, "5" with d = 2 is 0.05).
// A field holding anything else (letters, "*", two points, a sign alone, an
// exponent) is unreadable: it is reported, never taken as 0.
//
// A line shorter than its layout reads as if padded with blanks; columns
// after the layout are never looked at. Text fields take their columns as
// they stand (blanks included, padded with blanks to the width).
//
// Columns count bytes, as the files are plain ASCII.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::core {

// One field's text read as a number, or nothing when it is unreadable.
// readFixedReal32 converts the decimal text straight to the nearest 32-bit
// real (no detour through double, which could round twice).
std::optional<double> readFixedReal(std::string_view field, int impliedDecimals);
std::optional<float> readFixedReal32(std::string_view field, int impliedDecimals);

// An integer field (Iw): blanks ignored, blank = 0, an optional sign and
// digits. A point is accepted only before a fraction of zeros ("15.", "15.0"),
// since such a value is still whole; anything else, and a value outside the
// 32-bit range, is unreadable.
std::optional<std::int32_t> readFixedInteger(std::string_view field);

// Where a line's layout first failed: the field's columns and text.
struct FixedFieldFailure {
  int firstColumn = 0;  // 1-based
  int width = 0;
  std::string text;
};

// Walks one line from left to right through a layout, field by field, as a
// Fortran READ does (nX = skip, Fw.d = real, Iw = integer, Aw = text).
//
// The reader keeps a view of the line: the text must outlive it. A trailing
// line end ("\n", "\r\n" or "\r") is not part of the line. An unreadable
// numeric field reads as 0 and marks the reader failed; the first failure is
// kept, so a caller reads a whole row and tests ok() once.
class FixedFieldReader {
 public:
  explicit FixedFieldReader(std::string_view line);

  // nX: passes over the next `columns` columns.
  FixedFieldReader& skip(int columns);

  // Continues at the given 1-based column (a layout given by column ranges).
  FixedFieldReader& moveTo(int firstColumn);

  float real32(int width, int impliedDecimals);
  double real(int width, int impliedDecimals);
  std::int32_t integer(int width);
  std::string text(int width);

  // The 1-based column the next field starts at.
  int column() const { return position_ + 1; }

  bool ok() const { return !failure_.has_value(); }
  const std::optional<FixedFieldFailure>& failure() const { return failure_; }

 private:
  // The next `width` columns (fewer, or none, past the end of the line), and
  // the reader moves past them.
  std::string_view take(int width);
  void fail(int firstColumn, int width, std::string_view text);

  std::string_view line_;
  int position_ = 0;  // 0-based column of the next field
  std::optional<FixedFieldFailure> failure_;
};

}  // namespace velmora::core
