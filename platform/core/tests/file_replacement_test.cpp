#include "platform/core/file_replacement.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/testing/file_size_limit.h"
#include "platform/core/internal/file_replacement_seam.h"
#include "platform/core/testing/error_of.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/core/testing/unprivileged_user.h"

namespace velmora::core {
namespace {

using base::testing::FileSizeLimit;
using testing::filesystemErrorOf;
using testing::modeBits;
using testing::readFile;
using testing::runUnprivileged;
using testing::ScratchFolder;
using testing::writeFile;

// Only the target itself: no temporary file may be left beside it.
void expectOnlyFile(const ScratchFolder& folder, const std::string& name) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().filename(), name);
    ++count;
  }
  EXPECT_EQ(count, 1);
}

// The files in the folder, by name.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every test runs with an unnamed temporary file (O_TMPFILE) and with the
// named one that file systems without unnamed files get.
enum class TemporaryFile { Unnamed, Named };

const char* nameOf(TemporaryFile kind) { return kind == TemporaryFile::Unnamed ? "Unnamed" : "Named"; }
void PrintTo(TemporaryFile kind, std::ostream* out) { *out << nameOf(kind); }

class FileReplacements : public ::testing::TestWithParam<TemporaryFile> {
 protected:
  void SetUp() override { internal::allowUnnamedTemporaryFiles(GetParam() == TemporaryFile::Unnamed); }
  void TearDown() override {
    internal::allowUnnamedTemporaryFiles(true);
    internal::setReplacementStepHook({});
  }
  bool unnamed() const { return GetParam() == TemporaryFile::Unnamed; }
};

INSTANTIATE_TEST_SUITE_P(Both, FileReplacements, ::testing::Values(TemporaryFile::Unnamed, TemporaryFile::Named),
                         [](const ::testing::TestParamInfo<TemporaryFile>& info) { return nameOf(info.param); });

TEST_P(FileReplacements, ReplacesTheContentAndKeepsTheModeBits) {
  ScratchFolder folder;
  const auto target = folder / "project.velmo";
  writeFile(target, "old");
  ::chmod(target.c_str(), 0640);

  replaceFileContent(target, "new content");
  EXPECT_EQ(readFile(target), "new content");
  EXPECT_EQ(modeBits(target), 0640u);
  expectOnlyFile(folder, "project.velmo");
}

TEST_P(FileReplacements, ANewFileGetsTheModeOfAnOrdinaryCreatedFile) {
  ScratchFolder folder;
  const mode_t mask = ::umask(022);
  replaceFileContent(folder / "VelmoraPeaks.xml", "<VelResults/>");
  ::umask(mask);
  EXPECT_EQ(modeBits(folder / "VelmoraPeaks.xml"), 0644u);
}

TEST_P(FileReplacements, AFailingWriterLeavesTheOldFile) {
  ScratchFolder folder;
  const auto target = folder / "vm.dat";
  writeFile(target, "old deck");
  EXPECT_THROW(replaceFileWith(target,
                               [](std::ostream& out) {
                                 out << "half a deck";
                                 throw std::runtime_error("writer failed");
                               }),
               std::runtime_error);
  EXPECT_EQ(readFile(target), "old deck");
  expectOnlyFile(folder, "vm.dat");
}

TEST_P(FileReplacements, AStreamLeftFailedLeavesTheOldFile) {
  ScratchFolder folder;
  const auto target = folder / "export.txt";
  writeFile(target, "old");
  EXPECT_NE(filesystemErrorOf([&] {
              replaceFileWith(target, [](std::ostream& out) {
                out << "partial";
                out.setstate(std::ios::failbit);
              });
            }),
            0);
  EXPECT_EQ(readFile(target), "old");
  expectOnlyFile(folder, "export.txt");
}

TEST_P(FileReplacements, AFullDiskLeavesTheOldFile) {
  ScratchFolder folder;
  const auto target = folder / "results.xml";
  writeFile(target, "old results");
  const std::string big(1 << 20, 'x');
  int failure = 0;
  {
    FileSizeLimit limit(4096);
    failure = filesystemErrorOf([&] { replaceFileWith(target, [&](std::ostream& out) { out << big; }); });
  }
  EXPECT_EQ(failure, EFBIG);
  EXPECT_EQ(readFile(target), "old results");
  expectOnlyFile(folder, "results.xml");
}

TEST_P(FileReplacements, AnUnwritableFolderLeavesTheOldFile) {
  ScratchFolder folder;
  const auto sub = folder / "locked";
  std::filesystem::create_directory(sub);
  writeFile(sub / "a.txt", "old");
  // Root writes into any folder: the replacement runs as a user without
  // privileges.
  runUnprivileged({folder.path()}, [&] {
    ::chmod(sub.c_str(), 0500);
    EXPECT_EQ(filesystemErrorOf([&] { replaceFileContent(sub / "a.txt", "new"); }), EACCES);
    ::chmod(sub.c_str(), 0700);
  });
  EXPECT_EQ(readFile(sub / "a.txt"), "old");
  EXPECT_EQ(namesIn(sub), std::vector<std::string>{"a.txt"});
}

// Naming an unnamed file takes no privilege.
TEST_P(FileReplacements, AUserWithoutPrivilegesReplacesAndCreatesFiles) {
  ScratchFolder folder;
  writeFile(folder / "old.txt", "old");
  runUnprivileged({folder.path()}, [&] {
    replaceFileContent(folder / "old.txt", "replaced");
    replaceFileContent(folder / "new.txt", "created");
  });
  EXPECT_EQ(readFile(folder / "old.txt"), "replaced");
  EXPECT_EQ(readFile(folder / "new.txt"), "created");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"new.txt", "old.txt"}));
}

