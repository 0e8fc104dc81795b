/*
 * Defines the row accessors, the key helpers and the shared RowTable logic, then instantiates
 * RowTable for the four row types. A table's constructor walks its element's children once and
 * loads each keyed row into rows_ through LoadRow. From then on rows_ is the table's own record,
 * updated by Add and by the per-table Removes, each of which records an undo reversing its change
 * to rows_.
 */
#include "model/subshed_tables.h"

#include "model/internal/node_values.h"
#include "model/internal/undo_record.h"
#include "model/mod_util.h"
#include "platform/base/ascii_text.h"
#include "platform/core/number_text.h"
#include "platform/core/runtime_errors.h"
#include "platform/xml/document.h"

namespace velmora::model {

// A Row without the attribute reads as "", the same as an empty RowID.
std::string SubshedRow::RowID() const { return row_.attribute("RowID").value_or(std::string()); }

std::string SubshedRow::Get(std::string_view child) const { return internal::childText(row_, child); }

void SubshedRow::Let(std::string_view child, const core::Value& value) { internal::setChildText(row_, child, value); }

bool IsTemplateRow(const xml::Node& row) {
  for (const xml::Node& child : row.childElements()) {
    // Skipped, so a row whose only nonzero children are TType or Upstream still counts as the
    // template row.
    if (child.name() == "TType" || child.name() == "Upstream") continue;
    const std::string text = child.text();
    const core::NumberReading number = core::readNumber(text);
    // A child with text "0.0" or only spaces counts as empty and "5" does not; a row with no
    // children at all is a template row.
    const bool none = base::trimmed(text).empty() || (number.status == core::NumberStatus::Ok && number.value == 0);
    if (!none) return false;
  }
  return true;
}

std::optional<int> countyLandUseOf(std::string_view rowId) {
  // Guards substr(1), which throws std::out_of_range on an empty view.
  if (rowId.empty()) return std::nullopt;
  // The first character is skipped whatever it is: "R07" reads "07", giving 7, while "ROF" reads
  // "OF", which is no number.
  const core::NumberReading number = core::readNumber(rowId.substr(1));
  // The range test comes before the whole-number test, so a huge value is never cast to int;
  // "R1.5" fails because 1.5 differs from 1.
  if (number.status != core::NumberStatus::Ok || number.value < 1 || number.value > kCountyLandUses ||
      number.value != static_cast<int>(number.value)) {
    return std::nullopt;
  }
  return static_cast<int>(number.value);
}

ReachKind reachKindOf(std::string_view rowId) {
  if (rowId == "ROF") return ReachKind::Overland;
  if (rowId == "RGUT") return ReachKind::Gutter;
  // Every other key, "" and unknown ones included, is a channel or pipe reach; these comparisons
  // respect letter case.
  return ReachKind::ChannelOrPipe;
}

const char* reachChoiceOf(ReachKind kind) {
  switch (kind) {
    case ReachKind::Overland: return "UseOverland";
    case ReachKind::Gutter: return "UseGutter";
    case ReachKind::ChannelOrPipe: return "UseChannelPipe";
  }
  return "UseChannelPipe";
}

// The number is cast without being checked against the enumerators, so a stored 7 gives a
// TravelTimeType of 7.
TravelTimeType Traveler::TType() const { return static_cast<TravelTimeType>(internal::readLong(Get("TType"))); }

void Traveler::TType(std::int32_t value) { row_.childElement("TType").setText(std::to_string(value)); }

void Traveler::Side_Slope(const core::Value& value) {
  std::string ratio = modUtil::NormalizeRatio(value);
  row_.childElement("Side_slope").setText(ratio);
}

float Traveler::Side_Slope_Decimal() const { return modUtil::RatioToDecimal(core::Value(Side_Slope())); }

template <class RowT>
RowTable<RowT>::RowTable(xml::Node table, const char* tableName, EmptyRowIds emptyRowIds)
    : table_(std::move(table)), tableName_(tableName) {
  internal::requireOnlyElementChildren(table_);
  for (const xml::Node& row : table_.childElements()) {
    std::optional<std::string> rowId = row.attribute("RowID");
    if (!rowId) continue;  // left in the document, outside the table
    if (rowId->empty()) {
      // The template's row of a new subbasin: a new table starts empty. A
      // row that holds values stays, for the run to refuse.
      if (emptyRowIds == EmptyRowIds::Remove && IsTemplateRow(row)) row.remove();
      continue;
    }
    LoadRow(*rowId);
  }
}

template <class RowT>
std::shared_ptr<RowT> RowTable<RowT>::LoadRow(const std::string& rowId) {
  for (const xml::Node& row : table_.childElements()) {
    // A row without RowID compares as nullopt and never matches; the first matching row in
    // document order is the one loaded.
    if (row.attribute("RowID") == rowId) {
      auto object = std::make_shared<RowT>(row);
      rows_.add(object, rowId);
      return object;
    }
  }
  return nullptr;
}

template <class RowT>
std::shared_ptr<RowT> RowTable<RowT>::Add(const std::string& rowId) {
  // An existing key returns its row and leaves both the document and the undo record untouched.
  if (std::shared_ptr<RowT> existing = item(rowId)) return existing;
  // The template is loaded on every Add that creates a row; the row copied is the first child of
  // this table's element in the template's first Element.
  xml::Document elementTemplate = modUtil::LoadTemplate();
  xml::Node templateRow = elementTemplate.documentElement()
                              .childElement("Element")
                              .firstChild()
                              .childElement("Subshed_Table")
                              .childElement(tableName_)
                              .firstChild();
  // A deep copy is imported into this table's document, since a node from the template document
  // cannot be appended here directly.
  xml::Node row = table_.ownerDocument().importNode(templateRow, true);
  row.setAttribute("RowID", rowId);
  table_.appendChild(row);
  std::shared_ptr<RowT> added = LoadRow(rowId);
  // The undo only takes the key out of rows_, and it is recorded only when LoadRow found the
  // appended row.
  if (added) {
    internal::recordUndo<RowTable>(table_, this->weak_from_this(),
                                   [rowId](RowTable& table) { table.rows_.remove(rowId); });
  }
  return added;
}

template <class RowT>
std::shared_ptr<RowT> RowTable<RowT>::item(std::string_view rowId) const {
  const std::shared_ptr<RowT>* found = rows_.find(rowId);
  return found ? *found : nullptr;
}

template <class RowT>
std::shared_ptr<RowT> RowTable<RowT>::item(std::int32_t position) const {
  return rows_.item(position);
}

template <class RowT>
void RowTable<RowT>::DeleteRow(const RowT& row) const {
  std::string rowId = row.RowID();
  // Only Row elements match, and only the first one with the same RowID; when none matches, the
  // document is left as it is.
  for (const xml::Node& candidate : table_.childElements()) {
    if (candidate.name() == "Row" && candidate.attribute("RowID") == rowId) {
      candidate.remove();
      return;
    }
  }
}

template <class RowT>
void RowTable<RowT>::TakeOut(std::int32_t position) {
  // The row and its key are captured before the remove, so the undo can put both back at the same
  // position.
  std::shared_ptr<RowT> row = rows_.item(position);
  auto key = rows_.keyAt(position);
  rows_.remove(position);
  internal::recordUndo<RowTable>(table_, this->weak_from_this(),
                                 [=](RowTable& table) { internal::putBack(table.rows_, position, row, key); });
}

// The member definitions live in this file, so only these four row types have RowTable code.
template class RowTable<LossRate>;
template class RowTable<BasinN>;
template class RowTable<NolteImper>;
template class RowTable<Traveler>;

void LossRates::Remove(std::string_view rowId) {
  if (!rows_.contains(rowId)) return;
  Remove(PositionOf(rowId));
}

void LossRates::Remove(std::int32_t position) {
  std::shared_ptr<LossRate> row = rows_.item(position);
  try {
    // Only ComponentError is swallowed; any other exception from DeleteRow skips TakeOut and
    // leaves the row in the table.
    DeleteRow(*row);
  } catch (const core::ComponentError&) {
    // The row leaves the table whatever became of its node.
  }
  TakeOut(position);
}

void BasinNs::Remove(std::string_view rowId) {
  if (!rows_.contains(rowId)) core::raiseRuntimeError(core::RuntimeError::InvalidProcedureCall, "TesselProj");
  Remove(PositionOf(rowId));
}

void BasinNs::Remove(std::int32_t position) {
  // A failure in DeleteRow propagates before TakeOut runs, so the row stays in the table.
  DeleteRow(*rows_.item(position));
  TakeOut(position);
}

void NolteImpers::Remove(std::string_view rowId) {
  if (!rows_.contains(rowId)) core::raiseRuntimeError(core::RuntimeError::InvalidProcedureCall, "TesselProj");
  Remove(PositionOf(rowId));
}

void NolteImpers::Remove(std::int32_t position) {
  DeleteRow(*rows_.item(position));
  TakeOut(position);
}

void Travelers::Remove(std::string_view rowId) {
  if (!rows_.contains(rowId)) return;
  Remove(PositionOf(rowId));
}

void Travelers::Remove(std::int32_t position) {
  DeleteRow(*rows_.item(position));
  TakeOut(position);
}

}  // namespace velmora::model
