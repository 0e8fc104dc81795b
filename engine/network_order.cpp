// Network order and upstream areas: walks of the element network upstream
// from its outlets.
//
// Each element flows into exactly one element (or is an outlet), so the
// elements reachable upstream from the outlets form a tree and every walk
// visits each of them once; elements caught in a loop are never reached.
// The depth limit bounds the recursion on long chains.

#include <algorithm>
#include <vector>

#include "engine/internal/engine_state.h"
#include "engine/internal/export_support.h"
#include "engine/velmora_engine.h"

namespace velmora::engine {
namespace {

// Opens one level of a walk and closes it again on every way out.
class WalkLevel {
 public:
  explicit WalkLevel(int& depth) : depth_(depth) { ++depth_; }
  ~WalkLevel() { --depth_; }
  WalkLevel(const WalkLevel&) = delete;
  WalkLevel& operator=(const WalkLevel&) = delete;
  bool tooDeep() const { return depth_ > kMostWalkLevels; }

 private:
  int& depth_;
};

// The inflow elements of each node 0..n (0 is the virtual root whose
// inflows are the outlets), ascending. An outflow outside 0..n names no node.
std::vector<std::vector<std::int32_t>> inflowLists(const std::int32_t* outflows, std::int32_t n) {
  std::vector<std::vector<std::int32_t>> inflows(static_cast<std::size_t>(n) + 1);
  for (std::int32_t j = 1; j <= n; ++j) {
    std::int32_t target = outflows[j - 1];
    if (target >= 0 && target <= n) inflows[static_cast<std::size_t>(target)].push_back(j);
  }
  return inflows;
}

bool isElement(std::int32_t position, std::int32_t n) { return position >= 1 && position <= n; }

// Working data of one MODELORDER call. Element positions are 1-based; the
// per-element lists are indexed by position (index 0 unused).
class NetworkOrder {
 public:
  NetworkOrder(const std::int32_t* outflows, const std::int32_t* links, std::int32_t* order, std::int32_t n)
      : outflows_(outflows),
        links_(links),
        order_(order),
        n_(n),
        inflows_(inflowLists(outflows, n)),
        firstBranch_(static_cast<std::size_t>(n) + 1, 0),
        laterBranch_(static_cast<std::size_t>(n) + 1, 0) {}

  std::int32_t run() {
    pairBranches();
    indexBranches();
    std::fill(order_, order_ + n_, -1);
    return VISITNODE(0);
  }

 private:
  // The element, the one it flows into and so on, ending with 0 when the
  // path reaches the virtual root; at most n elements (a loop or an outflow
  // outside the list ends it without the 0).
  std::vector<std::int32_t> flowPath(std::int32_t element) const {
    std::vector<std::int32_t> path{element};
    std::int32_t current = element;
    while (true) {
      std::int32_t next = outflows_[current - 1];
      if (next == 0) {
        path.push_back(0);
        break;
      }
      if (!isElement(next, n_) || static_cast<std::int32_t>(path.size()) >= n_) break;
      path.push_back(next);
      current = next;
    }
    return path;
  }

  // For every source i with retrieval r = links(i): the elements through
  // which the flow paths of i and of r enter their confluence (their first
  // common entry; the virtual root for paths that reach different outlets).
  void pairBranches() {
    std::vector<std::int32_t> positionOnRetrievalPath(static_cast<std::size_t>(n_) + 1, -1);
    for (std::int32_t i = 1; i <= n_; ++i) {
      std::int32_t r = links_[i - 1];
      if (!isElement(r, n_)) continue;
      std::vector<std::int32_t> sourcePath = flowPath(i);
      std::vector<std::int32_t> retrievalPath = flowPath(r);
      for (std::size_t m = 0; m < retrievalPath.size(); ++m) {
        positionOnRetrievalPath[static_cast<std::size_t>(retrievalPath[m])] = static_cast<std::int32_t>(m);
      }
      for (std::size_t k = 0; k < sourcePath.size(); ++k) {
        std::int32_t m = positionOnRetrievalPath[static_cast<std::size_t>(sourcePath[k])];
        if (m < 0) continue;
        // A source on its retrieval's own path (or the reverse) has no
        // branch to order; such a network defines no order of the two.
        if (k > 0 && m > 0) {
          firstBranch_[static_cast<std::size_t>(i)] = sourcePath[k - 1];
          laterBranch_[static_cast<std::size_t>(r)] = retrievalPath[static_cast<std::size_t>(m) - 1];
        }
        break;
      }
      for (std::int32_t entry : retrievalPath) positionOnRetrievalPath[static_cast<std::size_t>(entry)] = -1;
    }
  }

  // Who names each branch, so that ordering siblings scans no list: the
  // retrievals r whose laterBranch is s and the sources i whose firstBranch
  // is s, both ascending, and the lowest source of each retrieval.
  void indexBranches() {
    const auto size = static_cast<std::size_t>(n_) + 1;
    laterBranchOf_.assign(size, {});
    firstBranchOf_.assign(size, {});
    lowestSource_.assign(size, 0);
    for (std::int32_t i = 1; i <= n_; ++i) {
      const auto at = static_cast<std::size_t>(i);
      if (isElement(laterBranch_[at], n_)) laterBranchOf_[static_cast<std::size_t>(laterBranch_[at])].push_back(i);
      if (isElement(firstBranch_[at], n_)) firstBranchOf_[static_cast<std::size_t>(firstBranch_[at])].push_back(i);
      const std::int32_t r = links_[i - 1];
      if (isElement(r, n_) && lowestSource_[static_cast<std::size_t>(r)] == 0)
        lowestSource_[static_cast<std::size_t>(r)] = i;
    }
  }

