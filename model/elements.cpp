/*
 * Implements Elements, the keyed collection of Element objects over the project's Element
 * container. Create loads one object per Elem_Type node. Add and AddCopy write a new node from the
 * template together with its object, while Remove and ReKey change the keys, each recording an
 * undo that puts the collection back. Every element is made through AddElementObject, which sets
 * parent, ID and kind in the order Element needs. The rest derives network arrays: 1-based
 * downstream positions, links from diverting elements to retrievals, and areas.
 */
#include "model/elements.h"

#include "model/basin_project.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/internal/node_values.h"
#include "model/internal/undo_record.h"
#include "model/mod_util.h"
#include "model/model_errors.h"
#include "model/retrieval.h"
#include "model/subshed.h"
#include "platform/base/ascii_text.h"
#include "platform/core/runtime_errors.h"
#include "platform/xml/document.h"

namespace velmora::model {

namespace {

// This is the largest std::int16_t, because positions are handed out as 16-bit values.
constexpr std::int32_t kMaximumPosition = 32767;

// Gives the child name of each kind's part in the template; a junction has none and gets null.
const char* kindPartName(ElemTypes type) {
  switch (type) {
    case etDiversion: return "Diversion";
    case etDetention: return "Det_Table";
    case etChannelRouting: return "Channel_Routing";
    case etSubshed: return "Subshed_Table";
    case etRetrieval: return "Retrieval";
    default: return nullptr;
  }
}

[[noreturn]] void raiseDuplicate(const std::string& id) {
  throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::DuplicateKey), kErrorSource,
                             "The element ID " + id + " is already in use");
}

// `what` names the node in the message: "an element node under ...".
std::string requiredAttribute(const xml::Node& node, const char* name, const std::string& what) {
  std::optional<std::string> value = node.attribute(name);
  if (!value) {
    throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::InvalidUseOfNull), kErrorSource,
                               "Invalid use of Null: " + what + " has no " + name + " attribute");
  }
  return *value;
}

std::string requiredAttribute(const xml::Node& node, const char* name) {
  return requiredAttribute(node, name, "an element node under " + node.parent().path());
}

// The name under which a diversion diverts or a detention pumps; "" for
// every other kind.
std::string divertedName(const Element& element) {
  switch (element.ElementType()) {
    case etDiversion: return element.Diversion()->Diversion_hydro_name();
    case etDetention: return element.Detention()->Pumped_hydrograph_name();
    default: return std::string();
  }
}

// Removes the template's model rows from a new table, so that a new routing
// or pond table starts empty as subbasin tables do.
void removeModelRows(const xml::Node& kindPart, const char* tableName, const char* rowName) {
  xml::Node table = kindPart.childElement(tableName);
  if (table.isNull()) return;
  // Only rows of that name are removed; other children of the table stay.
  for (const xml::Node& row : table.childElements()) {
    if (row.name() == rowName) row.remove();
  }
}

}  // namespace

std::shared_ptr<Elements> Elements::Create(std::weak_ptr<BasinProject> parent, xml::Node root) {
  // Loading waits until the shared pointer owns the object, because each element's parent is taken
  // with weak_from_this, which needs that owner.
  std::shared_ptr<Elements> elements(new Elements(std::move(parent), std::move(root)));
  elements->LoadElements();
  return elements;
}

std::shared_ptr<BasinProject> Elements::Parent() const {
  std::shared_ptr<BasinProject> parent = parent_.lock();
  if (!parent) raiseOwnerReleased("BasinProject");
  return parent;
}

xml::Node Elements::Container() const { return root_.childElement("Element"); }

void Elements::LoadElements() {
  xml::Node container = Container();
  internal::requireOnlyElementChildren(container);
  int position = 0;
  for (const xml::Node& node : container.childElements()) {
    // A node without its ID is named by its place, counted from 1.
    const std::string place = "element node " + std::to_string(++position) + " under " + container.path();
    std::string id = requiredAttribute(node, "Elem_ID", place);
    // The duplicate check comes before Elem_Type is read, so a repeated ID is reported even when
    // its type attribute is missing.
    if (elements_.contains(id)) {
      // The collection's own text, which callers know, and the ID to fix.
      throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::DuplicateKey), kErrorSource,
                                 std::string(core::runtimeErrorDescription(core::RuntimeError::DuplicateKey)) +
                                     ": the element ID " + id + " is used by two elements (letter case ignored)");
    }
    // The number is cast to ElemTypes as it stands; a value with no case in ElementType's switch
    // gets no kind part.
    std::int32_t kind =
        internal::readLong(requiredAttribute(node, "Elem_Type", "the element " + id + " (" + place + ")"));
    AddElementObject(id, static_cast<ElemTypes>(kind), node);
  }
}

