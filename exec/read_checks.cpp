#include "exec/read_checks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "exec/executor_errors.h"
#include "exec/hydrograph_name_checks.h"
#include "exec/internal/run_reads.h"
#include "exec/relation_checks.h"
#include "exec/shown_text.h"
#include "exec/value_checks.h"
#include "model/area_sign.h"
#include "model/basin_project.h"
#include "model/bound_judgement.h"
#include "model/member_names.h"
#include "model/missing_member.h"
#include "model/subshed_tables.h"
#include "model/two_value_rows.h"
#include "model/value_bounds.h"
#include "platform/core/keyed_collection.h"
#include "platform/core/number_text.h"
#include "platform/xml/node.h"

namespace velmora::exec {
namespace {

using namespace run_reads;

// The faults found, in the order found.
class Faults {
 public:
  void add(std::int32_t code, std::string text) { faults_.push_back({code, std::move(text)}); }

  void raiseAny() const {
    if (faults_.empty()) return;
    std::string description;
    const std::size_t listed = std::min(faults_.size(), kFaultsListed);
    for (std::size_t i = 0; i < listed; ++i) {
      if (i > 0) description += "\r\n";
      description += faults_[i].text;
    }
    if (faults_.size() > listed) description += "\r\nand " + std::to_string(faults_.size() - listed) + " more";
    raiseExecutorError(faults_.front().code, description);
  }

 private:
  struct Fault {
    std::int32_t code;
    std::string text;
  };
  std::vector<Fault> faults_;
};

// Where the members of a node are, for a message ("is missing from the
// element", "... from its attributes"), and the holder by which their
// labels are found (run_reads::labelOf).
struct Place {
  std::string children;
  std::string attributes;
  std::string holder;
};

const Place kElementPlace = {model::kFromTheElement, "its attributes", ""};

Place placeOf(const std::string& name) { return {model::FromNode(name), "its " + name + "'s attributes", name}; }

// A row of a table; its members' labels are the table's.
Place rowPlace(const std::string& table) { return {model::kFromTheRow, "the row's attributes", table}; }

// The project's own members, and those of a node of the project named by
// its place in the message ("is missing from Precip_Design").
Place projectPlace(const std::string& children, const std::string& holder) { return {children, "", holder}; }

std::string labelOfMember(const std::string& holder, const char* member) {
  return std::string(model::MemberLabel(holder, member));
}

// The text at a position of a list: a position the list lacks reads as
// empty, as the model reads it.
std::string positionText(const xml::Node& list, int position) {
  const auto at = static_cast<std::size_t>(position);
  return at >= list.childCount() ? "" : list.childAt(at).text();
}

class ReadCheck {
 public:
  explicit ReadCheck(Faults& faults) : faults_(faults) {}

  // The member checked: the text read when it holds its form (the text the
  // run reads in its place when it may be missing), nothing when it is
  // faulty or not read under the options. A member below a child that is
  // missing is not looked for: the child's own read names it, or the run
  // reads its default.
  std::optional<std::string> check(const std::string& owner, const xml::Node& node, const Read& read,
                                   const Options& options, const Place& place) {
    if (!options.hold(read.when)) return std::nullopt;
    // The label and the place of the member are made only for a message:
    // most members hold their form.
    const auto label = [&] { return std::string(labelOf(place.holder, read)); };
    // The node below the owner that holds the member, when not the owner.
    std::optional<std::string> holder;
    const auto here = [&] { return holder ? placeOf(*holder) : place; };
    xml::Node at = node;
    std::string member;
    if (read.member != nullptr && read.pick == Pick::Named) {
      std::string_view path = read.member;
      for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
        const std::string step(path.substr(0, slash));
        at = at.childElement(step);
        if (at.isNull()) return std::nullopt;
        holder = step;
        path.remove_prefix(slash + 1);
      }
      member = path;
      const std::size_t count = at.childElementCount(member);
      if (count == 0) {
        if (read.whenMissing != nullptr) return std::string(read.whenMissing);
        missing(owner, label(), member, here().children, read.missingNote);
        return std::nullopt;
      }
      if (count > 1) {
        given(owner, label(), member, count, here().children);
        return std::nullopt;
      }
      at = at.childElement(member);
      holder = member;
    } else if (read.pick == Pick::First) {
      at = node.firstChild();
      member = at.name();
    } else if (read.pick == Pick::Last) {
      at = node.lastChild();
      member = at.name();
    }

