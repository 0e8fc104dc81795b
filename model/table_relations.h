#pragma once

// How HEC-1 takes the values of a table down its rows, as the cards that
// carry them (engine/deck_table_rules.h) hold them, and the judgement of a
// table's rows by it, with its words. The run's checks
// (exec/relation_checks.h) and the desktop program's editors (the
// detention dialog's pond table, the routing wizard's storage-discharge
// table) ask this one judgement and put its words into their messages:
//
//   Detention DE001, row 3 of Det: the storage or elevation (Vol_or_Elev)
//   "101" is not above row 2's "102"; HEC-1 takes the elevations (SE card,
//   as DType "E-V" says) each above the one in the row before it: raise
//   it, or lower row 2's
//
// A column is the first or the last value of a row (Q_Area_Vol and
// Vol_or_Elev of a pond, Volume and Discharge of a reach, Inflow and
// Rate_of_flow of a rating).

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/card_decimals.h"
#include "engine/deck_table_rules.h"

namespace velmora::model::relations {

// How HEC-1 takes the values of a column: in any order, each above the
// row's before it, or none below it; and whether it takes a value below 0
// (an elevation, above the missing-value mark).
enum class Course { Any, Increasing, NotDecreasing };
struct Column {
  const char* card;  // the card that carries the column in the HEC-1 input file
  const char* what;  // what its values are: "storages"
  Course course;
  bool belowZero;
  // The decimals of its card's fields; kListDecimals: a pond's storage or
  // area list, which the deck writes with as many decimals as keep its
  // values apart (engine::storageListDecimals).
  int decimals;
};
inline constexpr int kListDecimals = -1;

// The two columns of a table and how many rows HEC-1 takes (a table of more
// rows than the deck builder's 20 fails before HEC-1).
struct TableRelation {
  Column first;
  Column last;
  std::size_t fewest = 2;
  std::size_t most = 20;
};

// A modified Puls reach: the storages on SV cards, the discharges on SQ;
// the initial outflow (RS) within the discharges, or -1 (the first inflow).
inline constexpr Column kReachStorages = {"SV", "storages", Course::Increasing, false, engine::kReachStorageDecimals};
inline constexpr Column kReachDischarges = {"SQ", "discharges", Course::NotDecreasing, false, engine::kTableDecimals};
inline constexpr TableRelation kStorageRelation = {kReachStorages, kReachDischarges};
inline constexpr int kInitialDecimals = engine::kInitialConditionDecimals;

// A pond's columns, by the card the pond's description puts each on.
constexpr Column pondColumn(const char* card, const char* what, Course course, bool belowZero) {
  return {card, what, course, belowZero, engine::isStorageList(card) ? kListDecimals : engine::kTableDecimals};
}
inline constexpr Column kPondColumns[] = {
    pondColumn("SQ", "discharges", Course::NotDecreasing, false),
    pondColumn("SV", "storages", Course::Increasing, false),
    pondColumn("SA", "areas", Course::Any, false),
    pondColumn("SE", "elevations", Course::Increasing, true),
};
constexpr Column pondColumnOn(std::string_view card) {
  for (const Column& column : kPondColumns) {
    if (card == column.card) return column;
  }
  return {"", "", Course::Any, false, 0};
}
inline constexpr Column kPondDischarges = pondColumnOn("SQ");
inline constexpr Column kPondStorages = pondColumnOn("SV");
inline constexpr Column kPondAreas = pondColumnOn("SA");
inline constexpr Column kPondElevations = pondColumnOn("SE");

// How DType describes a pond (engine::PondLayout), in words, with the
// relation of its two columns on the cards the layout names.
struct PondDescription {
  engine::PondLayout layout;
  const char* words;
  TableRelation relation;
};
constexpr PondDescription describedAs(const engine::PondLayout& layout, const char* words) {
  return {layout, words, {pondColumnOn(layout.firstCard), pondColumnOn(layout.lastCard)}};
}
inline constexpr PondDescription kPondDescriptions[] = {
    describedAs(engine::kPondLayouts[0], "storage and discharge"),
    describedAs(engine::kPondLayouts[1], "elevation and area"),
    describedAs(engine::kPondLayouts[2], "elevation and storage"),
};
static_assert(std::size(kPondDescriptions) == std::size(engine::kPondLayouts));
static_assert(kPondDescriptions[0].layout.code == "V-D" && kPondDescriptions[1].layout.code == "E-A" &&
              kPondDescriptions[2].layout.code == "E-V");
inline constexpr const char* kPondDescriptionWords =
    "V-D (storage and discharge), E-A (elevation and area) or E-V (elevation and storage)";

// The description the first three characters of DType name; nothing for
// one HEC-1 does not know.
constexpr const PondDescription* pondDescriptionOf(std::string_view dtype) {
  const engine::PondLayout* layout = engine::pondLayoutOf(dtype);
  for (const PondDescription& description : kPondDescriptions) {
    if (layout != nullptr && description.layout.code == layout->code) return &description;
  }
  return nullptr;
}

// A diversion's rating: the inflows on DI cards, the diverted flows on DQ;
// with the maximum (Max) above 0 and above the first inflow, the deck puts
// (0, 0) and (Max, 0) in place of the rows below it
// (engine::ratingAboveMaximum).
inline constexpr Column kRatingInflows = {"DI", "inflows", Course::NotDecreasing, false, engine::kTableDecimals};
inline constexpr Column kRatingDiverted = {"DQ", "diverted flows", Course::Any, false, engine::kTableDecimals};
inline constexpr TableRelation kRatingRelation = {kRatingInflows, kRatingDiverted, 1, 20};

// A value as a card field `width` columns wide of `decimals` decimals
// carries it, read back (the engine writes the value as a 32-bit real, and
// gives up decimals before it overflows the field); the value itself when
// no field of that width can carry it (the card then fails on its own).
double carriedOnCard(float value, int width, int decimals);

// --- The judgement ----------------------------------------------------------------

// A value of a table as the run takes it (a 32-bit real) and as a message
// shows it (quoted as its caller quotes a text: "\"101\"").
struct Cell {
  std::string shown;
  float value = 0.0f;
};
// A row of a table, and how a message numbers it ("3").
struct Row {
  std::array<Cell, 2> cells;
  std::string number;
};

// A fault of a table's rows: the row (its place among the rows judged) and
// the column of the value at fault, and what a message says after it names
// the row and the column's member.
struct Fault {
  std::size_t row = 0;
  std::size_t column = 0;
  // "\"101\" is not above row 2's \"102\"; HEC-1 takes ..."
  std::string words;
  // The row the value is compared with, when it is.
  std::optional<std::size_t> before;
};

// The faults of column `at` down the first `count` rows: each value below 0
// (an elevation at or below -900, which marks a missing value) and, when
// there is none, the first that breaks its course, as the cards carry the
// values. `as` follows the card where a choice of the element chose the
// column (", as DType \"E-V\" says").
std::vector<Fault> columnFaults(std::span<const Row> rows, std::size_t count, std::size_t at, const Column& column,
                                std::string_view as);

// Two areas of 0 in a row of the first `count` (an elevation-area pond's
// first column): the pond stores nothing between them, and HEC-1 takes its
// storages increasing.
std::optional<Fault> areaFault(std::span<const Row> rows, std::size_t count);

// The start of the routing outside the range of column `at` of the first
// `count` rows, as the RS card and the column's cards carry them; -1 for an
// outflow (`fromInflow`) takes the first inflow. What a message says after
// it names the start's member: "\"90\" is outside the elevations
// (Vol_or_Elev) of Det, 100 to 114, as Init_Cond_Type \"E\" says; HEC-1
// starts the routing within its table: make it 100 to 114". `columnNamed`
// names the column after what it holds ("(Vol_or_Elev) of Det"), and
// `numberText` writes the range's numbers.
struct StartJudgement {
  std::string_view columnNamed;
  std::string_view as;
  std::string (*numberText)(double value);
};
std::optional<std::string> startFault(const Cell& start, std::span<const Row> rows, std::size_t count, std::size_t at,
                                      const Column& column, bool fromInflow, const StartJudgement& judgement);

// How many rows a table holds against the rows HEC-1 takes, at least
// `fewest` of the rows that count (`counted` of all `rows`: a pond's up to
// its last with a value other than 0, which `which` says after their
// number) and at most the deck builder's 20 of all. What a message says
// after it names the table: "holds 1 row; HEC-1 takes 2 to 20: add rows",
// "holds 21 rows; the run takes at most 20: remove rows"; nothing when the
// table holds as many as HEC-1 takes.
std::optional<std::string> rowCountFault(std::size_t rows, std::size_t counted, std::size_t fewest,
                                         std::string_view which);

// The faults of a rating's columns in the order the run names them: each
// diverted flow below 0, each inflow below 0 and, when there is none of
// either, the first inflow below the one before it up to the rating's end
// (engine::ratingLength), as the cards carry them.
std::vector<Fault> ratingColumnFaults(std::span<const Row> rows);

// A rating whose columns hold, against the flow above which it diverts
// (Max): one that HEC-1 takes as it is (Max not above 0 or not above its
// first inflow) without a higher inflow than its first before its end, or
// one that reaches the HEC-1 input file as more than 20 rows once (0, 0)
// and (Max, 0) stand for its rows below Max. What a message says after it
// names the rating: "holds no inflow (Inflow) above its first, \"0\",
// before its end; HEC-1 takes a rating of at least 2 rows spanning a range
// of inflows (DI card): add a row of a higher inflow".
struct MaximumNames {
  std::string_view inflowMember;  // the inflows' member or heading: "Inflow"
  std::string_view maximum;       // Max in a row of the deck: "Max"
  std::string_view maximumNamed;  // with its value: "the flow above which it diverts (Max) \"150\""
};
enum class RatingFaultKind { NoRangeOfInflows, TooManyRowsOnTheCards };
struct RatingFault {
  RatingFaultKind kind;
  std::string words;
};
std::optional<RatingFault> ratingMaximumFault(std::span<const Row> rows, float maximum, const MaximumNames& names);

}  // namespace velmora::model::relations
