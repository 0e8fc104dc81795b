// The viewer on large HEC-1 listings of 1, 4 and 10 MB, written in HEC1L's
// own layout by its listing writer: the banner, the echo of a deck of
// subbasins (240 hourly PI values and a 600-ordinate unit graph each) and
// Muskingum reaches, a station section for each station and the runoff
// summary.
//
// RenderListing: the listing turned into the page "HecOutput.html".
// ShowListing: the browser window shown offscreen, from RenderFile of the
// listing (the window waits 100 ms before it renders, then renders) until
// the browser has loaded the page and painted its first frame after that;
// the counter load_to_paint_ms is the browser's own part, from the start
// of the page's load. Goal: 10 MB shown in under 2 s, the cost linear in
// the listing's size. Figures (Release, the shared 8-core machine, offscreen):
// with the listing in one block 0.30, 0.98 and 3.6 s for 1, 4 and 10 MB
// (load to paint 0.19, 0.84, 3.4 s); with the block in parts the browser
// lays out only in view 0.16, 0.22 and 0.33 s (0.05, 0.08, 0.15 s), of
// which 0.1 s is the window's wait before it renders.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/offscreen_application.h"
#include "platform/base/fortran_format.h"
#include "platform/hec1/src/diagnostics/diagnostics.h"
#include "platform/hec1/src/listing/listing.h"
#include "platform/hec1/src/listing/runoff_summary.h"
#include "viewer/render/hec_output_renderer.h"
#include "viewer/render/listing_page.h"
#include "viewer/window/frm_browser.h"

namespace {

namespace fs = std::filesystem;
using velmora::hec1::Listing;

constexpr int kLimitMilliseconds = 120000;

void addCards(std::vector<velmora::hec1::SourceLine>& deck, const char* code, int values, int decimals, double scale) {
  for (int start = 0; start < values; start += 10) {
    std::string text = code;
    for (int k = start; k < std::min(values, start + 10); ++k) {
      text += velmora::base::formatFixed(scale * (1.0 + std::sin(k * 0.1)), k == start ? 6 : 8, decimals);
    }
    deck.push_back({static_cast<int>(deck.size()) + 1, text});
  }
}

// A listing of at least `bytes` bytes.
std::string listingOf(std::size_t bytes) {
  // One station's share of the listing: its deck lines and its section.
  constexpr std::size_t kStationBytes = 7000;
  const int stations = static_cast<int>(bytes / kStationBytes) + 1;
  std::vector<velmora::hec1::SourceLine> deck;
  auto card = [&](const std::string& text) { deck.push_back({static_cast<int>(deck.size()) + 1, text}); };
  card("* Velmora HEC-1 input file, engine 0.1.0");
  card("ID Viewer benchmark: " + std::to_string(stations) + " stations");
  card("IT     1 01JAN00       0   14400                    2000");
  card("IO     3       0");
  std::vector<int> kkLines;
  for (int s = 0; s < stations; ++s) {
    card("*");
    kkLines.push_back(static_cast<int>(deck.size()) + 1);
    if (s % 5 == 4) {
      card("KKR" + std::to_string(s));
      card("KM Muskingum reach below W" + std::to_string(s - 1));
      card("RM     3   0.250    0.20");
    } else {
      card("KKW" + std::to_string(s));
      card("IN    60");
      card("KM Subbasin " + std::to_string(s));
      card("PB     0");
      addCards(deck, "PI", 240, 4, 0.05);
      card("BA0.5000");
      card("LU  0.50   0.200  25.000");
      addCards(deck, "UI", 600, 2, 40.0);
    }
    card("ZW C=FLOW F=10DAY A=BENCH");
  }
  card("ZZ");

  std::ostringstream out;
  Listing listing(out);
  listing.banner("0.1.0", "15DEC2025", "07:50:12");
  listing.inputEcho(deck, velmora::hec1::Diagnostics());
  listing.computationHeader({"Viewer benchmark"}, velmora::hec1::TimeWindow{0, 14400}, "tessel.dss");
  std::vector<velmora::hec1::SummaryRow> rows;
  for (int s = 0; s < stations; ++s) {
    const bool reach = s % 5 == 4;
    const std::string name = (reach ? "R" : "W") + std::to_string(s);
    listing.stationHeading(kkLines[static_cast<std::size_t>(s)], name, reach ? "MUSKINGUM" : "RUNOFF");
    velmora::hec1::HydrographBlock block;
    block.station = name;
    block.flow = {120.0 + s % 17, static_cast<std::size_t>(700 + s % 90)};
    block.volumeAcreFeet = 80.0 + s % 13;
    block.areaSqMi = 0.5;
    if (reach) {
      listing.stationNote("Muskingum reach below W" + std::to_string(s - 1));
      listing.detail("MUSKINGUM  NSTPS 3  K 0.250 HR  X 0.20");
      block.storage = velmora::hec1::PeakLine{12.5, 760};
      listing.hydrographBlock(block, 0);
      listing.continuity({90.0, 89.9, 0.0, 0.1});
    } else {
      listing.stationNote("Subbasin " + std::to_string(s));
      listing.detail("SUBBASIN AREA  0.5000 SQ MI");
      listing.detail("PRECIPITATION  IN 60 MIN  240 PI VALUES FROM 31DEC1999 2400  PB 0.000 IN  TOTAL 12.000 IN");
      listing.detail("LOSS LU  STRTL 0.500 IN  CNSTL 0.200 IN/HR  RTIMP 25.00 PCT");
      listing.detail("UNIT HYDROGRAPH UI  600 ORDINATES  PEAK 76.90 CFS  VOLUME 1.000 IN");
      listing.hydrographBlock(block, 0);
    }
    listing.detail("RECORD STORED  /BENCH/" + name + "/FLOW//1MIN/10DAY/  14400 VALUES");
    velmora::hec1::SummaryRow row;
    row.operation = reach ? "ROUTED TO" : "HYDROGRAPH AT";
    row.name = name;
    row.peak = block.flow.value;
    row.peakHours = 12.0;
    row.areaSqMi = 0.5;
    rows.push_back(row);
  }
  listing.runoffSummary(rows);
  listing.normalEnd(0);
  return out.str();
}

// The benchmark's folder with the listing of `megabytes` MB in it, and TMP
// pointing into it while it lasts (the window renders the page into the
// user's temporary folder).
struct ListingFolder {
  explicit ListingFolder(int megabytes) {
    if (const char* tmp = std::getenv("TMP")) oldTmp = tmp;
    fs::create_directory(folder / "tmp");
    ::setenv("TMP", (folder / "tmp").c_str(), 1);
    const std::string text = listingOf(static_cast<std::size_t>(megabytes) * 1000 * 1000);
    bytes = text.size();
    std::ofstream(listing, std::ios::binary) << text;
  }
  ~ListingFolder() {
    if (oldTmp.empty()) {
      ::unsetenv("TMP");
    } else {
      ::setenv("TMP", oldTmp.c_str(), 1);
    }
  }
  ListingFolder(const ListingFolder&) = delete;
  ListingFolder& operator=(const ListingFolder&) = delete;