TEST_P(FileReplacements, ARead_onlyTargetFailsBeforeAnythingIsWritten) {
  ScratchFolder folder;
  const auto target = folder / "locked.velmo";
  writeFile(target, "kept");
  ::chmod(target.c_str(), 0444);
  bool writerCalled = false;
  EXPECT_EQ(filesystemErrorOf([&] { replaceFileWith(target, [&](std::ostream&) { writerCalled = true; }); }), EACCES);
  EXPECT_FALSE(writerCalled);
  EXPECT_EQ(readFile(target), "kept");
  expectOnlyFile(folder, "locked.velmo");
}

TEST_P(FileReplacements, ALinkIsReplacedAtTheFileItPointsTo) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "real");
  writeFile(folder / "real" / "data.txt", "old");
  ::chmod((folder / "real" / "data.txt").c_str(), 0600);
  std::filesystem::create_symlink("real/data.txt", folder / "link.txt");

  replaceFileContent(folder / "link.txt", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
  EXPECT_EQ(readFile(folder / "real" / "data.txt"), "new");
  EXPECT_EQ(modeBits(folder / "real" / "data.txt"), 0600u);
}

TEST_P(FileReplacements, CanReplaceALinkItselfInsteadOfFollowingIt) {
  ScratchFolder folder;
  writeFile(folder / "victim.txt", "untouched");
  std::filesystem::create_symlink(folder / "victim.txt", folder / "HecOutput.html");
  replaceFileContent(folder / "HecOutput.html", "<html/>", LinkHandling::ReplaceLink);
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "HecOutput.html"));
  EXPECT_EQ(readFile(folder / "HecOutput.html"), "<html/>");
  EXPECT_EQ(readFile(folder / "victim.txt"), "untouched");
}

TEST_P(FileReplacements, WritersThatWriteByNameAreReplacedTheSameWay) {
  ScratchFolder folder;
  const auto target = folder / "peaks.xlsx";
  writeFile(target, "old");
  replaceFileByPath(target, [&](const std::filesystem::path& temporary) {
    // Beside the target; an unnamed file has no name there at all.
    if (unnamed()) {
      expectOnlyFile(folder, "peaks.xlsx");
    } else {
      EXPECT_EQ(temporary.parent_path(), target.parent_path());
    }
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << "workbook";
  });
  EXPECT_EQ(readFile(target), "workbook");
  expectOnlyFile(folder, "peaks.xlsx");

  EXPECT_THROW(replaceFileByPath(
                   target, [](const std::filesystem::path&) { throw std::runtime_error("workbook library failed"); }),
               std::runtime_error);
  EXPECT_EQ(readFile(target), "workbook");
  expectOnlyFile(folder, "peaks.xlsx");
}

TEST_P(FileReplacements, AnAbandonedReplacementRemovesItsTemporaryFile) {
  ScratchFolder folder;
  writeFile(folder / "a.txt", "old");
  {
    FileReplacement replacement(folder / "a.txt");
    if (unnamed()) {
      expectOnlyFile(folder, "a.txt");
    } else {
      EXPECT_EQ(replacement.temporaryPath().parent_path(), folder.path());
    }
    replacement.write("never committed");
  }
  EXPECT_EQ(readFile(folder / "a.txt"), "old");
  expectOnlyFile(folder, "a.txt");
}

TEST_P(FileReplacements, RefusesToReplaceAFolder) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "sub");
  EXPECT_EQ(filesystemErrorOf([&] { replaceFileContent(folder / "sub", "x"); }), EISDIR);
}

constexpr internal::ReplacementStep kSteps[] = {internal::ReplacementStep::Written, internal::ReplacementStep::Flushed};

// A failure between writing, flushing and renaming leaves the old file as it
// was and nothing beside it; with no old file, no file at all.
TEST_P(FileReplacements, AFailureAtAnyStepLeavesTheOldFileAndNothingElse) {
  for (const internal::ReplacementStep step : kSteps) {
    for (const bool oldFile : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(step) << (oldFile ? ", old file" : ""));
      ScratchFolder folder;
      if (oldFile) writeFile(folder / "project.velmo", "old");
      bool reached = false;
      internal::setReplacementStepHook([&](internal::ReplacementStep now) {
        if (now != step) return;
        reached = true;
        throw std::runtime_error("failed on purpose");
      });
      EXPECT_THROW(replaceFileContent(folder / "project.velmo", "new"), std::runtime_error);
      internal::setReplacementStepHook({});
      EXPECT_TRUE(reached);
      EXPECT_EQ(namesIn(folder.path()),
                oldFile ? std::vector<std::string>{"project.velmo"} : std::vector<std::string>{});
      if (oldFile) {
        EXPECT_EQ(readFile(folder / "project.velmo"), "old");
      }
    }
  }
}

// A process that stops at any step (killed, say) leaves the old file whole;
// an unnamed file leaves nothing else.
TEST_P(FileReplacements, AProcessEndedAtAnyStepLeavesTheOldFileWhole) {
  for (const internal::ReplacementStep step : kSteps) {
    SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(step));
    ScratchFolder folder;
    writeFile(folder / "project.velmo", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      internal::setReplacementStepHook([step](internal::ReplacementStep now) {
        if (now == step) ::_exit(0);
      });
      try {
        replaceFileContent(folder / "project.velmo", "new");
      } catch (...) {
      }
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not stop at the step";
    EXPECT_EQ(readFile(folder / "project.velmo"), "old");
    if (unnamed()) {
      EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"project.velmo"});
    }
  }
}

}  // namespace
}  // namespace velmora::core
