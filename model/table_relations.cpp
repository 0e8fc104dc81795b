/*
 * Judges the rows of a two-column table against how HEC-1 reads them once the deck has written
 * them to cards, and returns each fault with the words a message shows after it. Every check first
 * rebuilds the values as the card fields carry them: it formats each value to its field's width
 * and decimals and reads it back, so the checks see the rounding the deck applies and not the
 * typed numbers. columnFaults holds the core sign and course rules. The area, start, row-count and
 * rating checks reuse it or its carried values. The functions share no state and only read the
 * rows they are given.
 */
#include "model/table_relations.h"

#include "model/storage_rules.h"
#include "platform/base/card_layout.h"
#include "platform/base/fortran_format.h"
#include "platform/core/number_text.h"

namespace velmora::model::relations {
namespace {

// HEC-1 reads an elevation of -900 or below as a missing value.
constexpr double kMissingValueMark = -900;

// The RS card carries the start in its third field.
constexpr int kStartField = 3;

// A column of the first `count` rows as its cards carry it.
struct CarriedColumn {
  // The carried value of each of the first `count` rows, in row order, so values[k] belongs to
  // rows[k].
  std::vector<double> values;
  // The decimals actually used; after carried() this is never kListDecimals.
  int decimals = 0;
};
// Requires count <= rows.size() and at < 2. A list column takes one decimals count for all of its
// rows, chosen from the raw values, while each row k gets the width of its own place on the card,
// listFieldWidth(k).
CarriedColumn carried(std::span<const Row> rows, std::size_t count, std::size_t at, const Column& column) {
  std::vector<float> values;
  for (std::size_t k = 0; k < count; ++k) values.push_back(rows[k].cells[at].value);
  CarriedColumn carried;
  // kListDecimals (-1) is only a marker, so it is replaced by the decimals the deck would pick for
  // this particular list.
  carried.decimals = column.decimals == kListDecimals ? engine::storageListDecimals(values) : column.decimals;
  for (std::size_t k = 0; k < count; ++k) {
    carried.values.push_back(carriedOnCard(values[k], base::card::listFieldWidth(k), carried.decimals));
  }
  return carried;
}

}  // namespace

// Formats the float the way the deck writes it and parses the text back. If the text does not read
// as a number, the raw value widened to double stands in, so callers always get a comparable
// value.
double carriedOnCard(float value, int width, int decimals) {
  const core::NumberReading reading = core::readNumber(base::formatFixedFitting(value, width, decimals));
  return reading.status == core::NumberStatus::Ok ? reading.value : static_cast<double>(value);
}

// Runs in two passes: every sign fault in every row, then, only if there are none, the first break
// in the column's course. All comparisons use carried values.
std::vector<Fault> columnFaults(std::span<const Row> rows, std::size_t count, std::size_t at, const Column& column,
                                std::string_view as) {
  const CarriedColumn onCard = carried(rows, count, at, column);
  // Ends with a blank so the closing words can follow directly; `as` goes inside the parenthesis,
  // after "card".
  const std::string rule =
      std::string("HEC-1 takes the ") + column.what + " (" + column.card + " card" + std::string(as) + ") ";
  std::vector<Fault> faults;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string& shown = rows[k].cells[at].shown;
    // The test uses the carried value, so a small negative value that the card writes as zero is
    // not reported here.
    if (!column.belowZero && onCard.values[k] < 0) {
      faults.push_back({k, at, shown + " is below 0; " + rule + "not below 0: make it at least 0", std::nullopt});
    }
    // Columns that take values below 0 fault only at the mark: -900 itself faults, -899.9 does
    // not.
    if (column.belowZero && onCard.values[k] <= kMissingValueMark) {
      faults.push_back({k, at,
                        shown + " is not above -900; " + rule +
                            "above -900, which marks a missing value: measure it from a higher datum",
                        std::nullopt});
    }
  }
  // Any sign fault hides the course check, so the user sees sign faults first; Course::Any has no
  // course to check.
  if (!faults.empty() || column.course == Course::Any) return faults;
  const bool increasing = column.course == Course::Increasing;
  for (std::size_t k = 1; k < count; ++k) {
    // Increasing needs each value strictly above the one before, so a repeat like 5, 5 faults.
    // NotDecreasing faults only on a drop, so 5, 5 passes.
    const bool fault =
        increasing ? !(onCard.values[k] > onCard.values[k - 1]) : onCard.values[k] < onCard.values[k - 1];
    if (!fault) continue;
    const Cell& value = rows[k].cells[at];
    const Cell& before = rows[k - 1].cells[at];
    // Values apart as written, alike on their cards.
    const bool byRounding = increasing ? value.value > before.value : value.value >= before.value;
    const std::string row = "row " + rows[k - 1].number;
    // `before` is k - 1, the row the value was compared with.
    faults.push_back(
        {k, at,
         value.shown + (increasing ? " is not above " : " is below ") + row + "'s " + before.shown +
             (byRounding
                  ? " as the HEC-1 input file carries them, with " + std::to_string(onCard.decimals) + " decimals"
                  : "") +
             "; " + rule + (increasing ? kIncreasingWords : kNotDecreasingWords) + ": raise it, or lower " + row + "'s",
         k - 1});
    // Reports only the first course break; later rows are judged against values the user has yet
    // to change.
    break;
  }
  return faults;
}

