#pragma once

// Tool tips that show a text as it stands. Qt has no plain-text setting for
// tool tips: it shows a tip as rich text whenever the text looks like
// markup, so a comment or name holding "<b>" or "<img src=...>" from a
// project would be rendered. A tip taken from a project or a file goes
// through plainToolTip.

#include <QString>

namespace velmora::gui {

// `text` as a tool tip that shows its characters literally: unchanged when
// Qt would show it as plain text anyway (an empty text stays empty, no
// tip), otherwise escaped into rich text with its blanks and line breaks
// kept.
QString plainToolTip(const QString& text);

}  // namespace velmora::gui
