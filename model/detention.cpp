/*
 * Reads and writes the children of a detention basin's Det_Table node. Plain members go through
 * Get and Let, the three pump groups through GetPump and SetPump, and the pond table through one
 * shared two-column table description. Each call works on node_ as it stands, so a write by one
 * member is seen by the next read. The pump positions and CommentPump are created by their lets
 * when missing.
 */
#include "model/detention.h"

#include <cstddef>
#include <string>

#include "model/internal/node_values.h"
#include "model/internal/two_column_table.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace velmora::model {

namespace {

// Pumps 1 to 5, at the positions 0 to 4 of PumpDis, PumpOn and PumpOff.
constexpr std::int16_t kPumpCount = 5;

// A stored pond row holds Q_Area_Vol first and Vol_or_Elev last.
constexpr internal::FirstLastTable<Det_Arr> kPondTable{kPondRows, &Det_Arr::Q_Area_Vol, &Det_Arr::Vol_or_Elev};

}  // namespace

// Every plain member goes through this pair, so each fails alike on a missing child.
std::string Detention::Get(const char* child) const { return internal::childText(node_, child); }
void Detention::Let(const char* child, const core::Value& value) { internal::setChildText(node_, child, value); }

std::string Detention::DType() const { return Get("DType"); }
void Detention::DType(const core::Value& value) { Let("DType", value); }
std::string Detention::Init_Cond() const { return Get("Init_Cond"); }
void Detention::Init_Cond(const core::Value& value) { Let("Init_Cond", value); }
std::string Detention::Init_Cond_Type() const { return Get("Init_Cond_Type"); }
void Detention::Init_Cond_Type(const core::Value& value) { Let("Init_Cond_Type", value); }
std::string Detention::O_elev() const { return Get("O_elev"); }
void Detention::O_elev(const core::Value& value) { Let("O_elev", value); }
std::string Detention::O_area() const { return Get("O_area"); }
void Detention::O_area(const core::Value& value) { Let("O_area", value); }
std::string Detention::O_Qcoeff() const { return Get("O_Qcoeff"); }
void Detention::O_Qcoeff(const core::Value& value) { Let("O_Qcoeff", value); }
std::string Detention::O_exp() const { return Get("O_exp"); }
void Detention::O_exp(const core::Value& value) { Let("O_exp", value); }
std::string Detention::S_elev() const { return Get("S_elev"); }
void Detention::S_elev(const core::Value& value) { Let("S_elev", value); }
std::string Detention::S_area() const { return Get("S_area"); }
void Detention::S_area(const core::Value& value) { Let("S_area", value); }
std::string Detention::S_Qcoeff() const { return Get("S_Qcoeff"); }
void Detention::S_Qcoeff(const core::Value& value) { Let("S_Qcoeff", value); }
std::string Detention::S_exp() const { return Get("S_exp"); }
void Detention::S_exp(const core::Value& value) { Let("S_exp", value); }
// A file may leave the comment out: it reads as empty, and its let creates it.
std::string Detention::CommentPump() const { return internal::optionalChildText(node_, "CommentPump"); }
void Detention::CommentPump(const core::Value& value) { internal::setOptionalChildText(node_, "CommentPump", value); }

std::string Detention::Pumped_hydrograph_name() const { return Get("Pumped_hydrograph_name"); }
void Detention::Pumped_hydrograph_name(const core::Value& value) {
  internal::setChildTextOrEmpty(node_, "Pumped_hydrograph_name", value);
}

void Detention::SetPump(const char* group, const core::Value& value, std::int16_t index) {
  std::string text = value.toText();
  const xml::Node positions = node_.childElement(group);
  // Filling runs just for a present group and a position from 0 to 4; otherwise nothing is made
  // and the write below fails as a missing node does.
  if (!positions.isNull() && index >= 0 && index < kPumpCount) {
    // The positions the group lacks up to this one are made, empty, and
    // named as its first child is.
    const xml::Node first = positions.firstChild();
    // A group with no children, or one that starts with text or a comment, names the new positions
    // "P".
    const std::string name = first.isNull() || !first.isElement() ? "P" : first.name();
    // A group with two children and index 3 gets positions 2 and 3 appended, so the fourth child
    // then exists for the write.
    while (positions.childCount() <= static_cast<std::size_t>(index)) {
      positions.appendChild(positions.ownerDocument().createElement(name));
    }
  }
  // The text was read from the value before any node was added, and lands in the position asked
  // for.
  internal::indexedChild(node_, group, index).setText(text);
}

std::string Detention::GetPump(const char* group, std::int16_t index) const {
  const xml::Node positions = node_.childElement(group);
  // A group may hold fewer than five positions: the others are no pump.
  if (!positions.isNull() && index >= 0 && index < kPumpCount &&
      static_cast<std::size_t>(index) >= positions.childCount()) {
    return {};
  }
  // Past the check above, a missing group or an index outside 0 to 4 reaches indexedChild and
  // fails as a missing node does.
  return internal::indexedChild(node_, group, index).text();
}

// The three pump groups share SetPump and GetPump and differ only in the group name.
void Detention::SetPumpDischarge(const core::Value& value, std::int16_t index) { SetPump("PumpDis", value, index); }
std::string Detention::GetPumpDischarge(std::int16_t index) const { return GetPump("PumpDis", index); }
void Detention::SetPumpTurnOn(const core::Value& value, std::int16_t index) { SetPump("PumpOn", value, index); }
std::string Detention::GetPumpTurnOn(std::int16_t index) const { return GetPump("PumpOn", index); }
void Detention::SetPumpTurnOff(const core::Value& value, std::int16_t index) { SetPump("PumpOff", value, index); }
std::string Detention::GetPumpTurnOff(std::int16_t index) const { return GetPump("PumpOff", index); }

// Each pond member hands this part's node to kPondTable, so reading, listing, storing and emptying
// share one description of the row layout.
std::vector<Det_Arr> Detention::PondProps() const { return kPondTable.Read(node_); }
std::vector<TableRowTexts> Detention::PondTexts() const { return kPondTable.Texts(node_); }
void Detention::PondProps(std::vector<Det_Arr>& table) { kPondTable.Store(node_, table); }
bool Detention::PondPropsAreEmpty() const { return kPondTable.IsEmpty(node_); }
void Detention::EmptyPondProps() { kPondTable.Empty(node_); }

}  // namespace velmora::model
