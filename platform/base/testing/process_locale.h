#pragma once

// Test helper, header-only: the process's C locale switched to a locale
// whose decimal separator is a comma, for the length of a scope, so a test
// sees whether a number's text follows the process locale. The locale the
// process had is restored when the scope ends, also when the test fails.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace velmora::base::testing {

class DecimalCommaLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";

  // A missing locale fails the test: a machine set up by scripts/setup
  // has it.
  DecimalCommaLocale() {
    const char* current = std::setlocale(LC_ALL, nullptr);
    saved_ = current != nullptr ? current : "C";
    active_ = std::setlocale(LC_ALL, kName) != nullptr;
    if (!active_) ADD_FAILURE() << "the locale " << kName << " is not installed: run scripts/setup, which generates it";
  }
  ~DecimalCommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  // Whether the locale is in force (the test has already failed if not).
  bool active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};

}  // namespace velmora::base::testing
