#include "app/shell/rules/network_edit.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/shared/rules/read_tolerant.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/retrieval.h"
#include "platform/core/keyed_collection.h"
#include "platform/qt/services/messages.h"

namespace velmora::shell {

namespace {

// An element ID as the model's keys compare it.
std::string folded(const QString& id) { return core::foldKey(id.toStdString()); }
std::string folded(const std::string& id) { return core::foldKey(id); }

QString qText(const std::string& text) { return QString::fromStdString(text); }

// A stored text, "" when it cannot be read (a node missing from a
// hand-edited file).
template <class Read>
std::string storedText(Read&& read) {
  return shared::ReadTolerant::orNone(read);
}

std::string downstreamOf(const model::Element& element) {
  return storedText([&] { return element.Downstream_ID(); });
}

// The name under which a diversion diverts or a detention pumps; "" for any
// other element.
std::string divertedName(const model::Element& element) {
  if (element.ElementType() == model::etDiversion && element.Diversion()) {
    return storedText([&] { return element.Diversion()->Diversion_hydro_name(); });
  }
  if (element.ElementType() == model::etDetention && element.Detention()) {
    return storedText([&] { return element.Detention()->Pumped_hydrograph_name(); });
  }
  return std::string();
}

// Whether `from` reaches `target` by following Downstream_IDs through at
// least one element between them. Stops at an element seen before.
bool flowsOnInto(const model::Elements& elements, const model::Element& from, const std::string& target) {
  std::unordered_set<std::string> seen{folded(from.Elem_ID())};
  std::string next = downstreamOf(from);
  if (folded(next) == target) return false;  // the direct reverse link
  while (!next.empty()) {
    const std::string key = folded(next);
    if (key == target) return true;
    if (!seen.insert(key).second) return false;
    const std::shared_ptr<model::Element> element = elements.item(next);
    if (!element) return false;
    next = downstreamOf(*element);
  }
  return false;
}

}  // namespace

LinkPlan NetworkEdit::connect(const model::Elements& elements, const QString& origin, const QString& destination) {
  LinkPlan plan;
  const std::shared_ptr<model::Element> from = elements.item(origin.toStdString());
  const std::shared_ptr<model::Element> to = elements.item(destination.toStdString());
  if (!from || !to || from == to) return plan;
  if (to->ElementType() == model::etSubshed || to->ElementType() == model::etRetrieval) return plan;
  const std::string fromKey = folded(from->Elem_ID());
  if (flowsOnInto(elements, *to, fromKey)) return plan;

  plan.keepLink = true;
  const QString fromId = qText(from->Elem_ID());
  const QString toId = qText(to->Elem_ID());
  const std::string toKey = folded(to->Elem_ID());

  // A junction takes every inflow; any other element keeps only the newest.
  if (to->ElementType() != model::etJunction) {
    for (const std::shared_ptr<model::Element>& element : elements) {
      if (element == from || folded(downstreamOf(*element)) != toKey) continue;
      const QString id = qText(element->Elem_ID());
      plan.linksToRemove.push_back({id, toId});
      plan.changes.push_back({id, QString()});
    }
  }
  // An element keeps only its newest outflow.
  const std::string oldDownstream = downstreamOf(*from);
  if (!oldDownstream.empty()) plan.linksToRemove.push_back({fromId, qText(oldDownstream)});
  // Two elements cannot flow into each other.
  if (folded(downstreamOf(*to)) == fromKey) {
    plan.linksToRemove.push_back({toId, fromId});
    plan.changes.push_back({toId, QString()});
  }
  plan.changes.push_back({fromId, toId});
  return plan;
}

QString NetworkEdit::idPrefix(int type) {
  switch (type) {
    case model::etDiversion: return QStringLiteral("DV");
    case model::etDetention: return QStringLiteral("DE");
    case model::etChannelRouting: return QStringLiteral("CHA");
    case model::etSubshed: return QStringLiteral("WS");
    case model::etJunction: return QStringLiteral("JNC");
    case model::etRetrieval: return QStringLiteral("RTV");
    default: return QString();
  }
}

std::optional<QString> NetworkEdit::NewElementID(const model::Elements& elements, int type) {
  const QString prefix = idPrefix(type);
  if (prefix.isEmpty()) return std::nullopt;
  for (int n = 1;; ++n) {
    const QString candidate = prefix + QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
    if (candidate.size() > kMaxIdLength) return std::nullopt;
    if (!elements.item(candidate.toStdString())) return candidate;
  }
}

QString NetworkEdit::noFreeIdMessage() {
  return QStringLiteral("No free element ID is left for a new element of this kind.");
}

NewElementPlan NetworkEdit::addition(const model::Elements& elements, int toolType) {
  NewElementPlan plan;
  plan.type = toolType;
  if (toolType == 0) return plan;
  plan.id = NewElementID(elements, toolType);
  if (!plan.id) plan.message = noFreeIdMessage();
  return plan;
}

NewElementPlan NetworkEdit::duplication(const model::Elements& elements, const model::Element& original) {
  NewElementPlan plan;
  plan.type = original.ElementType();
  if (!isElementType(plan.type)) {
    plan.beep = true;
    return plan;
  }
  // The copy's ID takes the prefix of the type copied.
  plan.id = NewElementID(elements, plan.type);
  if (!plan.id) plan.message = noFreeIdMessage();
  return plan;
}

RemovalPlan NetworkEdit::removal(const model::Elements& elements, const QString& id) {
  RemovalPlan plan;
  const std::shared_ptr<model::Element> element = id.isEmpty() ? nullptr : elements.item(id.toStdString());
  if (!element) return plan;
  plan.element = qText(element->Elem_ID());
  const std::vector<QString> inflows = inflowsOf(elements, plan.element);
  plan.question = removalQuestion(element->ElementType(), plan.element, static_cast<int>(inflows.size()));
  for (const QString& inflow : inflows) plan.changes.push_back({inflow, QString()});
  plan.redrawRetrievalLinks =
      element->ElementType() == model::etDiversion || element->ElementType() == model::etDetention;
  return plan;
}

std::vector<DownstreamChange> NetworkEdit::linkRemoval(const model::Elements& elements, const QString& origin,
                                                       bool retrievalLink) {
  if (retrievalLink || origin.isEmpty()) return {};
  const std::shared_ptr<model::Element> element = elements.item(origin.toStdString());
  if (!element) return {};
  return {{qText(element->Elem_ID()), QString()}};
}

AfterEditPlan NetworkEdit::afterEdit(const model::Elements& elements, const QString& oldId,
                                     const model::Element& edited) {
  AfterEditPlan plan;
  plan.id = qText(edited.Elem_ID());
  plan.changes = renameReferences(elements, oldId, plan.id);
  const int type = edited.ElementType();
  plan.redrawRetrievalLinks = type == model::etDiversion || type == model::etDetention || type == model::etRetrieval;
  return plan;
}

std::vector<QString> NetworkEdit::inflowsOf(const model::Elements& elements, const QString& id) {
  std::vector<QString> inflows;
  const std::string key = folded(id);
  if (key.empty()) return inflows;
  for (const std::shared_ptr<model::Element>& element : elements) {
    if (folded(downstreamOf(*element)) == key) inflows.push_back(qText(element->Elem_ID()));
  }
  return inflows;
}

std::optional<RemovalQuestion> NetworkEdit::removalQuestion(int type, const QString& id, int inflows) {
  const bool subbasin = type == model::etSubshed;
  if (!subbasin && inflows <= 0) return std::nullopt;
  const QString confirm = QStringLiteral("Press OK to confirm, or Cancel.");
  if (inflows <= 0) {
    return RemovalQuestion{"Remove subwatershed " + id, "You are about to remove a subwatershed. " + confirm};
  }
  const QString lost = inflows == 1 ? QStringLiteral("1 element will lose its downstream link.")
                                    : QStringLiteral("%1 elements will lose their downstream link.").arg(inflows);
  if (subbasin) {
    return RemovalQuestion{"Remove subwatershed " + id,
                           "You are about to remove a subwatershed that others flow into: " + lost + " " + confirm};
  }
  return RemovalQuestion{"Remove element " + id,
                         "You are about to remove an element that others flow into: " + lost + " " + confirm};
}

std::vector<DownstreamChange> NetworkEdit::renameReferences(const model::Elements& elements, const QString& oldId,
                                                            const QString& newId) {
  std::vector<DownstreamChange> changes;
  if (oldId == newId) return changes;
  for (const QString& inflow : inflowsOf(elements, oldId)) changes.push_back({inflow, newId});
  return changes;
}

std::vector<RetrievalLink> NetworkEdit::retrievalLinks(const model::Elements& elements) {
  // The first diversion or detention under each name, in one pass, so that
  // the links of a large network are found in linear time.
  std::unordered_map<std::string, std::string> sources;
  for (const std::shared_ptr<model::Element>& element : elements) {
    const std::string name = divertedName(*element);
    if (!name.empty()) sources.try_emplace(folded(name), element->Elem_ID());
  }
  std::vector<RetrievalLink> links;
  if (sources.empty()) return links;
  for (const std::shared_ptr<model::Element>& element : elements) {
    if (element->ElementType() != model::etRetrieval || !element->Retrieval()) continue;
    const model::Retrieval& retrieval = *element->Retrieval();
    if (!shared::ReadTolerant::orNone([&] { return retrieval.IsRetrievel(); })) continue;
    const std::string name = storedText([&] { return retrieval.hydro_name(); });
    if (name.empty()) continue;
    const auto source = sources.find(folded(name));
    if (source == sources.end()) continue;
    links.push_back({qText(source->second), qText(element->Elem_ID()), qText(name)});
  }
  return links;
}

int NetworkEdit::ElemTypeNodeShape(int type, gui::Messages& messages) {
  switch (type) {
    case model::etUndefined: return 2;
    case model::etDiversion: return 2;
    case model::etDetention: return 4;
    case model::etChannelRouting: return 1;
    case model::etSubshed: return 1;
    case model::etJunction: return 0;
    case model::etRetrieval: return 2;
    default: messages.beep(); return 0;
  }
}

QString NetworkEdit::pictureKey(int type) {
  switch (type) {
    case model::etDiversion: return QStringLiteral("Diversion");
    case model::etChannelRouting: return QStringLiteral("Channel");
    case model::etSubshed: return QStringLiteral("Subarea");
    case model::etJunction: return QStringLiteral("Combine");
    case model::etRetrieval: return QStringLiteral("Retrieval");
    default: return QString();
  }
}

int NetworkEdit::ToolButtonElemType(const QString& key, bool pressed, gui::Messages& messages) {
  if (!pressed) return 0;
  if (key == u"Subbasin") return model::etSubshed;
  if (key == u"Channel") return model::etChannelRouting;
  if (key == u"Storage") return model::etDetention;
  if (key == u"Diversion") return model::etDiversion;
  if (key == u"Junction") return model::etJunction;
  if (key == u"Retrieval") return model::etRetrieval;
  messages.beep();
  return 0;
}

bool NetworkEdit::sameId(const QString& a, const QString& b) { return folded(a) == folded(b); }

}  // namespace velmora::shell
