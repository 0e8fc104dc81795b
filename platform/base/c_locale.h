#pragma once

// The "C" locale, for the conversions that must not follow the process
// locale: a number in a file, a deck, a page or a message always has "."
// as its decimal point, whatever locale the user's environment sets.

#include <locale.h>

namespace velmora::base {

// The "C" locale object, made on first use and kept for the process.
locale_t cLocale();

// For its lifetime the calling thread uses the "C" locale (uselocale),
// whatever the process locale; for libraries that convert numbers through
// the C library with no way to name a locale (libxml2's XPath writes 1.5
// as "1,5" under a decimal-comma locale). Other threads are not affected.
class CLocaleScope {
 public:
  CLocaleScope();
  ~CLocaleScope();
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace velmora::base