std::optional<Fault> areaFault(std::span<const Row> rows, std::size_t count) {
  // Column 0 with the pond's area column, which is a storage list, so decimals come from
  // storageListDecimals.
  const CarriedColumn areas = carried(rows, count, 0, kPondAreas);
  for (std::size_t k = 1; k < count; ++k) {
    // Only two adjacent carried zeros count; a single zero area passes. The fault names the second
    // row of the pair.
    if (areas.values[k] != 0 || areas.values[k - 1] != 0) continue;
    const std::string row = "row " + rows[k - 1].number;
    return Fault{k, 0,
                 rows[k].cells[0].shown + " is an area of 0 as " + row +
                     "'s is; between two areas of 0 the pond stores nothing, and HEC-1 takes the storages of an "
                     "elevation-area pond (SA and SE cards) " +
                     kIncreasingWords + ": give one of them an area above 0",
                 k - 1};
  }
  return std::nullopt;
}

std::optional<std::string> startFault(const Cell& start, std::span<const Row> rows, std::size_t count, std::size_t at,
                                      const Column& column, bool fromInflow, const StartJudgement& judgement) {
  // With no rows there is no range to judge the start against.
  if (count == 0) return std::nullopt;
  const CarriedColumn onCard = carried(rows, count, at, column);
  // The start sits in the RS card's third field with its own decimals, so it is rounded on the
  // same terms as the column.
  const double value = carriedOnCard(start.value, base::card::fieldWidth(kStartField), kInitialDecimals);
  // Exactly -1 after carrying means "the first inflow", but only for an outflow start.
  if (fromInflow && value == -1.0) return std::nullopt;
  // Takes the first and last carried values as the ends of the range, so this assumes the column
  // already passes its increasing course.
  const double low = onCard.values.front();
  const double high = onCard.values.back();
  // The range includes its ends: with 100 to 114, a start of 100 passes and 90 faults.
  if (value >= low && value <= high) return std::nullopt;
  const std::string range = judgement.numberText(low) + " to " + judgement.numberText(high);
  return start.shown + " is outside the " + column.what + " " + std::string(judgement.columnNamed) + ", " + range +
         std::string(judgement.as) + "; HEC-1 starts the routing within its table: make it " + range +
         (fromInflow ? ", or -1 for the first inflow" : "");
}

