#include "platform/xml/internal/change_journal.h"

namespace velmora::xml::internal {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// clang 14 does not yet deduce an aggregate's arguments from its members.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

void putBackAttribute(const AttributeRemoved& removed) {
  pugi::xml_node element = removed.element;
  pugi::xml_attribute attribute;
  if (removed.position == 0) {
    attribute = element.prepend_attribute(removed.name.c_str());
  } else {
    pugi::xml_attribute previous = element.first_attribute();
    for (std::size_t i = 1; i < removed.position && previous.next_attribute(); ++i) {
      previous = previous.next_attribute();
    }
    attribute = element.insert_attribute_after(removed.name.c_str(), previous);
  }
  attribute.set_value(removed.value.data(), removed.value.size());
}

}  // namespace

std::size_t ChangeJournal::open() {
  ++openScopes_;
  return entries_.size();
}

void ChangeJournal::keep() { close(); }

void ChangeJournal::rollBack(std::size_t mark) {
  undoing_ = true;
  while (entries_.size() > mark) {
    undo(entries_.back());
    entries_.pop_back();
  }
  undoing_ = false;
  close();
}

void ChangeJournal::close() {
  if (openScopes_ > 0) --openScopes_;
  if (openScopes_ == 0) entries_.clear();
}

void ChangeJournal::undo(Change& change) {
  std::visit(
      Overloaded{
          [](const NodeMoved& moved) {
            pugi::xml_node parent = moved.parent;
            if (moved.before) {
              parent.insert_move_before(moved.node, moved.before);
            } else {
              parent.append_move(moved.node);
            }
          },
          [](const ValueSet& set) { pugi::xml_node(set.node).set_value(set.value.data(), set.value.size()); },
          [](const AttributeSet& set) {
            set.element.attribute(set.name.c_str()).set_value(set.value.data(), set.value.size());
          },
          [](const AttributeAdded& added) { pugi::xml_node(added.element).remove_attribute(added.name.c_str()); },
          [](const AttributeRemoved& removed) { putBackAttribute(removed); },
          [](const OwnUndo& own) { own.undo(); },
      },
      change);
}

}  // namespace velmora::xml::internal
