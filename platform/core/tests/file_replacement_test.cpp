#include "platform/core/file_replacement.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/testing/child_part.h"
#include "platform/base/testing/descriptor_limit.h"
#include "platform/base/testing/file_size_limit.h"
#include "platform/core/file_changes.h"
#include "platform/core/file_replacement_batch.h"
#include "platform/core/internal/file_replacement_seam.h"
#include "platform/core/testing/error_of.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/core/testing/unprivileged_user.h"

namespace velmora::core {
namespace {

using base::testing::DescriptorsTaken;
using base::testing::FileSizeLimit;
using base::testing::lowerDescriptorLimit;
using base::testing::runInChild;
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

  replaceFileContent(target, "new content", notRecorded());
  EXPECT_EQ(readFile(target), "new content");
  EXPECT_EQ(modeBits(target), 0640u);
  expectOnlyFile(folder, "project.velmo");
}

// Over an old file or a new one, and never for one abandoned.
TEST_P(FileReplacements, AReplacementIsNotedOnlyOnceItIsInPlace) {
  ScratchFolder folder;
  writeFile(folder / "vm.hecout", "old");
  FileChanges changes;
  {
    FileReplacement abandoned(folder / "abandoned.txt", changes);
    abandoned.write("never committed");
  }
  std::vector<std::filesystem::path> noted;
  for (const char* name : {"vm.hecout", "vm.dat"}) {
    SCOPED_TRACE(name);
    FileReplacement replacement(folder / name, changes);
    replacement.write("new");
    EXPECT_EQ(changes.written(), noted);
    replacement.commit();
    noted.insert(noted.begin(), folder / name);
    EXPECT_EQ(changes.written(), noted);
  }
  EXPECT_TRUE(changes.removed().empty());
}

TEST_P(FileReplacements, ANewFileGetsTheModeOfAnOrdinaryCreatedFile) {
  ScratchFolder folder;
  const mode_t mask = ::umask(022);
  replaceFileContent(folder / "VelmoraPeaks.xml", "<VelResults/>", notRecorded());
  ::umask(mask);
  EXPECT_EQ(modeBits(folder / "VelmoraPeaks.xml"), 0644u);
}

TEST_P(FileReplacements, AFailingWriterLeavesTheOldFile) {
  ScratchFolder folder;
  const auto target = folder / "vm.dat";
  writeFile(target, "old deck");
  EXPECT_THROW(replaceFileWith(
                   target,
                   [](std::ostream& out) {
                     out << "half a deck";
                     throw std::runtime_error("writer failed");
                   },
                   notRecorded()),
               std::runtime_error);
  EXPECT_EQ(readFile(target), "old deck");
  expectOnlyFile(folder, "vm.dat");
}

TEST_P(FileReplacements, AStreamLeftFailedLeavesTheOldFile) {
  ScratchFolder folder;
  const auto target = folder / "export.txt";
  writeFile(target, "old");
  EXPECT_NE(filesystemErrorOf([&] {
              replaceFileWith(
                  target,
                  [](std::ostream& out) {
                    out << "partial";
                    out.setstate(std::ios::failbit);
                  },
                  notRecorded());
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
    failure = filesystemErrorOf([&] {
      replaceFileWith(
          target, [&](std::ostream& out) { out << big; }, notRecorded());
    });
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
    EXPECT_EQ(filesystemErrorOf([&] { replaceFileContent(sub / "a.txt", "new", notRecorded()); }), EACCES);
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
    replaceFileContent(folder / "old.txt", "replaced", notRecorded());
    replaceFileContent(folder / "new.txt", "created", notRecorded());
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
  EXPECT_EQ(filesystemErrorOf([&] {
              replaceFileWith(
                  target, [&](std::ostream&) { writerCalled = true; }, notRecorded());
            }),
            EACCES);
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

  FileChanges changes;
  replaceFileContent(folder / "link.txt", "new", changes);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
  EXPECT_EQ(readFile(folder / "real" / "data.txt"), "new");
  EXPECT_EQ(changes.written(), std::vector<std::filesystem::path>{folder / "real" / "data.txt"});
  EXPECT_EQ(modeBits(folder / "real" / "data.txt"), 0600u);
}

TEST_P(FileReplacements, CanReplaceALinkItselfInsteadOfFollowingIt) {
  ScratchFolder folder;
  writeFile(folder / "victim.txt", "untouched");
  std::filesystem::create_symlink(folder / "victim.txt", folder / "HecOutput.html");
  replaceFileContent(folder / "HecOutput.html", "<html/>", notRecorded(), LinkHandling::ReplaceLink);
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "HecOutput.html"));
  EXPECT_EQ(readFile(folder / "HecOutput.html"), "<html/>");
  EXPECT_EQ(readFile(folder / "victim.txt"), "untouched");
}

TEST_P(FileReplacements, WritersThatWriteByNameAreReplacedTheSameWay) {
  ScratchFolder folder;
  const auto target = folder / "peaks.xlsx";
  writeFile(target, "old");
  FileChanges changes;
  replaceFileByPath(
      target,
      [&](const std::filesystem::path& temporary) {
        // Beside the target; an unnamed file has no name there at all.
        if (unnamed()) {
          expectOnlyFile(folder, "peaks.xlsx");
        } else {
          EXPECT_EQ(temporary.parent_path(), target.parent_path());
        }
        std::ofstream(temporary, std::ios::binary | std::ios::trunc) << "workbook";
      },
      changes);
  EXPECT_EQ(readFile(target), "workbook");
  expectOnlyFile(folder, "peaks.xlsx");
  EXPECT_EQ(changes.written(), std::vector<std::filesystem::path>{target});

  changes.clear();
  EXPECT_THROW(
      replaceFileByPath(
          target, [](const std::filesystem::path&) { throw std::runtime_error("workbook library failed"); }, changes),
      std::runtime_error);
  EXPECT_TRUE(changes.written().empty());
  EXPECT_EQ(readFile(target), "workbook");
  expectOnlyFile(folder, "peaks.xlsx");
}

TEST_P(FileReplacements, AnAbandonedReplacementRemovesItsTemporaryFile) {
  ScratchFolder folder;
  writeFile(folder / "a.txt", "old");
  {
    FileReplacement replacement(folder / "a.txt", notRecorded());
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
  EXPECT_EQ(filesystemErrorOf([&] { replaceFileContent(folder / "sub", "x", notRecorded()); }), EISDIR);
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
      FileChanges changes;
      EXPECT_THROW(replaceFileContent(folder / "project.velmo", "new", changes), std::runtime_error);
      internal::setReplacementStepHook({});
      EXPECT_TRUE(reached);
      EXPECT_TRUE(changes.written().empty());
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
        replaceFileContent(folder / "project.velmo", "new", notRecorded());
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

// Batches: many files replaced together, flushed in one step.

// The files "file00.txt"... of a batch in the folder; those with an even
// number exist beforehand, holding "old <name>".
std::vector<std::filesystem::path> batchTargets(const ScratchFolder& folder, int count) {
  std::vector<std::filesystem::path> targets;
  for (int k = 0; k < count; ++k) {
    const std::string name = (k < 10 ? "file0" : "file") + std::to_string(k) + ".txt";
    targets.push_back(folder / name);
    if (k % 2 == 0) writeFile(targets.back(), "old " + name);
  }
  return targets;
}

std::string newContentOf(const std::filesystem::path& target) { return "new " + target.filename().string(); }

// Each target holds its new content when it is among the first `replaced`,
// else its old content or nothing; no other file is in the folder.
void expectReplacedUpTo(const ScratchFolder& folder, const std::vector<std::filesystem::path>& targets,
                        std::size_t replaced) {
  std::vector<std::string> expectedNames;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    SCOPED_TRACE(targets[k].filename().string());
    if (k < replaced) {
      EXPECT_EQ(readFile(targets[k]), newContentOf(targets[k]));
    } else if (k % 2 == 0) {
      EXPECT_EQ(readFile(targets[k]), "old " + targets[k].filename().string());
    } else {
      EXPECT_FALSE(std::filesystem::exists(targets[k]));
    }
    if (k < replaced || k % 2 == 0) expectedNames.push_back(targets[k].filename().string());
  }
  EXPECT_EQ(namesIn(folder.path()), expectedNames);
}

TEST_P(FileReplacements, ABatchReplacesAndCreatesEveryFileWithItsModeBits) {
  ScratchFolder folder;
  const std::vector<std::filesystem::path> targets = batchTargets(folder, 12);
  ::chmod(targets[2].c_str(), 0640);
  ::chmod(targets[4].c_str(), 0600);
  const mode_t mask = ::umask(022);
  FileChanges changes;
  FileReplacementBatch batch(changes);
  for (const auto& target : targets) batch.add(target, newContentOf(target));
  // Nothing is in place before the commit; unnamed files are not even seen.
  if (unnamed()) expectReplacedUpTo(folder, targets, 0);
  EXPECT_TRUE(changes.written().empty());
  batch.commit();
  ::umask(mask);
  expectReplacedUpTo(folder, targets, targets.size());
  EXPECT_EQ(changes.written(), targets);
  EXPECT_EQ(modeBits(targets[2]), 0640u);
  EXPECT_EQ(modeBits(targets[4]), 0600u);
  EXPECT_EQ(modeBits(targets[1]), 0644u);
}

// What fails in a batch of one group: every old file stays as it was, no
// new file appears, nothing is left beside them, and the error names the
// file that failed.
enum class BatchFailure { FullDisk, ReadOnlyTarget, FailsWhenWritten, FailsWhenFlushed, NeverCommitted };

TEST_P(FileReplacements, AFailureInABatchLeavesEveryOldFileAndNoNewOne) {
  constexpr int kFiles = 12;
  constexpr int kFailing = 8;
  const std::pair<BatchFailure, const char*> failures[] = {{BatchFailure::FullDisk, "full disk"},
                                                           {BatchFailure::ReadOnlyTarget, "read-only target"},
                                                           {BatchFailure::FailsWhenWritten, "fails when written"},
                                                           {BatchFailure::FailsWhenFlushed, "fails when flushed"},
                                                           {BatchFailure::NeverCommitted, "never committed"}};
  for (const auto& [failure, name] : failures) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    const std::vector<std::filesystem::path> targets = batchTargets(folder, kFiles);
    if (failure == BatchFailure::ReadOnlyTarget) ::chmod(targets[kFailing].c_str(), 0444);
    int written = 0;
    internal::setReplacementStepHook([&, failure = failure](internal::ReplacementStep step) {
      const bool failing =
          (failure == BatchFailure::FailsWhenWritten && step == internal::ReplacementStep::Written) ||
          (failure == BatchFailure::FailsWhenFlushed && step == internal::ReplacementStep::Flushed);
      if (step == internal::ReplacementStep::Written) ++written;
      if (failing && written == kFailing + 1) throw std::runtime_error("failed on purpose");
    });
    bool failed = false;
    std::filesystem::path failedFile;
    FileChanges changes;
    {
      FileReplacementBatch batch(changes);
      try {
        // A full disk: the failing file is larger than a file may grow.
        const std::string large(64 * 1024, 'x');
        FileSizeLimit limit(4096);
        for (std::size_t k = 0; k < targets.size(); ++k) {
          const bool tooLarge = failure == BatchFailure::FullDisk && k == kFailing;
          batch.add(targets[k], tooLarge ? large : newContentOf(targets[k]));
        }
        if (failure != BatchFailure::NeverCommitted) batch.commit();
      } catch (const std::filesystem::filesystem_error& error) {
        failed = true;
        failedFile = error.path1();
      } catch (const std::runtime_error&) {
        failed = true;
      }
    }
    internal::setReplacementStepHook({});
    EXPECT_EQ(failed, failure != BatchFailure::NeverCommitted);
    if (failure == BatchFailure::FullDisk || failure == BatchFailure::ReadOnlyTarget) {
      EXPECT_EQ(failedFile, targets[kFailing]);
    }
    if (failure == BatchFailure::ReadOnlyTarget) ::chmod(targets[kFailing].c_str(), 0644);
    expectReplacedUpTo(folder, targets, 0);
    EXPECT_TRUE(changes.written().empty());
  }
}

// A process that stops at any step of a batch (killed, say) leaves every
// old file whole, and with unnamed files nothing beside them.
TEST_P(FileReplacements, AProcessEndedInABatchLeavesEveryFileWhole) {
  for (const internal::ReplacementStep step : kSteps) {
    SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(step));
    ScratchFolder folder;
    const std::vector<std::filesystem::path> targets = batchTargets(folder, 10);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int reached = 0;
      internal::setReplacementStepHook([&](internal::ReplacementStep now) {
        if (now == step && ++reached == 6) ::_exit(0);
      });
      try {
        FileReplacementBatch batch(notRecorded());
        for (const auto& target : targets) batch.add(target, newContentOf(target));
        batch.commit();
      } catch (...) {
      }
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not stop at the step";
    for (std::size_t k = 0; k < targets.size(); k += 2) {
      EXPECT_EQ(readFile(targets[k]), "old " + targets[k].filename().string());
    }
    if (unnamed()) expectReplacedUpTo(folder, targets, 0);
  }
}

// A batch of more files than it holds open goes in groups: with 64
// descriptors, groups of 16 files. When the rest of the program holds
// descriptors, a group goes early. A failure leaves the groups before it
// renamed and every later file old.
TEST_P(FileReplacements, ALargeBatchIsCommittedGroupByGroup) {
  const auto ran = runInChild(
      [] { return lowerDescriptorLimit(64); },
      [&] {
        ScratchFolder whole;
        const std::vector<std::filesystem::path> targets = batchTargets(whole, 50);
        FileReplacementBatch batch(notRecorded());
        EXPECT_EQ(batch.filesPerGroup(), 16u);
        for (const auto& target : targets) batch.add(target, newContentOf(target));
        batch.commit();
        expectReplacedUpTo(whole, targets, targets.size());

        ScratchFolder crowded;
        const std::vector<std::filesystem::path> crowdedTargets = batchTargets(crowded, 30);
        {
          // Descriptors taken until ten are left.
          const DescriptorsTaken taken(10);
          FileReplacementBatch crowdedBatch(notRecorded());
          for (const auto& target : crowdedTargets) crowdedBatch.add(target, newContentOf(target));
          crowdedBatch.commit();
        }
        expectReplacedUpTo(crowded, crowdedTargets, crowdedTargets.size());

        ScratchFolder failing;
        const std::vector<std::filesystem::path> failingTargets = batchTargets(failing, 50);
        std::filesystem::path failedFile;
        FileChanges changes;
        try {
          FileReplacementBatch failingBatch(changes);
          FileSizeLimit limit(4096);
          for (std::size_t k = 0; k < failingTargets.size(); ++k) {
            failingBatch.add(failingTargets[k], k == 40 ? std::string(64 * 1024, 'x') : newContentOf(failingTargets[k]));
          }
          failingBatch.commit();
        } catch (const std::filesystem::filesystem_error& error) {
          failedFile = error.path1();
        }
        EXPECT_EQ(failedFile, failingTargets[40]);
        expectReplacedUpTo(failing, failingTargets, 32);
        // Noted are exactly the files of the groups renamed.
        EXPECT_EQ(changes.written(),
                  std::vector<std::filesystem::path>(failingTargets.begin(), failingTargets.begin() + 32));
      });
  EXPECT_EQ(ran, base::testing::ChildPart::Ran);
}

}  // namespace
}  // namespace velmora::core
