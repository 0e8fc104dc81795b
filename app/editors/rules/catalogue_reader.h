#pragma once

// CatalogueReader: the catalogue text of an HEC-DSS file, as our library
// writes it, turned into rows of pathname parts. The text has 10 header
// lines, then one line per record: the record number and tag, then the
// pathname "/A/B/C/D/E/F/". A line is split at "/": the text before the
// first "/" is ignored, the next six pieces are the parts A to F (each cut
// to 80 characters). Blank lines after the header are skipped; any other
// line with fewer than six "/" fails with 9 "Subscript out of range". A
// file that cannot be opened fails with 53 "File not found". A catalogue
// shorter than its header has no rows.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::editors {

// One catalogued pathname: parts A to F at indexes 0 to 5.
struct CatalogueRow {
  std::array<std::string, 6> parts;

  const std::string& part(char letter) const { return parts[indexOf(letter)]; }
  // The index of the part letter "A" to "F".
  static std::size_t indexOf(char letter) { return static_cast<std::size_t>(letter - 'A'); }
};

class CatalogueReader {
 public:
  static constexpr int kHeaderLines = 10;
  static constexpr std::size_t kFieldWidth = 80;

  // Called with the number of rows read so far whenever showsCount() is
  // true for it.
  using Progress = std::function<void(int rows)>;

  // Every row of the catalogue file, in file order. Throws
  // core::ComponentError 53 or 9 as above.
  static std::vector<CatalogueRow> read(const std::filesystem::path& file, const Progress& progress = {});

  // The row of one line after the header. Throws 9 for a line with fewer
  // than six "/". The caller skips blank lines.
  static CatalogueRow rowOf(std::string_view line);
  // Empty, or blanks, tabs and a carriage return only.
  static bool isBlank(std::string_view line);

  // The row counts that show "Found n pathnames": every 100th row below
  // 5000 and every 1000th above it (the 5000th shows nothing).
  static bool showsCount(int rows);
};

}  // namespace velmora::editors