std::shared_ptr<Element> Elements::AddElementObject(const std::string& id, ElemTypes type, const xml::Node& node) {
  // Order matters: first the parent, then the first ID, which Element only stores, then the kind,
  // which binds the node. The element enters the collection only after all three succeed.
  std::shared_ptr<Element> element(new Element());
  element->SetParent(weak_from_this());
  element->Elem_ID(core::Value(id));
  element->ElementType(type, node);
  elements_.add(element, id);
  return element;
}

std::shared_ptr<Element> Elements::Add(const std::string& id, ElemTypes type) {
  // Only kinds 1 to 6 are accepted, so etUndefined and out-of-range values are refused.
  if (type < etDiversion || type > etRetrieval) {
    throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::InvalidProcedureCall), kErrorSource,
                               "Invalid element type " + std::to_string(static_cast<std::int32_t>(type)));
  }
  // Every check comes before the document changes.
  if (elements_.contains(id)) raiseDuplicate(id);
  xml::Node container = Container();
  // The container is searched as well, matching the attribute exactly, for a node that carries the
  // ID without a key in the collection.
  for (const xml::Node& existing : container.childElements()) {
    if (existing.attribute("Elem_ID") == id) raiseDuplicate(id);
  }
  xml::Node templatePart;
  xml::Document elementTemplate;
  // Only kinds with a part load the template; a junction adds no part.
  if (const char* partName = kindPartName(type)) {
    elementTemplate = modUtil::LoadTemplate();
    templatePart =
        elementTemplate.documentElement().childElement("Element").childElement("Elem_Type").childElement(partName);
    templatePart.name();  // raises when the template lacks the part
  }

  xml::Document document = container.ownerDocument();
  xml::Node node = document.createElement("Elem_Type");
  node.setAttribute("Elem_ID", id);
  node.setAttribute("Elem_Type", std::to_string(static_cast<std::int32_t>(type)));
  // The members are written in this order, with "" for no downstream element and "true" for
  // Send_to_hydrograph as defaults.
  node.appendChild(modUtil::NewTextElement(document, "x_loc", "0"));
  node.appendChild(modUtil::NewTextElement(document, "y_loc", "0"));
  node.appendChild(modUtil::NewTextElement(document, "Downstream_ID", ""));
  node.appendChild(modUtil::NewTextElement(document, "Comments", ""));
  node.appendChild(modUtil::NewTextElement(document, "Send_to_hydrograph", "true"));
  if (!templatePart.isNull()) {
    // appendChild returns the node as placed under the new node, and that is the one whose model
    // rows are removed.
    xml::Node part = node.appendChild(templatePart);
    if (type == etChannelRouting) removeModelRows(part, "Route_Arr", "Rout");
    if (type == etDetention) removeModelRows(part, "Det", "Det_Arr");
  }
  // The node is reassigned to what appendChild returns, the node now in the container, before the
  // element binds to it.
  node = container.appendChild(node);
  std::shared_ptr<Element> element;
  try {
    element = AddElementObject(id, type, node);
  } catch (...) {
    // A failed object takes its node out again, so the document holds no element that the
    // collection lacks.
    node.remove();
    throw;
  }
  // Rolling back the add takes the key out of the collection.
  internal::recordUndo<Elements>(root_, weak_from_this(), [id](Elements& elements) { elements.elements_.remove(id); });
  return element;
}

std::shared_ptr<Element> Elements::item(std::string_view key) const {
  const std::shared_ptr<Element>* found = elements_.find(key);
  return found ? *found : nullptr;
}

std::shared_ptr<Element> Elements::item(std::int32_t position) const { return elements_.item(position); }

std::int32_t Elements::Count() const { return elements_.count(); }

