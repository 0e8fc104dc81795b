// What each run method does, one row per code: the method's kind, the files
// it writes besides the results, and whether HEC-1 runs; and the codes that
// are no run method.

#include "model/run_method.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::model {
namespace {

// The export files a method writes, in a word each, "" for none.
std::string exportsOf(RunMethod method) {
  std::string words;
  const auto add = [&](bool writes, const char* word) {
    if (!writes) return;
    if (!words.empty()) words += ' ';
    words += word;
  };
  add(method.writesNoltePeaksWorkbook(), "nolte-peaks");
  add(method.writesPeaksWorkbooks(), "peaks");
  add(method.writesPondPack(), "pondpack");
  add(method.writesXpswmm(), "xpswmm");
  add(method.writesHydrographWorkbook(), "hydrographs");
  return words;
}

TEST(RunMethod, EachMethodsKindExportsAndDecks) {
  struct Row {
    std::int32_t code;
    bool nolte;
    const char* exports;
    bool workbook;
    bool decksOnly;
  };
  const Row rows[] = {
      {1, true, "nolte-peaks", true, false}, {2, true, "", false, false},        {3, false, "peaks", true, false},
      {4, false, "pondpack", false, false},  {5, false, "xpswmm", false, false}, {6, false, "hydrographs", true, false},
      {7, false, "", false, false},          {8, false, "", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    const std::optional<RunMethod> method = RunMethod::of(row.code);
    ASSERT_TRUE(method);
    EXPECT_EQ(method->code(), row.code);
    EXPECT_EQ(method->isNolte(), row.nolte);
    EXPECT_EQ(method->isCountyHec1(), !row.nolte);
    EXPECT_EQ(RunMethod::countsAsNolte(row.code), row.nolte);
    EXPECT_EQ(exportsOf(*method), row.exports);
    EXPECT_EQ(method->writesExportFiles(), std::string(row.exports) != "");
    EXPECT_EQ(method->writesWorkbook(), row.workbook);
    EXPECT_EQ(method->writesDecksOnly(), row.decksOnly);
  }
}

TEST(RunMethod, ACodeOutsideOneToEightIsNoMethodButCountsByItsNumber) {
  for (const std::int32_t code : {0, -1, 9, 70}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(RunMethod::isValid(code));
    EXPECT_EQ(RunMethod::of(code), std::nullopt);
  }
  // 0 is what an unreadable Method reads as.
  EXPECT_TRUE(RunMethod::countsAsNolte(0));
  EXPECT_TRUE(RunMethod::countsAsNolte(-1));
  EXPECT_FALSE(RunMethod::countsAsNolte(9));
}

}  // namespace
}  // namespace velmora::model
