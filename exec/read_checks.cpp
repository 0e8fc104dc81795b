#include "exec/read_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/unit_graph_length.h"
#include "exec/executor_errors.h"
#include "exec/hydrograph_name_checks.h"
#include "exec/internal/run_reads.h"
#include "exec/relation_checks.h"
#include "exec/shown_text.h"
#include "exec/value_checks.h"
#include "model/area_sign.h"
#include "model/basin_project.h"
#include "model/bound_judgement.h"
#include "model/land_use_total.h"
#include "model/member_names.h"
#include "model/missing_member.h"
#include "model/subshed_tables.h"
#include "model/two_value_rows.h"
#include "model/unit_graph_lag.h"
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

// A given lag within the unit hydrograph's limit keeps the run of every
// design storm within HEC-1's time steps (the storm's minutes, then seven
// lags), so no check of a given lag needs to judge them: NUM_INT, which
// counts them, refuses a historical storm too long for them.
constexpr bool givenLagsFitEveryDesignStormsTimeSteps() {
  const auto recession = static_cast<std::int64_t>(engine::kRecessionLags * engine::kLongestUnitGraphLag);
  for (const std::int32_t duration : engine::kDesignStormDurations) {
    if (static_cast<double>(engine::stormMinutes(duration) + recession) > engine::kMostTimeSteps) return false;
  }
  return true;
}
static_assert(givenLagsFitEveryDesignStormsTimeSteps());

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
    if (read.form == Form::NolteLandUseKey && nolteClasses_ && !nolteClasses_->contains(text)) {
      faults_.add(read.code, refusalOf(owner, label(), member, text, noClassNamed(), read));
      return std::nullopt;
    }
    return text;
  }

  // HEC-1 takes a unit hydrograph of at most kMostUnitGraphOrdinates
  // one-minute ordinates (engine/unit_graph_length.h). A given lag whose
  // unit hydrograph needs more is refused here, whatever the storm; a
  // computed one by the engine, which computes it.
  void checkGivenLag(const std::string& owner, const xml::Node& part, const Options& options) {
    if (!options.hold(When::GivenLag)) return;
    const char* member = "Lag";
    const std::optional<double> lag = rowNumber(part, member);
    if (!lag) return;
    const std::string fault = model::bounds::unitGraphLagFault(static_cast<float>(*lag));
    if (fault.empty()) return;
    faults_.add(tqErrIncompleteSpec, model::MemberNamed(owner, labelOfMember("Subshed_Table", member), member) + " " +
                                         shownText(part.childElement(member).text()) + " " + fault);
  }

  // The county computations weigh percent impervious and the loss rate by
  // each land use's share of the subbasin, read from the total of the
  // loss-rate table's amounts (engine/land_use_shares.h): amounts read as
  // acres cover at most the subbasin, within 1 % as the other readings
  // are. The amounts, keys and area that do not hold their forms are
  // refused by their reads.
  void checkLandUseTotal(const std::string& owner, const xml::Node& part) {
    if (isTrue(part, "Pct_Imp_bol") && isTrue(part, "Inf_Rate_bol")) return;
    const Read& areaRead = kCountySubbasinReads[0];
    const char* tableName = kLossRates;
    if (part.childElementCount(areaRead.member) != 1 || part.childElementCount(tableName) != 1) return;
    const std::string areaText = part.childElement(areaRead.member).text();
    const FormReading area = readInForm(areaRead, areaText);
    if (!area.fault.empty()) return;
    const float squareMiles = static_cast<float>(model::squareMilesOfArea(area.value));
    model::bounds::LossRateAmounts amounts{};
    static_assert(std::size(kLossRateRow) == model::bounds::kSoilGroups);
    std::set<std::size_t> landUses;
    for (const xml::Node& row : part.childElement(tableName).childElements()) {
      const std::optional<std::string> key = row.attribute(kLandUseKey.attribute);
      if (!key || key->empty()) continue;
      const FormReading landUse = readInForm(kLandUseKey, *key);
      if (!landUse.fault.empty()) return;
      const auto k = static_cast<std::size_t>(landUse.value) - 1;
      if (!landUses.insert(k).second) continue;
      for (std::size_t g = 0; g < std::size(kLossRateRow); ++g) {
        const char* member = kLossRateRow[g].member;
        if (row.childElementCount(member) != 1) return;
        const FormReading amount = readInForm(kLossRateRow[g], row.childElement(member).text());
        if (!amount.fault.empty()) return;
        amounts[model::bounds::amountAt(k, g)] = static_cast<float>(amount.value);
      }
    }
    const std::optional<model::bounds::LandUseOverflow> overflow = model::bounds::landUseOverflow(amounts, squareMiles);
    if (!overflow) return;
    faults_.add(tqErrIncompleteSpec, model::MemberNamed(owner, labelOfMember("Subshed_Table", tableName), tableName) +
                                         " holds land-use amounts that total " + core::numberText(overflow->total) +
                                         ", more than the subbasin's area of " + core::numberText(overflow->acres) +
                                         " acres (" + areaRead.member + " " + shownText(areaText) + "); " +
                                         model::bounds::kLandUseOverflowRule);
  }

  // The keys of the project's Nolte land uses, which the keys of the
  // subbasins' Nolte_Imper rows name; while the list is missing, they are
  // not checked against it.
  void nolteClasses(core::KeyedCollection<int> classes) { nolteClasses_ = std::move(classes); }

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
      const std::string fault = model::bounds::limitFault(bound.limit, static_cast<float>(number.value));
      if (fault.empty()) continue;
      faults_.add(tqErrIncompleteSpec,
                  model::MemberNamed(owner, labelOfMember(place.holder, bound.member), bound.member) + " " +
                      shownText(text) + " " + fault + "; " + bound.limit.why + ": " +
                      model::bounds::limitForm(bound.limit, kWrittenWithAPoint));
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
      // A key that is none of the reaches is refused by its read.
      if (!readInForm(kReachKey, *rowId).fault.empty()) continue;
      const model::ReachKind kind = model::reachKindOf(*rowId);
      if (!isTrue(part, model::reachChoiceOf(kind))) continue;
      const std::string named = model::RowName(owner, *rowId, tableName);
      const auto shown = [&](const char* member) {
        return model::MemberNamed(named, labelOfMember(tableName, member), member) + " " +
               shownText(row.childElement(member).text());
      };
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
        // The overland time is taken for the land use upstream; any other
        // code gives none.
        const Read& upstreamRead = kTravelRow[1];
        const char* upstream = upstreamRead.member;
        if (row.childElementCount(upstream) != 1) continue;
        const std::string code = row.childElement(upstream).text();
        if (!readInForm(upstreamRead, code).fault.empty()) continue;
        const std::optional<double> landUse = rowNumber(row, upstream);
        if (!landUse || *landUse < 1 || *landUse > 3) {
          faults_.add(
              tqErrIncompleteSpec,
              (code.empty() ? model::MemberNamed(named, labelOfMember(tableName, upstream), upstream) + " is empty"
                            : shown(upstream) + " is none of the land uses") +
                  "; the overland time is taken for the land use upstream, which is " + upstreamRead.what);
          continue;
        }
        if (*landUse == 3.0) {
          above("Slope", slope, bounds::kOpenSpaceOverlandSlopeBound, bounds::kOpenSpaceOverlandSlopeRule);
        }
        continue;
      }
      if (kind == model::ReachKind::Gutter) {
        above("Slope", slope, bounds::kReachSlopeBound, bounds::kReachSlopeRule);
        continue;
      }
      // A pipe or channel row of another kind would have no time; a kind
      // outside 1 to 5 is refused by its read.
      const std::optional<double> type = rowNumber(row, "TType");
      if (!type || *type < double{model::ttOverlandFlow} || *type > double{model::ttChannelTrap}) continue;
      if (*type < double{model::ttPipe}) {
        faults_.add(tqErrIncompleteSpec,
                    shown("TType") +
                        " is not a pipe or channel; the rows R1 to R8 are the pipes and channels, whose time is "
                        "computed by their kind: 3 pipe, 4 rectangular channel or 5 trapezoidal channel");
        continue;
      }
      above("Slope", slope, bounds::kReachSlopeBound, bounds::kReachSlopeRule);
      if (*type == double{model::ttPipe} || *type == double{model::ttChannelTrap}) {
        above("Mann_n", rowNumber(row, "Mann_n"), bounds::kReachRoughnessBound, bounds::kReachRoughnessRule);
      }
    }
  }
  void add(std::string text) { faults_.add(tqErrIncompleteSpec, std::move(text)); }
  // A second list would hold entries of the first one's kind: they belong
  // in one list, and none of them is to be dropped.
  void given(const std::string& owner, const std::string& label, const std::string& member, std::size_t count,
             const std::string& in) {
    const char* entries = entriesOfList(member);
    faults_.add(
        tqErrIncompleteSpec,
        model::MemberNamed(owner, label, member) + " is given " + std::to_string(count) + " times in " + in +
            (entries == nullptr ? std::string("; keep one")
                                : std::string("; its ") + entries + " belong in one list: move them into the first <" +
                                      member + "> and remove the others"));
  }

  static const char* entriesOfList(std::string_view member) {
    if (member == kNetwork) return "elements";
    if (member == kNolteLandUses || member == kCountyLandUses) return "land uses";
    if (member == kDesignStorms) return "storms";
    return nullptr;
  }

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
      missing(numbered, std::string(labelOf(name, absent)), absent.member, rowPlace(name).children, absent.missingNote);
      return false;
    }
    // The run reads the first child and the last: one between them would
    // be left out.
    if (const std::size_t held = row.childElements().size(); held > 2) {
      faults_.add(tqErrIncompleteSpec, numbered + ": the row holds " + std::to_string(held) + " values; " +
                                           model::kTwoValuesNote + ", so the run would leave out the others: keep <" +
                                           first.member + "> and <" + last.member + "> alone");
      return false;
    }
    if (values.namedInTheOtherOrder) {
      faults_.add(tqErrIncompleteSpec, numbered + ": the row holds " + std::string(labelOf(name, last)) + " (" +
                                           last.member + ") before " + std::string(labelOf(name, first)) + " (" +
                                           first.member + "); " + model::kTwoValuesNote +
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

  // "names none of ...; it is the RowID of one of them (NolteShedProps):
  // R01 to R10".
  std::string noClassNamed() const {
    std::vector<std::string> keys;
    for (std::int32_t position = 1; position <= nolteClasses_->count(); ++position) {
      keys.push_back(nolteClasses_->keyAt(position).value_or(""));
    }
    std::string list;
    if (keys.empty()) {
      list = "none";
    } else if (keys.size() > 2 && keys == numberedKeys(keys.size())) {
      list = keys.front() + " to " + keys.back();
    } else {
      for (std::size_t k = 0; k < keys.size(); ++k) {
        list += (k == 0 ? "" : k + 1 == keys.size() ? " or " : ", ") + keys[k];
      }
    }
    return std::string("names none of the project's Nolte land uses; it is the RowID of one of them (") +
           kNolteLandUses + "): " + list;
  }

  // "R01", "R02", ... as the template keys its land uses.
  static std::vector<std::string> numberedKeys(std::size_t count) {
    std::vector<std::string> keys;
    for (std::size_t k = 1; k <= count; ++k) keys.push_back((k < 10 ? "R0" : "R") + std::to_string(k));
    return keys;
  }

  Faults& faults_;
  std::optional<core::KeyedCollection<int>> nolteClasses_;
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
  if (const std::size_t lists = settings.childElementCount(kDesignStorms); lists != 1) {
    if (lists == 0) check.missing("Design storms", labelOfMember(section, kDesignStorms), kDesignStorms, section);
    if (lists > 1) check.given("Design storms", labelOfMember(section, kDesignStorms), kDesignStorms, lists, section);
    return;
  }
  const xml::Node selection = settings.childElement(kDesignStorms);
  const Place inStorm = projectPlace("the storm", kDesignStorms);
  const Read& durationRead = kDesignStormReads[0];
  const Read& intervalRead = kDesignStormReads[1];
  // The first storm of each duration and recurrence interval: its number
  // and texts.
  std::map<std::pair<double, double>, std::pair<int, std::pair<std::string, std::string>>> chosen;
  int number = 0;
  for (const xml::Node& storm : selection.childElements()) {
    const std::string owner = "Design storm " + std::to_string(++number);
    const std::optional<std::string> duration = check.check(owner, storm, durationRead, {}, inStorm);
    const std::optional<std::string> interval = check.check(owner, storm, intervalRead, {}, inStorm);
    if (!duration || !interval) continue;
    const double hours = valueOf(durationRead, *duration);
    const auto [first, added] = chosen.emplace(std::make_pair(hours, valueOf(intervalRead, *interval)),
                                               std::make_pair(number, std::make_pair(*duration, *interval)));
    if (added) continue;
    check.add(model::MemberNamed(owner, labelOf(kDesignStorms, durationRead), durationRead.member) + " " +
              shownText(*duration) + " and " + std::string(labelOf(kDesignStorms, intervalRead)) + " (" +
              intervalRead.member + ") " + shownText(*interval) + " are those of design storm " +
              std::to_string(first->second.first) +
              " too; the run names a storm's records, files and sheets by them and runs each storm once: remove "
              "one of them");
  }
  if (number == 0) {
    check.add(withDetail("Need to specify a design storm",
                         model::MemberNamed("Design storms", labelOfMember(section, kDesignStorms), kDesignStorms) +
                             " holds no storm; it holds a StormSelection with the Duration and RecInterval of each "
                             "design storm to run"));
  }
}

// Each land use by its key, or by its place while the key is missing or
// empty; the keys given once, letter case ignored, as a subbasin's rows
// name them.
void checkNolteLandUses(const xml::Node& root, ReadCheck& check) {
  const xml::Node landUses = check.section(root, kNolteLandUses, kProjectPlace);
  if (landUses.isNull()) return;
  const Place place = {"the land use", "its attributes", kNolteLandUses};
  core::KeyedCollection<int> classes;
  int number = 0;
  for (const xml::Node& landUse : landUses.childElements()) {
    const std::string byPlace =
        "Nolte land use node " + std::to_string(++number) + " under " + std::string(kNolteLandUses);
    const std::optional<std::string> key = landUse.attribute(kNolteClassKey.attribute);
    const std::string owner = key && !key->empty() ? "Nolte land use " + *key : byPlace;
    check.check(owner, landUse, kNolteClassKey, {}, place);
    if (key && !key->empty()) {
      if (const std::int32_t first = classes.positionOf(*key); first != 0) {
        check.add(model::MemberNamed(byPlace, labelOf(kNolteLandUses, kNolteClassKey), kNolteClassKey.attribute) + " " +
                  shownText(*key) + " is that of land use node " + std::to_string(classes.item(first)) + " (" +
                  shownText(classes.keyAt(first).value_or("")) +
                  ") too, letter case ignored; the list holds one land use of each key");
      } else {
        classes.add(number, *key);
      }
    }
    check.checkAll(owner, landUse, kNolteLandUseReads, {}, place);
  }
  check.nolteClasses(std::move(classes));
}

void checkElement(const xml::Node& node, const model::RunMethod& method, Options options, ReadCheck& check) {
  // Named as the desktop program names it: by its kind and ID, or by its
  // place while its ID is missing or empty.
  const std::string owner = model::ElementNodeName(node);
  // The run finds its input hydrographs, diversions and detentions among
  // the nodes of this name alone.
  if (node.name() != kElementNode) {
    check.add(owner + ": its node is named <" + node.name() + ">; each element of the network is an <" + kElementNode +
              "> node under " + kNetwork + ", letter case included: rename it");
  }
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
  if (method.isCountyHec1() && kind == model::etSubshed) {
    if (options.hold(When::LagFromTravelTimes)) check.checkReaches(owner, data, kTravelTimes);
    check.checkGivenLag(owner, data, options);
    check.checkLandUseTotal(owner, data);
  }
  if (method.isCountyHec1() && kind == model::etDetention) check.checkPumps(owner, data);
  if (method.isCountyHec1()) {
    for (std::string& fault : RelationFaults(owner, kind, data, options)) check.add(std::move(fault));
  }
}

static_assert(std::string_view(kCountySubbasinReads[0].member) == "Areasqmi");
static_assert(kCountyParts[0].kind == model::etSubshed && kCountyParts[4].kind == model::etRetrieval);
static_assert(std::string_view(kDesignStormSettingReads[1].member) == "Adjustment");
static_assert(std::string_view(kDesignStormReads[0].member) == "Duration");
static_assert(std::string_view(kDesignStormReads[1].member) == "RecInterval");
static_assert(std::string_view(kTravelRow[1].member) == "Upstream");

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
  // A missing node of them is refused by its read already.
  if (!options.hold(When::DesignStorm) || root.childElementCount(kDesignStormSettings) != 1 ||
      root.childElementCount(kNetwork) != 1) {
    return;
  }
  const xml::Node settings = root.childElement(kDesignStormSettings);
  const char* choice = kDesignStormSettingReads[1].member;
  if (settings.childElementCount(choice) != 1) return;
  const FormReading atStormArea = readInForm(kDesignStormSettingReads[1], settings.childElement(choice).text());
  if (!atStormArea.fault.empty() || atStormArea.value != 0) return;
  double total = 0.0;
  std::optional<AreaHeld> largest;
  for (const xml::Node& node : root.childElement(kNetwork).childElements()) {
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
