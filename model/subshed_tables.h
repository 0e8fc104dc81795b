#pragma once

// The four row tables of a subbasin, each a view over one child of its
// Subshed_Table: LossRates (Loss_Rate), BasinNs (Basin_n), NolteImpers
// (Nolte_Imper) and Travelers (Travel_Time), and their rows.
//
// A table holds Row elements keyed by their RowID attribute (unique without
// regard to letter case). It is loaded once, on the subbasin's first get of
// it: the template's Row, whose RowID is empty (IsTemplateRow), is removed
// from the document at that moment; a Row without RowID, or another with
// an empty one, is left outside the table. A table loaded for
// reading alone (Subshed's ...AsStored) leaves both kinds in the document,
// outside the table, so that reading changes nothing. From then on it
// follows the Adds and Removes made through it; rows added to the document
// by other means are not seen. A write that rolls back takes its Adds and
// Removes back from the table too (model/write_all_or_nothing.h), for a
// table its Subshed holds. Rows are thin views over their Row element:
// every value is a text read and written when called. A removed row still
// reads and writes its own Row, which is no longer in the document.
//
// Row keys: "R01".."R18" for land-use classes ("R" and the class number in
// two digits), "ROF", "RGUT", "R1".."R8" for travel-time reaches.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/keyed_collection.h"
#include "platform/core/value.h"
#include "platform/xml/node.h"

namespace velmora::model {

// The county method's land-use classes: the county tables hold 18, and the
// run reads a Loss_Rate or Basin_n row as the class its RowID names.
inline constexpr int kCountyLandUses = 18;

// The county class a run reads a land-use row as: the number after the
// key's first character, a whole number from 1 to kCountyLandUses ("R07",
// "R7" and "r7" are class 7); nothing for any other key, which a run
// refuses ("R19", "R", "R1.5", "ROF").
std::optional<int> countyLandUseOf(std::string_view rowId);

class SubshedRow {
 public:
  explicit SubshedRow(xml::Node row) : row_(std::move(row)) {}
  std::string RowID() const;
  // The row's Row element, for reading its stored texts as they are.
  const xml::Node& RowNode() const { return row_; }

 protected:
  std::string Get(std::string_view child) const;
  void Let(std::string_view child, const core::Value& value);

  xml::Node row_;
};

// Areas of one land-use class on soil groups B, C and D (percentages or
// fractions when the subbasin's SpecFractionLossRate is true).
class LossRate : public SubshedRow {
 public:
  using SubshedRow::SubshedRow;
  std::string TypeB() const { return Get("Type_B"); }
  void TypeB(const core::Value& value) { Let("Type_B", value); }
  std::string TypeC() const { return Get("Type_C"); }
  void TypeC(const core::Value& value) { Let("Type_C", value); }
  std::string TypeD() const { return Get("Type_D"); }
  void TypeD(const core::Value& value) { Let("Type_D", value); }
};

// Channelized area of one land-use class, developed and undeveloped.
class BasinN : public SubshedRow {
 public:
  using SubshedRow::SubshedRow;
  std::string Developed() const { return Get("Developed"); }
  void Developed(const core::Value& value) { Let("Developed", value); }
  std::string Undeveloped() const { return Get("Undeveloped"); }
  void Undeveloped(const core::Value& value) { Let("Undeveloped", value); }
};

// Area of one Nolte land-use class; an empty text is stored as given.
class NolteImper : public SubshedRow {
 public:
  using SubshedRow::SubshedRow;
  std::string Area() const { return Get("Area"); }
  void Area(const core::Value& value) { Let("Area", value); }
};

enum TravelTimeType : std::int32_t {
  ttUndefined = 0,
  ttOverlandFlow = 1,  // "ROF"
  ttGroundFlow = 2,    // gutter flow, "RGUT"
  ttPipe = 3,          // "R1".."R8"
  ttChannelRect = 4,
  ttChannelTrap = 5,
};

// What a travel-time row is by its key: the overland row "ROF", the gutter
// row "RGUT", and any other a channel or pipe reach. A row counts in the lag
// when the subbasin's choice of its kind (reachChoiceOf: UseOverland,
// UseGutter, UseChannelPipe) is true.
enum class ReachKind { Overland, Gutter, ChannelOrPipe };
ReachKind reachKindOf(std::string_view rowId);
const char* reachChoiceOf(ReachKind kind);

// One travel-time reach.
class Traveler : public SubshedRow {
 public:
  using SubshedRow::SubshedRow;
  // An empty or non-numeric stored text fails with a type mismatch.
  TravelTimeType TType() const;
  void TType(std::int32_t value);
  // Overland row: upstream land use, 1 commercial, 2 residential, 3 open.
  std::string Upstream() const { return Get("Upstream"); }
  void Upstream(const core::Value& value) { Let("Upstream", value); }
  std::string Slope() const { return Get("Slope"); }
  void Slope(const core::Value& value) { Let("Slope", value); }
  std::string Length() const { return Get("Length"); }
  void Length(const core::Value& value) { Let("Length", value); }
  // Gutter row: the side slope as a ratio "a:b"; the let normalises the
  // value (a plain number v becomes v:1 when above 0, else 1:v).
  std::string Side_Slope() const { return Get("Side_slope"); }
  void Side_Slope(const core::Value& value);
  // b / a of the stored ratio; -1 when it is empty.
  float Side_Slope_Decimal() const;
  std::string Depth_Width() const { return Get("Depth_Width"); }
  void Depth_Width(const core::Value& value) { Let("Depth_Width", value); }
  std::string Design_Q() const { return Get("Design_Q"); }
  void Design_Q(const core::Value& value) { Let("Design_Q", value); }
  std::string Mann_n() const { return Get("Mann_n"); }
  void Mann_n(const core::Value& value) { Let("Mann_n", value); }
};

// Whether a Row whose RowID is empty is the template's row of a new
// subbasin (npt.xml), which holds no values: each of its children is empty
// or the number 0, the codes of a reach (TType, Upstream) aside. Another
// row with an empty RowID holds values that no land use or reach carries:
// a run refuses it, and a table leaves it in the document.
bool IsTemplateRow(const xml::Node& row);

// What a table does, as it loads, with the template's row (IsTemplateRow):
// remove it from the document, or leave it there, outside the table, for a
// table that is only read. Any other row with an empty RowID stays in the
// document, outside the table, as a row without RowID does.
enum class EmptyRowIds { Remove, Keep };

// The keyed-row pattern shared by the four tables.
template <class RowT>
class RowTable : public std::enable_shared_from_this<RowTable<RowT>> {
 public:
  using RowType = RowT;

