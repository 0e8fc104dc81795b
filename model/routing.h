#pragma once

// Routing: the kind part of a channel-routing element, a view over its
// Channel_Routing node. It holds the parameters of five routing models
// (Routing_Model "0" Muskingum, "1" Muskingum-Cunge standard section, "2"
// Muskingum-Cunge eight-point section, "3" modified Puls, "4" kinematic
// wave), an eight-point cross section and a storage-discharge table.
//
// Every member reads or writes the node's children when called; nothing is
// created on demand, so a missing child fails its member. Plain texts are
// stored as the text form of the value given and returned unchanged.
// Units: ft, ft/ft, cfs, acre-feet.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/kind_part.h"
#include "model/table_row_texts.h"
#include "platform/core/value.h"

namespace velmora::model {

// One row of the storage-discharge table.
struct Route_Arr {
  float Volume = 0;     // acre-feet
  float Discharge = 0;  // cfs
  bool operator==(const Route_Arr&) const = default;
};

// The channel shape; bit 0x10 of the stored RType_standard is the
// Muskingum-Cunge switch.
enum RouteTypes : std::int32_t {
  rtUndefined = 0,
  rtPipe = 1,
  rtRectangle = 2,
  rtTrapezoid = 3,
};

class Routing : public KindPart {
 public:
  // Made by its Element.
  explicit Routing(std::weak_ptr<Element> parent) : KindPart(std::move(parent), "Channel_Routing") {}

  // The stored shape with bit 0x10 cleared; the let keeps the stored bit
  // 0x10 and ORs the new value in. A stored text that is no number fails
  // with a type mismatch, and the let then writes nothing.
  RouteTypes RType_standard() const;
  void RType_standard(std::int32_t value);
  RouteTypes RType_kinematic() const;
  void RType_kinematic(std::int32_t value);
  // Bit 0x10 of the stored RType_standard; the let keeps the shape bits.
  bool UseMuskCunge() const;
  void UseMuskCunge(bool value);

  std::string Length_standard() const;
  void Length_standard(const core::Value& value);
  std::string Length_kinematic() const;
  void Length_kinematic(const core::Value& value);
  std::string Slope_standard() const;
  void Slope_standard(const core::Value& value);
  std::string Slope_kinematic() const;
  void Slope_kinematic(const core::Value& value);
  // Bottom width, or the diameter of a pipe.
  std::string Width_standard() const;
  void Width_standard(const core::Value& value);
  std::string Width_kinematic() const;
  void Width_kinematic(const core::Value& value);
  // A ratio a:b (a horizontal to b vertical); the let normalises the value
  // (2, "2:1" and " 2 : 1 " all store "2:1"; "" stays "").
  std::string Side_Slope_standard() const;
  void Side_Slope_standard(const core::Value& value);
  std::string Side_Slope_kinematic() const;
  void Side_Slope_kinematic(const core::Value& value);
  // b / a of the stored ratio; -1 when none is stored.
  float Side_Slope_Decimal_standard() const;
  float Side_Slope_Decimal_kinematic() const;
  std::string Mann_n_standard() const;
  void Mann_n_standard(const core::Value& value);
  std::string Mann_n_kinematic() const;
  void Mann_n_kinematic(const core::Value& value);
  std::string Musk_k() const;
  void Musk_k(const core::Value& value);
  std::string Musk_x() const;
  void Musk_x(const core::Value& value);
  std::string Num_steps_Musk() const;
  void Num_steps_Musk(const core::Value& value);
  std::string Num_steps_Puls() const;
  void Num_steps_Puls(const core::Value& value);
  // Initial downstream flow of the modified-Puls reach, cfs.
  std::string Initial_dn_flow() const;
  void Initial_dn_flow(const core::Value& value);
  // Reach length and slope of the eight-point section.
  std::string Channel_length() const;
  void Channel_length(const core::Value& value);
  std::string Slope_Musk8() const;
  void Slope_Musk8(const core::Value& value);
  std::string Routing_Model() const;
  void Routing_Model(const core::Value& value);
  // The comments: "" when the part has none; a let creates a missing one.
  std::string Comment_musk() const;
  void Comment_musk(const core::Value& value);
  std::string Comment_standard() const;
  void Comment_standard(const core::Value& value);
  std::string Comment_kinematic() const;
  void Comment_kinematic(const core::Value& value);
  std::string Comment_Puls() const;
  void Comment_Puls(const core::Value& value);

  // The eight-point section by 0-based position. Left: 0 x1, 1 y1, 2 x2,
  // 3 y2, 4 x3, 5 y3; Channel: 0 x4, 1 y4, 2 x5, 3 y5; Right: 0 x6 ... 5 y8;
  // Mannings: 0 left overbank, 1 channel, 2 right overbank. A position
  // outside the node's children fails like a missing node.
  void SetLeftOverbank(const core::Value& value, std::int16_t index);
  std::string GetLeftOverbank(std::int16_t index) const;
  void SetChannel(const core::Value& value, std::int16_t index);
  std::string GetChannel(std::int16_t index) const;
  void SetRightBank(const core::Value& value, std::int16_t index);
  std::string GetRightBank(std::int16_t index) const;
  void SetMannings(const core::Value& value, std::int16_t index);
  std::string GetMannings(std::int16_t index) const;
  // Points 1 to 8 from the left overbank to the right overbank: entry i of
  // each array is point i + 1. Fails with a type mismatch on a point text
  // that is no number.
  void Fill8PointGeometry(std::array<float, 8>& x, std::array<float, 8>& y) const;

  // The table in stored order (entry i is row i + 1); empty when Route_Arr
  // has no child nodes. A cell that is no number fails with a type mismatch,
  // a row that lacks its Volume or Discharge (a single child) with a "no
  // such node" error naming it.
  std::vector<Route_Arr> StorageDischarge() const;
  // The rows as the file holds them, Volume first, Discharge last.
  std::vector<TableRowTexts> StorageDischargeTexts() const;
  // Empties the table, sorts the caller's rows ascending on Volume in
  // place and stores one row per entry.
  void StorageDischarge(std::vector<Route_Arr>& table);
  // True when Route_Arr has no child nodes of any kind.
  bool StorageDischargeEmpty() const;
  // Removes every Rout row.
  void EmptyStorageDischarge();

 private:
  friend class Element;
  void AttachNode(const xml::Node& elementNode) { BindTo(elementNode); }
  std::string Get(const char* child) const;
  void Let(const char* child, const core::Value& value);
  RouteTypes ShapeOf(const char* child) const;
  void LetShape(const char* child, std::int32_t value);
};

}  // namespace velmora::model
