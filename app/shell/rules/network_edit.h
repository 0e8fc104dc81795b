#pragma once

// NetworkEdit: the rules of the watershed diagram, decided on the project's
// elements alone. The diagram keeps no network of its own: every flow link
// it shows is an element's Downstream_ID, so each rule here reads the
// Downstream_IDs and says what to change; the page applies it to the
// diagram and the elements.
//
// Element IDs compare without regard to letter case, as the model's keys
// do (ASCII letters folded).
//
// Link rules (connect), for a link just drawn from O to D:
//   - refused, nothing changed: O or D unknown, O and D the same element,
//     D a subbasin or a retrieval (they take no inflow), or D already
//     flowing through a chain of two or more Downstream_IDs into O (the
//     new link would close a cycle); the walk stops at an element seen
//     before, so a cycle already in a file cannot hang it;
//   - otherwise: a non-junction D keeps only the new inflow (every other
//     element flowing into D becomes an outlet); O keeps only the new
//     outflow; a flow from D straight back to O is removed (D becomes an
//     outlet); then O flows into D.
// Retrieval links show data flow, not the network: no plan ever holds one.
//
// The other edits of the diagram are plans too: a new element (added with
// a tool or as a copy) and its ID, the removal of an element or a link with
// the question asked first, and what the diagram takes over after an
// element's editor has closed. The page asks the question, applies the
// changes to the elements and the diagram, and decides nothing itself.

#include <QString>
#include <optional>
#include <vector>

#include "model/element_id.h"

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Element;
class Elements;
}  // namespace velmora::model

namespace velmora::shell {

// A flow link of the diagram: from an element to the element its
// Downstream_ID names.
struct FlowLink {
  QString origin;
  QString destination;
};

// The Downstream_ID of `element` becomes `downstream` ("" for an outlet).
struct DownstreamChange {
  QString element;
  QString downstream;
};

// What to do after a link has been drawn.
struct LinkPlan {
  // False: remove the drawn link; nothing else changes.
  bool keepLink = false;
  // Flow links to remove from the diagram (never the drawn link itself).
  std::vector<FlowLink> linksToRemove;
  // Applied in order; the last makes the origin flow into the destination.
  std::vector<DownstreamChange> changes;
};

// A retrieval link: from the diversion or detention whose diverted or
// pumped hydrograph a retrieval takes, to the retrieval, with the name.
struct RetrievalLink {
  QString source;
  QString retrieval;
  QString hydrographName;
};

// The confirmation asked before an element is removed.
struct RemovalQuestion {
  QString title;
  QString text;
};

// A new element: for a node just added with an element tool, or the copy
// of an element.
struct NewElementPlan {
  // The new element's ID; nothing: no element is added (a new node goes
  // again).
  std::optional<QString> id;
  // The new element's type.
  int type = 0;
  // When no element is added: whether to beep, and the text of an
  // exclamation box ("" for none).
  bool beep = false;
  QString message;
};

// What removing an element does.
struct RemovalPlan {
  // Asked first with OK and Cancel; anything but OK changes nothing.
  std::optional<RemovalQuestion> question;
  // Applied before the element goes: every element that flowed into it
  // becomes an outlet (the model itself empties only the Downstream_IDs
  // spelled exactly as the ID).
  std::vector<DownstreamChange> changes;
  // The element to remove; "" when no element carries the node's key (the
  // node goes from the diagram alone).
  QString element;
  // Draw the retrieval links anew afterwards: a retrieval whose source went
  // may take its hydrograph from another diversion or detention of the same
  // name.
  bool redrawRetrievalLinks = false;
};

// What the diagram takes over after an element's editor has closed.
struct AfterEditPlan {
  // The node's key and text: the element's ID as the editor left it.
  QString id;
  // The editor may have renamed the element, and the model leaves the
  // references to it as they were: every Downstream_ID that named the old
  // ID names the new one.
  std::vector<DownstreamChange> changes;
  // Draw the retrieval links anew: after a diversion, detention or
  // retrieval, whose hydrograph name or ID may have changed.
  bool redrawRetrievalLinks = false;
};

class NetworkEdit {
 public:
  // The longest ID NewElementID gives.
  static constexpr int kMaxIdLength = static_cast<int>(model::kElementIdMaxLength);