    std::string text;
    if (read.attribute != nullptr) {
      const std::optional<std::string> value = at.attribute(read.attribute);
      if (!value) {
        if (read.whenMissing != nullptr) return std::string(read.whenMissing);
        missing(owner, label(), read.attribute, here().attributes, read.missingNote);
        return std::nullopt;
      }
      text = *value;
      member = read.attribute;
    } else if (read.table != nullptr) {
      checkTable(owner, node, at, member, *read.table);
      return std::string();
    } else if (read.list != nullptr) {
      checkList(owner, at, read);
      return std::string();
    } else {
      text = at.text();
    }
    const FormReading reading = readInForm(read, text);
    if (!reading.fault.empty()) {
      faults_.add(read.code, refusalOf(owner, label(), member, text, reading.fault, read));
      return std::nullopt;
    }
    return text;
  }

  void checkAll(const std::string& owner, const xml::Node& node, std::span<const Read> reads, const Options& options,
                const Place& place) {
    for (const Read& read : reads) check(owner, node, read, options, place);
  }

  // A part missing from its element, or given twice; the part otherwise.
  xml::Node part(const std::string& owner, const xml::Node& element, const Part& part) {
    const std::size_t count = element.childElementCount(part.name);
    const std::string label = labelOfMember(kElementPlace.holder, part.name);
    if (count == 0) missing(owner, label, part.name, kElementPlace.children);
    if (count > 1) given(owner, label, part.name, count, kElementPlace.children);
    return count == 1 ? element.childElement(part.name) : xml::Node();
  }

  // HEC-1 pumps with each pump whose discharge is above 0 as the engine
  // writes it (a 32-bit real), and then reads its turn-on and turn-off
  // elevations. A pump whose texts do not hold their form is refused by
  // its lists already.
  void checkPumps(const std::string& owner, const xml::Node& part) {
    const Read& discharges = kPumpDischargesRead;
    const xml::Node dis = part.childElement(discharges.member);
    const xml::Node on = part.childElement(kPumpTurnOnsRead.member);
    const xml::Node off = part.childElement(kPumpTurnOffsRead.member);
    if (dis.isNull() || on.isNull() || off.isNull()) return;
    for (int pump = 0; pump < kPumps; ++pump) {
      const std::string disText = positionText(dis, pump);
      const std::string onText = positionText(on, pump);
      const std::string offText = positionText(off, pump);
      const FormReading discharge = readInForm(discharges, disText);
      const FormReading turnOn = readInForm(kPumpTurnOnsRead, onText);
      const FormReading turnOff = readInForm(kPumpTurnOffsRead, offText);
      if (!discharge.fault.empty() || !turnOn.fault.empty() || !turnOff.fault.empty()) continue;
      const float flow = static_cast<float>(discharge.value);
      if (!(flow > 0.0f)) continue;

      const std::string number = std::to_string(pump + 1);
      const std::string dischargeNamed = model::MemberNamed(owner, kPumpDischarges.label(pump), discharges.member);
      const std::string onNamed = model::MemberNamed(owner, kPumpTurnOns.label(pump), kPumpTurnOnsRead.member);
      const std::string offNamed = model::MemberNamed(owner, kPumpTurnOffs.label(pump), kPumpTurnOffsRead.member);
      const double least = model::bounds::leastCarried(discharges.decimals);
      if (flow < least) {
        faults_.add(tqErrIncompleteSpec, dischargeNamed + " " + shownText(disText) + " " +
                                             model::bounds::carriedAsZero(discharges.decimals) +
                                             "; it is empty for no pump, or at least " + core::numberText(2 * least) +
                                             ": cfs");
        continue;
      }
      const std::string reads = "; pump " + number + " has a discharge (PumpDis " + shownText(disText) +
                                "), so HEC-1 reads it: a number with a point as the decimal separator: feet, ";
      if (onText.empty()) {
        faults_.add(tqErrIncompleteSpec, onNamed + " is empty" + reads + "not below the turn-off elevation (PumpOff)");
      }
      if (offText.empty()) {
        faults_.add(tqErrIncompleteSpec, offNamed + " is empty" + reads + "not above the turn-on elevation (PumpOn)");
      }
      if (!onText.empty() && !offText.empty() && static_cast<float>(turnOn.value) < static_cast<float>(turnOff.value)) {
        faults_.add(tqErrIncompleteSpec, onNamed + " " + shownText(onText) +
                                             " is below its turn-off elevation (PumpOff) " + shownText(offText) +
                                             "; a pump turns on at or above the elevation at which it turns off: "
                                             "raise PumpOn or lower PumpOff");
      }
    }
  }

