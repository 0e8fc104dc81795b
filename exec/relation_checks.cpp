#include "exec/relation_checks.h"

#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "engine/deck_table_rules.h"
#include "exec/internal/run_reads.h"
#include "exec/shown_text.h"
#include "exec/value_checks.h"
#include "model/hydrograph_name.h"
#include "model/member_names.h"
#include "model/mod_util.h"
#include "model/section_relations.h"
#include "model/storage_rules.h"
#include "model/table_relations.h"
#include "model/two_value_rows.h"
#include "platform/core/number_text.h"
#include "platform/core/value.h"
#include "platform/xml/node.h"

namespace velmora::exec {
namespace {

using namespace run_reads;
using namespace model::relations;

constexpr Read kNumber = {When::Always, nullptr, nullptr, Form::Number};
constexpr Read kWholeNumber = {When::Always, nullptr, nullptr, Form::Code};

std::string textOf(const xml::Node& node, const char* member) {
  const xml::Node child = node.childElement(member);
  return child.isNull() ? std::string() : child.text();
}

// A value as the project holds it and as the run takes it (a 32-bit real);
// nothing for a text that is no number, which its own check refuses.
struct Value {
  std::string text;
  float value = 0.0f;
};
std::optional<Value> valueOf(const std::string& text) {
  const FormReading reading = readInForm(kNumber, text);
  if (!reading.fault.empty()) return std::nullopt;
  return Value{text, static_cast<float>(reading.value)};
}

class RelationCheck {
 public:
  RelationCheck(const std::string& owner, std::vector<std::string>& faults) : owner_(owner), faults_(faults) {}

  // "Detention DE001: the description of the pond (DType)"
  std::string named(const char* holder, const char* member) const { return namedIn(owner_, holder, member); }
  static std::string namedIn(const std::string& owner, const char* holder, const char* member) {
    return model::MemberNamed(owner, model::MemberLabel(holder, member), member);
  }
  void add(std::string text) { faults_.push_back(std::move(text)); }
  const std::string& owner() const { return owner_; }

