/*
 * Implements Subshed's accessors. Each stored value reads or writes one named child of the bound
 * Subshed_Table through the node_values helpers, and the area getters convert the Areasqmi text
 * through StoredArea. Each row table has two members. A table get goes through Kept, which builds
 * the table once via tableOf, drops any read-only copy and records an undo so that a rolled-back
 * write forgets the table. An AsStored get goes through storedTableOf, which prefers the kept
 * table and otherwise builds and caches a copy that leaves the template row in the document.
 */
#include "model/subshed.h"

#include "model/area_sign.h"
#include "model/internal/node_values.h"
#include "model/internal/undo_record.h"
#include "platform/core/number_text.h"

namespace velmora::model {

using internal::childBoolean;
using internal::childText;
using internal::setChildBoolean;
using internal::setChildText;

namespace {

// Builds a table on first use; a missing table element or a table that
// fails to load caches nothing, so every attempt fails alike. The table
// read for reading alone goes: the kept one stands for it from now on.
template <class Table>
std::shared_ptr<Table> tableOf(std::shared_ptr<Table>& cached, std::shared_ptr<const Table>& stored,
                               const xml::Node& subshedTable, const char* name) {
  if (!cached) {
    xml::Node element = subshedTable.childElement(name);
    element.name();  // raises for a missing table element
    // The cache is filled only after the constructor returns, so a constructor that throws leaves
    // cached null and the next call tries again.
    cached = std::make_shared<Table>(element);
    // storedTableOf checks kept first, so this copy would never be returned again; a caller still
    // holding it keeps its own pointer alive.
    stored.reset();
  }
  return cached;
}

// The kept table, or the table read for reading alone, which leaves the
// document as it is.
template <class Table>
std::shared_ptr<const Table> storedTableOf(const std::shared_ptr<Table>& kept, std::shared_ptr<const Table>& stored,
                                           const xml::Node& subshedTable, const char* name) {
  // A kept table wins so that AsStored readers see the rows added and removed through it, not a
  // separate snapshot of the document.
  if (kept) return kept;
  if (!stored) {
    xml::Node element = subshedTable.childElement(name);
    element.name();  // raises for a missing table element
    // Keep leaves the template row in the document, so this build changes nothing; the copy stays
    // in the mutable member until a table is kept or set.
    stored = std::make_shared<const Table>(element, EmptyRowIds::Keep);
  }
  return stored;
}

}  // namespace

template <class Table>
std::shared_ptr<Table> Subshed::Kept(std::shared_ptr<Table> Subshed::*kept,
                                     std::shared_ptr<const Table> Subshed::*stored, const char* name) {
  // Only the first get of a table records an undo; later gets return the same table without
  // touching the document.
  if (this->*kept) return this->*kept;
  // Taken before tableOf resets the read-only member, so the undo can put it back.
  std::shared_ptr<const Table> readOnly = this->*stored;
  // A missing table element raises inside tableOf before either member changes, and no undo is
  // recorded then.
  std::shared_ptr<Table> table = tableOf(this->*kept, this->*stored, node_, name);
  // A table first kept in a write that rolls back goes with it, since the
  // rows its loading took out of the document are back there: the next get
  // builds it again.
  internal::recordUndo<Subshed>(node_, weak_from_this(), [kept, stored, readOnly](Subshed& subshed) {
    (subshed.*kept).reset();
    // After the rollback the document again holds what the read-only table was read from, so it
    // can serve AsStored gets once more.
    subshed.*stored = readOnly;
  });
  return table;
}

std::shared_ptr<model::LossRates> Subshed::LossRates() {
  // Each table's name is its child element under Subshed_Table; the matching AsStored getter uses
  // the same name.
  return Kept(&Subshed::lossRates_, &Subshed::storedLossRates_, "Loss_Rate");
}
std::shared_ptr<model::NolteImpers> Subshed::NolteImpers() {
  return Kept(&Subshed::nolteImpers_, &Subshed::storedNolteImpers_, "Nolte_Imper");
}
std::shared_ptr<model::Travelers> Subshed::Travelers() {
  return Kept(&Subshed::travelers_, &Subshed::storedTravelers_, "Travel_Time");
}
std::shared_ptr<model::BasinNs> Subshed::BasinNs() {
  return Kept(&Subshed::basinNs_, &Subshed::storedBasinNs_, "Basin_n");
}

// Const because the read-only copy lives in a mutable member; the kept table is returned as a
// pointer to const.
std::shared_ptr<const model::LossRates> Subshed::LossRatesAsStored() const {
  return storedTableOf(lossRates_, storedLossRates_, node_, "Loss_Rate");
}
std::shared_ptr<const model::NolteImpers> Subshed::NolteImpersAsStored() const {
  return storedTableOf(nolteImpers_, storedNolteImpers_, node_, "Nolte_Imper");
}
std::shared_ptr<const model::Travelers> Subshed::TravelersAsStored() const {
  return storedTableOf(travelers_, storedTravelers_, node_, "Travel_Time");
}
std::shared_ptr<const model::BasinNs> Subshed::BasinNsAsStored() const {
  return storedTableOf(basinNs_, storedBasinNs_, node_, "Basin_n");
}

// The raw stored text; no sign convention is applied here.
std::string Subshed::Area() const { return childText(node_, "Areasqmi"); }
void Subshed::Area(const core::Value& value) { setChildText(node_, "Areasqmi", value); }

// Any text that readNumber does not report as Ok counts as 0: "" or "n/a" give 0.0, while "-320"
// gives -320.
double Subshed::StoredArea() const {
  core::NumberReading reading = core::readNumber(Area());
  return reading.status == core::NumberStatus::Ok ? reading.value : 0.0;
}

// Under the sign convention, a stored 1.5 is 1.5 sq mi, and a stored -320 is 320 acres, which is
// 0.5 sq mi.
double Subshed::AreaInSqMi() const { return squareMilesOfArea(StoredArea()); }

// Uses the same stored number in the other unit: -320 gives 320 acres and 1.5 gives 960.
double Subshed::AreaInAcres() const { return acresOfArea(StoredArea()); }

std::string Subshed::Elev() const { return childText(node_, "Elev"); }
void Subshed::Elev(const core::Value& value) { setChildText(node_, "Elev", value); }
std::string Subshed::Lag_switch() const { return childText(node_, "Lag_switch"); }
void Subshed::Lag_switch(const core::Value& value) { setChildText(node_, "Lag_switch", value); }
std::string Subshed::Lag() const { return childText(node_, "Lag"); }
void Subshed::Lag(const core::Value& value) { setChildText(node_, "Lag", value); }
std::string Subshed::Precip_Zone() const { return childText(node_, "Precip_Zone"); }
void Subshed::Precip_Zone(const core::Value& value) { setChildText(node_, "Precip_Zone", value); }
std::string Subshed::Length() const { return childText(node_, "Length"); }
void Subshed::Length(const core::Value& value) { setChildText(node_, "Length", value); }
std::string Subshed::Lca() const { return childText(node_, "Lca"); }
void Subshed::Lca(const core::Value& value) { setChildText(node_, "Lca", value); }
std::string Subshed::Slope() const { return childText(node_, "Slope"); }
void Subshed::Slope(const core::Value& value) { setChildText(node_, "Slope", value); }
std::string Subshed::basin_n() const { return childText(node_, "basin_n"); }
void Subshed::basin_n(const core::Value& value) { setChildText(node_, "basin_n", value); }
std::string Subshed::Pct_Imp() const { return childText(node_, "Pct_Imp"); }
void Subshed::Pct_Imp(const core::Value& value) { setChildText(node_, "Pct_Imp", value); }
std::string Subshed::Inf_Rate() const { return childText(node_, "Inf_Rate"); }
void Subshed::Inf_Rate(const core::Value& value) { setChildText(node_, "Inf_Rate", value); }
std::string Subshed::AreaNolte() const { return childText(node_, "AreaNolte"); }
void Subshed::AreaNolte(const core::Value& value) { setChildText(node_, "AreaNolte", value); }

bool Subshed::basin_n_bol() const { return childBoolean(node_, "basin_n_bol"); }
void Subshed::basin_n_bol(bool value) { setChildBoolean(node_, "basin_n_bol", value); }
bool Subshed::Pct_Imp_bol() const { return childBoolean(node_, "Pct_Imp_bol"); }
void Subshed::Pct_Imp_bol(bool value) { setChildBoolean(node_, "Pct_Imp_bol", value); }
bool Subshed::Inf_Rate_bol() const { return childBoolean(node_, "Inf_Rate_bol"); }
void Subshed::Inf_Rate_bol(bool value) { setChildBoolean(node_, "Inf_Rate_bol", value); }
bool Subshed::SpecFractionBasinN() const { return childBoolean(node_, "SpecFractionBasinN"); }
void Subshed::SpecFractionBasinN(bool value) { setChildBoolean(node_, "SpecFractionBasinN", value); }
bool Subshed::SpecFractionLossRate() const { return childBoolean(node_, "SpecFractionLossRate"); }
void Subshed::SpecFractionLossRate(bool value) { setChildBoolean(node_, "SpecFractionLossRate", value); }
bool Subshed::SpecFractionNolteimper() const { return childBoolean(node_, "SpecFractionNolteimper"); }
void Subshed::SpecFractionNolteimper(bool value) { setChildBoolean(node_, "SpecFractionNolteimper", value); }
bool Subshed::UseOverland() const { return childBoolean(node_, "UseOverland"); }
void Subshed::UseOverland(bool value) { setChildBoolean(node_, "UseOverland", value); }
bool Subshed::UseGutter() const { return childBoolean(node_, "UseGutter"); }
void Subshed::UseGutter(bool value) { setChildBoolean(node_, "UseGutter", value); }
bool Subshed::UseChannelPipe() const { return childBoolean(node_, "UseChannelPipe"); }
void Subshed::UseChannelPipe(bool value) { setChildBoolean(node_, "UseChannelPipe", value); }
// reachChoiceOf names the flag child, so CountsReach(ReachKind::Gutter) reads UseGutter and equals
// UseGutter().
bool Subshed::CountsReach(ReachKind kind) const { return childBoolean(node_, reachChoiceOf(kind)); }

}  // namespace velmora::model