  // The bounds of a node's numbers whose texts hold their forms.
  void checkBounds(const std::string& owner, const xml::Node& node, std::span<const Bound> bounds,
                   const Options& options, const Place& place) {
    for (const Bound& bound : bounds) {
      if (!options.hold(bound.when) || node.childElementCount(bound.member) != 1) continue;
      if (bound.flag != nullptr && !isTrue(node, bound.flag)) continue;
      // A text that holds no number is refused by its read.
      const std::string text = node.childElement(bound.member).text();
      const FormReading number = readInForm(kAnyNumber, text);
      if (text.empty() || !number.fault.empty()) continue;
      const std::string fault = boundFault(bound, static_cast<float>(number.value));
      if (fault.empty()) continue;
      faults_.add(tqErrIncompleteSpec,
                  model::MemberNamed(owner, labelOfMember(place.holder, bound.member), bound.member) + " " +
                      shownText(text) + " " + fault + "; " + bound.why + ": " + boundForm(bound));
    }
  }

  // The relations of a travel-time row's values that its kind of reach
  // needs (model/value_bounds.h), for each row the run reads whose
  // values hold their forms. `part` holds the table and the choices of the
  // rows that count.
  void checkReaches(const std::string& owner, const xml::Node& part, const char* tableName) {
    if (part.childElementCount(tableName) != 1) return;
    std::set<std::string> keys;
    for (const xml::Node& row : part.childElement(tableName).childElements()) {
      const std::optional<std::string> rowId = row.attribute("RowID");
      // Rows without a key, the template's and a second of one key are
      // not read, or refused already.
      if (!rowId || rowId->empty() || !keys.insert(core::foldKey(*rowId)).second) continue;
      const model::ReachKind kind = model::reachKindOf(*rowId);
      if (!isTrue(part, model::reachChoiceOf(kind))) continue;
      const std::string named = model::RowName(owner, *rowId, tableName);
      const std::optional<double> slope = rowNumber(row, "Slope");
      const auto above = [&](const char* member, std::optional<double> value, const model::bounds::Bound& bound,
                             const char* rule) {
        if (!value) return;
        const std::string fault = model::bounds::faultOf(bound, *value);
        if (fault.empty()) return;
        faults_.add(tqErrIncompleteSpec, model::MemberNamed(named, labelOfMember(tableName, member), member) + " " +
                                             shownText(row.childElement(member).text()) + " " + fault + "; " + rule);
      };
      namespace bounds = model::bounds;
      if (kind == model::ReachKind::Overland) {
        if (rowNumber(row, "Upstream") == 3.0) {
          above("Slope", slope, bounds::kOpenSpaceOverlandSlopeBound, bounds::kOpenSpaceOverlandSlopeRule);
        }
        continue;
      }
      if (kind == model::ReachKind::Gutter) {
        above("Slope", slope, bounds::kReachSlopeBound, bounds::kReachSlopeRule);
        continue;
      }
      // A pipe or channel row of another kind has no time.
      const std::optional<double> type = rowNumber(row, "TType");
      if (!type || *type < double{model::ttPipe} || *type > double{model::ttChannelTrap}) continue;
      above("Slope", slope, bounds::kReachSlopeBound, bounds::kReachSlopeRule);
      if (*type == double{model::ttPipe} || *type == double{model::ttChannelTrap}) {
        above("Mann_n", rowNumber(row, "Mann_n"), bounds::kReachRoughnessBound, bounds::kReachRoughnessRule);
      }
    }
  }
  void add(std::string text) { faults_.add(tqErrIncompleteSpec, std::move(text)); }

  void missing(const std::string& owner, const std::string& label, const std::string& member, const std::string& from,
               const char* note = nullptr) {
    faults_.add(tqErrIncompleteSpec, model::MemberMissingFrom(owner, label, member, from, note ? note : ""));
  }

  // Each member of the node given more than once, named once, in the order
  // of its first one.
  void givenOnce(const std::string& owner, const xml::Node& node, const Place& place) {
    std::map<std::string, std::size_t> counts;
    std::vector<std::string> names;
    for (const xml::Node& child : node.childElements()) {
      if (++counts[child.name()] == 1) names.push_back(child.name());
    }
    for (const std::string& name : names) {
      const std::size_t count = counts[name];
      if (count > 1) given(owner, labelOfMember(place.holder, name.c_str()), name, count, place.children);
    }
  }

