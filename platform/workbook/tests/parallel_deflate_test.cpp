// The sheets of a workbook deflated on threads beside the caller's: the
// ordered queues that run the work, and a workbook that is the same file
// byte for byte however many threads deflate it.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/file_changes.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/workbook/internal/ordered_tasks.h"
#include "platform/workbook/streamed_workbook.h"

namespace velmora::workbook {
namespace {

namespace fs = std::filesystem;
using internal::OrderedTasks;

// Each queue's tasks see their own numbers in order, and never one task of
// a queue while another of it runs; with no threads each runs at once in
// the caller's thread.
TEST(OrderedTasksTest, RunsTheTasksOfAQueueInOrderAndOneAtATime) {
  for (const std::size_t threads : {0u, 1u, 3u}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads");
    constexpr std::size_t kQueues = 4;
    constexpr int kTasks = 2000;
    std::vector<std::vector<int>> seen(kQueues);
    std::vector<std::atomic<int>> running(kQueues);
    std::atomic<int> overlaps{0};
    std::atomic<int> otherThread{0};
    const std::thread::id caller = std::this_thread::get_id();
    {
      OrderedTasks tasks(kQueues, threads, 8);
      for (int k = 0; k < kTasks; ++k) {
        const std::size_t queue = static_cast<std::size_t>(k) % kQueues;
        tasks.run(queue, [&, queue, k] {
          if (running[queue]++ != 0) ++overlaps;
          if (std::this_thread::get_id() != caller) ++otherThread;
          seen[queue].push_back(k);
          --running[queue];
        });
        if (threads == 0) {
          EXPECT_EQ(seen[queue].back(), k);
        }
      }
      tasks.finish();
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(otherThread != 0, threads != 0);
    for (std::size_t queue = 0; queue < kQueues; ++queue) {
      ASSERT_EQ(seen[queue].size(), static_cast<std::size_t>(kTasks) / kQueues);
      for (std::size_t k = 0; k < seen[queue].size(); ++k) {
        EXPECT_EQ(seen[queue][k], static_cast<int>(k * kQueues + queue));
      }
    }
  }
}

// A task that throws stops the work: the tasks waiting are dropped and the
// failure reaches the caller, from finish() or from the next run().
TEST(OrderedTasksTest, AFailingTaskReachesTheCallerAndDropsTheWaitingOnes) {
  for (const std::size_t threads : {0u, 2u}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads");
    OrderedTasks tasks(2, threads, 4);
    std::atomic<int> ranAfter{0};
    bool thrown = false;
    try {
      tasks.run(0, [] { throw std::runtime_error("the disk is full"); });
      for (int k = 0; k < 100; ++k) tasks.run(k % 2, [&] { ++ranAfter; });
      tasks.finish();
    } catch (const std::runtime_error& failure) {
      thrown = true;
      EXPECT_STREQ(failure.what(), "the disk is full");
    }
    EXPECT_TRUE(thrown);
    EXPECT_THROW(tasks.finish(), std::runtime_error);
    EXPECT_THROW(tasks.run(1, [&] { ++ranAfter; }), std::runtime_error);
    EXPECT_LT(ranAfter, 100);
  }
}

class SpareThreads {
 public:
  explicit SpareThreads(std::size_t threads) { OrderedTasks::spareThreadsForTests(threads); }
  ~SpareThreads() { OrderedTasks::spareThreadsForTests(std::nullopt); }
  SpareThreads(const SpareThreads&) = delete;
  SpareThreads& operator=(const SpareThreads&) = delete;
};

// Three sheets of numbers and dates written in turns, large enough for
// their rows to wait in the scratch file.
void writeHydrographLikeWorkbook(const fs::path& file) {
  StreamedWorkbook book(file, {"100YR-06HR", "100YR-24HR", "010YR-06HR"}, core::notRecorded());
  std::uint64_t state = 11;
  for (std::uint32_t block = 0; block < 4000; block += 50) {
    for (std::size_t sheet = 0; sheet < book.sheetCount(); ++sheet) {
      if (block == 0) book.sheet(sheet).setText(0, 0, "Day/Time");
      for (std::uint32_t row = block + 1; row < block + 51; ++row) {
        book.sheet(sheet).setDateTime(row, 0, 38052.0 + row / 1440.0, "m/d/yyyy h:mm");
        for (std::uint16_t column = 1; column < 40; ++column) {
          state = state * 6364136223846793005ull + 1442695040888963407ull;
          book.sheet(sheet).setNumber(row, column, static_cast<double>(state >> 44) / 100.0);
        }
      }
    }
  }
  book.commit();
}

TEST(ParallelDeflateTest, AWorkbookIsTheSameFileWhateverTheThreadsThatDeflateIt) {
  core::testing::ScratchFolder folder("parallel-deflate-test");
  std::string alone;
  {
    const SpareThreads none(0);
    writeHydrographLikeWorkbook(folder / "alone.xlsx");
    alone = core::testing::readFile(folder / "alone.xlsx");
  }
  ASSERT_GT(alone.size(), 2u * 1024 * 1024);
  for (const std::size_t threads : {1u, 2u, 4u}) {
    const SpareThreads spare(threads);
    const fs::path file = folder / ("threads-" + std::to_string(threads) + ".xlsx");
    writeHydrographLikeWorkbook(file);
    EXPECT_TRUE(core::testing::readFile(file) == alone) << threads << " threads";
  }
}

}  // namespace
}  // namespace velmora::workbook
