#pragma once

// The zone table of the Nolte method: design discharges (cfs) by drainage
// area (acres, one row each) and percent impervious (four columns).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/nolte_bounds.h"

namespace velmora::engine {

struct NolteTable {
  static constexpr std::size_t kColumns = 4;
  static constexpr std::size_t kMaxRows = 48;

  // Percent impervious heading each discharge column, strictly ascending.
  std::array<float, kColumns> heads{};
  // Drainage area of each row, strictly ascending; rowCount of them are used.
  std::array<float, kMaxRows> areas{};
  std::array<std::array<float, kMaxRows>, kColumns> discharges{};
  std::size_t rowCount = 0;
};

// The zone table file of a zone 1 to 3: "Nolte zone" and the zone right-
// justified in two columns ("Nolte zone 1.txt", one blank before the digit).
std::string nolteZoneFileName(std::int32_t zone);

// Reads a zone table file: lines 1 and 2 are skipped, line 3 holds the four
// column heads (columns 13-23, 25-35, 37-47, 49-59), every further line is
// a row (area in 1-12, discharges in 13-24, 25-36, 37-48, 49-60), at most
// 48 of them; a blank line is a row of zeros, and the line end of the last
// line adds no row. Nothing when the file cannot be opened or is faulty: it
// ends before its first row, a field is not a number, or the heads or the
// row areas do not ascend (the lookup interpolates between neighbours).
std::optional<NolteTable> readNolteTable(const std::string& path);

// Why a lookup has no discharge.
enum class NolteLookupFailure { AreaOutOfRange, ImperviousnessOutOfRange };

struct NolteLookup {
  float discharge = 0.0f;
  std::optional<NolteLookupFailure> failure;
};

// The design discharge at an area (acres, at most kNolteLargestArea; no
// lower limit) and an imperviousness fraction (0-1) between the first and
// the last head: linear in area in the two columns around the
// imperviousness (the end segments extended beyond the table's first and
// last rows), then linear in imperviousness between them.
NolteLookup nolteDischarge(const NolteTable& table, float acres, float imperviousFraction);

}  // namespace velmora::engine
