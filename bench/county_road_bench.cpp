// The county road on generated projects: load, the checks of what a run
// reads, deck writing, HEC-1, the results file and each export, step by
// step, and whole batch runs of velmora-batch with their peak memory.
//
// Two projects are generated from the example project (its elements copied
// and renamed through the XML library), each with six design storms (the
// 100-year 6-, 12-, 24- and 36-hour and the 10-year 6- and 24-hour storms):
//   tree:  the example's network as a binary tree of 42 cells (505 elements):
//          a cell's detention outlet flows into its parent cell's first
//          junction and its last junction into the parent's last junction;
//          the input hydrograph retrieval is kept in the root cell only.
//   chain: one line of 150 elements: a subbasin, then channel, diversion,
//          channel and detention over and over.
// Goals: the checks of the tree under 10 ms; a whole run of the tree under
// 2 s on one core; the hydrograph workbook (method 6) under 1.5 s more and under 100 MiB of peak memory; a
// whole run with the PondPack, XPSWMM or hydrograph workbook export
// (methods 4, 5, 6) at most 1.8 times the whole run without an export
// (method 7).
//
// At the end a table puts every method's whole run, its export alone and
// the ratio of its whole run to method 7's side by side.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "exec/deck_builder.h"
#include "exec/executor.h"
#include "exec/hec1_run.h"
#include "exec/read_checks.h"
#include "exec/results_xml.h"
#include "exec/run_environment.h"
#include "exec/run_storms.h"
#include "exec/work_database.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/file_changes.h"
#include "platform/core/number_pattern.h"
#include "platform/core/value.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace {

namespace fs = std::filesystem;
using velmora::xml::Node;

const fs::path kBinFolder = VELMORA_BIN_DIR;

// The figures of the closing table, by project and run method.
struct MethodFigures {
  double wholeSeconds = -1.0;  // velmora-batch, wall time
  double wholeCpuSeconds = -1.0;
  double peakMiB = -1.0;
  double exportSeconds = -1.0;  // WriteExportFiles alone, wall time
};
std::map<std::string, std::map<int, MethodFigures>>& figures() {
  static std::map<std::string, std::map<int, MethodFigures>> table;
  return table;
}

// VELMORA_BENCH_TREE_CELLS sets another number of cells (1 to 999), to see
// how each step grows with the project.
int treeCells() {
  const char* cells = std::getenv("VELMORA_BENCH_TREE_CELLS");
  const int count = cells != nullptr ? std::atoi(cells) : 0;
  return count >= 1 && count <= 999 ? count : 42;
}
constexpr int kChainElements = 150;

// The run's scratch folder: every project, its input file and settings live
// here. VELMORA_BENCH_FOLDER names a folder to use instead, which is kept
// with the generated projects and the files of their runs.
const fs::path& scratch() {
  static const fs::path folder = [] {
    if (const char* kept = std::getenv("VELMORA_BENCH_FOLDER")) {
      fs::create_directories(kept);
      ::setenv("XDG_CONFIG_HOME", kept, 1);
      return fs::absolute(kept);
    }
    // Removed with what it holds when the benchmark ends.
    static const velmora::bench::BenchFolder made("county-road-bench");
    // No per-user settings: the output folder is the project's own.
    ::setenv("XDG_CONFIG_HOME", made.path().c_str(), 1);
    return made.path();
  }();
  return folder;
}

std::string numbered(const std::string& prefix, int number, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%0*d", prefix.c_str(), digits, number);
  return text;
}

void setChild(const Node& element, const char* name, const std::string& text) {
  element.childElement(name).setText(text);
}

// The example project with its elements taken out; the templates keyed by ID.
struct Example {
  velmora::xml::Document document = velmora::xml::Document::loadFile(kBinFolder / "examples" / "sample.velmo");
  Node container;
  std::map<std::string, Node> templates;