  // The plan for a link drawn from the element `origin` to `destination`.
  static LinkPlan connect(const model::Elements& elements, const QString& origin, const QString& destination);

  // The first free ID for a new element of `type`: its prefix and 1, 2, 3,
  // ... written with at least three digits (WS001, WS002, ..., WS9999),
  // free when no element carries it in any letter case. Only IDs of at most
  // six characters are tried; nothing when none is free or the type has no
  // prefix.
  static std::optional<QString> NewElementID(const model::Elements& elements, int type);
  // "DV", "DE", "CHA", "WS", "JNC", "RTV" for the types 1 to 6; "" for any
  // other.
  static QString idPrefix(int type);

  // The element for a node just added with the tool of element type
  // `toolType`: the first free ID of that type. In select mode (type 0)
  // nothing is added and nothing said; with no ID free the box "No free
  // element ID is left for a new element of this kind." is shown.
  static NewElementPlan addition(const model::Elements& elements, int toolType);
  // The copy of `original`: the first free ID of its type. A type outside
  // 1 to 6 beeps; with no ID free the same box as for a new element.
  static NewElementPlan duplication(const model::Elements& elements, const model::Element& original);
  static QString noFreeIdMessage();

  // Removing the element keyed `id` (letter case ignored): the question
  // (removalQuestion), the inflows that become outlets, and whether the
  // retrieval links are drawn anew (after a diversion or detention).
  static RemovalPlan removal(const model::Elements& elements, const QString& id);
  // Removing a link of the diagram from the element keyed `origin`: a flow
  // link empties the origin's Downstream_ID; a retrieval link goes from the
  // diagram alone and changes nothing (it comes back with the next drawing
  // of retrieval links).
  static std::vector<DownstreamChange> linkRemoval(const model::Elements& elements, const QString& origin,
                                                   bool retrievalLink);
  // After the editor of `edited`, whose node was keyed `oldId`, has closed.
  static AfterEditPlan afterEdit(const model::Elements& elements, const QString& oldId, const model::Element& edited);

  // The IDs of the elements whose Downstream_ID names `id`, in collection
  // order.
  static std::vector<QString> inflowsOf(const model::Elements& elements, const QString& id);
  // What removing the element `id` of `type` asks first, with OK and
  // Cancel, or nothing: a subbasin always asks, and so does any element
  // that `inflows` other elements flow into, since they lose their
  // downstream link.
  static std::optional<RemovalQuestion> removalQuestion(int type, const QString& id, int inflows);
  // After an element's ID has changed from `oldId` to `newId`: every
  // Downstream_ID that names the old ID names the new one. Nothing when the
  // ID is unchanged (a change of letter case alone is carried too).
  static std::vector<DownstreamChange> renameReferences(const model::Elements& elements, const QString& oldId,
                                                        const QString& newId);

  // Every retrieval link, in the collection order of the retrievals: for
  // each retrieval of a hydrograph of the network (IsRetrievel) whose
  // hydro_name the first diversion or detention (collection order) diverts
  // or pumps, letter case ignored. Stored data that cannot be read counts
  // as no link.
  static std::vector<RetrievalLink> retrievalLinks(const model::Elements& elements);

  // The node shape code of an element type: 2 diversion, 4 detention, 1
  // channel and subbasin, 0 junction, 2 retrieval, 2 for type 0; any other
  // type beeps and gives 0.
  static int ElemTypeNodeShape(int type, gui::Messages& messages);
  // The picture key of a node of that type: "Diversion", "Channel",
  // "Subarea", "Combine", "Retrieval"; "" for a detention and any other
  // type.
  static QString pictureKey(int type);
  // Whether the type is one of the six element kinds.
  static bool isElementType(int type) { return type >= 1 && type <= 6; }

  // The element type of an element tool: 0 unless the button is pressed;
  // then by its key ("Subbasin" 4, "Channel" 3, "Storage" 2, "Diversion" 1,
  // "Junction" 5, "Retrieval" 6); another key beeps and gives 0.
  static int ToolButtonElemType(const QString& key, bool pressed, gui::Messages& messages);

  // Two element IDs name the same element.
  static bool sameId(const QString& a, const QString& b);
};

}  // namespace velmora::shell