void Elements::Remove(const std::string& key) {
  if (elements_.empty()) throw core::ComponentError(kKeyNotInCollectionError, "", "Key " + key + " not in collection");
  std::shared_ptr<Element> element = elements_.item(key);
  // The position and the key as stored are kept so that undo puts the element back at the same
  // place under the same key.
  const std::int32_t position = elements_.positionOf(key);
  const auto storedKey = elements_.keyAt(position);
  // The node is removed before the key, so a failure there leaves the collection unchanged.
  element->RemoveNode();
  elements_.remove(key);
  internal::recordUndo<Elements>(root_, weak_from_this(), [=](Elements& elements) {
    internal::putBack(elements.elements_, position, element, storedKey);
  });
  // Its inflows become outlets.
  for (const std::shared_ptr<Element>& other : elements_) {
    // Worked: removing J1 sets every Downstream_ID that reads "J1" to ""; the match is exact,
    // letter case included.
    if (other->Downstream_ID() == key) other->Downstream_ID(core::Value(""));
  }
}

void Elements::ReKey(const std::string& oldId, const std::string& newId) {
  std::shared_ptr<Element> element = elements_.item(oldId);
  const std::int32_t position = elements_.positionOf(oldId);
  const auto storedKey = elements_.keyAt(position);
  // Removing and adding again moves the element to the end of the collection. Undo removes the new
  // key and puts the element back at its old position under its old stored key.
  elements_.remove(oldId);
  elements_.add(element, newId);
  internal::recordUndo<Elements>(root_, weak_from_this(), [=](Elements& elements) {
    elements.elements_.remove(newId);
    internal::putBack(elements.elements_, position, element, storedKey);
  });
}

std::shared_ptr<Element> Elements::AddCopy(const Element& source, const std::string& newId) {
  std::shared_ptr<Element> copy = Add(newId, source.ElementType());
  try {
    // The copy sits 1000 further right, so an x_loc of "2500" becomes 3500; y_loc and the other
    // texts are copied as stored, and Downstream_ID is cleared.
    copy->x_loc(core::Value(core::Value(source.x_loc()).toDouble() + 1000));
    copy->y_loc(core::Value(source.y_loc()));
    copy->Downstream_ID(core::Value(""));
    copy->Comments(core::Value(source.Comments()));
    copy->SaveHydrograph(core::Value(source.SaveHydrograph()));
  } catch (...) {
    // A failure takes out the half-written copy, node and key together, before the error goes on.
    Remove(newId);
    throw;
  }
  return copy;
}

std::int16_t Elements::IndexOf(const std::string& id) const {
  // A result of 0 means no element: either an empty Downstream_ID or an ID whose position lookup
  // gives 0. Found positions are 1-based.
  if (id.empty()) return 0;
  const std::int32_t position = elements_.positionOf(id);
  if (position == 0) return 0;
  // The count is checked only once an ID is found, so a collection beyond 32767 elements still
  // gives 0 for an outlet.
  if (Count() > kMaximumPosition) core::raiseRuntimeError(core::RuntimeError::Overflow, kErrorSource);
  return static_cast<std::int16_t>(position);
}

InflowMap Elements::Inflows() const {
  InflowMap inflows;
  for (const std::shared_ptr<Element>& element : elements_) {
    std::string downstream = element->Downstream_ID();
    // Outlets are left out, and each list keeps collection order.
    if (!downstream.empty()) inflows[std::move(downstream)].push_back(element.get());
  }
  return inflows;
}

std::unordered_map<std::string, std::int16_t> Elements::RetrievalPositions() const {
  if (Count() > kMaximumPosition) core::raiseRuntimeError(core::RuntimeError::Overflow, kErrorSource);
  std::unordered_map<std::string, std::int16_t> positions;
  for (std::int32_t position = 1; position <= Count(); ++position) {
    const std::shared_ptr<Element>& element = elements_.item(position);
    if (element->ElementType() != etRetrieval) continue;
    // The first retrieval of a name keeps it.
    positions.emplace(base::upperAscii(element->Retrieval()->hydro_name()), static_cast<std::int16_t>(position));
  }
  return positions;
}

std::shared_ptr<Element> Elements::FindByDivertedName(const std::string& hydrographName) const {
  // Every kind but diversion and detention has the diverted name "", so an empty name would match
  // the first of those; null is returned instead.
  if (hydrographName.empty()) return nullptr;
  std::string wanted = base::upperAscii(hydrographName);
  for (const std::shared_ptr<Element>& element : elements_) {
    // The comparison ignores letter case, and the first match in collection order is returned.
    if (base::upperAscii(divertedName(*element)) == wanted) return element;
  }
  return nullptr;
}