  // A node of the project read as a whole (run_reads::kNetwork): missing,
  // or the node; one given twice is refused by givenOnce already.
  xml::Node section(const xml::Node& root, const char* name, const Place& place) {
    const xml::Node node = root.childElement(name);
    if (node.isNull()) missing("", labelOfMember(place.holder, name), name, place.children);
    return node;
  }

 private:
  void given(const std::string& owner, const std::string& label, const std::string& member, std::size_t count,
             const std::string& in) {
    faults_.add(tqErrIncompleteSpec, model::MemberNamed(owner, label, member) + " is given " + std::to_string(count) +
                                         " times in " + in + "; keep one");
  }

  // The rows of a table. `part` holds the table, and a subbasin's choices
  // of the travel-time rows that count.
  void checkTable(const std::string& owner, const xml::Node& part, const xml::Node& table, const std::string& name,
                  const Table& rows) {
    int number = 0;
    // The first row of each key, letter case ignored: its number and key.
    std::map<std::string, std::pair<int, std::string>> keys;
    const Place inRow = rowPlace(name);
    for (const xml::Node& row : table.childElements()) {
      const std::string numbered = model::RowName(owner, std::to_string(++number), name);
      if (rows.key == RowKey::Number) {
        if (rows.twoValues != nullptr && !twoValuesHeld(numbered, row, name, rows)) continue;
        checkAll(numbered, row, rows.row, {}, inRow);
        continue;
      }

      const Read& key = *rows.rowId;
      const std::optional<std::string> rowId = row.attribute(key.attribute);
      const std::string keyLabel(labelOf(name, key));
      if (!rowId) {
        missing(numbered, keyLabel, key.attribute, inRow.attributes);
        continue;
      }
      if (rowId->empty()) {
        // The template's row of a new subbasin holds no values, and is not
        // read; the run would drop any other.
        if (!model::IsTemplateRow(row)) {
          faults_.add(tqErrIncompleteSpec, model::MemberNamed(numbered, keyLabel, key.attribute) +
                                               " is empty, and the row holds values, which a run reads by it alone; "
                                               "give the row its RowID, or remove the row");
        }
        continue;
      }
      const auto [first, added] = keys.emplace(core::foldKey(*rowId), std::make_pair(number, *rowId));
      if (!added) {
        faults_.add(tqErrIncompleteSpec, model::MemberNamed(numbered, keyLabel, key.attribute) + " " +
                                             shownText(*rowId) + " is that of row " +
                                             std::to_string(first->second.first) + " (" +
                                             shownText(first->second.second) +
                                             ") too, letter case ignored; a table holds one row of each key");
        continue;
      }
      if (rows.rows == RowsRead::ByReachChoice) {
        const xml::Node choice = part.childElement(model::reachChoiceOf(model::reachKindOf(*rowId)));
        const FormReading chosen = readInForm(kTrueOrFalse, choice.isNull() ? "" : choice.text());
        if (!chosen.fault.empty() || chosen.value == 0) continue;
      }
      const std::string keyed = model::RowName(owner, *rowId, name);
      check(keyed, row, key, {}, inRow);
      checkAll(keyed, row, rows.row, {}, inRow);
    }
  }

  // A row of a table read by position (model/two_value_rows.h) that holds
  // both its values in their order: a value it lacks is missing, and two
  // values named in the other order would be read swapped.
  bool twoValuesHeld(const std::string& numbered, const xml::Node& row, const std::string& name, const Table& rows) {
    const model::TwoValueRow values = model::TwoValuesOf(row, *rows.twoValues);
    const Read& first = rows.row.front();
    const Read& last = rows.row.back();
    if (values.first.isNull() || values.last.isNull()) {
      const Read& absent = values.first.isNull() ? first : last;
      missing(numbered, std::string(labelOf(name, absent)), absent.member, rowPlace(name).children,
              absent.missingNote);
      return false;
    }
    if (values.namedInTheOtherOrder) {
      faults_.add(tqErrIncompleteSpec,
                  numbered + ": the row holds " + std::string(labelOf(name, last)) + " (" + last.member + ") before " +
                      std::string(labelOf(name, first)) + " (" + first.member + "); " + model::kTwoValuesNote +
                      ", so the run would read them swapped: put <" + first.member + "> first");
      return false;
    }
    return true;
  }

