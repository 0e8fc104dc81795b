/*
 * Implements Element as a view over one Elem_Type node. The common members read and write that
 * node's children through the internal node helpers, and the kind part made in ElementType is
 * bound to the same node, then bound again after a rename. Elements::AddElementObject sets up an
 * element in a fixed order: parent, first ID, then kind and node. Network questions walk the
 * collection's Downstream_ID texts on each call, sharing one path vector that PathGuard keeps, so
 * a circle of links raises kNetworkCycleError instead of recursing without end. Clone adds the
 * copy through Elements, then copies the kind data member by member with this file's copy helpers.
 */
#include "model/element.h"

#include <algorithm>
#include <exception>

#include "model/detention.h"
#include "model/diversion.h"
#include "model/elements.h"
#include "model/internal/node_values.h"
#include "model/internal/project_members.h"
#include "model/internal/undo_record.h"
#include "model/model_errors.h"
#include "model/retrieval.h"
#include "model/routing.h"
#include "model/subshed.h"
#include "platform/base/ascii_text.h"
#include "platform/core/runtime_errors.h"

namespace velmora::model {

namespace {

// The walk went upstream from loop.front(): each element of the path flows
// into the one before it, and the first into the last. The text names them
// in the order the water goes.
[[noreturn]] void raiseCycle(const std::vector<const Element*>& loop) {
  // Worked: the loop [A, B, C] means B flows into A, C into B and A into C, so the reverse walk
  // over C and B gives "A flows to C, C to B and B back to A"; a loop of A alone skips the walk
  // and ends "A flows to itself".
  const std::string first = loop.front()->Elem_ID();
  std::string text = "Network contains a cycle at " + first + ": " + first + " flows to ";
  std::string from = first;
  // The reverse walk stops before loop.front(), which both opens and closes the text.
  for (auto step = loop.rbegin(); step + 1 != loop.rend(); ++step) {
    if (from != first) text += ", " + from + " to ";
    text += (*step)->Elem_ID();
    from = (*step)->Elem_ID();
  }
  text += from == first ? "itself" : " and " + from + " back to " + first;
  throw core::ComponentError(kNetworkCycleError, kErrorSource, text);
}

// Each walk keeps the elements it is inside of; meeting one again means the
// Downstream_ID links run in a circle.
class PathGuard {
 public:
  // The element is looked up before it is pushed, so the path from its earlier entry to the end is
  // exactly the circle. When the constructor throws, the destructor does not run, so an element
  // that was never pushed is never popped.
  PathGuard(std::vector<const Element*>& path, const Element* element) : path_(path) {
    if (auto seen = std::find(path.begin(), path.end(), element); seen != path.end()) {
      raiseCycle(std::vector<const Element*>(seen, path.end()));
    }
    path.push_back(element);
  }
  // Pops on every way out, a throw included, so the shared path holds only the elements still
  // being walked.
  ~PathGuard() { path_.pop_back(); }
  // Copies are deleted because a copy would pop the path a second time.
  PathGuard(const PathGuard&) = delete;
  PathGuard& operator=(const PathGuard&) = delete;

 private:
  std::vector<const Element*>& path_;
};

}  // namespace

std::shared_ptr<Elements> Element::Parent() const {
  // The parent is held weakly; once the Elements is gone, every member that needs it raises here.
  std::shared_ptr<Elements> parent = parent_.lock();
  if (!parent) raiseOwnerReleased("Elements");
  return parent;
}

void Element::Elem_ID(const core::Value& value) {
  std::string newId = value.toText();
  // The first ID comes before the element has a node or a key, so it is only stored;
  // AddElementObject relies on this.
  if (!id_) {
    id_ = newId;
    return;
  }
  if (newId == *id_) return;
  std::shared_ptr<Elements> parent = Parent();
  // Refused before anything changes.
  if (const std::shared_ptr<Element>* other = parent->elements_.find(newId); other && other->get() != this) {
    throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::DuplicateKey), kErrorSource,
                               "The element ID " + newId + " is already in use");
  }
  xml::Node node = FindNode();
  node.name();  // raises for a node that cannot be found, before the re-key
  // Re-key, attribute, undo record and kept ID go in this order. The record must be taken before
  // id_ changes so that it keeps the old ID. AttachKindPart comes last because FindNode matches
  // the Elem_ID attribute against id_, so both must already hold the new ID.
  parent->ReKey(*id_, newId);
  node.setAttribute("Elem_ID", newId);
  KeepIdForUndo();
  id_ = newId;
  AttachKindPart();
}

