#pragma once

// What a widget shows of a text, by the text format it is shown in: rich
// text is rendered to its characters; Qt::AutoText (every tool tip, and a
// label that was not told) is rich text whenever the text looks like
// markup. Tests of texts from a project or a file compare this with the
// text itself.

#include <QLabel>
#include <QString>
#include <QTextDocument>

namespace velmora::gui::testing {

inline QString shownText(const QString& text, Qt::TextFormat format = Qt::AutoText) {
  const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  if (!rich) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

inline QString shownText(const QLabel& label) { return shownText(label.text(), label.textFormat()); }

}  // namespace velmora::gui::testing
