#include "platform/core/file_changes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/file_replacement.h"
#include "platform/core/file_replacement_batch.h"
#include "platform/core/read_only.h"

namespace velmora::core {
namespace {

using Paths = std::vector<std::filesystem::path>;

// Each file stands once, in the list of what was done to it last, the lists
// in the order of the paths.
TEST(FileChanges, EachFileIsListedOnceByWhatWasDoneToItLast) {
  FileChanges changes;
  changes.noteRemoved("/run/vm.hecout");
  changes.noteRemoved("/run/VelmoraPeaks.xml");
  changes.noteWritten("/run/vm.dat");
  changes.noteWritten("/run/vm.hecout");  // removed, then written anew
  changes.noteWritten("/run/vm.dat");
  changes.noteWritten("/run/tessel.dss");
  changes.noteRemoved("/run/tessel.dss");  // written, then removed
  EXPECT_EQ(changes.written(), (Paths{"/run/vm.dat", "/run/vm.hecout"}));
  EXPECT_EQ(changes.removed(), (Paths{"/run/VelmoraPeaks.xml", "/run/tessel.dss"}));

  changes.clear();
  EXPECT_TRUE(changes.written().empty());
  EXPECT_TRUE(changes.removed().empty());
}

// What nobody reports is kept by nobody.
TEST(FileChanges, TheRecordOfWritesNobodyReportsKeepsNothing) {
  FileChanges& none = notRecorded();
  none.noteWritten("/home/user/project.velmo");
  none.noteRemoved("/home/user/.config/velmora/Velmora.ini");
  EXPECT_TRUE(none.written().empty());
  EXPECT_TRUE(none.removed().empty());
  EXPECT_EQ(&none, &notRecorded());
}

// A writer is always handed the record it notes in: one that is not, or is
// handed a null pointer, does not compile.
template <typename Path>
concept WritesWithoutARecord = requires(const Path& path) {
  replaceFileContent(path, std::string_view("new"));
}
|| requires(const Path& path) { replaceFileContent(path, std::string_view("new"), nullptr); }
|| requires(const Path& path) { deleteFile(path, DeleteMode::Forced); }
|| requires(const Path& path) { deleteFile(path, DeleteMode::Forced, nullptr); }
|| std::is_constructible_v<FileReplacement, const Path&> ||
    std::is_constructible_v<FileReplacement, const Path&, std::nullptr_t> ||
    std::is_default_constructible_v<FileReplacementBatch> ||
    std::is_constructible_v<FileReplacementBatch, std::nullptr_t>;
static_assert(!WritesWithoutARecord<std::filesystem::path>);

}  // namespace
}  // namespace velmora::core
