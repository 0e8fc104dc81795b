// The zip archive of a workbook has no ZIP64 extensions: a part or an
// archive of 4 GiB or more is refused before anything of it is written.
// The archive goes to a sink that only counts, so 4 GiB cost nothing.

#include "platform/workbook/internal/zip_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace velmora::workbook::internal {
namespace {

constexpr std::uint64_t kFourGiB = std::uint64_t{1} << 32;
// 0xFFFFFFFF stands for "in the ZIP64 field" and is no size of its own.
constexpr std::uint64_t kLargest = kFourGiB - 2;

// Hands `count` bytes of data to the sink in pieces of one buffer.
void handOver(const ByteSink& write, std::uint64_t count) {
  static const std::string piece(1 << 20, '\0');
  for (; count >= piece.size(); count -= piece.size()) write(piece);
  write(std::string_view(piece).substr(0, count));
}

TEST(ZipWriter, APartOf4GiBOrMoreIsRefusedBeforeAnythingOfItIsWritten) {
  struct Case {
    const char* name;
    EntrySizes sizes;
    bool refused;
  };
  const Case cases[] = {
      {"the largest size", {0, kLargest, 16}, false},
      {"a size that reads as ZIP64", {0, kLargest + 1, 16}, true},
      {"a size of 4 GiB", {0, kFourGiB, 16}, true},
      {"the largest deflated size", {0, kLargest, kLargest}, false},
      {"a deflated size that reads as ZIP64", {0, 16, kLargest + 1}, true},
  };
  for (const Case& test : cases) {
    std::uint64_t written = 0;
    ZipWriter zip([&](std::string_view bytes) { written += bytes.size(); });
    bool refused = false;
    try {
      zip.add("xl/worksheets/sheet1.xml", test.sizes,
              [&](const ByteSink& write) { handOver(write, test.sizes.compressedSize); });
    } catch (const std::length_error& error) {
      refused = true;
      EXPECT_EQ(std::string(error.what()), "a workbook part of 4 GiB or more cannot be written") << test.name;
    }
    EXPECT_EQ(refused, test.refused) << test.name;
    if (test.refused) {
      EXPECT_EQ(written, 0u) << test.name;
    } else {
      EXPECT_GT(written, test.sizes.compressedSize) << test.name;
    }
  }
}

TEST(ZipWriter, APartThatWouldBeginPast4GiBIsRefused) {
  std::uint64_t written = 0;
  ZipWriter zip([&](std::string_view bytes) { written += bytes.size(); });
  zip.add("xl/worksheets/sheet1.xml", EntrySizes{0, kLargest, kLargest},
          [&](const ByteSink& write) { handOver(write, kLargest); });
  const std::uint64_t first = written;
  EXPECT_THROW(zip.add("xl/worksheets/sheet2.xml", "<worksheet/>"), std::length_error);
  EXPECT_EQ(written, first);
  // Nor can the directory begin there.
  EXPECT_THROW(zip.finish(), std::length_error);
  EXPECT_EQ(written, first);
}

}  // namespace
}  // namespace velmora::workbook::internal
