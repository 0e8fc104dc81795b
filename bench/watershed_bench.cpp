// The Watershed page offscreen: opening a generated project of n elements
// (the project file loaded and its element network built) and drawing its
// diagram (DrawNetwork and DrawRetrievalLinks, then the event loop's work
// after a redraw), with the elements' places in the file or left out of it
// (then the diagram lays the network out). The network is a binary tree of
// subbasins, channels, junctions and detentions whose root is the outlet,
// with a diversion and a retrieval of its hydrograph in every twenty
// elements.
// Goal: n = 1000 opened and drawn in under a second, every phase linear in
// n, and a project without places opened and drawn in about the time of
// the same project with them (2005 elements: 3.6 s against 0.33 s in the
// program while each element without a place searched the diagram from its
// first place for a free one).
// Figures on the shared 15-core machine under load, preset ci: drawing 7 us
// an element with places, 26 us without (the layout about 6 of them);
// 2005 elements opened and drawn in 40 ms with places, 77 ms without.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/shell/watershed/network_drawing.h"
#include "bench/bench_support.h"
#include "bench/offscreen_application.h"
#include "model/basin_project.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/services/messages.h"
#include "platform/xml/node.h"

namespace {

namespace fs = std::filesystem;
using velmora::core::Value;
using velmora::gui::DiagramView;
using velmora::shell::NetworkDrawing;

void ensureApplication() { velmora::bench::ensureOffscreenApplication("watershed_bench"); }

// Drawing beeps only for unknown element types, which the generated
// projects do not hold.
class SilentMessages : public velmora::gui::Messages {
 public:
  velmora::gui::MessageAnswer show(QWidget*, velmora::gui::MessageIcon, const QString&, const QString&,
                                   velmora::gui::MessageButtons, int) override {
    return velmora::gui::MessageAnswer::Ok;
  }
  void twoPart(QWidget*, const QString&, const QString&) override {}
  void beep() override {}
};

std::string idOf(int element) { return "E" + std::to_string(element); }

enum class Places { InTheFile, LeftOut };

// A project file of n elements made from the program's template, written
// once per size and kind into a folder of the benchmark's own.
const fs::path& generatedProject(int elements, Places places = Places::InTheFile) {
  // Removed with what it holds when the benchmark ends.
  static const velmora::bench::BenchFolder scratch("velmora-watershed-bench");
  const fs::path& folder = scratch.path();
  static std::map<std::pair<int, Places>, fs::path> files;
  auto found = files.find({elements, places});
  if (found != files.end()) return found->second;

  const fs::path file =
      folder / ("network-" + std::to_string(elements) + (places == Places::LeftOut ? "-unplaced" : "") + ".velmo");
  fs::copy_file(fs::path(VELMORA_BIN_DIR) / "system" / "projtemp.xml", file, fs::copy_options::overwrite_existing);
  auto projects = velmora::model::Projects::Create();
  projects->LoadFrom(file.string());
  velmora::model::Elements& network = *projects->item(1)->Elements();
  const velmora::model::ElemTypes kinds[] = {velmora::model::etSubshed, velmora::model::etChannelRouting,
                                             velmora::model::etJunction, velmora::model::etDetention};
  for (int i = 0; i < elements; ++i) {
    velmora::model::ElemTypes type = kinds[i % 4];
    if (i % 20 == 7) type = velmora::model::etDiversion;
    if (i % 20 == 14) type = velmora::model::etRetrieval;
    auto element = network.Add(idOf(i), type);
    if (places == Places::InTheFile) {
      element->x_loc(Value(static_cast<std::int32_t>((i % 40) * 1500)));
      element->y_loc(Value(static_cast<std::int32_t>((i / 40) * 1500)));
    } else {
      element->ElementNode().childElement("x_loc").remove();
      element->ElementNode().childElement("y_loc").remove();
    }
    if (i > 0) element->Downstream_ID(Value(idOf((i - 1) / 2)));
    if (type == velmora::model::etDiversion) element->Diversion()->Diversion_hydro_name(Value("H" + idOf(i)));
    if (type == velmora::model::etRetrieval) element->Retrieval()->hydro_name(Value("H" + idOf(i - 7)));
  }
  projects->SaveTo(file.string(), true);
  return files.emplace(std::make_pair(elements, places), file).first->second;
}

struct OpenedProject {
  std::shared_ptr<velmora::model::Projects> projects;
  std::shared_ptr<velmora::model::Elements> elements;
};

OpenedProject openProject(const fs::path& file) {
  OpenedProject opened{velmora::model::Projects::Create(), nullptr};
  opened.projects->LoadFrom(file.string());
  opened.elements = opened.projects->item(1)->Elements();
  return opened;
}

void drawDiagram(DiagramView& view, const velmora::model::Elements& elements, velmora::gui::Messages& messages) {
  NetworkDrawing::DrawNetwork(view, elements, messages);
  NetworkDrawing::DrawRetrievalLinks(view, elements);
  QCoreApplication::processEvents();
}

void BM_OpenProject(benchmark::State& state) {
  const fs::path& file = generatedProject(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OpenedProject opened = openProject(file);
    benchmark::DoNotOptimize(opened.elements->Count());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenProject)->Apply(velmora::bench::overNetworkSizes);

// Drawing the project of state.range(0) elements again and again.
void drawRepeatedly(benchmark::State& state, Places places) {
  ensureApplication();
  const OpenedProject opened = openProject(generatedProject(static_cast<int>(state.range(0)), places));
  SilentMessages messages;
  DiagramView view;
  for (auto _ : state) {
    drawDiagram(view, *opened.elements, messages);
    benchmark::DoNotOptimize(view.nodes().size());
  }
  state.SetComplexityN(state.range(0));
}

void BM_DrawDiagram(benchmark::State& state) { drawRepeatedly(state, Places::InTheFile); }
BENCHMARK(BM_DrawDiagram)->Apply(velmora::bench::overNetworkSizes);

void BM_DrawDiagramWithoutPlaces(benchmark::State& state) { drawRepeatedly(state, Places::LeftOut); }
BENCHMARK(BM_DrawDiagramWithoutPlaces)->Apply(velmora::bench::overNetworkSizes);

// What opening the project costs: the file loaded, its network built and
// drawn on a new diagram.
void openAndDraw(benchmark::State& state, const fs::path& file) {
  ensureApplication();
  SilentMessages messages;
  for (auto _ : state) {
    OpenedProject opened = openProject(file);
    DiagramView view;
    view.resize(1280, 1024);
    drawDiagram(view, *opened.elements, messages);
    benchmark::DoNotOptimize(view.nodes().size());
  }
}

void BM_OpenAndDraw1000(benchmark::State& state) { openAndDraw(state, generatedProject(1000)); }
BENCHMARK(BM_OpenAndDraw1000)->Unit(benchmark::kMillisecond);

// 2005 elements, with their places in the file (placed:1) and without
// (placed:0).
void BM_OpenAndDraw2005(benchmark::State& state) {
  openAndDraw(state, generatedProject(2005, state.range(0) != 0 ? Places::InTheFile : Places::LeftOut));
}
BENCHMARK(BM_OpenAndDraw2005)->ArgName("placed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