  void checkList(const std::string& owner, const xml::Node& list, const Read& read) {
    for (int position = 0; position < read.list->count; ++position) {
      const std::string text = positionText(list, position);
      const FormReading reading = readInForm(read, text);
      if (!reading.fault.empty()) {
        faults_.add(read.code, refusalOf(owner, read.list->label(position), read.member, text, reading.fault, read));
      }
    }
  }

  static constexpr Read kTrueOrFalse = {When::Always, nullptr, nullptr, Form::Flag};
  static constexpr Read kAnyNumber = {When::Always, nullptr, nullptr, Form::NumberOrEmpty};

  // Whether the member of the node is given once as true (a number other
  // than 0).
  static bool isTrue(const xml::Node& node, const char* member) {
    if (node.childElementCount(member) != 1) return false;
    const FormReading flag = readInForm(kTrueOrFalse, node.childElement(member).text());
    return flag.fault.empty() && flag.value != 0;
  }

  // A row's member given once as a number; nothing for an empty text, which
  // is no number of the row's members or none.
  static std::optional<double> rowNumber(const xml::Node& row, const char* member) {
    if (row.childElementCount(member) != 1) return std::nullopt;
    const std::string text = row.childElement(member).text();
    const FormReading number = readInForm(kAnyNumber, text);
    return text.empty() || !number.fault.empty() ? std::nullopt : std::optional<double>(number.value);
  }

  // "is not above 0", "is below 0", "is above 100", or "" within the bound;
  // of the number as the engine takes it, a 32-bit real.
  static std::string boundFault(const Bound& bound, float value) {
    if (bound.aboveLeast && !(value > bound.least)) return "is not above " + core::numberText(bound.least);
    if (!bound.aboveLeast && value < bound.least) return "is below " + core::numberText(bound.least);
    if (value > bound.most) return "is above " + core::numberText(bound.most);
    return {};
  }

  static std::string boundForm(const Bound& bound) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::string range;
    if (bound.aboveLeast) {
      range = "above " + core::numberText(bound.least);
    } else if (bound.least != -kNone && bound.most != kNone) {
      range = "from " + core::numberText(bound.least) + " to " + core::numberText(bound.most);
    } else if (bound.least != -kNone) {
      range = "of at least " + core::numberText(bound.least);
    } else {
      range = "of at most " + core::numberText(bound.most);
    }
    const std::string form = "a number " + range + " with a point as the decimal separator";
    return *bound.what == '\0' ? form : form + ": " + bound.what;
  }

  Faults& faults_;
};

const Part* partOf(std::span<const Part> parts, std::int32_t kind) {
  for (const Part& part : parts) {
    if (part.kind == kind) return &part;
  }
  return nullptr;
}

// The reading of a text that holds its form.
double valueOf(const Read& read, const std::string& text) { return readInForm(read, text).value; }

const Place kProjectPlace = projectPlace("the project", std::string(model::kProjectNode));

void checkStorms(const xml::Node& root, ReadCheck& check, Options& options) {
  check.checkAll("", root, kCountyProjectReads, {}, kProjectPlace);
  const std::optional<std::string> designStorm = check.check("", root, kStormChoiceRead, {}, kProjectPlace);
  if (!designStorm) return;
  const bool design = valueOf(kStormChoiceRead, *designStorm) != 0;
  options.with(design ? When::DesignStorm : When::HistoricalStorm);
  const char* section = design ? kDesignStormSettings : kHistoricalStormSettings;
  const xml::Node settings = check.section(root, section, kProjectPlace);
  if (settings.isNull()) return;
  const Place place = projectPlace(section, section);
  if (!design) {
    check.checkAll("Historical storm", settings, kHistoricalStormReads, {}, place);
    return;
  }
  check.checkAll("Design storms", settings, kDesignStormSettingReads, {}, place);
  check.checkBounds("Design storms", settings, kDesignStormSettingBounds, {}, place);
  const xml::Node selection = settings.childElement(kDesignStorms);
  if (selection.isNull()) {
    check.missing("Design storms", labelOfMember(section, kDesignStorms), kDesignStorms, section);
    return;
  }
  int number = 0;
  for (const xml::Node& storm : selection.childElements()) {
    check.checkAll("Design storm " + std::to_string(++number), storm, kDesignStormReads, {},
                   projectPlace("the storm", kDesignStorms));
  }
}

