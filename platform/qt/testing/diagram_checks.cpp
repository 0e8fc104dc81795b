#include "platform/qt/testing/diagram_checks.h"

#include "platform/qt/diagram/diagram_geometry.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"

namespace velmora::gui::testing {

namespace {

QString nameOf(const DiagramLink& link) { return link.origin()->key() + ">" + link.destination()->key(); }

}  // namespace

QStringList linksThroughSymbols(const DiagramView& view) {
  QStringList faults;
  for (const DiagramNode* origin : view.nodes()) {
    for (const DiagramLink* link : origin->outLinks()) {
      for (const DiagramNode* node : view.nodes()) {
        if (node == link->origin() || node == link->destination()) continue;
        if (lineMeetsRect(link->line(), node->sceneRectangle())) {
          faults << nameOf(*link) + " runs through " + node->key();
        }
      }
    }
  }
  return faults;
}

QStringList linksRightToLeft(const DiagramView& view) {
  QStringList faults;
  for (const DiagramNode* origin : view.nodes()) {
    for (const DiagramLink* link : origin->outLinks()) {
      if (link->destination()->left() < link->origin()->left()) faults << nameOf(*link) + " runs right to left";
    }
  }
  return faults;
}

}  // namespace velmora::gui::testing