 private:
  const std::string& owner_;
  std::vector<std::string>& faults_;
};

// --- Tables ---------------------------------------------------------------------

// A table, its rows (numbered from 1, their values shown as the messages
// show a text), and the names of its columns' members.
struct Rows {
  const char* part;
  const char* table;
  std::array<const char*, 2> members;
  std::vector<Row> rows;
};

Cell cellOf(const Value& value) { return {shownText(value.text), value.value}; }

// The rows of a table; nothing when the part lacks it, a row lacks a value, holds one that is
// no number or names its values in the other order: the table-row walk of
// the checks refuses each.
std::optional<Rows> rowsOf(const xml::Node& part, const char* partName, const char* table,
                           const model::TwoValueTable* twoValues, const char* first, const char* last) {
  Rows rows{partName, table, {first, last}, {}};
  // A table the part lacks is refused as missing.
  const xml::Node node = part.childElement(table);
  if (node.isNull()) return std::nullopt;
  for (const xml::Node& row : node.childElements()) {
    xml::Node at[2] = {row.childElement(first), row.childElement(last)};
    if (twoValues != nullptr) {
      const model::TwoValueRow values = model::TwoValuesOf(row, *twoValues);
      if (values.namedInTheOtherOrder) return std::nullopt;
      at[0] = values.first;
      at[1] = values.last;
    }
    if (at[0].isNull() || at[1].isNull()) return std::nullopt;
    const std::optional<Value> a = valueOf(at[0].text());
    const std::optional<Value> b = valueOf(at[1].text());
    if (!a || !b) return std::nullopt;
    rows.rows.push_back({{cellOf(*a), cellOf(*b)}, std::to_string(rows.rows.size() + 1)});
  }
  return rows;
}

// The course of a column down the first `count` rows (model/table_relations.h):
// true when it holds. `as` follows the card where a choice of the element
// chose the column.
// Each fault of a table's rows, named by its row and its column's member:
// true when there is none.
bool addFaults(RelationCheck& check, const Rows& rows, const std::vector<Fault>& faults) {
  for (const Fault& fault : faults) {
    check.add(RelationCheck::namedIn(model::RowName(check.owner(), rows.rows[fault.row].number, rows.table), rows.table,
                                     rows.members[fault.column]) +
              " " + fault.words);
  }
  return faults.empty();
}
bool checkColumn(RelationCheck& check, const Rows& rows, std::size_t count, std::size_t at, const Column& column,
                 const std::string& as) {
  return addFaults(check, rows, columnFaults(rows.rows, count, at, column, as));
}

// How many rows a table holds, against the rows HEC-1 takes: true when it
// holds no fewer than `fewest` (`counted` says which rows count) and the
// table no more than the deck builder's 20.
bool checkRowCount(RelationCheck& check, const Rows& rows, std::size_t counted, std::size_t fewest,
                   const std::string& which) {
  const std::optional<std::string> fault = rowCountFault(rows.rows.size(), counted, fewest, which);
  if (fault) check.add(check.named(rows.part, rows.table) + " " + *fault);
  return !fault;
}

// A starting condition within its column, as the RS card (2 decimals) and
// the column's cards carry them; -1 for an outflow takes the first inflow.
void checkStart(RelationCheck& check, const char* holder, const char* member, const Value& start, const Rows& rows,
                std::size_t count, std::size_t at, const Column& column, bool fromInflow, const std::string& as) {
  const std::string columnNamed = std::string("(") + rows.members[at] + ") of " + rows.table;
  const std::optional<std::string> fault =
      startFault(cellOf(start), rows.rows, count, at, column, fromInflow,
                 {columnNamed, as, static_cast<std::string (*)(double)>(core::numberText)});
  if (fault) check.add(check.named(holder, member) + " " + *fault);
}

// --- Channel routings ---------------------------------------------------------------

constexpr const char* kRoutingPart = "Channel_Routing";

void checkStorageTable(RelationCheck& check, const xml::Node& part) {
  const model::TwoValueTable& names = model::kStorageDischargeRows;
  const std::optional<Rows> rows = rowsOf(part, kRoutingPart, names.table, &names, names.first, names.last);
  if (!rows) return;
  const TableRelation& relation = kStorageRelation;
  const std::size_t count = rows->rows.size();
  if (!checkRowCount(check, *rows, count, relation.fewest, "")) return;
  const bool first = checkColumn(check, *rows, count, 0, relation.first, "");
  const bool last = checkColumn(check, *rows, count, 1, relation.last, "");
  const std::optional<Value> start = valueOf(textOf(part, "Initial_dn_flow"));
  if (first && last && start) checkStart(check, kRoutingPart, "Initial_dn_flow", *start, *rows, count, 1, relation.last, true, "");
}

void checkSection(RelationCheck& check, const xml::Node& part, const Section& section, const char* shapes) {
  const std::string shapeText = textOf(part, section.shape);
  const FormReading code = readInForm(kWholeNumber, shapeText);
  if (!code.fault.empty()) return;
  const std::int32_t shape = static_cast<std::int32_t>(code.value) & ~kShapeChoiceBit;
  if (shape < kPipe || shape > kTrapezoid) {
    check.add(check.named(kRoutingPart, section.shape) + " " + shownText(shapeText) + " is no shape HEC-1 knows; it is " +
              shapes);
    return;
  }
  const std::optional<Value> width = valueOf(textOf(part, section.width));
  if (!width) return;
  const std::string slopeText = textOf(part, section.sideSlope);
  std::optional<Cell> slope;
  try {
    slope = Cell{slopeText.empty() ? std::string() : shownText(slopeText),
                 model::modUtil::RatioToDecimal(core::Value(slopeText))};
  } catch (...) {
    // the form of the ratio is refused by its own check
  }
  const std::string sideSlopeNamed =
      std::string(model::MemberLabel(kRoutingPart, section.sideSlope)) + " (" + section.sideSlope + ")";
  const std::string trapezoid = "a trapezoid (" + std::string(section.shape) + " " + shownText(shapeText) + ")";
  const std::optional<SectionFault> fault =
      sectionFault({shape, cellOf(*width), slope}, {sideSlopeNamed, trapezoid});
  if (!fault) return;
  const char* member = fault->part == SectionPart::Width ? section.width : section.sideSlope;
  check.add(check.named(kRoutingPart, member) + " " + fault->words);
}

// The stations of points 1 to 8: Left's positions 0, 2, 4, Channel's 0, 2,
// Right's 0, 2, 4.
void checkStations(RelationCheck& check, const xml::Node& part) {
  struct Station {
    const char* member;
    std::string label;
    Value value;
  };
  const std::array<std::pair<const char*, std::string (*)(int)>, 3> lists = {
      {{"Left", kLeftPoints.label}, {"Channel", kChannelPoints.label}, {"Right", kRightPoints.label}}};
  const std::array<int, 3> counts = {kLeftPoints.count, kChannelPoints.count, kRightPoints.count};
  std::vector<Station> stations;
  for (std::size_t list = 0; list < lists.size(); ++list) {
    const xml::Node node = part.childElement(lists[list].first);
    if (node.isNull()) return;
    for (int position = 0; position < counts[list]; position += 2) {
      const auto at = static_cast<std::size_t>(position);
      const std::optional<Value> value = valueOf(at < node.childCount() ? node.childAt(at).text() : "");
      if (!value) return;
      stations.push_back({lists[list].first, lists[list].second(position), *value});
    }
  }
  std::vector<SectionStation> judged;
  for (const Station& station : stations) judged.push_back({cellOf(station.value), station.member});
  const std::optional<StationFault> fault = stationFault(judged);
  if (!fault) return;
  const Station& station = stations[fault->point];
  check.add(model::MemberNamed(check.owner(), station.label, station.member) + " " + fault->words);
}

void checkRouting(RelationCheck& check, const xml::Node& part, const Options& options) {
  if (options.hold(When::ModifiedPuls)) checkStorageTable(check, part);
  if (options.hold(When::MuskingumCungeStandard)) checkSection(check, part, kStandardSection, model::kSectionShapeWords);
  if (options.hold(When::KinematicWave)) checkSection(check, part, kKinematicSection, model::kKinematicShapeWords);
  if (options.hold(When::MuskingumCungeEightPoint)) checkStations(check, part);
}

// --- Detention basins ----------------------------------------------------------------

constexpr const char* kPondPart = "Det_Table";

// What each start of a pond's routing (engine::kPondStarts) is, in the
// order the refusals name them.
struct StartWords {
  char letter;
  const char* what;
};
constexpr StartWords kStartWords[] = {{'V', "a storage"}, {'Q', "an outflow"}, {'E', "an elevation"}};
static_assert(std::size(kStartWords) == std::size(engine::kPondStarts));

// "V (a storage), Q (an outflow) or E (an elevation)"
std::string initialKindsWords(std::string_view letters) {
  std::vector<std::string> kinds;
  for (const StartWords& kind : kStartWords) {
    if (letters.find(kind.letter) != std::string_view::npos) {
      kinds.push_back(std::string(1, kind.letter) + " (" + kind.what + ")");
    }
  }
  std::string words;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    words += (k == 0 ? "" : k + 1 == kinds.size() ? " or " : ", ") + kinds[k];
  }
  return words;
}

// What is wrong with a name a card carries in its first characters
// (model/hydrograph_name.h); "" for a name it takes.
std::string nameOnCardFault(const std::string& name) { return model::HydrographNameFault(name, shownText(name)); }

// HEC-1 pumps by the pond's elevation and names the pumped hydrograph on
// each WP card (model/hydrograph_name.h).
void checkPumps(RelationCheck& check, const xml::Node& part, const PondDescription* description) {
  const xml::Node discharges = part.childElement(kPumpDischargesRead.member);
  if (discharges.isNull()) return;
  for (int pump = 0; pump < kPumps; ++pump) {
    const auto at = static_cast<std::size_t>(pump);
    const std::string text = at < discharges.childCount() ? discharges.childAt(at).text() : "";
    const FormReading reading = readInForm(kPumpDischargesRead, text);
    if (!reading.fault.empty() || !model::pumpsWith(static_cast<float>(reading.value))) continue;
    const std::string pumps =
        "pump " + std::to_string(pump + 1) + " has a discharge (" + kPumpDischargesRead.member + " " + shownText(text) + ")";
    if (description != nullptr && !description->layout.elevations) {
      check.add(check.owner() + ": " +
                model::pumpWithoutElevationsWords(
                    pumps, "the description of the pond (DType) " + shownText(description->layout.code)));
    }
    const std::string name = textOf(part, kPumpedNameRead.member);
    if (const std::string fault = nameOnCardFault(name); !fault.empty()) {
      check.add(check.named(kPondPart, kPumpedNameRead.member) + fault + "; " + model::pumpedNameWords(pumps));
    }
    return;
  }
}

// A column of a table's rows as the engine takes it.
std::vector<float> columnOf(const Rows& rows, std::size_t at) {
  std::vector<float> values;
  for (const Row& row : rows.rows) values.push_back(row.cells[at].value);
  return values;
}

// Between two areas of 0 the pond stores nothing, and HEC-1 takes the
// storage of an elevation-area pond increasing.
bool checkAreas(RelationCheck& check, const Rows& rows, std::size_t count) {
  const std::optional<Fault> fault = areaFault(rows.rows, count);
  if (!fault) return true;
  check.add(RelationCheck::namedIn(model::RowName(check.owner(), rows.rows[fault->row].number, rows.table), rows.table,
                                   rows.members[fault->column]) +
            " " + fault->words);
  return false;
}

void checkDetention(RelationCheck& check, const xml::Node& part) {
  const std::string dtype = textOf(part, "DType");
  const PondDescription* description = pondDescriptionOf(dtype);
  if (description == nullptr) {
    check.add(check.named(kPondPart, "DType") + (dtype.empty() ? " is empty" : " " + shownText(dtype) + " is none HEC-1 knows") +
              "; it is " + kPondDescriptionWords);
  }
  const std::string typeText = textOf(part, "Init_Cond_Type");
  const engine::PondStart* kind = engine::pondStartOf(typeText);
  const std::string typeNamed = check.named(kPondPart, "Init_Cond_Type");
  if (kind == nullptr) {
    check.add(typeNamed + (typeText.empty() ? " is empty" : " " + shownText(typeText) + " is none HEC-1 knows") +
              "; it is " + initialKindsWords("VQE") + ", as the description of the pond (DType) allows");
  }
  checkPumps(check, part, description);
  if (description == nullptr) return;
  if (kind != nullptr && !engine::takesStart(description->layout, *kind)) {
    check.add(typeNamed + " " + shownText(typeText) + " does not go with the description of the pond (DType) " +
              shownText(dtype) + "; a pond of " + description->words + " starts from " +
              initialKindsWords(description->layout.starts) + ": change Init_Cond_Type or DType");
    kind = nullptr;
  }

  const model::TwoValueTable& names = model::kPondRows;
  const std::optional<Rows> rows = rowsOf(part, kPondPart, names.table, &names, names.first, names.last);
  if (!rows) return;
  const std::size_t count = engine::pondTableLength(columnOf(*rows, 0), columnOf(*rows, 1));
  const TableRelation& relation = description->relation;
  if (!checkRowCount(check, *rows, count, relation.fewest, " up to its last with a value other than 0")) return;
  const std::string as = ", as DType " + shownText(dtype) + " says";
  bool holds = checkColumn(check, *rows, count, 0, relation.first, as);
  holds = checkColumn(check, *rows, count, 1, relation.last, as) && holds;
  if (holds && std::strcmp(relation.first.card, kPondAreas.card) == 0) holds = checkAreas(check, *rows, count);
  const std::optional<Value> start = valueOf(textOf(part, "Init_Cond"));
  if (!holds || kind == nullptr || !start) return;
  const std::size_t at = kind->card == relation.first.card ? 0 : 1;
  const Column& column = at == 0 ? relation.first : relation.last;
  checkStart(check, kPondPart, "Init_Cond", *start, *rows, count, at, column, kind->letter == 'Q',
             ", as Init_Cond_Type " + shownText(typeText) + " says");
}

// --- Diversions ----------------------------------------------------------------------

constexpr const char* kDiversionPart = "Diversion";

void checkRating(RelationCheck& check, const xml::Node& part) {
  const TableRelation& relation = kRatingRelation;
  const std::optional<Rows> rows = rowsOf(part, kDiversionPart, "Div", nullptr, "Inflow", "Rate_of_flow");
  if (!rows || !checkRowCount(check, *rows, rows->rows.size(), relation.fewest, "")) return;
  const bool holds = addFaults(check, *rows, ratingColumnFaults(rows->rows));
  const std::optional<Value> maximum = valueOf(textOf(part, "Max"));
  if (!holds || !maximum) return;
  const std::string maximumNamed = "the flow above which it diverts (Max) " + shownText(maximum->text);
  const std::optional<RatingFault> fault = ratingMaximumFault(rows->rows, maximum->value, {"Inflow", "Max", maximumNamed});
  if (fault) check.add(check.named(kDiversionPart, "Div") + " " + fault->words);
}

void checkDiversion(RelationCheck& check, const xml::Node& part, const Options& options) {
  const std::string name = textOf(part, kDivertedNameRead.member);
  if (const std::string fault = nameOnCardFault(name); !fault.empty()) {
    check.add(check.named(kDiversionPart, kDivertedNameRead.member) + fault +
              "; HEC-1 names the diverted hydrograph by it (DT card): give it a name in printable ASCII");
  }
  if (options.hold(When::Rating)) checkRating(check, part);
}

// --- Retrievals ----------------------------------------------------------------------

// HEC-1 takes up a diverted or pumped hydrograph by its name (DR or WR
// card, model/hydrograph_name.h), and an input hydrograph's record by its
// parts C and E (ZR card).
void checkRetrieval(RelationCheck& check, const xml::Node& part, const Options& options) {
  if (!options.hold(When::InputHydrograph)) {
    const std::string name = textOf(part, kRetrievedNameRead.member);
    if (const std::string fault = nameOnCardFault(name); !fault.empty()) {
      check.add(check.named("Retrieval", kRetrievedNameRead.member) + fault +
                "; HEC-1 takes up the hydrograph by it (DR or WR card): give it the name of a diversion's diverted "
                "or a detention's pumped hydrograph");
    }
    return;
  }
  const xml::Node input = part.childElement("HECDSSHydrographInput");
  const xml::Node pathname = input.isNull() ? input : input.childElement("Pathname");
  if (pathname.isNull()) return;
  for (const char* member : {"Cpart", "Epart"}) {
    const std::string text = textOf(pathname, member);
    if (!model::HoldsNonPrintableAscii(text)) continue;
    check.add(check.named("Pathname", member) + " " + shownText(text) +
              " holds a character other than printable ASCII (letters, digits, signs); HEC-1 reads the input "
              "hydrograph by it (ZR card): give the pathname of a record whose parts are printable ASCII");
  }
}

}  // namespace

std::vector<std::string> RelationFaults(const std::string& owner, std::int32_t kind, const xml::Node& part,
                                        const Options& options) {
  std::vector<std::string> faults;
  RelationCheck check(owner, faults);
  if (kind == model::etChannelRouting) checkRouting(check, part, options);
  if (kind == model::etDetention) checkDetention(check, part);
  if (kind == model::etDiversion) checkDiversion(check, part, options);
  if (kind == model::etRetrieval) checkRetrieval(check, part, options);
  return faults;
}

}  // namespace velmora::exec