  Example() {
    container = document.documentElement().childElement("Element");
    for (const Node& element : container.childElements()) {
      templates[element.attribute("Elem_ID").value_or("")] = element;
      element.remove();
    }
    const Node storms = document.documentElement().childElement("Precip_Design").childElement("DesignStormSelection");
    for (const Node& storm : storms.childElements()) storm.remove();
    for (const auto& [duration, years] : {std::pair{6, 100}, {12, 100}, {24, 100}, {36, 100}, {6, 10}, {24, 10}}) {
      const Node storm = storms.appendChild(document.createElement("StormSelection"));
      storm.appendChild(document.createTextElement("Duration", std::to_string(duration)));
      storm.appendChild(document.createTextElement("RecInterval", std::to_string(years)));
    }
  }

  Node add(const std::string& templateId, const std::string& id, const std::string& downstream) {
    const Node copy = container.appendChild(templates.at(templateId).cloneNode(true));
    copy.setAttribute("Elem_ID", id);
    setChild(copy, "Downstream_ID", downstream);
    return copy;
  }

  fs::path save(const std::string& name) {
    const fs::path folder = scratch() / name;
    fs::create_directories(folder);
    fs::copy_file(kBinFolder / "examples" / "sample-inflow.dss", folder / "sample-inflow.dss",
                  fs::copy_options::overwrite_existing);
    const fs::path file = folder / (name + ".velmo");
    document.saveFile(file, velmora::core::notRecorded());
    return file;
  }
};

// Cell c's copy of an example ID: "WS002" of cell 7 is "WS0072".
std::string cellId(const std::string& exampleId, int cell) {
  return exampleId.substr(0, 2) + numbered("", cell, 3) + exampleId.back();
}

fs::path makeTreeProject() {
  Example example;
  const int cells = treeCells();
  for (int cell = 0; cell < cells; ++cell) {
    const int parent = (cell - 1) / 2;
    const auto inCell = [&](const char* id) { return cellId(id, cell); };
    for (const char* id : {"WS001", "CHA001", "WS002", "JNC001", "DV001", "CHA002", "RTV001", "WS003", "JNC002",
                           "DE001", "RTV002", "RTV003", "JNC003"}) {
      if (std::string(id) == "RTV001" && cell != 0) continue;
      const std::string downstream = example.templates.at(id).childElement("Downstream_ID").text();
      std::string target = downstream.empty() ? std::string() : cellId(downstream, cell);
      if (cell > 0 && std::string(id) == "DE001") target = cellId("JNC001", parent);
      if (cell > 0 && std::string(id) == "JNC003") target = cellId("JNC003", parent);
      const Node element = example.add(id, inCell(id), target);
      const std::string pump = numbered("PMP", cell, 3);
      const std::string diverted = numbered("DIV", cell, 3);
      if (std::string(id) == "DE001") setChild(element.childElement("Det_Table"), "Pumped_hydrograph_name", pump);
      if (std::string(id) == "DV001") setChild(element.childElement("Diversion"), "Diversion_hydro_name", diverted);
      if (std::string(id) == "RTV002") setChild(element.childElement("Retrieval"), "hydro_name", pump);
      if (std::string(id) == "RTV003") setChild(element.childElement("Retrieval"), "hydro_name", diverted);
    }
  }
  return example.save("tree");
}

fs::path makeChainProject() {
  Example example;
  const char* cycle[] = {"CHA001", "DV001", "CHA001", "DE001"};
  for (int k = 0; k < kChainElements; ++k) {
    const std::string templateId = k == 0 ? "WS001" : cycle[(k - 1) % 4];
    const auto idOf = [&](int position) {
      const std::string kind = position == 0 ? "WS001" : cycle[(position - 1) % 4];
      return numbered(kind.substr(0, 2), position, 4);
    };
    const std::string downstream = k + 1 < kChainElements ? idOf(k + 1) : std::string();
    const Node element = example.add(templateId, idOf(k), downstream);
    if (templateId == "DE001") {
      setChild(element.childElement("Det_Table"), "Pumped_hydrograph_name", numbered("P", k, 4));
    }
    if (templateId == "DV001") {
      setChild(element.childElement("Diversion"), "Diversion_hydro_name", numbered("V", k, 4));
    }
  }
  return example.save("chain");
}

