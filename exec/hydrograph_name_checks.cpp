#include "exec/hydrograph_name_checks.h"

#include <map>

#include "exec/internal/run_reads.h"
#include "exec/shown_text.h"
#include "exec/value_checks.h"
#include "model/hydrograph_name.h"
#include "model/member_names.h"
#include "platform/xml/node.h"

namespace velmora::exec {
namespace {

using namespace run_reads;

// The member that names a kind's hydrograph, and the card HEC-1 takes it
// from.
struct NamedHydrograph {
  model::ElemTypes kind;
  const Read& name;
  const char* rule;
};

const NamedHydrograph kNamedHydrographs[] = {
    {model::etDiversion, kDivertedNameRead,
     "HEC-1 takes the name of a diverted hydrograph from one diversion (DT card)"},
    {model::etDetention, kPumpedNameRead,
     "HEC-1 takes the name of a pumped hydrograph from the pumps of one detention (WP cards), and both have a pump "
     "with a discharge"},
};

// The element's kind among those that name a hydrograph; nothing for
// another kind, or a kind that does not read (refused by its own check).
const NamedHydrograph* namedOf(const xml::Node& element) {
  const std::string text = element.attribute(kElementKindRead.attribute).value_or("");
  if (readCode(text) != CodeReading::Whole) return nullptr;
  const double code = readInForm(kElementKindRead, text).value;
  for (const NamedHydrograph& named : kNamedHydrographs) {
    if (code == static_cast<double>(named.kind)) return &named;
  }
  return nullptr;
}

const char* partNameOf(model::ElemTypes kind) {
  for (const Part& part : kCountyParts) {
    if (part.kind == kind) return part.name;
  }
  return nullptr;
}

// Whether a detention's pumps write WP cards: one of them has a discharge
// above 0, as the run reads it.
bool pumps(const xml::Node& part) {
  if (part.childElementCount(kPumpDischargesRead.member) != 1) return false;
  const xml::Node discharges = part.childElement(kPumpDischargesRead.member);
  for (int pump = 0; pump < kPumps; ++pump) {
    const auto at = static_cast<std::size_t>(pump);
    const FormReading reading =
        readInForm(kPumpDischargesRead, at < discharges.childCount() ? discharges.childAt(at).text() : "");
    if (reading.fault.empty() && static_cast<float>(reading.value) > 0.0f) return true;
  }
  return false;
}

// A retrieval names the hydrograph it takes up by its name alone, so a
// diverted and a pumped hydrograph of one name could not be told apart.
constexpr const char* kOneNameForTwoKinds =
    "a retrieval takes up a diverted or pumped hydrograph by its name alone, and could not tell the two apart";

// The first element of each name: its kind, its name as written and how
// messages name it.
struct Holder {
  const NamedHydrograph* named;
  std::string name;
  std::string element;
};

}  // namespace

std::vector<std::string> HydrographNameFaults(const xml::Node& network) {
  std::vector<std::string> faults;
  std::map<std::string, Holder> holders;
  for (const xml::Node& element : network.childElements()) {
    const NamedHydrograph* named = namedOf(element);
    if (named == nullptr) continue;
    const char* partName = partNameOf(named->kind);
    if (element.childElementCount(partName) != 1) continue;
    const xml::Node part = element.childElement(partName);
    if (part.childElementCount(named->name.member) != 1) continue;
    if (named->kind == model::etDetention && !pumps(part)) continue;
    const std::string name = part.childElement(named->name.member).text();
    const std::string key = model::HydrographNameKey(name);
    if (key.empty()) continue;

    const std::string owner = model::ElementNodeName(element);
    const auto [first, added] = holders.try_emplace(key, Holder{named, name, owner});
    if (added) continue;
    const char* rule = first->second.named == named ? named->rule : kOneNameForTwoKinds;
    faults.push_back(model::MemberNamed(owner, model::MemberLabel(partName, named->name.member), named->name.member) +
                     " " + shownText(name) + " is that of " + first->second.element + " (" +
                     shownText(first->second.name) + ") too, as HEC-1 compares names: " +
                     model::HydrographNamesCompared() + "; " + rule + ": give one of them another name");
  }
  return faults;
}

}  // namespace velmora::exec