  RowTable(const RowTable&) = delete;
  RowTable& operator=(const RowTable&) = delete;

  // The row under that key, or a new row appended to the table: a copy of
  // this table's template row from npt.xml with its RowID set to the key.
  std::shared_ptr<RowT> Add(const std::string& rowId);
  // The row with that key (letter case ignored), or null.
  std::shared_ptr<RowT> item(std::string_view rowId) const;
  // The row at a 1-based position; outside 1..Count() raises 9.
  std::shared_ptr<RowT> item(std::int32_t position) const;
  std::int32_t Count() const { return rows_.count(); }

  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 protected:
  // Binds to the table element and loads its rows.
  RowTable(xml::Node table, const char* tableName, EmptyRowIds emptyRowIds);
  ~RowTable() = default;

  std::shared_ptr<RowT> LoadRow(const std::string& rowId);
  // Removes the row's Row element from the document.
  void DeleteRow(const RowT& row) const;
  // Takes the row at a position out of the table.
  void TakeOut(std::int32_t position);
  std::int32_t PositionOf(std::string_view rowId) const { return rows_.positionOf(rowId); }

  xml::Node table_;
  const char* tableName_;
  core::KeyedCollection<std::shared_ptr<RowT>> rows_;
};

// Remove rules differ per table.
class LossRates : public RowTable<LossRate> {
 public:
  explicit LossRates(xml::Node table, EmptyRowIds emptyRowIds = EmptyRowIds::Remove)
      : RowTable(std::move(table), "Loss_Rate", emptyRowIds) {}
  // A missing key does nothing; a failure while removing the node is
  // ignored and the row leaves the table all the same.
  void Remove(std::string_view rowId);
  void Remove(std::int32_t position);
};

class BasinNs : public RowTable<BasinN> {
 public:
  explicit BasinNs(xml::Node table, EmptyRowIds emptyRowIds = EmptyRowIds::Remove)
      : RowTable(std::move(table), "Basin_n", emptyRowIds) {}
  // A missing key fails with error 5.
  void Remove(std::string_view rowId);
  void Remove(std::int32_t position);
};

class NolteImpers : public RowTable<NolteImper> {
 public:
  explicit NolteImpers(xml::Node table, EmptyRowIds emptyRowIds = EmptyRowIds::Remove)
      : RowTable(std::move(table), "Nolte_Imper", emptyRowIds) {}
  // A missing key fails with error 5.
  void Remove(std::string_view rowId);
  void Remove(std::int32_t position);
};

class Travelers : public RowTable<Traveler> {
 public:
  explicit Travelers(xml::Node table, EmptyRowIds emptyRowIds = EmptyRowIds::Remove)
      : RowTable(std::move(table), "Travel_Time", emptyRowIds) {}
  // A missing key does nothing.
  void Remove(std::string_view rowId);
  void Remove(std::int32_t position);
};

}  // namespace velmora::model
