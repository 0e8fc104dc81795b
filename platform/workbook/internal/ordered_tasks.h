#pragma once

// Work done on threads beside the caller's: each task belongs to a queue;
// the tasks of one queue run in the order they were handed in and never
// two at once, while tasks of different queues run side by side. A
// workbook compresses each sheet's XML in the sheet's own queue, so the
// sheets are compressed in parallel and each exactly as if alone.
//
// With no threads (one processor) every task runs at once in the caller's
// thread. A task that throws stops the work: the tasks still waiting are
// dropped, and the failure is thrown to the caller by the next run() or by
// finish().

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velmora::workbook::internal {

class OrderedTasks {
 public:
  // `threads` workers, started with the first task; at most `mostWaiting`
  // tasks wait at a time (the caller waits for room), which bounds what
  // the waiting tasks hold.
  OrderedTasks(std::size_t queues, std::size_t threads, std::size_t mostWaiting);
  // Waits for the tasks running, drops those waiting, ends the threads.
  ~OrderedTasks();
  OrderedTasks(const OrderedTasks&) = delete;
  OrderedTasks& operator=(const OrderedTasks&) = delete;

  void run(std::size_t queue, std::function<void()> task);
  // Waits until every task handed in has run.
  void finish();

  // The threads worth starting beside the caller's for `queues` queues:
  // one fewer than the processors this process may run on, at most one per
  // queue and at most `most`.
  static std::size_t threadsToSpare(std::size_t queues, std::size_t most);
  // Test seam: threadsToSpare gives `threads` (still at most one per queue
  // and `most`) whatever the processors; none gives the processors back.
  // For the whole process, and not guarded against threads.
  static void spareThreadsForTests(std::optional<std::size_t> threads);

 private:
  struct Queue {
    std::deque<std::function<void()>> waiting;
    bool running = false;
  };

  void work();
  // A queue with a task waiting and none running, or none.
  Queue* nextQueue();
  void rethrowFailure();

  std::size_t threadCount_;
  std::size_t mostWaiting_;
  std::mutex mutex_;
  std::condition_variable taskWaiting_;  // to the workers
  std::condition_variable taskDone_;     // to the caller
  std::vector<Queue> queues_;
  std::size_t nextQueue_ = 0;
  std::size_t waiting_ = 0;
  std::size_t running_ = 0;
  std::exception_ptr failure_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace velmora::workbook::internal
