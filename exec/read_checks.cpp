#include "exec/read_checks.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "exec/executor_errors.h"
#include "exec/internal/run_reads.h"
#include "exec/relation_checks.h"
#include "exec/shown_text.h"
#include "exec/value_checks.h"
#include "model/basin_project.h"
#include "model/member_names.h"
#include "model/missing_member.h"
#include "model/subshed_tables.h"
#include "model/two_value_rows.h"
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

std::size_t childrenNamed(const xml::Node& node, const std::string& name) {
  std::size_t count = 0;
  for (const xml::Node& child : node.childElements()) count += child.name() == name ? 1 : 0;
  return count;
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
    const std::string label(labelOf(place.holder, read));
    xml::Node at = node;
    Place here = place;
    std::string member;
    if (read.member != nullptr && read.pick == Pick::Named) {
      std::string_view path = read.member;
      for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
        const std::string step(path.substr(0, slash));
        at = at.childElement(step);
        if (at.isNull()) return std::nullopt;
        here = placeOf(step);
        path.remove_prefix(slash + 1);
      }
      member = path;
      const std::size_t count = childrenNamed(at, member);
      if (count == 0) {
        if (read.whenMissing != nullptr) return std::string(read.whenMissing);
        missing(owner, label, member, here.children, read.missingNote);
        return std::nullopt;
      }
      if (count > 1) {
        given(owner, label, member, count, here.children);
        return std::nullopt;
      }
      at = at.childElement(member);
      here = placeOf(member);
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
        missing(owner, label, read.attribute, here.attributes, read.missingNote);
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
      faults_.add(read.code, refusalOf(owner, label, member, text, reading.fault, read));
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
    const std::size_t count = childrenNamed(element, part.name);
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
      const double least = leastCarried(discharges.decimals);
      if (flow < least) {
        faults_.add(tqErrIncompleteSpec,
                    dischargeNamed + " " + shownText(disText) + " " + carriedAsZero(discharges.decimals) +
                        "; it is empty for no pump, or at least " + core::numberText(2 * least) + ": cfs");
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

  void add(std::string text) { faults_.add(tqErrIncompleteSpec, std::move(text)); }

  void missing(const std::string& owner, const std::string& label, const std::string& member, const std::string& from,
               const char* note = nullptr) {
    faults_.add(tqErrIncompleteSpec, model::MemberMissingFrom(owner, label, member, from, note ? note : ""));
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
      // The template's row of a new subbasin, which the model drops.
      if (rowId->empty()) continue;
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

void checkStorms(const xml::Node& root, ReadCheck& check, Options& options) {
  const std::string project(model::kProjectNode);
  const std::optional<std::string> designStorm =
      check.check("", root, kProjectReads[0], {}, projectPlace("the project", project));
  if (!designStorm) return;
  const bool design = valueOf(kProjectReads[0], *designStorm) != 0;
  options.with(design ? When::DesignStorm : When::HistoricalStorm);
  const char* section = design ? kDesignStormSettings : kHistoricalStormSettings;
  const xml::Node settings = root.childElement(section);
  if (settings.isNull()) {
    check.missing("", labelOfMember(project, section), section, "the project");
    return;
  }
  const Place place = projectPlace(section, section);
  if (!design) {
    check.checkAll("Historical storm", settings, kHistoricalStormReads, {}, place);
    return;
  }
  check.checkAll("Design storms", settings, kDesignStormSettingReads, {}, place);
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
  const xml::Node landUses = root.childElement(kNolteLandUses);
  if (landUses.isNull()) {
    check.missing("", labelOfMember(std::string(model::kProjectNode), kNolteLandUses), kNolteLandUses, "the project");
    return;
  }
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
  if (method.isCountyHec1() && kind == model::etDetention) check.checkPumps(owner, data);
  if (method.isCountyHec1()) {
    for (std::string& fault : RelationFaults(owner, kind, data, options)) check.add(std::move(fault));
  }
}

}  // namespace

void CheckWhatTheRunReads(model::BasinProject& project, const model::RunMethod& method) {
  Faults faults;
  ReadCheck check(faults);
  const xml::Node& root = project.RootNode();
  Options options;
  if (method.isNolte()) {
    checkNolteLandUses(root, check);
  } else {
    checkStorms(root, check, options);
  }
  // A project without its Element list has no network, which the network's
  // check refuses.
  const xml::Node elements = root.childElement("Element");
  for (const xml::Node& node : elements.isNull() ? std::vector<xml::Node>() : elements.childElements()) {
    checkElement(node, method, options, check);
  }
  faults.raiseAny();
}

void CheckNolteZoneCode(model::BasinProject& project) {
  Faults faults;
  ReadCheck check(faults);
  check.checkAll("", project.RootNode(), kNolteZoneReads, {},
                 projectPlace("the project", std::string(model::kProjectNode)));
  faults.raiseAny();
}

}  // namespace velmora::exec
