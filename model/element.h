#pragma once

// Element: one node of the watershed network (subbasin, channel routing,
// detention, diversion, junction or retrieval), a view over its Elem_Type
// node under the project's Element container.
//
// The common properties read and write the node's children when called;
// the data of the kind is reached through one kind part object bound to the
// same node. The element keeps only its ID, its kind, its node and its kind
// part. Elements are made only by Elements; after Elements.Remove an element
// still reads and writes its own node, which is no longer in the document.
//
// Network questions (inflows, upstream IDs) are answered from the
// Downstream_ID texts at the moment of the call. A Downstream_ID chain that
// leads back to itself raises kNetworkCycleError.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/xml/node.h"

namespace velmora::model {

class Detention;
class Diversion;
class Elements;
class Retrieval;
class Routing;
class Subshed;

// The kind of an element, stored in the node's Elem_Type attribute.
enum ElemTypes : std::int32_t {
  etUndefined = 0,
  etDiversion = 1,
  etDetention = 2,
  etChannelRouting = 3,
  etSubshed = 4,
  etJunction = 5,
  etRetrieval = 6,
};

class Element : public std::enable_shared_from_this<Element> {
 public:
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  std::shared_ptr<Elements> Parent() const;

  // The element ID: the key in Elements, the HEC-1 station name and the B
  // part of the element's DSS records.
  std::string Elem_ID() const { return id_.value_or(std::string()); }
  // A different ID re-keys the element (it moves to the end of the
  // collection), rewrites the node's Elem_ID attribute and binds the kind
  // part again; the same ID does nothing. An ID that another element has
  // (letter case ignored) fails with 457 and changes nothing. Other
  // elements' Downstream_ID texts are not changed.
  void Elem_ID(const core::Value& value);
  // Replaces the kept ID only: key, node and kind part stay.
  void DupElemID(const core::Value& value);

  ElemTypes ElementType() const { return kind_; }

  // The kind part of that kind, or null for another kind. The sets replace
  // the kept reference only; the document is not touched.
  std::shared_ptr<model::Subshed> Subshed() const { return subshed_; }
  void Subshed(std::shared_ptr<model::Subshed> part) { subshed_ = std::move(part); }
  std::shared_ptr<model::Routing> Routing() const { return routing_; }
  void Routing(std::shared_ptr<model::Routing> part) { routing_ = std::move(part); }
  std::shared_ptr<model::Diversion> Diversion() const { return diversion_; }
  void Diversion(std::shared_ptr<model::Diversion> part) { diversion_ = std::move(part); }
  std::shared_ptr<model::Detention> Detention() const { return detention_; }
  void Detention(std::shared_ptr<model::Detention> part) { detention_ = std::move(part); }
  std::shared_ptr<model::Retrieval> Retrieval() const { return retrieval_; }
  void Retrieval(std::shared_ptr<model::Retrieval> part) { retrieval_ = std::move(part); }

  // The common members. A get or let of a member the node lacks (a file
  // written by hand) fails, but Comments, which nothing computes with,
  // reads "" when missing; its let, and those of the diagram position,
  // which a file may leave out too, create the member in its place, in the
  // order Elements.Add writes the members.
  //
  // The Elem_ID of the element that receives this one's flow; "" for an
  // outlet.
  std::string Downstream_ID() const;
  void Downstream_ID(const core::Value& value);
  // Diagram position (top-left corner of the node, twips), as stored.
  std::string x_loc() const;
  void x_loc(const core::Value& value);
  std::string y_loc() const;
  void y_loc(const core::Value& value);
  // A null value stores "".
  std::string Comments() const;
  void Comments(const core::Value& value);
  // The stored text of Send_to_hydrograph ("true"/"false"), which callers
  // read as a boolean; the let stores the value's text lower-cased.
  std::string SaveHydrograph() const;
  void SaveHydrograph(const core::Value& value);

  // Every element upstream of this one: each direct inflow, in branch-depth
  // order, followed by its own upstream IDs.
  std::vector<std::string> UpstreamIDs() const;
  // The number of elements of the collection whose Downstream_ID is this
  // element's ID exactly (same letter case).
  std::int16_t InflowElementCount() const;

  // Adds a copy of this element under the new ID, at x_loc + 1000, with no
  // downstream element and the kind data copied (all of it for detention,
  // routing and subbasin; maximum, volume and hydrograph name for a
  // diversion; the hydrograph name for a retrieval). A copy that fails part
  // way is removed again and the error raised.
  std::shared_ptr<Element> Clone(const std::string& newName);

  // For the model's own classes: the node, found by ID when the kind was set.
  const xml::Node& ElementNode() const { return node_; }

 private:
  friend class Elements;
  friend class BasinProject;

  Element() = default;
  void SetParent(std::weak_ptr<Elements> parent) { parent_ = std::move(parent); }
  // Sets the kind and binds the element and its kind part to `node`, the
  // element's node, which loading and adding hold already (searching the
  // container for it would make a load quadratic). A different kind on an
  // element that has one is refused.
  void ElementType(ElemTypes kind, const xml::Node& node);
  // Binds the kind part to the node found by ID again (after a rename).
  void AttachKindPart() { BindTo(FindNode()); }
  void BindTo(const xml::Node& node);
  // The kept ID, to come back when the write changing it rolls back.
  void KeepIdForUndo();
  xml::Node FindNode() const;
  void RemoveNode();
  std::vector<std::shared_ptr<Element>> InflowElements() const;
  std::int32_t BranchDepth(std::vector<const Element*>& path) const;
  void SortByDepth(std::vector<std::shared_ptr<Element>>& inflows, std::vector<const Element*>& path) const;
  void AppendUpstreamIDs(std::vector<std::string>& ids, std::vector<const Element*>& path) const;
  void CopyKindPartTo(Element& copy) const;

  std::weak_ptr<Elements> parent_;
  std::optional<std::string> id_;
  ElemTypes kind_ = etUndefined;
  xml::Node node_;
  std::shared_ptr<model::Subshed> subshed_;
  std::shared_ptr<model::Routing> routing_;
  std::shared_ptr<model::Diversion> diversion_;
  std::shared_ptr<model::Detention> detention_;
  std::shared_ptr<model::Retrieval> retrieval_;
};

}  // namespace velmora::model
