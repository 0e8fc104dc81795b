// The rendered page "HecOutput.html" in the user's private temporary folder.

#include "viewer/render/listing_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/testing/test_files.h"

namespace velmora::viewer {
namespace {

using core::testing::readFile;

namespace fs = std::filesystem;

class ListingPage : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("page-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    ::setenv("TMP", root_.c_str(), 1);
    privateFolder_ = root_ / ("velmora-" + std::to_string(::getuid()));
    listing_ = fs::path(VELMORA_TEST_SOURCE_DIR) / "tests/fixtures/hec1_section9_listing.out";
  }
  void TearDown() override {
    ::unsetenv("TMP");
    fs::remove_all(root_);
  }

  fs::path root_;
  fs::path privateFolder_;
  fs::path listing_;
};

TEST_F(ListingPage, ListingIsRenderedIntoThePrivateTemporaryFolder) {
  HecOutputRenderer renderer;
  const std::optional<fs::path> page = renderListingPage(renderer, listing_);
  ASSERT_TRUE(page);
  EXPECT_EQ(*page, privateFolder_ / "HecOutput.html");
  const std::string html = readFile(*page);
  EXPECT_EQ(html.rfind("<strong>" + listing_.string() + "</strong><br>\r\n", 0), 0u);
  EXPECT_NE(html.find("<a name=KKWS001></a>"), std::string::npos);
  EXPECT_EQ(fs::status(privateFolder_).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(ListingPage, EveryRenderingReplacesThePage) {
  HecOutputRenderer renderer;
  const fs::path other = root_ / "other listing.out";
  std::ofstream(other, std::ios::binary) << " SHORT LISTING\r\n";
  ASSERT_TRUE(renderListingPage(renderer, listing_));
  const std::optional<fs::path> page = renderListingPage(renderer, other);
  ASSERT_TRUE(page);
  EXPECT_NE(readFile(*page).find("SHORT LISTING"), std::string::npos);
  EXPECT_EQ(readFile(*page).find("WS001"), std::string::npos);
}

TEST_F(ListingPage, AListingThatCannotBeReadLeavesThePreviousPage) {
  HecOutputRenderer renderer;
  const std::optional<fs::path> page = renderListingPage(renderer, listing_);
  ASSERT_TRUE(page);
  const std::string before = readFile(*page);
  EXPECT_FALSE(renderListingPage(renderer, root_ / "missing.out"));
  EXPECT_EQ(readFile(*page), before);
}

TEST_F(ListingPage, ALinkPlantedAtThePageIsReplacedNotFollowed) {
  fs::create_directories(privateFolder_);
  fs::permissions(privateFolder_, fs::perms::owner_all, fs::perm_options::replace);
  const fs::path victim = root_ / "victim.txt";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, privateFolder_ / "HecOutput.html");

  HecOutputRenderer renderer;
  ASSERT_TRUE(renderListingPage(renderer, listing_));
  EXPECT_EQ(readFile(victim), "keep me");
  EXPECT_FALSE(fs::is_symlink(privateFolder_ / "HecOutput.html"));
}

TEST_F(ListingPage, ATemporaryFolderThatIsALinkIsNotUsed) {
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, privateFolder_);
  HecOutputRenderer renderer;
  EXPECT_FALSE(renderListingPage(renderer, listing_));
  EXPECT_FALSE(fs::exists(elsewhere / "HecOutput.html"));
}

}  // namespace
}  // namespace velmora::viewer