InputHydrographNames Elements::GetInputHydrographNames() const {
  InputHydrographNames names;
  // Reads the document directly. Each retrieval node whose isretrieval attribute is present and
  // false yields its Elem_ID with the Filename text under HECDSSHydrographInput; a node without
  // the attribute is skipped.
  for (const xml::Node& node : root_.selectNodes("Element/Elem_Type[@Elem_Type=6]")) {
    xml::Node retrieval = node.childElement("Retrieval");
    std::optional<std::string> isRetrieval = retrieval.attribute("isretrieval");
    if (isRetrieval && !internal::readBoolean(*isRetrieval)) {
      names.emplace_back(requiredAttribute(node, "Elem_ID"),
                         retrieval.childElement("HECDSSHydrographInput").childElement("Filename").text());
    }
  }
  return names;
}

core::KeyedCollection<HydroNames> Elements::GetHydrographNames() const {
  core::KeyedCollection<HydroNames> names;
  // Diversion and detention nodes are read from the document. The name comes from
  // Diversion_hydro_name or Pumped_hydrograph_name according to the stored Elem_Type, and each
  // record is keyed by Elem_ID.
  for (const xml::Node& node : root_.selectNodes("Element/Elem_Type[@Elem_Type=1 or @Elem_Type=2]")) {
    HydroNames record;
    record.SourceEltType = static_cast<ElemTypes>(internal::readLong(requiredAttribute(node, "Elem_Type")));
    record.HydrographName = record.SourceEltType == etDiversion
                                ? node.childElement("Diversion").childElement("Diversion_hydro_name").text()
                                : node.childElement("Det_Table").childElement("Pumped_hydrograph_name").text();
    record.Elem_ID = requiredAttribute(node, "Elem_ID");
    std::string key = record.Elem_ID;
    names.add(std::move(record), key);
  }
  return names;
}

void Elements::FillOutflows(std::vector<std::int32_t>& outflows) const {
  // The count is checked up front because each position written comes from IndexOf as a 16-bit
  // value.
  if (Count() > kMaximumPosition) core::raiseRuntimeError(core::RuntimeError::Overflow, kErrorSource);
  outflows.assign(static_cast<std::size_t>(Count()), 0);
  for (std::int32_t position = 1; position <= Count(); ++position) {
    // Entry i holds the 1-based position of element i+1's downstream element, or 0 for an outlet
    // or an unknown ID. Worked: element 2 flowing to element 5 gives outflows[1] = 5.
    outflows[static_cast<std::size_t>(position - 1)] = IndexOf(elements_.item(position)->Downstream_ID());
  }
}

void Elements::SetNodeLinkLists(std::vector<std::int32_t>& outflows, std::vector<std::int32_t>& links) const {
  outflows.assign(static_cast<std::size_t>(Count()), 0);
  links.assign(static_cast<std::size_t>(Count()), 0);
  FillOutflows(outflows);
  // Retrieval positions are built once, keyed upper-cased, for the lookups below.
  const std::unordered_map<std::string, std::int16_t> retrievals = RetrievalPositions();
  for (std::int32_t position = 1; position <= Count(); ++position) {
    const std::string name = divertedName(*elements_.item(position));
    if (name.empty()) continue;
    const auto found = retrievals.find(base::upperAscii(name));
    // links[i] is the position of the first retrieval whose hydrograph name matches element i+1's
    // diverted name, letter case ignored, or 0 when none matches or the element diverts nothing.
    if (found != retrievals.end()) links[static_cast<std::size_t>(position - 1)] = found->second;
  }
}

void Elements::SetNodeLinkListsAreas(std::vector<std::int32_t>& outflows, std::vector<float>& areas,
                                     bool useNolte) const {
  outflows.assign(static_cast<std::size_t>(Count()), 0);
  areas.assign(static_cast<std::size_t>(Count()), 0.0f);
  FillOutflows(outflows);
  for (std::int32_t position = 1; position <= Count(); ++position) {
    const std::shared_ptr<Element>& element = elements_.item(position);
    float& area = areas[static_cast<std::size_t>(position - 1)];
    // A subbasin gives its Nolte area or its area in square miles, as useNolte chooses. A
    // retrieval for which IsRetrievel is false gives its area, and every other element keeps 0.
    if (element->ElementType() == etSubshed) {
      area = useNolte ? core::Value(element->Subshed()->AreaNolte()).toSingle()
                      : core::Value(element->Subshed()->AreaInSqMi()).toSingle();
    } else if (element->ElementType() == etRetrieval && !element->Retrieval()->IsRetrievel()) {
      area = core::Value(element->Retrieval()->AreaInSqMi()).toSingle();
    }
  }
}

}  // namespace velmora::model
