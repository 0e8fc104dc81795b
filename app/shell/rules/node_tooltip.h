#pragma once

// NodeTooltip: the tip a diagram node shows while the pointer rests on it,
// taken from its element's comment. A comment of fewer than 40 characters
// shows whole; a longer one shows its first 37 characters and "...".
// Characters are Unicode code points, so a character outside the basic
// plane counts once and is never cut in half.

#include <QString>

namespace velmora::shell {

class NodeTooltip {
 public:
  static constexpr int kWholeBelow = 40;
  static constexpr int kShortenedTo = 37;

  // The tip for a comment; empty for an empty comment.
  static QString text(const QString& comment);
};

}  // namespace velmora::shell