void checkNolteLandUses(const xml::Node& root, ReadCheck& check) {
  const xml::Node landUses = check.section(root, kNolteLandUses, kProjectPlace);
  if (landUses.isNull()) return;
  for (const xml::Node& landUse : landUses.childElements()) {
    check.checkAll("Nolte land use " + landUse.attribute("RowID").value_or(""), landUse, kNolteLandUseReads, {},
                   projectPlace("the land use", kNolteLandUses));
  }
}

void checkElement(const xml::Node& node, const model::RunMethod& method, Options options, ReadCheck& check) {
  // Named as the desktop program names it: by its kind and ID, or by its
  // place while its ID is missing or empty.
  const std::string owner = model::ElementNodeName(node);
  check.check(owner, node, kElementIdRead, {}, kElementPlace);
  const std::optional<std::string> kindText = check.check(owner, node, kElementKindRead, {}, kElementPlace);
  const std::int32_t kind = kindText ? static_cast<std::int32_t>(valueOf(kElementKindRead, *kindText)) : 0;
  const Part* part = partOf(method.isNolte() ? std::span<const Part>(kNolteParts) : kCountyParts, kind);

  if (method.isCountyHec1() && method.writesExportFiles()) options.with(When::ExportFiles);
  for (const Read& read : kElementReads) {
    const std::optional<std::string> text = check.check(owner, node, read, options, kElementPlace);
    // Method 4 names a file by the ID of each element whose hydrograph it
    // exports.
    if (read.when == When::ExportFiles && text && method.writesPondPack() && valueOf(read, *text) != 0) {
      options.with(When::PondPackFiles);
    }
  }
  if (part == nullptr) return;
  const xml::Node data = check.part(owner, node, *part);
  if (data.isNull()) return;
  if (part->choice != nullptr) {
    const std::optional<std::string> chosen = check.check(owner, data, *part->choice, {}, placeOf(part->name));
    if (chosen) {
      if (const std::optional<When> option = part->option(valueOf(*part->choice, *chosen))) options.with(*option);
    }
  }
  check.checkAll(owner, data, part->reads, options, placeOf(part->name));
  check.checkBounds(owner, data, part->bounds, options, placeOf(part->name));
  if (method.isCountyHec1() && kind == model::etSubshed && options.hold(When::LagFromTravelTimes)) {
    check.checkReaches(owner, data, kTravelTimes);
  }
  if (method.isCountyHec1() && kind == model::etDetention) check.checkPumps(owner, data);
  if (method.isCountyHec1()) {
    for (std::string& fault : RelationFaults(owner, kind, data, options)) check.add(std::move(fault));
  }
}

static_assert(std::string_view(kCountySubbasinReads[0].member) == "Areasqmi");
static_assert(kCountyParts[0].kind == model::etSubshed && kCountyParts[4].kind == model::etRetrieval);
static_assert(std::string_view(kDesignStormSettingReads[1].member) == "Adjustment");

// The area a subbasin or an input hydrograph adds to the drainage area, in
// square miles, with what names it; nothing for another element, or one
// whose area does not hold its form (refused by its read).
struct AreaHeld {
  double squareMiles;
  std::string named;
  std::string text;
};

std::optional<AreaHeld> areaHeldBy(const xml::Node& node) {
  const std::optional<std::string> kind = node.attribute(kElementKindRead.attribute);
  if (!kind || readCode(*kind) != CodeReading::Whole) return std::nullopt;
  const std::string owner = model::ElementNodeName(node);
  const auto area = [&](const Read& read, const xml::Node& holder, const std::string& text) -> std::optional<AreaHeld> {
    if (!readInForm(read, text).fault.empty()) return std::nullopt;
    const double squareMiles = text.empty() ? 0.0 : model::squareMilesOfArea(valueOf(read, text));
    const std::string member = read.attribute != nullptr ? read.attribute : read.member;
    return AreaHeld{squareMiles, model::MemberNamed(owner, labelOfMember(holder.name(), member.c_str()), member), text};
  };
  const std::int32_t code = static_cast<std::int32_t>(valueOf(kElementKindRead, *kind));
  if (code == model::etSubshed) {
    const Read& read = kCountySubbasinReads[0];
    const xml::Node part = node.childElement(kCountyParts[0].name);
    if (part.isNull() || part.childElementCount(read.member) != 1) return std::nullopt;
    return area(read, part, part.childElement(read.member).text());
  }
  if (code != model::etRetrieval) return std::nullopt;
  const xml::Node retrieval = node.childElement(kCountyParts[4].name);
  if (retrieval.isNull()) return std::nullopt;
  const FormReading isRetrieval =
      readInForm(kRetrievalChoiceRead,
                 retrieval.attribute(kRetrievalChoiceRead.attribute).value_or(kRetrievalChoiceRead.whenMissing));
  if (!isRetrieval.fault.empty() || isRetrieval.value != 0) return std::nullopt;
  const xml::Node input = retrieval.childElement(kInputAreaRead.member);
  const std::optional<std::string> text = input.isNull() ? std::nullopt : input.attribute(kInputAreaRead.attribute);
  if (!text) return std::nullopt;
  return area(kInputAreaRead, input, *text);
}

