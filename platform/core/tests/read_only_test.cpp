#include "platform/core/read_only.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/file_changes.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"

namespace velmora::core {
namespace {

using testing::modeBits;
using testing::ScratchFolder;
using testing::writeFile;

TEST(ReadOnly, IsTheOwnerWriteBitEvenForRoot) {
  ScratchFolder folder;
  const auto file = folder / "p.velmo";
  writeFile(file, "x");
  struct Case {
    mode_t mode;
    bool readOnly;
  } cases[] = {{0644, false}, {0200, false}, {0444, true}, {0466, true}, {0000, true}};
  for (const Case& c : cases) {
    ::chmod(file.c_str(), c.mode);
    EXPECT_EQ(isReadOnly(file), c.readOnly) << std::oct << c.mode;
  }
  EXPECT_FALSE(isReadOnly(folder / "missing.velmo"));
}

TEST(ReadOnly, ClearingSetsOnlyTheOwnerWriteBit) {
  ScratchFolder folder;
  const auto file = folder / "projtemp.xml";
  writeFile(file, "x");
  ::chmod(file.c_str(), 0444);
  clearReadOnly(file);
  EXPECT_EQ(modeBits(file), 0644u);
  EXPECT_FALSE(isReadOnly(file));
  EXPECT_THROW(clearReadOnly(folder / "missing"), std::filesystem::filesystem_error);
}

// Only a file it deleted is noted as removed.
TEST(ReadOnly, AnUnforcedDeleteSparesARead_onlyFile) {
  ScratchFolder folder;
  const auto file = folder / "vm.dat";
  writeFile(file, "x");
  ::chmod(file.c_str(), 0444);
  FileChanges changes;
  try {
    deleteFile(file, DeleteMode::Unforced, changes);
    ADD_FAILURE() << "a read-only file was deleted";
  } catch (const std::filesystem::filesystem_error& error) {
    EXPECT_EQ(error.code().value(), EACCES);
  }
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(changes.removed().empty());
  deleteFile(file, DeleteMode::Forced, changes);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(changes.removed(), std::vector<std::filesystem::path>{file});
  changes.clear();
  deleteFile(file, DeleteMode::Unforced, changes);  // missing: nothing to do
  EXPECT_TRUE(changes.removed().empty());
}

}  // namespace
}  // namespace velmora::core
