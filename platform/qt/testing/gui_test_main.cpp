// The main of every GUI test program: the offscreen platform (unless
// QT_QPA_PLATFORM says otherwise), a private folder for the user's
// configuration, data, runtime and temporary files, the QApplication and
// en-US as the default locale; then the tests, with a watchdog that ends a
// test stuck in a modal loop (after ModalWatchdog::kLimitVariable
// milliseconds when that is set).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLocale>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/base/testing/temporary_folder.h"
#include "platform/qt/testing/gui_test_folder.h"
#include "platform/qt/testing/modal_watchdog.h"
#include "platform/qt/testing/scoped_locale.h"

namespace {

// The watchdog's limit: the default, or a whole number of milliseconds
// from the environment; nullopt when the variable holds anything else.
std::optional<std::chrono::milliseconds> watchdogLimit() {
  using velmora::gui::testing::ModalWatchdog;
  const char* text = std::getenv(ModalWatchdog::kLimitVariable);
  if (text == nullptr) return ModalWatchdog::kDefaultLimit;
  long long milliseconds = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, milliseconds);
  if (error != std::errc() || stop != end || milliseconds <= 0) return std::nullopt;
  return std::chrono::milliseconds(milliseconds);
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const std::optional<std::chrono::milliseconds> limit = watchdogLimit();
  if (!limit) {
    std::fprintf(stderr, "%s must be a whole number of milliseconds above 0, not \"%s\"\n",
                 velmora::gui::testing::ModalWatchdog::kLimitVariable,
                 std::getenv(velmora::gui::testing::ModalWatchdog::kLimitVariable));
    return 2;
  }
  const velmora::base::testing::TemporaryFolder scratch("velmora-gui-tests");
  if (scratch.path().empty()) return 1;
  const fs::path& root = scratch.path();
  const std::pair<const char*, const char*> folders[] = {
      {"XDG_CONFIG_HOME", "config"},
      {"XDG_DATA_HOME", "data"},
      {"XDG_RUNTIME_DIR", "runtime"},
      {"HOME", "home"},
      {"TMP", "tmp"},
      {"TMPDIR", "tmp"},
  };
  for (const auto& [variable, folder] : folders) {
    fs::create_directories(root / folder);
    ::chmod((root / folder).c_str(), 0700);
    ::setenv(variable, (root / folder).c_str(), 1);
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  velmora::gui::testing::GuiTestFolder::setRoot(QString::fromStdString(root.string()));

  int status = 1;
  {
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    QLocale::setDefault(velmora::gui::testing::ScopedLocale::englishUs());
    ::testing::InitGoogleTest(&argc, argv);
    // Released before the application goes, which its timer needs.
    velmora::gui::testing::ModalWatchdog watchdog(*limit);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&watchdog);
    status = RUN_ALL_TESTS();
    listeners.Release(&watchdog);
  }
  return status;
}