void Element::DupElemID(const core::Value& value) {
  std::string id = value.toText();
  // An undo record is kept only when there is an ID to restore.
  if (id_) KeepIdForUndo();
  id_ = std::move(id);
}

void Element::KeepIdForUndo() {
  // Before the kind is set there is no node to record the undo on, so nothing is recorded.
  if (node_.isNull()) return;
  // The lambda captures id_ by value now, so a rollback restores the ID as it was before the
  // write.
  internal::recordUndo<Element>(node_, weak_from_this(), [id = id_](Element& element) { element.id_ = id; });
}

void Element::ElementType(ElemTypes kind, const xml::Node& node) {
  if (kind_ != etUndefined) {
    // The same kind returns without binding again; only the first kind creates a part and binds
    // it.
    if (kind == kind_) return;
    throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::InvalidProcedureCall), kErrorSource,
                               "The kind of element " + Elem_ID() + " cannot be changed");
  }
  kind_ = kind;
  node_ = node;
  std::weak_ptr<Element> self = weak_from_this();
  // A junction, or any value without a case, gets no kind part, and BindTo then binds nothing.
  switch (kind) {
    case etDiversion: diversion_ = std::make_shared<model::Diversion>(self); break;
    case etDetention: detention_ = std::make_shared<model::Detention>(self); break;
    case etChannelRouting: routing_ = std::make_shared<model::Routing>(self); break;
    case etSubshed: subshed_ = std::make_shared<model::Subshed>(self); break;
    case etRetrieval: retrieval_ = std::make_shared<model::Retrieval>(self); break;
    default: break;
  }
  BindTo(node);
}

void Element::BindTo(const xml::Node& node) {
  node_ = node;
  // Each part that is present gets bound, including one installed through the setters.
  if (diversion_) diversion_->AttachNode(node_);
  if (detention_) detention_->AttachNode(node_);
  if (routing_) routing_->AttachNode(node_);
  if (subshed_) subshed_->AttachNode(node_);
  if (retrieval_) retrieval_->AttachNode(node_);
}

xml::Node Element::FindNode() const {
  xml::Node container = Parent()->Container();
  for (const xml::Node& candidate : container.childElements()) {
    // The match against the kept ID is exact, letter case included, and the first child with it
    // wins.
    if (candidate.attribute("Elem_ID") == id_) return candidate;
  }
  // When nothing is found, a node carrying this message is returned; a caller makes it raise by
  // using it, as the rename does.
  return xml::Node::notFound("element <Elem_Type> with Elem_ID \"" + Elem_ID() + "\" under " + container.path());
}

void Element::RemoveNode() {
  // The ID is read off the node found by the kept ID. Then the first Elem_Type under the root's
  // Element containers with that attribute is removed; any later duplicates stay.
  std::optional<std::string> ownId = FindNode().attribute("Elem_ID");
  for (const xml::Node& node : Parent()->root_.selectNodes("Element/Elem_Type")) {
    if (node.attribute("Elem_ID") == ownId) {
      node.remove();
      return;
    }
  }
}

