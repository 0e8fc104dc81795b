#pragma once

// For the tests of what an export does when memory runs out: while an
// AllocationsFail lives, every operator new of this process, the engine
// library's included, throws std::bad_alloc. Create it around the one call
// that is to fail, with everything else that call needs made before.

namespace velmora::engine::testing {

class AllocationsFail {
 public:
  AllocationsFail();
  ~AllocationsFail();
  AllocationsFail(const AllocationsFail&) = delete;
  AllocationsFail& operator=(const AllocationsFail&) = delete;
};

}  // namespace velmora::engine::testing
