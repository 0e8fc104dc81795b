// Every test of the build carries its own time limit (its TIMEOUT), so that
// a test that hangs fails also when CTest runs in a folder below the top
// one, where CTest's default limit does not reach.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/testing/program_run.h"
#include "platform/base/testing/scratch_folder.h"

namespace velmora {
namespace {

TEST(TestTimeLimits, EveryTestOfTheBuildHasATimeLimitOfItsOwn) {
  base::testing::ScratchFolder folder("velmora-test-list");
  base::testing::ProgramRun ctest(VELMORA_CTEST_COMMAND, {"--test-dir", VELMORA_BUILD_DIR, "--show-only=json-v1"},
                                  folder.path(), "ctest");
  ASSERT_TRUE(ctest.started());
  ASSERT_EQ(ctest.wait(std::chrono::seconds(50)), 0) << ctest.err();
  const nlohmann::json listing = nlohmann::json::parse(ctest.out());
  const nlohmann::json& tests = listing.at("tests");
  std::vector<std::string> without;
  bool listsItself = false;
  for (const nlohmann::json& test : tests) {
    const std::string name = test.at("name").get<std::string>();
    listsItself = listsItself || name == "TestTimeLimits.EveryTestOfTheBuildHasATimeLimitOfItsOwn";
    double seconds = 0.0;
    for (const nlohmann::json& property : test.value("properties", nlohmann::json::array())) {
      if (property.at("name") == "TIMEOUT" && property.at("value").is_number()) {
        seconds = property.at("value").get<double>();
      }
    }
    if (!(seconds > 0.0)) without.push_back(name);
  }
  EXPECT_TRUE(listsItself) << "the list of the build's tests is not that of this build";
  EXPECT_EQ(without, std::vector<std::string>{}) << "add them with velmora_add_test or velmora_add_gtest";
}

}  // namespace
}  // namespace velmora