// The over-limit check comes first and counts all rows; the too-few check counts only `counted`,
// and `which` appears only when counted < rows.
std::optional<std::string> rowCountFault(std::size_t rows, std::size_t counted, std::size_t fewest,
                                         std::string_view which) {
  const auto rowsText = [](std::size_t n) {
    // Produces "no row", "1 row" or "N rows".
    return n == 0 ? std::string("no row") : std::to_string(n) + (n == 1 ? " row" : " rows");
  };
  const std::size_t most = static_cast<std::size_t>(kMostTableRows);
  if (rows > most) {
    return "holds " + rowsText(rows) + "; the run takes at most " + std::to_string(most) + ": remove rows";
  }
  if (counted < fewest) {
    return "holds " + rowsText(counted) + (counted < rows ? std::string(which) : "") + "; HEC-1 takes " +
           std::to_string(fewest) + " to " + std::to_string(most) + ": add rows";
  }
  return std::nullopt;
}

// Returns faults in this order: diverted flows (column 1), then inflow signs, then the inflow
// course.
std::vector<Fault> ratingColumnFaults(std::span<const Row> rows) {
  const TableRelation& relation = kRatingRelation;
  // The diverted column's course is Any, so this call reports only values below 0.
  std::vector<Fault> faults = columnFaults(rows, rows.size(), 1, relation.last, "");
  // No inflow below 0 in any row, and their course up to the engine's end.
  constexpr Column kNotBelowZero = {kRatingInflows.card, kRatingInflows.what, Course::Any, false,
                                    kRatingInflows.decimals};
  const std::vector<Fault> belowZero = columnFaults(rows, rows.size(), 0, kNotBelowZero, "");
  faults.insert(faults.end(), belowZero.begin(), belowZero.end());
  if (!faults.empty()) return faults;
  std::vector<float> inflows;
  for (const Row& row : rows) inflows.push_back(row.cells[0].value);
  // The inflow course is judged only over the engine::ratingLength rows that the run reads.
  return columnFaults(rows, engine::ratingLength(inflows), 0, relation.first, "");
}

std::optional<RatingFault> ratingMaximumFault(std::span<const Row> rows, float maximum, const MaximumNames& names) {
  if (rows.empty()) return std::nullopt;
  const Cell& first = rows.front().cells[0];
  // When the deck writes the rating unchanged, the only rule is a range of inflows; otherwise the
  // only rule is the row count after the rows below Max are replaced.
  if (!engine::divertsAboveMaximum(maximum, first.value)) {
    // The rating goes to the cards as it is.
    std::vector<float> inflows;
    for (const Row& row : rows) inflows.push_back(row.cells[0].value);
    const std::size_t read = engine::ratingLength(inflows);
    const auto onCard = [&](std::size_t k) {
      return carriedOnCard(inflows[k], base::card::listFieldWidth(k), kRatingInflows.decimals);
    };
    // Needs at least 2 rows read and a last carried inflow strictly above the first, so inflows 0,
    // 0 fault, as does a single row.
    if (read >= 2 && onCard(read - 1) > onCard(0)) return std::nullopt;
    return RatingFault{RatingFaultKind::NoRangeOfInflows,
                       "holds no inflow (" + std::string(names.inflowMember) + ") above its first, " + first.shown +
                           ", before its end; HEC-1 takes a rating of at least 2 rows spanning a range of inflows (DI "
                           "card): add a row of a higher inflow"};
  }
  std::vector<engine::RatingRow> ratingRows;
  for (const Row& row : rows) ratingRows.push_back({row.cells[0].value, row.cells[1].value});
  // Counts the rows the deck would write, (0, 0) and (Max, 0) included, and compares that count
  // with kMostTableRows rather than with the table's own row count.
  const std::size_t onCards = engine::ratingAboveMaximum(maximum, ratingRows).size();
  const std::size_t most = static_cast<std::size_t>(kMostTableRows);
  if (onCards <= most) return std::nullopt;
  return RatingFault{RatingFaultKind::TooManyRowsOnTheCards,
                     "reaches the HEC-1 input file as " + std::to_string(onCards) + " rows: (0, 0) and (" +
                         std::string(names.maximum) + ", 0) in place of its rows below " +
                         std::string(names.maximumNamed) +
                         ", then its rows from the first at or above it; the run takes at most " +
                         std::to_string(most) + ": remove a row"};
}

}  // namespace velmora::model::relations