const fs::path& projectFile(const std::string& name) {
  static std::map<std::string, fs::path> files;
  auto found = files.find(name);
  if (found == files.end()) found = files.emplace(name, name == "tree" ? makeTreeProject() : makeChainProject()).first;
  return found->second;
}

// One loaded project with its executor, in its own folder as the current folder.
struct Road {
  explicit Road(const std::string& name) : file(projectFile(name)) {
    fs::current_path(file.parent_path());
    projects = velmora::model::Projects::Create();
    projects->LoadFrom(file.string());
    executor = std::make_unique<velmora::exec::Executor>(kBinFolder);
  }
  velmora::model::BasinProject& project() { return *projects->item(1); }
  void run(int method) {
    project().Method(velmora::core::Value(method));
    executor->Execute(projects->item(1));
  }
  fs::path file;
  std::shared_ptr<velmora::model::Projects> projects;
  std::unique_ptr<velmora::exec::Executor> executor;
};

// The road after a method-7 run, kept for the results and export steps.
Road& ranRoad(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Road>> roads;
  auto& road = roads[name];
  if (!road) {
    road = std::make_unique<Road>(name);
    road->run(7);
  }
  fs::current_path(road->file.parent_path());
  return *road;
}

template <class Step>
void guarded(benchmark::State& state, Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  } catch (...) {
    state.SkipWithError("the step failed");
  }
}

void Load(benchmark::State& state, const std::string& name) {
  const fs::path file = projectFile(name);
  for (auto _ : state) {
    guarded(state, [&] {
      auto projects = velmora::model::Projects::Create();
      projects->LoadFrom(file.string());
      benchmark::DoNotOptimize(projects);
    });
  }
}

// The checks of what a run reads, alone: every element's members, tables
// and lists against the run's description, as a method-7 run makes them.
void Checks(benchmark::State& state, const std::string& name) {
  Road road(name);
  const auto method = velmora::model::RunMethod::of(7);
  for (auto _ : state) guarded(state, [&] { velmora::exec::CheckWhatTheRunReads(road.project(), *method); });
}

// Method 8: validation, the decks of every storm and the input hydrographs
// copied into the work database.
void DeckWriting(benchmark::State& state, const std::string& name) {
  Road road(name);
  for (auto _ : state) guarded(state, [&] { road.run(8); });
}

// HEC1L on each storm's deck, as method 8 left them.
void Hec1(benchmark::State& state, const std::string& name) {
  Road road(name);
  guarded(state, [&] { road.run(8); });
  const fs::path folder = velmora::exec::GetWorkFolder(road.project());
  const auto storms = velmora::exec::stormsOfRun(road.project(), road.executor->context().engine);
  for (auto _ : state) {
    guarded(state, [&] {
      for (const auto& storm : storms) {
        const std::string deck = velmora::exec::stormDeckCopyName(road.project().GetPathPartA(), storm.fPart);
        velmora::exec::ExecuteHec1(folder, deck, velmora::exec::kHecOutputFileName,
                                   velmora::exec::kWorkDatabaseFileName, road.executor->context(),
                                   velmora::core::notRecorded());
      }
    });
  }
}

void Results(benchmark::State& state, const std::string& name) {
  Road& road = ranRoad(name);
  const auto& outcome = road.executor->outcome();
  const auto start = velmora::exec::GetRunStart(road.project());
  for (auto _ : state) {
    guarded(state, [&] {
      const velmora::exec::RunContext run = velmora::exec::outputRunContextOf(
          road.project(), start, road.executor->context().engine, velmora::core::notRecorded());
      velmora::exec::WriteResultsXml(road.project(), outcome.timeStepsPerStorm, run, road.executor->context());
    });
  }
}

void Export(benchmark::State& state, const std::string& name) {
  Road& road = ranRoad(name);
  const int method = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    guarded(state, [&] {
      road.project().Method(velmora::core::Value(method));
      road.executor->WriteExportFiles(road.projects->item(1));
    });
    figures()[name][method].exportSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }
  road.project().Method(velmora::core::Value(7));
}

