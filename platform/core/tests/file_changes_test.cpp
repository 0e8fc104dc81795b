#include "platform/core/file_changes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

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

}  // namespace
}  // namespace velmora::core
