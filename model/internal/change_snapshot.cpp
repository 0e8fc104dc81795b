#include "model/internal/change_snapshot.h"

namespace velmora::model::internal {

namespace {

void appendField(std::string& out, char tag, const std::string& text) {
  out += tag;
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

void appendContent(const xml::Node& node, std::string& out) {
  for (const auto& [name, value] : node.attributes()) {
    appendField(out, 'A', name);
    appendField(out, '=', value);
  }
  for (const xml::Node& child : node.childNodes()) {
    switch (child.kind()) {
      case xml::NodeKind::Element: appendContent(child, out); break;
      case xml::NodeKind::Text:
      case xml::NodeKind::CData: appendField(out, 'T', child.value()); break;
      default: break;
    }
  }
}

}  // namespace

std::string contentSnapshot(const xml::Node& root) {
  std::string out;
  appendContent(root, out);
  return out;
}

}  // namespace velmora::model::internal