std::string Element::Downstream_ID() const { return internal::childText(node_, "Downstream_ID"); }
void Element::Downstream_ID(const core::Value& value) { internal::setChildText(node_, "Downstream_ID", value); }
std::string Element::x_loc() const { return internal::childText(node_, "x_loc"); }
void Element::x_loc(const core::Value& value) {
  internal::setChildTextInOrder(node_, "x_loc", value, internal::kElementMemberOrder);
}
std::string Element::y_loc() const { return internal::childText(node_, "y_loc"); }
void Element::y_loc(const core::Value& value) {
  internal::setChildTextInOrder(node_, "y_loc", value, internal::kElementMemberOrder);
}
std::string Element::Comments() const {
  node_.name();  // an element without a node fails as every member does
  const xml::Node comments = node_.childElement("Comments");
  return comments.isNull() ? std::string() : comments.text();
}
void Element::Comments(const core::Value& value) {
  // A file written by hand may lack the comments: the let creates them in
  // their place.
  const std::string text = value.isNull() ? std::string() : value.toText();
  internal::childElementInOrder(node_, "Comments", internal::kElementMemberOrder).setText(text);
}
std::string Element::SaveHydrograph() const { return internal::childText(node_, "Send_to_hydrograph"); }
void Element::SaveHydrograph(const core::Value& value) {
  // Lower-casing makes a let of "True" store "true", the form the node keeps.
  std::string text = base::lowerAscii(value.toText());
  node_.childElement("Send_to_hydrograph").setText(text);
}

std::vector<std::shared_ptr<Element>> Element::InflowElements() const {
  std::vector<std::shared_ptr<Element>> inflows;
  std::string id = Elem_ID();
  // Each call scans the whole collection in its order and compares Downstream_ID with the ID
  // exactly.
  for (const std::shared_ptr<Element>& element : *Parent()) {
    if (element->Downstream_ID() == id) inflows.push_back(element);
  }
  return inflows;
}

std::int16_t Element::InflowElementCount() const {
  // The count goes through core::Value's integer conversion to reach the 16-bit result.
  return core::Value(static_cast<std::int32_t>(InflowElements().size())).toInteger();
}

std::int32_t Element::BranchDepth(std::vector<const Element*>& path) const {
  // The guard goes on before the inflows are walked, so a Downstream_ID circle through this
  // element raises instead of recursing without end.
  PathGuard guard(path, this);
  std::vector<std::shared_ptr<Element>> inflows = InflowElements();
  // A leaf has depth 1, and a single inflow passes its depth through, so a plain chain stays at 1;
  // only a meeting of two or more inflows adds one. Worked: two inflows, a leaf (1) and an element
  // fed by two leaves (2), give max(1, 2) + 1 = 3.
  if (inflows.empty()) return 1;
  if (inflows.size() == 1) return inflows.front()->BranchDepth(path);
  std::int32_t deepest = 0;
  for (const std::shared_ptr<Element>& inflow : inflows) deepest = std::max(deepest, inflow->BranchDepth(path));
  return deepest + 1;
}

void Element::SortByDepth(std::vector<std::shared_ptr<Element>>& inflows, std::vector<const Element*>& path) const {
  // With fewer than two inflows there is nothing to order, and no guard is taken.
  if (inflows.size() < 2) return;
  // This element stays on the path while the inflows' depths are computed, so a circle back to it
  // is caught.
  PathGuard guard(path, this);
  // One pass of adjacent exchanges, not a full sort: the deepest inflow
  // ends last, the others move at most one place.
  for (std::size_t i = 1; i < inflows.size(); ++i) {
    // Worked: depths [3, 1, 2] become [1, 3, 2] and then [1, 2, 3], but [2, 3, 1] only becomes [2,
    // 1, 3]. The depths are computed again at each comparison.
    if (inflows[i]->BranchDepth(path) < inflows[i - 1]->BranchDepth(path)) std::swap(inflows[i], inflows[i - 1]);
  }
}

void Element::AppendUpstreamIDs(std::vector<std::string>& ids, std::vector<const Element*>& path) const {
  std::vector<std::shared_ptr<Element>> inflows = InflowElements();
  // The sort runs before this call's guard because SortByDepth pushes this element itself; it
  // would find the element already on the path and raise a false cycle.
  SortByDepth(inflows, path);
  PathGuard guard(path, this);
  // The walk is depth first: each inflow's ID, then everything above it, then the next inflow, so
  // shallower branches are listed first.
  for (const std::shared_ptr<Element>& inflow : inflows) {
    ids.push_back(inflow->Elem_ID());
    inflow->AppendUpstreamIDs(ids, path);
  }
}

