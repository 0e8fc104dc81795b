// Writes into a project all or nothing, on a network of n junctions in a
// binary tree whose root is the outlet: an element moved plainly and
// through WriteAllOrNothing, and a removal the model refuses at its end
// (the inflows re-pointed, the element removed, then taken back whole).
// Goal: the move costs the same at every n (what the write keeps is only
// what it replaced), and the removal taken back stays linear in n, as the
// removal itself is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/write_all_or_nothing.h"
#include "platform/core/component_error.h"

namespace {

namespace fs = std::filesystem;
using velmora::core::Value;

std::string idOf(int element) { return "E" + std::to_string(element); }

struct Network {
  std::shared_ptr<velmora::model::Projects> projects;
  std::shared_ptr<velmora::model::BasinProject> project;
  std::shared_ptr<velmora::model::Elements> elements;
};

// A project of n junctions made from the program's template, once per size.
Network& network(int elements) {
  static const velmora::bench::BenchFolder scratch("velmora-model-write-bench");
  static std::map<int, Network> networks;
  auto found = networks.find(elements);
  if (found != networks.end()) return found->second;

  const fs::path file = scratch.path() / ("network-" + std::to_string(elements) + ".velmo");
  fs::copy_file(fs::path(VELMORA_BIN_DIR) / "system" / "projtemp.xml", file, fs::copy_options::overwrite_existing);
  Network made{velmora::model::Projects::Create(), nullptr, nullptr};
  made.projects->LoadFrom(file.string());
  made.project = made.projects->item(1);
  made.elements = made.project->Elements();
  for (int i = 0; i < elements; ++i) {
    auto element = made.elements->Add(idOf(i), velmora::model::etJunction);
    element->x_loc(Value(static_cast<std::int32_t>((i % 40) * 1500)));
    element->y_loc(Value(static_cast<std::int32_t>((i / 40) * 1500)));
    if (i > 0) element->Downstream_ID(Value(idOf((i - 1) / 2)));
  }
  return networks.emplace(elements, std::move(made)).first->second;
}

void sizes(benchmark::internal::Benchmark* registered) {
  for (const int elements : {250, 1000, 4000}) registered->Arg(elements);
  registered->Unit(benchmark::kMicrosecond)->Complexity();
}

void move(velmora::model::Element& element, std::int32_t step) {
  element.x_loc(Value(step % 2 == 0 ? 1500 : 3000));
  element.y_loc(Value(step % 2 == 0 ? 1500 : 3000));
}

void BM_MovePlain(benchmark::State& state) {
  Network& net = network(static_cast<int>(state.range(0)));
  const std::shared_ptr<velmora::model::Element> element = net.elements->item(idOf(1));
  std::int32_t step = 0;
  for (auto _ : state) move(*element, ++step);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MovePlain)->Apply(sizes);

void BM_MoveAllOrNothing(benchmark::State& state) {
  Network& net = network(static_cast<int>(state.range(0)));
  const std::shared_ptr<velmora::model::Element> element = net.elements->item(idOf(1));
  std::int32_t step = 0;
  for (auto _ : state) velmora::model::WriteAllOrNothing(*net.project, [&] { move(*element, ++step); });
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MoveAllOrNothing)->Apply(sizes);

void BM_RemovalTakenBack(benchmark::State& state) {
  Network& net = network(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    try {
      velmora::model::WriteAllOrNothing(*net.project, [&] {
        net.elements->item(idOf(3))->Downstream_ID(Value(""));
        net.elements->item(idOf(4))->Downstream_ID(Value(""));
        net.elements->Remove(idOf(1));
        throw velmora::core::ComponentError(91, "bench", "refused at the end");
      });
    } catch (const velmora::core::ComponentError&) {
    }
  }
  benchmark::DoNotOptimize(net.elements->Count());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemovalTakenBack)->Apply(sizes);

}  // namespace
