#pragma once

// RelationRefusal: what an editor's check of the values the run judges in
// their relations to others (TableRelationCheck, SectionRelationCheck,
// PumpRelationCheck) hands its save before anything is written: the
// message, in the run's words, and the verdict that puts the focus on the
// cell or the box it names.
//
// The checks judge what the save writes: a relation is judged when the
// save writes one of the values it is between (a table whose rows change,
// a choice that changes what its columns are, a box whose value changes);
// one between stored values the save leaves as they are is the run's to
// refuse, so that an editor closed unchanged writes nothing and refuses
// nothing.

#include <QString>
#include <optional>

#include "app/editors/rules/page_verdict.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::editors {

struct RelationRefusal {
  QString message;
  PageVerdict verdict;

  // Saved when there is no refusal; else its message (the exclamation icon,
  // the title of RunBoundRule's messages) and its verdict.
  static PageVerdict check(const std::optional<RelationRefusal>& refusal, gui::Messages& messages, QWidget* owner);

  // How a message names a member that begins it: its label
  // (model::MemberLabel) capitalized, "The initial condition".
  static QString label(const char* holder, const char* member);
  // A box's or a cell's text as a message quotes it: "\"90\"".
  static QString quoted(const QString& text) { return "\"" + text.trimmed() + "\""; }
};

}  // namespace velmora::editors