std::vector<std::string> Element::UpstreamIDs() const {
  std::vector<std::string> ids;
  // Each call starts with an empty path.
  std::vector<const Element*> path;
  AppendUpstreamIDs(ids, path);
  return ids;
}

std::shared_ptr<Element> Element::Clone(const std::string& newName) {
  std::shared_ptr<Elements> parent = Parent();
  // AddCopy writes the common members; the kind part is copied here.
  std::shared_ptr<Element> copy = parent->AddCopy(*this, newName);
  try {
    CopyKindPartTo(*copy);
  } catch (...) {
    // A half-copied element would be saved as it stands: take it out again.
    std::exception_ptr failure = std::current_exception();
    try {
      // A failure of the removal is swallowed so that the caller sees the first error.
      parent->Remove(newName);
    } catch (...) {
    }
    std::rethrow_exception(failure);
  }
  return copy;
}

namespace {

// Each row of the source under its key: an existing row of the copy is
// reused, any other is added from the template row.
template <class Table>
void copyRows(const std::shared_ptr<Table>& from, const std::shared_ptr<Table>& to,
              void (*copyValues)(const typename Table::RowType&, typename Table::RowType&)) {
  // Rows of the copy whose key the source lacks are left as they are.
  for (const auto& row : *from) {
    std::string key = row->RowID();
    // The row is looked up again by key after Add, so a row the copy already had also receives the
    // values.
    to->Add(key);
    copyValues(*row, *to->item(key));
  }
}

void copySubshed(Subshed& from, Subshed& to) {
  // Every member is read from the source and written to the copy through the part's own get and
  // let, and the four tables go row by row through copyRows.
  to.Area(from.Area());
  to.AreaNolte(from.AreaNolte());
  to.basin_n(from.basin_n());
  to.basin_n_bol(from.basin_n_bol());
  copyRows<BasinNs>(from.BasinNs(), to.BasinNs(), [](const BasinN& source, BasinN& target) {
    target.Developed(source.Developed());
    target.Undeveloped(source.Undeveloped());
  });
  to.Elev(from.Elev());
  to.Inf_Rate(from.Inf_Rate());
  to.Inf_Rate_bol(from.Inf_Rate_bol());
  to.Lag(from.Lag());
  to.Lag_switch(from.Lag_switch());
  to.Lca(from.Lca());
  to.Length(from.Length());
  copyRows<LossRates>(from.LossRates(), to.LossRates(), [](const LossRate& source, LossRate& target) {
    target.TypeB(source.TypeB());
    target.TypeC(source.TypeC());
    target.TypeD(source.TypeD());
  });
  copyRows<NolteImpers>(from.NolteImpers(), to.NolteImpers(),
                        [](const NolteImper& source, NolteImper& target) { target.Area(source.Area()); });
  to.Pct_Imp(from.Pct_Imp());
  to.Pct_Imp_bol(from.Pct_Imp_bol());
  to.Precip_Zone(from.Precip_Zone());
  to.Slope(from.Slope());
  to.SpecFractionBasinN(from.SpecFractionBasinN());
  to.SpecFractionLossRate(from.SpecFractionLossRate());
  to.SpecFractionNolteimper(from.SpecFractionNolteimper());
  copyRows<Travelers>(from.Travelers(), to.Travelers(), [](const Traveler& source, Traveler& target) {
    target.Depth_Width(source.Depth_Width());
    target.Design_Q(source.Design_Q());
    target.Length(source.Length());
    target.Mann_n(source.Mann_n());
    target.Side_Slope(source.Side_Slope());
    target.Slope(source.Slope());
    target.TType(source.TType());
    target.Upstream(source.Upstream());
  });
  to.UseChannelPipe(from.UseChannelPipe());
  to.UseGutter(from.UseGutter());
  to.UseOverland(from.UseOverland());
}

void copyRouting(const Routing& from, Routing& to) {
  to.Channel_length(from.Channel_length());
  to.Comment_kinematic(from.Comment_kinematic());
  to.Comment_musk(from.Comment_musk());
  to.Comment_Puls(from.Comment_Puls());
  to.Comment_standard(from.Comment_standard());
  to.Initial_dn_flow(from.Initial_dn_flow());
  to.Length_kinematic(from.Length_kinematic());
  to.Length_standard(from.Length_standard());
  to.Mann_n_kinematic(from.Mann_n_kinematic());
  to.Mann_n_standard(from.Mann_n_standard());
  to.Musk_x(from.Musk_x());
  to.Musk_k(from.Musk_k());
  to.Num_steps_Musk(from.Num_steps_Musk());
  to.Num_steps_Puls(from.Num_steps_Puls());
  to.Routing_Model(from.Routing_Model());
  to.RType_kinematic(from.RType_kinematic());
  to.RType_standard(from.RType_standard());
  to.Side_Slope_kinematic(from.Side_Slope_kinematic());
  to.Slope_kinematic(from.Slope_kinematic());
  // The table setter takes a non-const reference, so the rows go through a local vector.
  std::vector<Route_Arr> table = from.StorageDischarge();
  to.StorageDischarge(table);
  to.Slope_Musk8(from.Slope_Musk8());
  to.Side_Slope_standard(from.Side_Slope_standard());
  to.Slope_standard(from.Slope_standard());
  to.UseMuskCunge(from.UseMuskCunge());
  to.Width_kinematic(from.Width_kinematic());
  to.Width_standard(from.Width_standard());
  // One loop covers indices 0 to 5 for the two bank values, 0 to 3 for SetChannel and 0 to 2 for
  // SetMannings.
  for (std::int16_t i = 0; i <= 5; ++i) {
    to.SetLeftOverbank(from.GetLeftOverbank(i), i);
    to.SetRightBank(from.GetRightBank(i), i);
    if (i <= 3) to.SetChannel(from.GetChannel(i), i);
    if (i <= 2) to.SetMannings(from.GetMannings(i), i);
  }
}

void copyDetention(const Detention& from, Detention& to) {
  to.CommentPump(from.CommentPump());
  to.DType(from.DType());
  to.Init_Cond(from.Init_Cond());
  to.Init_Cond_Type(from.Init_Cond_Type());
  to.O_area(from.O_area());
  to.O_elev(from.O_elev());
  to.O_exp(from.O_exp());
  to.O_Qcoeff(from.O_Qcoeff());
  // The pond table goes through a local vector for the same reason as the routing table.
  std::vector<Det_Arr> pond = from.PondProps();
  to.PondProps(pond);
  to.Pumped_hydrograph_name(from.Pumped_hydrograph_name());
  to.S_area(from.S_area());
  to.S_elev(from.S_elev());
  to.S_exp(from.S_exp());
  to.S_Qcoeff(from.S_Qcoeff());
  // Pump indices run 0 to 4, each with its discharge and its turn-off and turn-on values.
  for (std::int16_t pump = 0; pump <= 4; ++pump) {
    to.SetPumpDischarge(from.GetPumpDischarge(pump), pump);
    to.SetPumpTurnOff(from.GetPumpTurnOff(pump), pump);
    to.SetPumpTurnOn(from.GetPumpTurnOn(pump), pump);
  }
}

void copyDiversion(const Diversion& from, Diversion& to) {
  // Only these three members are copied; the rating and its switch keep what the new element got
  // from Add.
  to.Constant(from.Constant());
  to.Diversion_hydro_name(from.Diversion_hydro_name());
  to.Maximum(from.Maximum());
}

}  // namespace

void Element::CopyKindPartTo(Element& copy) const {
  // The copy was added with this element's kind, so the part of that kind exists on both sides; a
  // junction copies nothing.
  switch (kind_) {
    case etDiversion: copyDiversion(*diversion_, *copy.diversion_); break;
    case etDetention: copyDetention(*detention_, *copy.detention_); break;
    case etChannelRouting: copyRouting(*routing_, *copy.routing_); break;
    case etSubshed: copySubshed(*subshed_, *copy.subshed_); break;
    case etRetrieval: copy.retrieval_->hydro_name(retrieval_->hydro_name()); break;
    default: break;
  }
}

}  // namespace velmora::model
