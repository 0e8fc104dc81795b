// The test program's own operator new and delete (C++ lets a program
// replace them; the engine library, loaded into the program, binds to
// them too): malloc and free, or std::bad_alloc while an AllocationsFail
// lives. Delete is replaced with new, so that a sanitizer's own pair never
// sees a block of the other.

#include "engine/tests/failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace velmora::engine::testing {
namespace {

std::atomic<bool> failing{false};

void* allocate(std::size_t size) noexcept {
  if (failing.load(std::memory_order_relaxed)) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

AllocationsFail::AllocationsFail() { failing.store(true, std::memory_order_relaxed); }
AllocationsFail::~AllocationsFail() { failing.store(false, std::memory_order_relaxed); }

}  // namespace velmora::engine::testing

void* operator new(std::size_t size) {
  void* block = velmora::engine::testing::allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return velmora::engine::testing::allocate(size);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
