#include "platform/workbook/internal/ordered_tasks.h"

#include <sched.h>

#include <algorithm>

namespace velmora::workbook::internal {
namespace {

std::optional<std::size_t>& threadsForTests() {
  static std::optional<std::size_t> threads;
  return threads;
}

}  // namespace

OrderedTasks::OrderedTasks(std::size_t queues, std::size_t threads, std::size_t mostWaiting)
    : threadCount_(threads), mostWaiting_(std::max<std::size_t>(mostWaiting, 1)), queues_(queues) {}

OrderedTasks::~OrderedTasks() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    for (Queue& queue : queues_) queue.waiting.clear();
    waiting_ = 0;
  }
  taskWaiting_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void OrderedTasks::spareThreadsForTests(std::optional<std::size_t> threads) { threadsForTests() = threads; }

std::size_t OrderedTasks::threadsToSpare(std::size_t queues, std::size_t most) {
  if (threadsForTests()) return std::min({*threadsForTests(), queues, most});
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  std::size_t processors = 0;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = static_cast<std::size_t>(CPU_COUNT(&allowed));
  if (processors == 0) processors = std::thread::hardware_concurrency();
  if (processors <= 1) return 0;
  return std::min({processors - 1, queues, most});
}

void OrderedTasks::rethrowFailure() {
  if (failure_) std::rethrow_exception(failure_);
}

void OrderedTasks::run(std::size_t queue, std::function<void()> task) {
  if (threadCount_ == 0) {
    rethrowFailure();
    try {
      task();
    } catch (...) {
      failure_ = std::current_exception();
      throw;
    }
    return;
  }
  {
    std::unique_lock<std::mutex> lock(mutex_);
    taskDone_.wait(lock, [&] { return failure_ || waiting_ < mostWaiting_; });
    rethrowFailure();
    queues_.at(queue).waiting.push_back(std::move(task));
    ++waiting_;
    if (threads_.empty()) {
      for (std::size_t k = 0; k < threadCount_; ++k) threads_.emplace_back([this] { work(); });
    }
  }
  taskWaiting_.notify_one();
}

void OrderedTasks::finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  taskDone_.wait(lock, [&] { return failure_ || (waiting_ == 0 && running_ == 0); });
  if (failure_) {
    // Let the tasks still running end before the caller goes on.
    taskDone_.wait(lock, [&] { return running_ == 0; });
    rethrowFailure();
  }
}

OrderedTasks::Queue* OrderedTasks::nextQueue() {
  // Round the queues, so that every sheet moves on.
  for (std::size_t k = 0; k < queues_.size(); ++k) {
    Queue& queue = queues_[(nextQueue_ + k) % queues_.size()];
    if (!queue.running && !queue.waiting.empty()) {
      nextQueue_ = (nextQueue_ + k + 1) % queues_.size();
      return &queue;
    }
  }
  return nullptr;
}

void OrderedTasks::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    Queue* queue = nullptr;
    taskWaiting_.wait(lock, [&] { return stopping_ || (queue = nextQueue()) != nullptr; });
    if (stopping_) return;
    std::function<void()> task = std::move(queue->waiting.front());
    queue->waiting.pop_front();
    queue->running = true;
    --waiting_;
    ++running_;
    lock.unlock();
    taskDone_.notify_all();

    std::exception_ptr failed;
    try {
      task();
    } catch (...) {
      failed = std::current_exception();
    }
    task = nullptr;

    lock.lock();
    queue->running = false;
    --running_;
    if (failed && !failure_) {
      failure_ = failed;
      for (Queue& each : queues_) each.waiting.clear();
      waiting_ = 0;
    }
    taskDone_.notify_all();
  }
}

}  // namespace velmora::workbook::internal
