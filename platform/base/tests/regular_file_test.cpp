#include "platform/base/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/testing/file_size_limit.h"
#include "platform/base/testing/scratch_folder.h"
#include "platform/base/testing/test_files.h"
#include "platform/base/testing/unprivileged_user.h"

namespace velmora::base {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::ScratchFolder;
using testing::writeFile;
using Reason = FileReadError::Reason;

// The error reading `path` raises; a failure of the test when it raises none.
FileReadError readFailure(const fs::path& path, std::uintmax_t largest = 1024) {
  try {
    readRegularFile(path, largest, "a test file");
  } catch (const FileReadError& error) {
    return error;
  }
  ADD_FAILURE() << path << " was read";
  return FileReadError(Reason::Unreadable, path, "", 0);
}

TEST(RegularFile, ReadsTheWholeFileUpToItsBound) {
  ScratchFolder folder;
  writeFile(folder / "a.txt", "0123456789");
  EXPECT_EQ(readRegularFile(folder / "a.txt", 10, "a test file"), "0123456789");
  fs::create_symlink(folder / "a.txt", folder / "link");
  EXPECT_EQ(readRegularFile(folder / "link", 10, "a test file"), "0123456789");

  const FileReadError error = readFailure(folder / "a.txt", 9);
  EXPECT_EQ(error.reason(), Reason::TooLarge);
  EXPECT_EQ(error.systemError(), EFBIG);
  EXPECT_EQ(error.why(), "larger than 9 bytes, the most a test file may hold");
  EXPECT_EQ(std::string(error.what()), (folder / "a.txt").string() + ": " + error.why());

  // Past one read of the buffer, NUL bytes and all.
  std::string large(200000, 'x');
  large[12345] = '\0';
  writeFile(folder / "large.dat", large);
  EXPECT_EQ(readRegularFile(folder / "large.dat", large.size(), "a test file"), large);
}

// Judged by the opened descriptor: a FIFO without a writer neither hangs
// the open nor is read; a device is never read to its (missing) end.
TEST(RegularFile, AFifoADeviceAFolderAndLinksToThemAreRefused) {
  ScratchFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  fs::create_directory(folder / "sub");
  struct Case {
    fs::path target;
    std::string why;
    int systemError;
  };
  const std::vector<Case> cases = {
      {folder / "pipe", "a FIFO (named pipe), not a regular file", EINVAL},
      {"/dev/zero", "a device, not a regular file", EINVAL},
      {folder / "sub", "a folder, not a regular file", EISDIR},
  };
  for (const Case& each : cases) {
    const fs::path link = folder / ("link-" + each.target.filename().string());
    fs::create_symlink(each.target, link);
    for (const fs::path& path : {each.target, link}) {
      SCOPED_TRACE(path.string());
      const FileReadError error = readFailure(path);
      EXPECT_EQ(error.reason(), Reason::NotRegular);
      EXPECT_EQ(error.why(), each.why);
      EXPECT_EQ(error.systemError(), each.systemError);
    }
  }
}

TEST(RegularFile, FailuresOfTheSystemKeepItsReason) {
  ScratchFolder folder;
  fs::create_symlink(folder / "b", folder / "a");
  fs::create_symlink(folder / "a", folder / "b");
  const FileReadError loop = readFailure(folder / "a");
  EXPECT_EQ(loop.reason(), Reason::Unreadable);
  EXPECT_EQ(loop.systemError(), ELOOP);
  EXPECT_EQ(loop.why(), std::strerror(ELOOP));

  EXPECT_EQ(readFailure(folder / "missing").reason(), Reason::Missing);
  EXPECT_EQ(readFailure(folder / "missing" / "below").reason(), Reason::Missing);
  writeFile(folder / "plain", "x");
  EXPECT_EQ(readFailure(folder / "plain" / "below").reason(), Reason::Missing);
  EXPECT_EQ(readFailure(std::string("a\0b", 3)).systemError(), EINVAL);
}

TEST(RegularFile, AFileTheUserMayNotReadIsAccessDenied) {
  ScratchFolder folder;
  writeFile(folder / "private.ini", "x");
  // Root reads any file: the reading is done by a user without privileges.
  testing::runUnprivileged({folder.path()}, [&] {
    ::chmod((folder / "private.ini").c_str(), 0200);
    const FileReadError error = readFailure(folder / "private.ini");
    EXPECT_EQ(error.reason(), Reason::AccessDenied);
    EXPECT_EQ(error.systemError(), EACCES);
  });
}

// What a caller whose own open failed (a library's, say) tells the user.
TEST(RegularFile, TheProblemOfAPathIsWhatStandsThereOrTheSystemsReason) {
  ScratchFolder folder;
  writeFile(folder / "plain", "x");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  fs::create_directory(folder / "sub");
  fs::create_symlink(folder / "sub", folder / "link-sub");
  fs::create_symlink(folder / "b", folder / "a");
  fs::create_symlink(folder / "a", folder / "b");
  struct Case {
    fs::path path;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {folder / "plain", ""},
      {folder / "missing", ""},
      {folder / "sub", "a folder, not a regular file"},
      {folder / "link-sub", "a folder, not a regular file"},
      {folder / "pipe", "a FIFO (named pipe), not a regular file"},
      {"/dev/null", "a device, not a regular file"},
      {folder / "a", std::strerror(ELOOP)},
      {folder / "plain" / "below", std::strerror(ENOTDIR)},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(regularFileProblem(each.path), each.problem) << each.path;
  }
}

TEST(RegularFile, ByteCountsReadAsPeopleWriteThem) {
  EXPECT_EQ(byteCountText(64 * 1024 * 1024), "64 MiB");
  EXPECT_EQ(byteCountText(512 * 1024), "512 KiB");
  EXPECT_EQ(byteCountText(1500), "1500 bytes");
  EXPECT_EQ(byteCountText(1), "1 byte");
}

TEST(OutputFile, WritesAndReplacesARegularFile) {
  ScratchFolder folder;
  writeFile(folder / "out.txt", "an older and longer content");
  OutputFile file;
  std::string reason;
  ASSERT_TRUE(file.open(folder / "out.txt", reason)) << reason;
  std::ostream out(&file);
  const std::string large(100000, 'y');
  out << "line 1\r\n" << large << '\n';
  out.flush();
  EXPECT_TRUE(out.good());
  EXPECT_TRUE(file.close());
  EXPECT_EQ(readFile(folder / "out.txt"), "line 1\r\n" + large + "\n");
}

TEST(OutputFile, RefusesToWriteAFifoOrAFolderWithoutBlocking) {
  ScratchFolder folder;
  ASSERT_EQ(::mkfifo((folder / "out.fifo").c_str(), 0600), 0);
  OutputFile file;
  std::string reason;
  EXPECT_FALSE(file.open(folder / "out.fifo", reason));
  EXPECT_EQ(reason, "a FIFO (named pipe), not a regular file");
  EXPECT_FALSE(file.open(folder.path(), reason));
  EXPECT_EQ(reason, "a folder, not a regular file");
  EXPECT_FALSE(file.open(folder / "no" / "such" / "out.txt", reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(file.isOpen());
  std::ostream out(&file);
  out << "nowhere";
  out.flush();
  EXPECT_FALSE(out.good());
}

// As on a full disk: the file says why its writes were lost, and a file
// opened again says nothing of the earlier failure.
TEST(OutputFile, AWriteThatFailsKeepsTheSystemsReason) {
  ScratchFolder folder;
  OutputFile file;
  std::string reason;
  ASSERT_TRUE(file.open(folder / "out.txt", reason)) << reason;
  EXPECT_EQ(file.failureReason(), "");
  std::ostream out(&file);
  bool closed = true;
  {
    const testing::FileSizeLimit limit(1000);
    if (!limit.active()) GTEST_SKIP() << "the system refuses a file-size limit (RLIMIT_FSIZE)";
    out << std::string(5000, 'y');
    out.flush();
    closed = file.close();
  }
  EXPECT_FALSE(closed);
  EXPECT_EQ(file.failureReason(), std::strerror(EFBIG));
  ASSERT_TRUE(file.open(folder / "out.txt", reason)) << reason;
  EXPECT_EQ(file.failureReason(), "");
  EXPECT_TRUE(file.close());
}

}  // namespace
}  // namespace velmora::base
