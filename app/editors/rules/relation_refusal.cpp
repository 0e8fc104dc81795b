/*
 * Shows a refusal a relation check returns and hands its verdict back to the save, and builds the
 * capitalized member labels that begin refusals.
 */
#include "app/editors/rules/relation_refusal.h"

#include "app/editors/rules/run_bound_rule.h"
#include "model/member_names.h"
#include "platform/qt/services/messages.h"

namespace velmora::editors {

PageVerdict RelationRefusal::check(const std::optional<RelationRefusal>& refusal, gui::Messages& messages,
                                   QWidget* owner) {
  // With no refusal nothing is shown.
  if (!refusal) return PageVerdict::ok();
  messages.show(owner, gui::MessageIcon::Exclamation, RunBoundRule::title(), refusal->message);
  return refusal->verdict;
}

QString RelationRefusal::label(const char* holder, const char* member) {
  const std::string_view label = model::MemberLabel(holder, member);
  // The view carries its own size, so the bytes are taken by length.
  QString named = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
  if (!named.isEmpty()) named[0] = named[0].toUpper();
  return named;
}

}  // namespace velmora::editors
