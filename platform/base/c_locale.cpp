#include "platform/base/c_locale.h"

namespace velmora::base {

locale_t cLocale() {
  static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// uselocale with a null locale changes nothing, so a failed newlocale
// leaves the thread as it was.
CLocaleScope::CLocaleScope() : previous_(::uselocale(cLocale())) {}

CLocaleScope::~CLocaleScope() {
  if (previous_ != static_cast<locale_t>(0)) ::uselocale(previous_);
}

}  // namespace velmora::base
