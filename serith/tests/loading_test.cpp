// Loading the HEC-DSS library: a copy of the time-series library in a folder
// without libheclib60.so, and with it on no search path, reports the load
// failure; beside it, the library loads.

#include "platform/core/testing/program_run.h"
#include "serith/tests/serith_test_support.h"

namespace velmora::serith::testing {
namespace {

// The first line the probe prints, run with the libraries of the folder.
std::string runProbe(const std::filesystem::path& libraryFolder) {
  core::testing::ProgramRun probe(SERITH_LOAD_PROBE, {}, libraryFolder, "probe",
                                  {{"LD_LIBRARY_PATH=" + libraryFolder.string()}, {}});
  if (!probe.started()) return "the probe did not start";
  probe.wait();
  const std::string text = probe.out();
  return text.substr(0, text.find('\n'));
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
