// Sheet names as a spreadsheet takes them: refused with the rule they
// break before any comparison, compared ignoring the letter case of every
// script, and cut to the 31 UTF-16 units a name may hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/file_changes.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/workbook/streamed_workbook.h"
#include "platform/workbook/testing/xlsx_contents.h"
#include "platform/workbook/workbook.h"

namespace velmora::workbook {
namespace {

// The message of the refusal of `name` beside the sheets `used`; "" when
// the name is taken.
std::string refusalOf(const std::string& name, const std::vector<std::string>& used = {}) {
  int defaultNames = 0;
  try {
    newSheetName(name, used, defaultNames);
  } catch (const std::invalid_argument& refusal) {
    return refusal.what();
  }
  return {};
}

TEST(SheetName, ANameASpreadsheetRefusesIsRefusedNamingItAndTheRule) {
  struct Case {
    std::string name;
    std::vector<std::string> used;
    const char* message;
  };
  const Case cases[] = {
      {"Peaks\xC3", {}, "the worksheet name \"Peaks\\xC3\" is not UTF-8 text; a sheet name is made of characters"},
      {std::string("\xFF") + "ab",
       {"ab"},
       "the worksheet name \"\\xFFab\" is not UTF-8 text; a sheet name is made of characters"},
      {"a/b",
       {},
       "the worksheet name \"a/b\" holds a character a sheet name cannot: [ ] : * ? / \\ or a control character "
       "(here \"/\")"},
      {"tab\there",
       {},
       "the worksheet name \"tab\there\" holds a character a sheet name cannot: [ ] : * ? / \\ or a control "
       "character (here U+0009)"},
      {"odd\xEF\xBF\xBF",
       {},
       "the worksheet name \"odd\xEF\xBF\xBF\" holds a character a sheet name cannot: [ ] : * ? / \\ or a control "
       "character (here U+FFFF)"},
      {"'quoted", {}, "the worksheet name \"'quoted\" begins or ends with an apostrophe"},
      {"History",
       {},
       "the worksheet name \"History\" is reserved: a spreadsheet keeps \"History\" for a sheet of its own, in any "
       "letter case"},
      {"hISTORY",
       {},
       "the worksheet name \"hISTORY\" is reserved: a spreadsheet keeps \"History\" for a sheet of its own, in any "
       "letter case"},
      {"100YR-06HR", {"100YR-06HR"}, "a worksheet named \"100YR-06HR\" already exists"},
      {"peaks",
       {"Peaks"},
       "a worksheet named \"peaks\" already exists (as \"Peaks\": a spreadsheet ignores letter case)"},
      {"ärea", {"Ärea"}, "a worksheet named \"ärea\" already exists (as \"Ärea\": a spreadsheet ignores letter case)"},
      {"РЕКА", {"река"}, "a worksheet named \"РЕКА\" already exists (as \"река\": a spreadsheet ignores letter case)"},
      // A final sigma is a sigma in upper case.
      {"ΣΥΣ", {"συς"}, "a worksheet named \"ΣΥΣ\" already exists (as \"συς\": a spreadsheet ignores letter case)"},
  };
  for (const Case& test : cases) EXPECT_EQ(refusalOf(test.name, test.used), test.message) << test.message;
}

TEST(SheetName, TheNamesTheExportsGiveAreTaken) {
  struct Case {
    std::string name;
    std::vector<std::string> used;
  };
  const Case cases[] = {
      {"100YR-06HR", {}},
      {"100YR-24HR", {"100YR-06HR"}},
      {"005YR-10DY", {"100YR-06HR", "100YR-24HR"}},
      {"HIST-STORM", {}},
      {"it's", {}},
      {"History 2", {"Sheet1"}},
      {"ärea", {"area"}},
      {"水", {}},  // no letter case
  };
  for (const Case& test : cases) EXPECT_EQ(refusalOf(test.name, test.used), "") << test.name;
}

TEST(SheetName, ANameIsCutTo31Utf16UnitsNeverInsideACharacter) {
  const std::string clef = "𝄞";  // two UTF-16 units
  struct Case {
    std::string name;
    std::string taken;
  };
  const Case cases[] = {
      {std::string(31, 'x') + "y", std::string(31, 'x')},
      {std::string(30, 'x') + "éé", std::string(30, 'x') + "é"},
      {std::string(29, 'x') + clef, std::string(29, 'x') + clef},
      {std::string(30, 'x') + clef, std::string(30, 'x')},
      {clef + std::string(30, 'x'), clef + std::string(29, 'x')},
  };
  for (const Case& test : cases) {
    int defaultNames = 0;
    EXPECT_EQ(newSheetName(test.name, {}, defaultNames), test.taken) << test.name;
  }
}

TEST(SheetName, ADefaultNameSkipsOneTakenInAnotherLetterCase) {
  int defaultNames = 0;
  EXPECT_EQ(newSheetName("", {"sheet1"}, defaultNames), "Sheet2");
  EXPECT_EQ(defaultNames, 2);
}

// Before, the bytes that are not UTF-8 were left out of the written file
// after the names were compared: two sheets read back under one name.
TEST(SheetName, ANameThatIsNotUtf8NeverReachesTheWorkbook) {
  core::testing::ScratchFolder folder("sheet-name-test");
  const std::filesystem::path file = folder.path() / "two.xlsx";
  Workbook book;
  book.addSheetInFront("Peaks");
  EXPECT_THROW(book.addSheetInFront("Peaks\xC3"), std::invalid_argument);
  EXPECT_THROW(StreamedWorkbook(file, {"Peaks", "Peaks\xC3"}, core::notRecorded()), std::invalid_argument);
  EXPECT_FALSE(std::filesystem::exists(file));
  book.save(file, core::notRecorded());
  const std::vector<testing::XlsxSheet> sheets = testing::readXlsx(file);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, "Peaks");
}

}  // namespace
}  // namespace velmora::workbook
