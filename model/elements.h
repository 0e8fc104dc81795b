#pragma once

// Elements: the network elements of one project, each an Element bound to
// its node under the root's Element container, keyed by Elem_ID (letter case
// ignored) and numbered from 1.
//
// Collection order is load order (document order) followed by the elements
// added since; an element whose ID changes moves to the end. It is the order
// of item(position), of iteration and of the node link lists. The two name
// lists follow document order instead.
//
// Created by BasinProject on first use, filled once from the document and
// then kept in step with it by Add, Remove and renames, which a write that
// rolls back takes back with the document (model/write_all_or_nothing.h). The collection owns
// its elements; Parent() raises once the owning project has been released.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/element.h"
#include "platform/core/keyed_collection.h"
#include "platform/xml/node.h"

namespace velmora::model {

class BasinProject;

// One diverted or pumped hydrograph.
struct HydroNames {
  // The diversion's Diversion_hydro_name or the detention's
  // Pumped_hydrograph_name; "" when none is set.
  std::string HydrographName;
  std::string Elem_ID;
  // etDiversion (1) or etDetention (2).
  ElemTypes SourceEltType = etUndefined;
};

// Each ID that some Downstream_ID names exactly (same letter case) and the
// elements that flow into it, in collection order.
using InflowMap = std::unordered_map<std::string, std::vector<const Element*>>;

// Element ID and the file name of its input hydrograph, in document order.
using InputHydrographNames = std::vector<std::pair<std::string, std::string>>;

class Elements : public std::enable_shared_from_this<Elements> {
 public:
  Elements(const Elements&) = delete;
  Elements& operator=(const Elements&) = delete;

  std::shared_ptr<BasinProject> Parent() const;

  // Appends a new element (position 0, 0, no downstream element, empty
  // comments, hydrograph sent to output, kind data from the element
  // template; a new routing or detention starts with an empty table). An
  // ID already present, in any letter case, fails with 457 and nothing
  // changes; so does an ID that a node of the container already carries.
  std::shared_ptr<Element> Add(const std::string& id, ElemTypes type);
  // The element with that ID (letter case ignored), or null.
  std::shared_ptr<Element> item(std::string_view key) const;
  // The element at a 1-based position; outside 1..Count() raises 9.
  std::shared_ptr<Element> item(std::int32_t position) const;
  std::int32_t Count() const;
  // Removes the element and its node, and empties the Downstream_ID of
  // every element that named it exactly. An empty collection fails with
  // 9, "Key <key> not in collection"; a missing key fails with 5.
  void Remove(const std::string& key);

  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

  // The inflows of every element in one pass over the collection, so that a
  // walk of the network costs no scan per element.
  InflowMap Inflows() const;

  // For each retrieval that reads an input hydrograph (its isretrieval
  // stored and false): its ID and the text of its HEC-DSS file name.
  InputHydrographNames GetInputHydrographNames() const;
  // One record per diversion and detention, keyed by Elem_ID.
  core::KeyedCollection<HydroNames> GetHydrographNames() const;

  // Both become lists of Count() entries in collection order, entry i
  // (1-based) at index i - 1. outflows: the position of the element that
  // element i's Downstream_ID names, 0 for none. links: for a diversion or
  // a detention, the position of the first retrieval whose hydro_name
  // equals its diverted or pumped hydrograph name (letter case ignored), 0
  // for none and for every other kind.
  void SetNodeLinkLists(std::vector<std::int32_t>& outflows, std::vector<std::int32_t>& links) const;
  // outflows as above; areas: a subbasin's AreaNolte (acres) when useNolte,
  // else its AreaInSqMi; an input hydrograph's AreaInSqMi; 0 otherwise.
  void SetNodeLinkListsAreas(std::vector<std::int32_t>& outflows, std::vector<float>& areas, bool useNolte) const;

 private:
  friend class BasinProject;
  friend class Element;
  friend class Retrieval;

  Elements(std::weak_ptr<BasinProject> parent, xml::Node root) : parent_(std::move(parent)), root_(std::move(root)) {}
  // SetParent and LoadElements: a complete collection, or an error.
  static std::shared_ptr<Elements> Create(std::weak_ptr<BasinProject> parent, xml::Node root);

  void LoadElements();
  // The element of `node`, which carries `id`, appended to the collection.
  std::shared_ptr<Element> AddElementObject(const std::string& id, ElemTypes type, const xml::Node& node);
  void ReKey(const std::string& oldId, const std::string& newId);
  std::shared_ptr<Element> AddCopy(const Element& source, const std::string& newId);
  std::int16_t IndexOf(const std::string& id) const;
  // The position of the first retrieval of each hydro_name, upper-cased.
  std::unordered_map<std::string, std::int16_t> RetrievalPositions() const;
  std::shared_ptr<Element> FindByDivertedName(const std::string& hydrographName) const;
  // The root's first Element child.
  xml::Node Container() const;
  void FillOutflows(std::vector<std::int32_t>& outflows) const;

  std::weak_ptr<BasinProject> parent_;
  // The project root, so that the network stays usable while the caller
  // holds it, whatever happens to the project object.
  xml::Node root_;
  core::KeyedCollection<std::shared_ptr<Element>> elements_;
};

}  // namespace velmora::model
