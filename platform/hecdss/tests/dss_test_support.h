// Helpers for the library's tests: a fresh temporary folder per test, the
// library's process-wide state reset, and calls in the binding's calling
// form (fixed-width, blank-padded fields with explicit lengths).
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/ascii_text.h"
#include "platform/base/testing/scratch_folder.h"
#include "platform/base/testing/test_files.h"
#include "platform/hecdss/include/heclib60.h"

namespace velmora::hecdss::testing {

inline std::string field(const std::string& text, size_t width) { return base::fixedField(text, width); }

inline std::string trimmed(const std::string& text) { return std::string(base::trimmedEnd(text)); }

inline std::string fileBytes(const std::filesystem::path& path) { return base::testing::readFile(path); }

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline int64_t modificationNanoseconds(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return -1;
  return int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
}

inline void setOption(const std::string& key, const std::string& text, int32_t number) {
  const std::string k = field(key, 4);
  const std::string t = field(text, 6);
  ZSET_(k.data(), 4, t.data(), 6, &number);
}

// A file table owned by the test.
struct Table {
  int32_t positions[600] = {};

  int32_t open(const std::string& name) {
    int32_t status = 0;
    ZOPEN_(positions, name.data(), static_cast<int32_t>(name.size()), &status);
    return status;
  }
  void close() { ZCLOSE_(positions); }
  ~Table() {
    if (positions[0] == 6) ZCLOSE_(positions);
  }
};

struct RegularRead {
  int32_t status = -999;
  std::vector<float> values;
  std::string units;
  std::string type;
  int32_t offset = -999;
};

inline int32_t storeRegular(Table& table, const std::string& path, const std::string& date, const std::string& time,
                            const std::vector<float>& values, int32_t plan = 0, const std::string& units = "CFS",
                            const std::string& type = "INST-VAL") {
  const std::string p = field(path, 80), d = field(date, 20), t = field(time, 4), u = field(units, 8),
                    y = field(type, 8);
  int32_t count = static_cast<int32_t>(values.size());
  int32_t status = -999;
  ZSRTS_(table.positions, p.data(), 80, d.data(), 20, t.data(), 4, &count, values.data(), u.data(), 8, y.data(), 8,
         &plan, &status);
  return status;
}

inline RegularRead readRegular(Table& table, const std::string& path, const std::string& date, const std::string& time,
                               int32_t count) {
  const std::string p = field(path, 80), d = field(date, 20), t = field(time, 4);
  RegularRead result;
  result.values.assign(static_cast<size_t>(std::max(count, 1)), 12345.0f);
  std::string units(8, '#'), type(8, '#');
  int32_t n = count;
  ZRRTS_(table.positions, p.data(), 80, d.data(), 20, t.data(), 4, &n, result.values.data(), units.data(), 8,
         type.data(), 8, &result.offset, &result.status);
  result.values.resize(static_cast<size_t>(std::max(count, 0)));
  result.units = units;
  result.type = type;
  return result;
}

inline int32_t inquireNumber(Table& table, const std::string& key) {
  const std::string k = field(key, 4);
  std::string answer(512, ' ');
  int32_t number = -903;
  ZINQIR_(table.positions, k.data(), 4, answer.data(), 512, &number);
  return number;
}

inline std::string inquireText(Table& table, const std::string& key) {
  const std::string k = field(key, 4);
  std::string answer(512, '#');
  int32_t number = -903;
  ZINQIR_(table.positions, k.data(), 4, answer.data(), 512, &number);
  return answer;
}

// Every test runs in a fresh folder with the library's process-wide state reset.
class DssTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.empty());
    for (int32_t unit : {6, 13}) FORTRANCLOSE_(&unit);
    setOption("MLEV", "", 1);
    setOption("BUSY", "", 10000);
    setOption("PROG", "TEST", 0);
  }
  std::string file(const std::string& name) const { return (folder / name).string(); }

  base::testing::ScratchFolder scratch_{"hecdss-test"};
  const std::filesystem::path folder = scratch_.path();
};

}  // namespace velmora::hecdss::testing
