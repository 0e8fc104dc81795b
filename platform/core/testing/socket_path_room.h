#pragma once

// For the tests of out-of-process components, which point XDG_RUNTIME_DIR
// (and TMP) into a folder of their own under the system's temporary folder:
// whether the socket of a class fits there. The programs' own advice for a
// socket path too long names the variable that gave the folder, which here
// is the test's; what helps the test is a shorter temporary folder, and the
// failure says so.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/out_of_process_client.h"

namespace velmora::core::testing {

// The system's temporary folder and the variable it comes from, in the
// order std::filesystem::temp_directory_path reads them. Take it before
// the test points TMP or TMPDIR into its own folder.
struct TemporaryFolderOrigin {
  std::filesystem::path folder;
  std::string variable;
};

inline TemporaryFolderOrigin temporaryFolderOrigin() {
  std::error_code unreadable;
  TemporaryFolderOrigin origin{std::filesystem::temp_directory_path(unreadable), "TMPDIR"};
  for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
    const char* value = ::getenv(name);
    if (value != nullptr && *value != '\0') {
      origin.variable = name;
      break;
    }
  }
  return origin;
}

// Call with the test's XDG_RUNTIME_DIR set; `origin` is where the test's
// own folder was made.
inline ::testing::AssertionResult socketPathFits(std::string_view className, const TemporaryFolderOrigin& origin) {
  try {
    componentSocketPath(className);
    return ::testing::AssertionSuccess();
  } catch (const SocketPathTooLong& tooLong) {
    return ::testing::AssertionFailure()
           << tooLong.overLimit() << ": the test keeps its runtime folder (XDG_RUNTIME_DIR) in the temporary folder "
           << origin.folder.string() << " (" << origin.variable << "). Run the tests with " << origin.variable
           << " set to a folder at least " << tooLong.path().size() - tooLong.limit() << " bytes shorter.";
  }
}

}  // namespace velmora::core::testing
