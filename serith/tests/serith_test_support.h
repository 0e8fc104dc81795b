#pragma once

// A fresh folder per test, with TMP and HOME pointing into it so that the
// message file and settings never touch the user's own folders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/ascii_text.h"
#include "platform/core/component_error.h"
#include "platform/core/testing/error_of.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "serith/internal/hec_binding.h"

namespace velmora::serith::testing {

class SerithTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.empty());
    // The message file belongs to the process; close it so that this test,
    // like a fresh process, opens its own in this test's TMP.
    internal::CloseMessageFile();
  }
  std::string file(const std::string& name) const { return (folder / name).string(); }
  std::filesystem::path messageFolder() const { return folder / "tmp" / ("velmora-" + std::to_string(::getuid())); }

  core::testing::ScratchFolder scratch_{"serith-test"};
  const std::filesystem::path folder = scratch_.path();
  // TMP, HOME and XDG_CONFIG_HOME in the test's folder, restored after it.
  core::testing::PrivateUserFolders userFolders_{folder};
};

inline std::string padded(const std::string& text, std::size_t width = 80) { return base::fixedField(text, width); }

inline std::string fileText(const std::filesystem::path& path) { return core::testing::readFile(path); }

using core::testing::errorOf;

}  // namespace velmora::serith::testing
