#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/core/account_name.h"
#include "platform/core/own_folder.h"

namespace velmora::core {
namespace {

int functionOfTheTestProgram() { return 42; }

TEST(OwnFolder, OfTheMainProgramIsTheFolderOfItsFile) {
  const auto expected = std::filesystem::canonical("/proc/self/exe").parent_path();
  EXPECT_EQ(folderOfBinaryContaining(reinterpret_cast<const void*>(&functionOfTheTestProgram)), expected);
}

TEST(OwnFolder, TheApplicationFolderHoldsTheCoreLibrary) {
  const auto folder = applicationFolder();
  EXPECT_EQ(folder, std::filesystem::canonical(VELMORA_BIN_DIR));
  EXPECT_TRUE(std::filesystem::exists(folder / "libvelmoracore.so"));
}

TEST(AccountName, IsTheNameOfTheProcesssUser) {
  const passwd* entry = ::getpwuid(::getuid());
  if (entry == nullptr) {
    EXPECT_EQ(accountName(), "");
  } else {
    EXPECT_EQ(accountName(), entry->pw_name);
  }
}

}  // namespace
}  // namespace velmora::core
