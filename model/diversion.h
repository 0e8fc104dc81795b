#pragma once

// Diversion: the kind part of a diversion element, a view over its
// Diversion node. A diversion takes flow out of the network, everything
// above a maximum flow or along an inflow-diverted-flow rating, up to a
// maximum volume, and offers the diverted flow under a hydrograph name to
// retrieval elements.
//
// A Diversion without Div (or Div without blnuserating) has no rating:
// binding adds nothing, and the lets of the rating and of its switch create
// Div, as the part's last member, when it is missing. Binding fails when
// the element node has no Diversion child.

#include <memory>
#include <string>
#include <vector>

#include "model/kind_part.h"
#include "platform/core/value.h"

namespace velmora::model {

// One rating row: inflow and the flow diverted at it, cfs. The stored
// children are Inflow and Rate_of_flow (lower-case f).
struct Div_Arr {
  float Inflow = 0;
  float Rate_of_Flow = 0;
  bool operator==(const Div_Arr&) const = default;
};

class Diversion : public KindPart {
 public:
  // Made by its Element.
  explicit Diversion(std::weak_ptr<Element> parent) : KindPart(std::move(parent), "Diversion") {}

  // Maximum flow before diverting, cfs (Max).
  std::string Maximum() const;
  void Maximum(const core::Value& value);
  // Maximum volume that can be diverted, acre-feet (Const).
  std::string Constant() const;
  void Constant(const core::Value& value);
  std::string Diversion_hydro_name() const;
  void Diversion_hydro_name(const core::Value& value);

  // False when Div or its blnuserating attribute is missing.
  bool UseRating() const;
  void UseRating(bool value);

  // The rating in stored order (entry i is row i + 1), none without Div; a
  // cell that is no number reads as 0.
  std::vector<Div_Arr> DivRating() const;
  // Empties the rating, sorts the caller's rows ascending on Inflow in
  // place and stores one row per entry.
  void DivRating(std::vector<Div_Arr>& table);
  // True when Div is missing or has no child nodes.
  bool RatingPropsAreEmpty() const;
  // Removes every Div_Arr row; nothing without Div.
  void EmptyRatingProps();

 private:
  friend class Element;
  void AttachNode(const xml::Node& elementNode);
  // Div, created empty when the part has none.
  xml::Node RatingNode();
};

}  // namespace velmora::model