// This process's resident memory, the floor of a forked child's peak.
double residentMiB() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// velmora-batch on a copy of the project with the method set: the whole
// road as the shell runs it, in a process of its own, with its peak memory.
// Its standard error is kept in <project>-method<n>.log.
void Batch(benchmark::State& state, const std::string& name) {
  const int method = static_cast<int>(state.range(0));
  const fs::path source = projectFile(name);
  const fs::path file = source.parent_path() / (name + "-method" + std::to_string(method) + ".velmo");
  {
    auto document = velmora::xml::Document::loadFile(source);
    document.documentElement().childElement("Method").setText(std::to_string(method));
    document.saveFile(file, velmora::core::notRecorded());
  }
  const std::string program = (kBinFolder / "velmora-batch").string();
  const fs::path log = fs::path(file).replace_extension(".log");
  double peakMiB = 0.0;
  double cpuSeconds = 0.0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(file.parent_path().c_str()) != 0) ::_exit(126);
      // Its messages (thousands of HEC-1 warnings) go to a file beside the
      // project, not to the console.
      const int null = ::open("/dev/null", O_WRONLY);
      const int messages = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(null, 1);
      ::dup2(messages >= 0 ? messages : null, 2);
      ::execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const double wholeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("velmora-batch failed");
    peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // The run's processor time, HEC1L's included: on a busy machine the
    // figure of the goal "under 2 s on one core".
    cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    figures()[name][method].wholeSeconds = wholeSeconds;
    figures()[name][method].wholeCpuSeconds = cpuSeconds;
    figures()[name][method].peakMiB = peakMiB;
  }
  state.counters["peak_MiB"] = peakMiB;
  state.counters["cpu_s"] = cpuSeconds;
  state.counters["parent_MiB"] = residentMiB();
}

void registerRoad(const std::string& name) {
  const auto add = [&](const std::string& step, auto function) {
    return benchmark::RegisterBenchmark((name + "/" + step).c_str(), function, name)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  };
  add("Load", Load)->Iterations(3);
  add("Checks", Checks)->Iterations(20);
  add("DeckWriting", DeckWriting)->Iterations(1);
  add("Hec1", Hec1)->Iterations(1);
  add("Results", Results)->Iterations(1);
  add("Export", Export)->ArgName("method")->DenseRange(3, 6)->Iterations(1);
}

// Batch runs first, while this process is small: a child's peak memory
// counts the pages it shares with its parent at the fork.
void registerBatch(const std::string& name) {
  benchmark::RegisterBenchmark((name + "/Batch").c_str(), Batch, name)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->ArgName("method")
      ->DenseRange(3, 8)
      ->Iterations(1);
}

std::string figure(double value, const char* unit) {
  if (value < 0) return "-";
  return velmora::core::formatWithPattern(value, "0.00") + unit;
}

// Every method's figures side by side; a figure a benchmark left out (by
// --benchmark_filter, say) is "-".
void printMethodTable() {
  for (const auto& [name, methods] : figures()) {
    const auto seven = methods.find(7);
    const MethodFigures base = seven != methods.end() ? seven->second : MethodFigures{};
    std::printf("\nCounty road \"%s\", run method by run method (whole run: velmora-batch; export: WriteExportFiles)\n",
                name.c_str());
    std::printf("%-7s %12s %12s %10s %14s %16s %16s\n", "method", "whole run", "whole cpu", "peak", "export alone",
                "whole / method 7", "cpu / method 7");
    for (const auto& [method, each] : methods) {
      const auto ratio = [](double value, double reference) {
        return value >= 0 && reference > 0 ? figure(value / reference, " x") : std::string("-");
      };
      std::printf("%-7d %12s %12s %10s %14s %16s %16s\n", method, figure(each.wholeSeconds, " s").c_str(),
                  figure(each.wholeCpuSeconds, " s").c_str(), figure(each.peakMiB, " MiB").c_str(),
                  figure(each.exportSeconds, " s").c_str(),
                  ratio(each.wholeSeconds, base.wholeSeconds).c_str(),
                  ratio(each.wholeCpuSeconds, base.wholeCpuSeconds).c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerBatch("tree");
  registerBatch("chain");
  registerRoad("tree");
  registerRoad("chain");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printMethodTable();
  return 0;
}
