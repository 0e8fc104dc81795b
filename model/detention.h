#pragma once

// Detention: the kind part of a detention-basin element, a view over its
// Det_Table node: a pond table, an outlet and a spillway, an initial
// condition and up to five pumps whose pumped outflow is offered under a
// hydrograph name to retrieval elements.
//
// Every member reads or writes the node's children when called; nothing is
// created on demand, so a missing child fails its member.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/kind_part.h"
#include "model/table_row_texts.h"
#include "platform/core/value.h"

namespace velmora::model {

// One row of the pond table. The meaning follows DType: "V-D" storage
// volume (acre-feet) and discharge (cfs); "E-A" elevation (ft) and area
// (acres); "E-V" elevation (ft) and storage volume (acre-feet). A stored row
// holds Q_Area_Vol first and Vol_or_Elev last, the reverse of this record.
struct Det_Arr {
  float Vol_or_Elev = 0;
  float Q_Area_Vol = 0;
  bool operator==(const Det_Arr&) const = default;
};

class Detention : public KindPart {
 public:
  // Made by its Element.
  explicit Detention(std::weak_ptr<Element> parent) : KindPart(std::move(parent), "Det_Table") {}

  // "V-D", "E-A" or "E-V".
  std::string DType() const;
  void DType(const core::Value& value);
  // The initial condition, of the kind Init_Cond_Type gives: "V" volume,
  // "E" elevation, "Q" discharge.
  std::string Init_Cond() const;
  void Init_Cond(const core::Value& value);
  std::string Init_Cond_Type() const;
  void Init_Cond_Type(const core::Value& value);
  // Outlet and spillway: elevation (ft), area (sq ft), discharge
  // coefficient and exponent.
  std::string O_elev() const;
  void O_elev(const core::Value& value);
  std::string O_area() const;
  void O_area(const core::Value& value);
  std::string O_Qcoeff() const;
  void O_Qcoeff(const core::Value& value);
  std::string O_exp() const;
  void O_exp(const core::Value& value);
  std::string S_elev() const;
  void S_elev(const core::Value& value);
  std::string S_area() const;
  void S_area(const core::Value& value);
  std::string S_Qcoeff() const;
  void S_Qcoeff(const core::Value& value);
  std::string S_exp() const;
  void S_exp(const core::Value& value);
  // The name under which the pumped outflow is offered; a null value
  // stores "".
  std::string Pumped_hydrograph_name() const;
  void Pumped_hydrograph_name(const core::Value& value);
  // "" when the part has none; the let creates a missing one.
  std::string CommentPump() const;
  void CommentPump(const core::Value& value);

  // Pump k + 1 at position k (0 to 4): discharge (cfs), turn-on and
  // turn-off elevations (ft). A position from 0 to 4 that the node lacks
  // reads as "" (no pump), and a set makes it and the positions before it
  // that are missing, empty; any other position fails like a missing node,
  // and so does a missing node.
  void SetPumpDischarge(const core::Value& value, std::int16_t index);
  std::string GetPumpDischarge(std::int16_t index) const;
  void SetPumpTurnOn(const core::Value& value, std::int16_t index);
  std::string GetPumpTurnOn(std::int16_t index) const;
  void SetPumpTurnOff(const core::Value& value, std::int16_t index);
  std::string GetPumpTurnOff(std::int16_t index) const;

  // The pond table in stored order (entry i is row i + 1); empty when Det
  // has no child nodes. A cell that is no number fails with a type mismatch,
  // a row that lacks its Q_Area_Vol or Vol_or_Elev (a single child) with a
  // "no such node" error naming it.
  std::vector<Det_Arr> PondProps() const;
  // The rows as the file holds them, Q_Area_Vol first, Vol_or_Elev last.
  std::vector<TableRowTexts> PondTexts() const;
  // Empties the table, sorts the caller's rows ascending on Q_Area_Vol in
  // place and stores one row per entry.
  void PondProps(std::vector<Det_Arr>& table);
  // True when Det has no child nodes of any kind.
  bool PondPropsAreEmpty() const;
  // Removes every Det_Arr row.
  void EmptyPondProps();

 private:
  friend class Element;
  void AttachNode(const xml::Node& elementNode) { BindTo(elementNode); }
  std::string Get(const char* child) const;
  void Let(const char* child, const core::Value& value);
  void SetPump(const char* group, const core::Value& value, std::int16_t index);
  std::string GetPump(const char* group, std::int16_t index) const;
};

}  // namespace velmora::model