// Without the storm area (Adjustment false), a design storm's areal
// adjustment reads the county's tables at the drainage area of the whole
// project, the total of the areas of its subbasins and input hydrographs:
// one beyond their last area is refused naming the element of the largest
// area, which DESIGN would fail at the first subbasin it writes.
void checkArealAdjustmentArea(const xml::Node& root, const Options& options, Faults& faults) {
  if (!options.hold(When::DesignStorm)) return;
  const xml::Node adjustment = root.childElement(kDesignStormSettings).childElement("Adjustment");
  const FormReading atStormArea = readInForm(kDesignStormSettingReads[1], adjustment.isNull() ? "" : adjustment.text());
  if (!atStormArea.fault.empty() || atStormArea.value != 0) return;
  double total = 0.0;
  std::optional<AreaHeld> largest;
  for (const xml::Node& node : root.childElement("Element").childElements()) {
    const std::optional<AreaHeld> held = areaHeldBy(node);
    if (!held) continue;
    total += held->squareMiles;
    if (!largest || held->squareMiles > largest->squareMiles) largest = held;
  }
  const float drainageArea = static_cast<float>(total);
  if (!largest || !(drainageArea > engine::kLargestArealReductionArea)) return;
  const std::string most = core::numberText(engine::kLargestArealReductionArea);
  faults.add(tqErrIncompleteSpec,
             largest->named + " " + shownText(largest->text) + " makes the drainage area of the design storms " +
                 core::numberText(drainageArea) + " square miles, above " + most +
                 "; without the storm area (Adjustment false) the areal adjustment reads the county's tables 4-4 and "
                 "4-5 at the total area of the subbasins and input hydrographs, and they end at " +
                 most +
                 " square miles: make the areas smaller, or adjust at the storm area (Storm_Area, Adjustment "
                 "true)");
}

}  // namespace

void CheckWhatTheRunReads(model::BasinProject& project, const model::RunMethod& method) {
  Faults faults;
  ReadCheck check(faults);
  const xml::Node& root = project.RootNode();
  Options options;
  check.checkAll("", root, kProjectReads, {}, kProjectPlace);
  if (method.isNolte()) {
    // Its form is read after the network's check (CheckNolteZoneCode).
    check.section(root, kNolteZoneReads[0].member, kProjectPlace);
    checkNolteLandUses(root, check);
  } else {
    checkStorms(root, check, options);
  }
  const xml::Node elements = check.section(root, kNetwork, kProjectPlace);
  for (const xml::Node& node : elements.isNull() ? std::vector<xml::Node>() : elements.childElements()) {
    checkElement(node, method, options, check);
  }
  if (method.isCountyHec1() && !elements.isNull()) {
    for (std::string& fault : HydrographNameFaults(elements)) check.add(std::move(fault));
  }
  if (method.isCountyHec1()) checkArealAdjustmentArea(root, options, faults);
  faults.raiseAny();
}

void CheckProjectMembersGiven(const model::BasinProject& project) {
  Faults faults;
  ReadCheck check(faults);
  check.givenOnce("", project.RootNode(), kProjectPlace);
  check.section(project.RootNode(), kRunMethodRead.member, kProjectPlace);
  faults.raiseAny();
}

void CheckNolteZoneCode(model::BasinProject& project) {
  Faults faults;
  ReadCheck check(faults);
  check.checkAll("", project.RootNode(), kNolteZoneReads, {}, kProjectPlace);
  faults.raiseAny();
}

}  // namespace velmora::exec
