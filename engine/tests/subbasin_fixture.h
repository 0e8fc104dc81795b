#pragma once

// Shared by the subbasin tests: a table folder of the test's own holding
// copies of the small fixture tables in tests/fixtures/subbasin (which a
// test may remove or replace one by one), and a deck of the test's own.
//
// The fixture tables (values chosen so that results can be worked by hand):
//   5_1  STRTL 0.20, 0.25, 0.30, 0.35, 0.40, 0.45, 0.50, 0.55 in by interval
//   5_2  R01 80 % impervious, loss rates B 0.30 C 0.20 D 0.10 in/h;
//        R02 40 %, 0.40 0.25 0.15; R03 0 %, 0.50 0.35 0.10;
//        every other land use 10 %, 0.20 0.10 0.05
//   6_1  a triangle: 0 at 0 %, 24.00 at 100 %, 0 from 200 % to 500 %
//        (times every 2.5 % to 250 %, then every 12.5 %); area 2400
//   7_1  R01 n 0.040 / 0.080, R13 0.060 / 0.100, R18 0.030 / 0.050,
//        every other land use 0.020 / 0.030 (developed / undeveloped)
//   7_3  2 years W 0, X 1.00 (the first pass settles); 500 years W 2.632,
//        X 1.00 (the iteration swings without settling); the others
//        W -0.500, X 9.00; Y 5.00 and Z 15.00 throughout
//   7_6  factors 1.5, 1.4, 1.3, 1.2, 1.1, 1.0, 0.9, 0.8 by interval
// Most fields use implied decimals, so a column off by one shows.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/tests/engine_library.h"

namespace velmora::engine::testing {

class FixtureTables {
 public:
  FixtureTables() {
    std::filesystem::path source = std::filesystem::path(VELMORA_TEST_SOURCE_DIR) / "tests/fixtures/subbasin";
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
      std::filesystem::copy_file(entry.path(), folder_.path() / entry.path().filename());
    }
  }

  const std::string folder() const { return folder_.path().string(); }

  void remove(const std::string& name) const { std::filesystem::remove(folder_.path() / name); }

  void write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_.path() / name, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  PrivateFolder folder_;
};

// Column-major land-use tables as the executor passes them: land use k
// (1-based) in column c (1-based) of an 18-row table.
inline std::size_t cell(std::size_t landUse, std::size_t column) { return (landUse - 1) + 18 * (column - 1); }

}  // namespace velmora::engine::testing

namespace velmora::engine::testing {

// Points the engine, loaded as the executor loads it, at a table folder.
inline void setTableFolder(const std::string& folder) {
  ASSERT_EQ(ENGINE_EXPORT(SETPATH)(folder.data(), length(folder)), 0);
}

// Opens a deck of its own with ID, runs the calls, closes it with ZZ and
// returns the lines the calls wrote (those after the ID card, before ZZ).
template <typename Calls>
std::vector<std::string> linesWrittenByExports(Calls&& calls) {
  PrivateFolder folder;
  std::string path = folder.file("vm.dat");
  EXPECT_EQ(ENGINE_EXPORT(ID)("", 0, path.data(), length(path)), 0);
  calls();
  EXPECT_EQ(ENGINE_EXPORT(ZZ)(), 0);
  std::vector<std::string> lines = deckLines(path);
  constexpr std::size_t kFrameLines = 4;  // product line, date line, "*", ID card
  if (lines.size() < kFrameLines + 1 || lines.back() != "ZZ") {
    ADD_FAILURE() << "the deck is not framed by ID and ZZ";
    return lines;
  }
  return std::vector<std::string>(lines.begin() + kFrameLines, lines.end() - 1);
}

// True when a line shows a number that was never computed: "nan" or "inf"
// as a word of its own (not "infiltration"), or a field of asterisks.
inline bool showsNonFinite(const std::string& line) {
  if (line.find("**") != std::string::npos) return true;
  for (const char* word : {"nan", "inf"}) {
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
      std::size_t after = at + 3;
      if (after >= line.size() || !std::isalpha(static_cast<unsigned char>(line[after]))) return true;
    }
  }
  return false;
}

}  // namespace velmora::engine::testing
