// SkippedRowCheck: a save that would write a two-column table refuses a
// row of the file that it would skip, naming the table, the row and the
// value, until the value is entered or the row emptied, also a whole row
// of the file that the user has half emptied; a half row the user typed is
// skipped without a word, and a grid shown as loaded refuses nothing.

#include "app/editors/rules/skipped_row_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "app/editors/rules/routing_pages.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::editors {

void PrintTo(const SkippedRowCheck::Skipped& skipped, std::ostream* out) {
  *out << "row " << skipped.row << ", column " << skipped.column << ", \"" << skipped.text.toStdString() << '"';
}

namespace {

using gui::testing::FakeMessages;
using Skipped = SkippedRowCheck::Skipped;

struct SkipCase {
  const char* what;
  CellRows loaded;  // the rows loading showed
  CellRows rows;    // the grid's rows at the save
  std::optional<Skipped> skipped;
};

TEST(SkippedRowCheck, ARowOfTheFileWithoutAValueIsFoundUntilTheValueIsEnteredOrTheRowEmptied) {
  const CellRows file{{"1", "10"}, {"3", ""}, {"5", "50"}};
  const std::vector<SkipCase> cases{
      {"shown as loaded, the grid's empty rows below", file, {{"1", "10"}, {"3", ""}, {"5", "50"}, {"", ""}}, {}},
      {"another cell edited", file, {{"1", "12"}, {"3", ""}, {"5", "50"}}, Skipped{2, 1, ""}},
      {"a row typed below", file, {{"1", "10"}, {"3", ""}, {"5", "50"}, {"7", "70"}}, Skipped{2, 1, ""}},
      {"the value entered", file, {{"1", "12"}, {"3", "30"}, {"5", "50"}}, {}},
      {"the row emptied", file, {{"1", "12"}, {"", ""}, {"5", "50"}}, {}},
      {"the value entered, the other one emptied", file, {{"1", "12"}, {"", "30"}, {"5", "50"}}, Skipped{2, 0, ""}},
      {"a first value missing", {{"", "3"}}, {{"", "3"}, {"7", "8"}}, Skipped{1, 0, ""}},
      {"the first of two, top down", {{"1", ""}, {"", "2"}}, {{"1", ""}, {"", "2"}, {"9", "9"}}, Skipped{1, 1, ""}},
      {"a text that is no number",
       {{"100", "1"}, {"101", "two"}},
       {{"100", "2"}, {"101", "two"}},
       Skipped{2, 1, "two"}},
      {"a half row typed below the file's", {{"1", "10"}}, {{"1", "10"}, {"2", ""}}, {}},
      {"a complete row of the file made half by the user",
       {{"1", "10"}, {"3", ""}},
       {{"1", ""}, {"3", "30"}},
       Skipped{1, 1, ""}},
      {"a complete row of the file with its first value emptied", {{"1", "10"}}, {{" ", "10"}}, Skipped{1, 0, " "}},
      {"a complete row of the file given a text that is no number",
       {{"1", "10"}},
       {{"1", "ten"}},
       Skipped{1, 1, "ten"}},
      {"a complete row of the file emptied", {{"1", "10"}, {"2", "20"}}, {{"", ""}, {"2", "20"}}, {}},
      {"a row of the file that held nothing", {{"", ""}, {"2", "20"}}, {{"4", ""}, {"2", "20"}}, {}},
      {"no table in the file", {}, {{"1", ""}}, {}},
  };
  for (const SkipCase& c : cases) {
    EXPECT_EQ(SkippedRowCheck::firstSkipped(c.loaded, c.rows), c.skipped) << c.what;
  }
}

TEST(SkippedRowCheck, TheMessageNamesTheTableTheRowAndTheValueByItsHeading) {
  // Delete clears no cell of the storage grid: its message says how a row
  // is emptied there.
  const TableNames& storage = RoutingPages::storageTable();
  const TableNames rating{"rating table", {"Inflow, cfs", "Rate of flow, cfs"}};
  EXPECT_EQ(SkippedRowCheck::message(storage, {2, 1, ""}),
            "Row 2 of the storage-discharge table has no flow. Enter the flow, or clear both of its cells to delete "
            "the row.");
  EXPECT_EQ(SkippedRowCheck::message(rating, {14, 1, " "}),
            "Row 14 of the rating table has no rate of flow. Enter the rate of flow, or empty the row to delete it.");
  EXPECT_EQ(SkippedRowCheck::message(storage, {3, 0, "%1 ac-ft"}),
            "Row 3 of the storage-discharge table holds \"%1 ac-ft\" as its volume, which is no number. Enter the "
            "volume, or clear both of its cells to delete the row.");
}

TEST(SkippedRowCheck, ARefusalShowsItsMessageAndPutsTheFocusOnTheCell) {
  const TableNames pond{"pond table", {"Elevation, ft", "Area, ac"}};
  FakeMessages messages;
  const PageVerdict refused =
      SkippedRowCheck::check(pond, "flexPondProps", {{"", "3"}}, {{"", "3"}, {"7", "8"}}, messages, nullptr, 1);
  EXPECT_FALSE(refused.saved);
  EXPECT_EQ(refused.focus, "flexPondProps");
  EXPECT_EQ(refused.tab, 1);
  EXPECT_EQ(refused.row, 1);
  EXPECT_EQ(refused.column, 0);
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.boxes()[0].icon, gui::MessageIcon::Exclamation);
  EXPECT_EQ(messages.boxes()[0].text,
            "Row 1 of the pond table has no elevation. Enter the elevation, or empty the row to delete it.");

  EXPECT_TRUE(SkippedRowCheck::check(pond, "flexPondProps", {{"", "3"}}, {{"", "3"}}, messages, nullptr).saved);
  EXPECT_EQ(messages.boxes().size(), 1u) << "nothing said when nothing is skipped";
}

}  // namespace
}  // namespace velmora::editors
