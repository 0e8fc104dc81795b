// Loading the HEC-DSS library: a copy of the time-series library in a folder
// without libheclib60.so, and with it on no search path, reports the load
// failure; beside it, the library loads.
#include <sys/wait.h>

#include <cstdio>

#include "serith/tests/serith_test_support.h"

namespace velmora::serith::testing {
namespace {

std::string runProbe(const std::filesystem::path& libraryFolder) {
  const std::string command = "LD_LIBRARY_PATH='" + libraryFolder.string() + "' '" + SERITH_LOAD_PROBE + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  char line[512] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  std::string text = read ? line : "";
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

using Loading = SerithTest;

TEST_F(Loading, WithoutTheLibraryEveryUseFailsWithTheLoadError) {
  const std::filesystem::path copy = folder / "alone";
  std::filesystem::create_directory(copy);
  for (const char* library : {"libserith23.so", "libvelmoracore.so"}) {
    std::filesystem::copy_file(std::filesystem::path(VELMORA_BIN_DIR) / library, copy / library);
  }
  EXPECT_EQ(runProbe(copy), "80040002 Serith23|Problem loading the HEC library DLL.");
  std::filesystem::copy_file(std::filesystem::path(VELMORA_BIN_DIR) / "libheclib60.so", copy / "libheclib60.so");
  EXPECT_EQ(runProbe(copy), "ok");
}

}  // namespace
}  // namespace velmora::serith::testing
