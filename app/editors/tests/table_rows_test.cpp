// TableRows: grid rows to the model's records and back. Both cells must be
// numbers a 32-bit real holds; incomplete rows are skipped, never written
// as zeros; no complete row empties the table; cells are the cell's own
// text, so a display pattern never rounds a stored value; a stored table
// whose cells are not numbers is shown as stored.

#include "app/editors/rules/table_rows.h"

#include <gtest/gtest.h>

#include "app/editors/rules/field_text.h"
#include "app/editors/tests/editor_test_support.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/routing.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/scoped_locale.h"

namespace velmora::editors {
namespace {

using gui::testing::ScopedLocale;

struct RowCase {
  CellRow cells;
  bool complete;
};

TEST(TableCells, ANumberCellTakesAnEmptyTextOrANumberAsItIsTyped) {
  for (const char* text : {"", "12", "-1.5", ".5", "1e3", "1234.5"}) {
    EXPECT_TRUE(FieldText::isCellNumber(text)) << text;
  }
  // The other convention's separator or a group separator: no number.
  for (const char* text : {"abc", "1O0", "12 cfs", " ", "1.2.3", "1,234.5", "1,5", "0,6", "1,500"}) {
    EXPECT_FALSE(FieldText::isCellNumber(text)) << text;
  }
  const ScopedLocale german(ScopedLocale::germanGermany());
  EXPECT_TRUE(FieldText::isCellNumber("2,5"));
  for (const char* text : {"0.6", "1.5", "1.500", "1.234,5"}) EXPECT_FALSE(FieldText::isCellNumber(text)) << text;
}

TEST(TableRows, ARowIsCompleteWhenBothCellsAreNumbersA32BitRealHolds) {
  const std::vector<RowCase> cases{
      {{"1", "2"}, true},         {{" 3.5 ", "-4"}, true}, {{".5", "5."}, true},    {{"1e3", "0"}, true},
      {{"", "2"}, false},         {{"1", ""}, false},      {{"", ""}, false},       {{"abc", "2"}, false},
      {{"12 acres", "2"}, false}, {{"1e39", "2"}, false},  {{"1", "-1e39"}, false},
  };
  for (const RowCase& c : cases) {
    EXPECT_EQ(TableRows::completeRow(c.cells).has_value(), c.complete)
        << c.cells[0].toStdString() << " | " << c.cells[1].toStdString();
  }
}

TEST(TableRows, IncompleteRowsAreSkippedNotWrittenAsZeros) {
  const std::vector<model::Div_Arr> records =
      TableRows::ratingRecords({{"10", "1"}, {"", ""}, {"20", ""}, {"", "3"}, {"abc", "4"}, {"30", "5"}});
  EXPECT_EQ(records, (std::vector<model::Div_Arr>{{10, 1}, {30, 5}}));
}

TEST(TableRows, CellsAreReadInTheUsersLocale) {
  ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
  // "1.000" and "2.5" are no numbers of de-DE: their rows are skipped,
  // never read as 1000 or 25.
  EXPECT_EQ(TableRows::storageRecords({{"2,5", "1000"}, {"2.5", "1"}, {"3,5", "1.000"}}),
            (std::vector<model::Route_Arr>{{2.5f, 1000}}));
}

class StoredTables : public ::testing::Test {
 protected:
  testing::EditorProject project_;
  std::shared_ptr<model::Detention> detention_ = project_.add("DE001", model::etDetention)->Detention();
  std::shared_ptr<model::Routing> routing_ = project_.add("CH001", model::etChannelRouting)->Routing();
  std::shared_ptr<model::Diversion> diversion_ = project_.add("DV001", model::etDiversion)->Diversion();
};

TEST_F(StoredTables, TheRawTextIsStoredAndShownNotAFormattedOne) {
  TableRows::storeStorage(*routing_, {{"0.0004", "1.23456"}});
  EXPECT_EQ(routing_->StorageDischarge(), (std::vector<model::Route_Arr>{{0.0004f, 1.23456f}}));
  EXPECT_EQ(TableRows::storageCells(*routing_), (CellRows{{"0.0004", "1.23456"}}));
}

TEST_F(StoredTables, ThePondTableComesBackSortedOnItsSecondColumn) {
  TableRows::storePond(*detention_, {{"103", "30"}, {"101", "10"}, {"", ""}, {"102", "20"}});
  EXPECT_EQ(TableRows::pondCells(*detention_), (CellRows{{"101", "10"}, {"102", "20"}, {"103", "30"}}));
}

TEST_F(StoredTables, NoCompleteRowEmptiesEveryTable) {
  TableRows::storePond(*detention_, {{"1", "2"}});
  TableRows::storeStorage(*routing_, {{"1", "2"}});
  TableRows::storeRating(*diversion_, {{"1", "2"}});
  const CellRows incomplete{{"1", ""}, {"", "2"}, {"", ""}};
  TableRows::storePond(*detention_, incomplete);
  TableRows::storeStorage(*routing_, incomplete);
  TableRows::storeRating(*diversion_, incomplete);
  EXPECT_TRUE(detention_->PondPropsAreEmpty());
  EXPECT_TRUE(routing_->StorageDischargeEmpty());
  EXPECT_TRUE(diversion_->RatingPropsAreEmpty());
  EXPECT_TRUE(TableRows::pondCells(*detention_).empty());
}

// The rows shown as loaded leave such a table as stored, so OK with
// nothing changed loses no row; an edit writes the complete rows (the
// editors' saves first refuse the row of the file it would skip).
TEST_F(StoredTables, AStoredCellThatIsNoNumberIsShownAndLeftAsStoredUntilAnEdit) {
  TableRows::storePond(*detention_, {{"100", "1"}, {"101", "2"}});
  TableRows::storeStorage(*routing_, {{"1", "10"}, {"2", "20"}});
  // A file written by hand: the second pond row's area and the first
  // storage row's flow are words.
  detention_->PartNode().childElement("Det").childElements()[1].firstChild().setText("two");
  routing_->PartNode().childElement("Route_Arr").childElements()[0].lastChild().setText("ten");
  const std::string before = detention_->PartNode().ownerDocument().saveToText();

  CellRows pond = TableRows::pondCells(*detention_);
  EXPECT_EQ(pond, (CellRows{{"100", "1"}, {"101", "two"}}));
  const CellRows storage = TableRows::storageCells(*routing_);
  EXPECT_EQ(storage, (CellRows{{"1", "ten"}, {"2", "20"}}));
  TableRows::storePond(*detention_, pond);
  TableRows::storeStorage(*routing_, storage);
  EXPECT_EQ(detention_->PartNode().ownerDocument().saveToText(), before);

  pond[0][1] = "5";
  TableRows::storePond(*detention_, pond);
  EXPECT_EQ(detention_->PondProps(), (std::vector<model::Det_Arr>{{100, 5}}));
}

// A file written by hand: a rating row without its inflow shows an empty
// cell, the rows shown as loaded (and the grid's empty rows below them)
// leave the rating as stored, and an edit writes the complete rows; a
// missing pond table reads as an empty one.
TEST_F(StoredTables, ARatingRowThatLacksAMemberIsLeftAsStoredUntilAnEdit) {
  TableRows::storeRating(*diversion_, {{"0", "0"}, {"100", "20"}});
  diversion_->PartNode().childElement("Div").childElements()[1].childElement("Inflow").remove();
  const std::string before = diversion_->PartNode().ownerDocument().saveToText();

  CellRows rating = TableRows::ratingCells(*diversion_);
  EXPECT_EQ(rating, (CellRows{{"0", "0"}, {"", "20"}}));
  rating.push_back({"", ""});
  TableRows::storeRating(*diversion_, rating);
  EXPECT_EQ(diversion_->PartNode().ownerDocument().saveToText(), before);

  rating[1][0] = "100";
  TableRows::storeRating(*diversion_, rating);
  EXPECT_EQ(diversion_->DivRating(), (std::vector<model::Div_Arr>{{0, 0}, {100, 20}}));

  detention_->PartNode().childElement("Det").remove();
  EXPECT_TRUE(TableRows::pondCells(*detention_).empty());
  TableRows::storePond(*detention_, {{"", ""}});
  EXPECT_TRUE(detention_->PartNode().childElement("Det").isNull());
}

TEST_F(StoredTables, TablesLongerThanTheGridsAreKeptWhole) {
  CellRows pond, rating;
  for (int i = 1; i <= 14; ++i) pond.push_back({QString::number(100 + i), QString::number(i)});
  for (int i = 1; i <= 25; ++i) rating.push_back({QString::number(i * 10), QString::number(i)});
  TableRows::storePond(*detention_, pond);
  TableRows::storeRating(*diversion_, rating);
  EXPECT_EQ(TableRows::pondCells(*detention_), pond);
  EXPECT_EQ(TableRows::ratingCells(*diversion_), rating);
}

}  // namespace
}  // namespace velmora::editors