  // Post-order walk: everything upstream of a node, sibling after sibling,
  // then the node itself.
  std::int32_t VISITNODE(std::int32_t node) {
    WalkLevel level(engineState().modelOrderDepth);
    if (level.tooDeep()) return engineStatus(EngineError::InfiniteLoop);

    std::vector<std::int32_t> siblings = inflows_[static_cast<std::size_t>(node)];
    if (siblings.size() >= 2) ORDERSIBLINGS(siblings);
    for (std::int32_t sibling : siblings) {
      std::int32_t status = VISITNODE(sibling);
      if (status != kEngineOk) return status;
    }
    if (placed_ < static_cast<std::size_t>(n_)) order_[placed_++] = node;
    return kEngineOk;
  }

  // At a confluence the branch that carries a source goes before the branch
  // that carries the retrieval of its flow; other siblings keep their order.
  void ORDERSIBLINGS(std::vector<std::int32_t>& siblings) const {
    const std::vector<std::int32_t> incoming = siblings;
    for (std::int32_t s : incoming) {
      const auto at = static_cast<std::size_t>(s);
      for (std::int32_t r : laterBranchOf_[at]) {
        std::int32_t source = lowestSource_[static_cast<std::size_t>(r)];
        if (source > 0) MOVEBEFORE(siblings, firstBranch_[static_cast<std::size_t>(source)], s);
      }
      if (!laterBranchOf_[at].empty()) continue;
      for (std::int32_t i : firstBranchOf_[at]) {
        MOVEBEFORE(siblings, s, laterBranch_[static_cast<std::size_t>(links_[i - 1])]);
      }
    }
  }

  // When x stands after y, x takes y's place and the siblings from y on move
  // one place towards the end.
  static void MOVEBEFORE(std::vector<std::int32_t>& siblings, std::int32_t x, std::int32_t y) {
    auto xAt = std::find(siblings.begin(), siblings.end(), x);
    auto yAt = std::find(siblings.begin(), siblings.end(), y);
    if (xAt == siblings.end() || yAt == siblings.end() || xAt < yAt) return;
    std::rotate(yAt, xAt, xAt + 1);
  }

  const std::int32_t* outflows_;
  const std::int32_t* links_;
  std::int32_t* order_;
  std::int32_t n_;
  std::vector<std::vector<std::int32_t>> inflows_;
  std::vector<std::int32_t> firstBranch_;
  std::vector<std::int32_t> laterBranch_;
  std::vector<std::vector<std::int32_t>> laterBranchOf_;
  std::vector<std::vector<std::int32_t>> firstBranchOf_;
  std::vector<std::int32_t> lowestSource_;
  std::size_t placed_ = 0;
};

// Working data of one UPSTREAMAREAS call.
class UpstreamAreas {
 public:
  UpstreamAreas(const std::int32_t* outflows, const float* areas, float* upAreas, std::int32_t n)
      : outflows_(outflows), areas_(areas), upAreas_(upAreas), n_(n), inflows_(inflowLists(outflows, n)) {}

  std::int32_t run() {
    std::fill(upAreas_, upAreas_ + n_, -1.0f);
    std::int32_t status = engineStatus(EngineError::IncorrectNodeList);  // no outlet
    for (std::int32_t i = 1; i <= n_; ++i) {
      if (outflows_[i - 1] != 0) continue;
      status = TOTALAREA(i);
      if (status != kEngineOk) return status;
    }
    return status;
  }

 private:
  std::int32_t TOTALAREA(std::int32_t node) {
    WalkLevel level(engineState().upstreamAreasDepth);
    if (level.tooDeep()) return engineStatus(EngineError::InfiniteLoop);

    const std::vector<std::int32_t>& inflows = inflows_[static_cast<std::size_t>(node)];
    if (inflows.size() > kMostInflows) return engineStatus(EngineError::TooManyInflows);
    float sum = 0.0f;
    for (std::int32_t e : inflows) {
      std::int32_t status = TOTALAREA(e);
      if (status != kEngineOk) return status;
      float inflowArea = upAreas_[e - 1];
      if (inflowArea < 0.0f) return engineStatus(EngineError::IncorrectNodeList);
      sum += inflowArea;
    }
    upAreas_[node - 1] = sum + areas_[node - 1];
    return kEngineOk;
  }

  const std::int32_t* outflows_;
  const float* areas_;
  float* upAreas_;
  std::int32_t n_;
  std::vector<std::vector<std::int32_t>> inflows_;
};

}  // namespace
}  // namespace velmora::engine

using namespace velmora::engine;

extern "C" {

std::int32_t MODELORDER(const std::int32_t* outflows, const std::int32_t* links, std::int32_t* order,
                        const std::int32_t* n) {
  return guardedExport(engineStatus(EngineError::General), [&] {
    std::int32_t count = std::max<std::int32_t>(0, numberArgument(n));
    if (count > 0 && (outflows == nullptr || links == nullptr || order == nullptr)) {
      return engineStatus(EngineError::General);
    }
    return NetworkOrder(outflows, links, order, count).run();
  });
}

std::int32_t UPSTREAMAREAS(const std::int32_t* outflows, const float* areas, float* upAreas, const std::int32_t* n) {
  return guardedExport(engineStatus(EngineError::General), [&] {
    std::int32_t count = numberArgument(n);
    if (count <= 0) return engineStatus(EngineError::IncorrectNodeList);
    if (outflows == nullptr || areas == nullptr || upAreas == nullptr) return engineStatus(EngineError::General);
    return UpstreamAreas(outflows, areas, upAreas, count).run();
  });
}

}  // extern "C"