  velmora::bench::BenchFolder folder{"viewer-bench"};
  fs::path listing = folder / "vm.hecout";
  std::size_t bytes = 0;
  std::string oldTmp;
};

void ensureApplication() {
  // The browser engine refuses to run as root with its sandbox.
  if (::geteuid() == 0) {
    ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox", 1);
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  velmora::bench::ensureOffscreenApplication("viewer_bench");
}

// Runs the event loop until `done` or the time limit; false at the limit.
template <class Condition>
bool waitFor(Condition done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > kLimitMilliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void RenderListing(benchmark::State& state) {
  ListingFolder folder(static_cast<int>(state.range(0)));
  velmora::viewer::HecOutputRenderer renderer;
  const fs::path page = folder.folder / "HecOutput.html";
  for (auto _ : state) {
    if (!velmora::viewer::renderListingPage(renderer, folder.listing, page)) state.SkipWithError("rendering failed");
  }
  state.SetComplexityN(static_cast<int64_t>(folder.bytes));
  state.counters["listing_MB"] = static_cast<double>(folder.bytes) / 1e6;
  state.counters["page_MB"] = static_cast<double>(fs::file_size(page)) / 1e6;
}

void ShowListing(benchmark::State& state) {
  ensureApplication();
  ListingFolder folder(static_cast<int>(state.range(0)));
  velmora::viewer::HecOutputRenderer renderer;
  auto* window = new velmora::viewer::frmBrowser(renderer);
  window->resize(1280, 1024);
  window->show();
  QWebEnginePage* page = window->browser()->page();

  // What the page did in this iteration, and when.
  QElapsedTimer clock;
  bool loadStarted = false;
  bool loaded = false;
  qint64 loadStart = 0;
  QString painted;
  const QString pageName = QStringLiteral("HecOutput.html");
  QObject::connect(page, &QWebEnginePage::loadStarted, window, [&] {
    if (page->url().fileName() != pageName) return;
    loadStarted = true;
    loadStart = clock.nsecsElapsed();
  });
  QObject::connect(page, &QWebEnginePage::loadFinished, window, [&](bool) {
    if (!loadStarted || page->url().fileName() != pageName) return;
    loaded = true;
    // The frame after the load: a timer started in the next animation frame
    // runs once that frame has been laid out and painted.
    page->runJavaScript(
        QStringLiteral("requestAnimationFrame(function() {"
                       "  setTimeout(function() { document.title = 'painted'; }, 0); });"));
  });
  QObject::connect(page, &QWebEnginePage::titleChanged, window, [&](const QString& title) { painted = title; });

  double loadToPaint = 0.0;
  int shown = 0;
  for (auto _ : state) {
    loadStarted = loaded = false;
    painted.clear();
    clock.start();
    window->RenderFile(QString::fromStdString(folder.listing.string()));
    const bool done = waitFor([&] { return painted == QStringLiteral("painted"); });
    const qint64 end = clock.nsecsElapsed();
    if (!done) {
      state.SkipWithError("the page was not shown within the time limit");
      break;
    }
    state.SetIterationTime(static_cast<double>(end) / 1e9);
    loadToPaint += static_cast<double>(end - loadStart) / 1e6;
    ++shown;
    // Away from the page before the next showing.
    window->browser()->setUrl(QUrl(QStringLiteral("about:blank")));
    waitFor([&] { return !page->isLoading() && page->url() == QUrl(QStringLiteral("about:blank")); });
  }
  delete window;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  state.counters["listing_MB"] = static_cast<double>(folder.bytes) / 1e6;
  if (shown > 0) state.counters["load_to_paint_ms"] = loadToPaint / shown;
}

BENCHMARK(RenderListing)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);
BENCHMARK(ShowListing)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
