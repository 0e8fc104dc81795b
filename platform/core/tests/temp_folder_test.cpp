#include "platform/core/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/testing/error_of.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"

namespace velmora::core {
namespace {

using testing::filesystemErrorOf;
using testing::modeBits;
using testing::runningAsRoot;
using testing::ScopedEnvironment;
using testing::ScratchFolder;

std::string privateName() { return "velmora-" + std::to_string(::getuid()); }

TEST(UserTempFolder, IsAPrivateFolderInTmpCreatedWithMode0700) {
  ScratchFolder base;
  ScopedEnvironment tmp("TMP", base.path().string());
  const std::filesystem::path folder = userTempFolder();
  EXPECT_EQ(folder, base.path() / privateName());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(modeBits(folder), 0700u);
  EXPECT_EQ(userTempFolder(), folder);  // an existing folder is reused
}

TEST(UserTempFolder, FallsBackFromTmpToTmpdir) {
  ScratchFolder base;
  ScopedEnvironment tmp("TMP", std::string());  // empty counts as unset
  ScopedEnvironment tmpdir("TMPDIR", base.path().string());
  EXPECT_EQ(userTempFolder(), base.path() / privateName());
}

TEST(UserTempFolder, RefusesALinkInPlaceOfTheFolder) {
  ScratchFolder base;
  std::filesystem::create_directory(base / "elsewhere");
  std::filesystem::create_directory_symlink(base / "elsewhere", base / privateName());
  ScopedEnvironment tmp("TMP", base.path().string());

  EXPECT_EQ(filesystemErrorOf([] { userTempFolder(); }), ELOOP);
  std::error_code error;
  EXPECT_TRUE(userTempFolder(error).empty());
  EXPECT_EQ(error.value(), ELOOP);
  EXPECT_NE(filesystemErrorOf([] { ::close(openInUserTempFolder("x.txt", O_WRONLY | O_CREAT)); }), 0);
  EXPECT_FALSE(std::filesystem::exists(base / "elsewhere" / "x.txt"));
}

TEST(UserTempFolder, RefusesAFileInPlaceOfTheFolder) {
  ScratchFolder base;
  testing::writeFile(base / privateName(), "not a folder");
  ScopedEnvironment tmp("TMP", base.path().string());
  EXPECT_EQ(filesystemErrorOf([] { userTempFolder(); }), ENOTDIR);
}

TEST(UserTempFolder, RefusesAFolderOwnedByAnotherUser) {
  if (!runningAsRoot()) GTEST_SKIP() << "only root can make a folder owned by another user";
  ScratchFolder base;
  const std::filesystem::path folder = base / privateName();
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  ScopedEnvironment tmp("TMP", base.path().string());
  EXPECT_EQ(filesystemErrorOf([] { userTempFolder(); }), EACCES);
}

TEST(UserTempFolder, TakesAwayGroupAndOtherAccessFromTheUsersOwnFolder) {
  ScratchFolder base;
  const std::filesystem::path folder = base / privateName();
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0777);
  ScopedEnvironment tmp("TMP", base.path().string());
  userTempFolder();
  EXPECT_EQ(modeBits(folder), 0700u);
}

TEST(UserTempFolder, OpensFilesWithoutFollowingLinks) {
  ScratchFolder base;
  ScopedEnvironment tmp("TMP", base.path().string());
  const std::filesystem::path folder = userTempFolder();

  const int fd = openInUserTempFolder("HecOutput.html", O_WRONLY | O_CREAT | O_TRUNC);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "HecOutput.html"));

  std::filesystem::create_symlink(base / "victim.txt", folder / "planted.txt");
  EXPECT_EQ(filesystemErrorOf([] { ::close(openInUserTempFolder("planted.txt", O_WRONLY | O_CREAT)); }), ELOOP);
  EXPECT_FALSE(std::filesystem::exists(base / "victim.txt"));

  for (const char* name : {"", "..", "sub/file.txt"}) {
    EXPECT_EQ(filesystemErrorOf([name] { ::close(openInUserTempFolder(name, O_RDONLY)); }), EINVAL) << name;
  }
}

}  // namespace
}  // namespace velmora::core
