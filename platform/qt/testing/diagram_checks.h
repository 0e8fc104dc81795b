#pragma once

// What tests ask of a drawn diagram, each fault a line naming the link by
// its ends' keys ("WS003>JNC002"): the links whose drawn line runs through
// the symbol (the whole square) of a node other than their two ends, and
// the links that run right to left (downstream to upstream).

#include <QStringList>

namespace velmora::gui {
class DiagramView;
}

namespace velmora::gui::testing {

QStringList linksThroughSymbols(const DiagramView& view);
QStringList linksRightToLeft(const DiagramView& view);

}  // namespace velmora::gui::testing
