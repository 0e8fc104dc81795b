#include "app/editors/rules/model_write.h"

#include "app/shared/rules/model_write.h"

namespace velmora::editors {

QString ModelWrite::failureText() { return shared::ModelWrite::failureText(); }

PageVerdict ModelWrite::guarded(gui::Messages& messages, QWidget* owner, const model::Element& element,
                                const std::function<PageVerdict()>& save) {
  PageVerdict verdict = PageVerdict::refused();
  shared::ModelWrite::guarded(messages, owner, element, [&] { verdict = save(); });
  return verdict;
}

}  // namespace velmora::editors
