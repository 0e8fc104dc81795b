// The browser window: results through their style sheet, listings rendered
// when they are reached, address history, toolbar and caption.

#include "viewer/window/frm_browser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUrl>
#include <QWebEnginePage>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "viewer/render/program_identity.h"
#include "viewer/window/tests/page_loads.h"
#include "viewer/window/tests/viewer_test_support.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_host.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;
using testing::privateTempFolder;
using testing::readFile;
using testing::waitUntil;
using testing::writeFile;

QUrl urlOf(const fs::path& path) { return QUrl::fromLocalFile(QString::fromStdString(path.string())); }

class BrowserWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    folder_ = testing::testRoot() / ("window " + std::to_string(++counter));
    fs::create_directories(folder_);
    fs::remove(privateTempFolder() / "HecOutput.html");
  }
  void TearDown() override {
    host_.unloadWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fs::remove_all(folder_);
  }

  frmBrowser& window() { return *host_.loadedWindow(); }
  QWebEngineView& browser() { return *window().browser(); }

  // Every navigation of a test goes through one of these two, so that
  // shows() waits for the load that the navigation starts.
  void viewFile(const fs::path& path) {
    loads_.navigationStarts();
    viewer_.ViewFile(path.string());
    // ViewFile makes the window when none is loaded: its page's loads count
    // from the navigation on.
    if (loads_.page() != browser().page()) {
      loads_.watch(browser().page());
      loads_.navigationStarts();
    }
  }
  void then(const std::function<void()>& navigation) {
    loads_.navigationStarts();
    navigation();
  }

  // Waits until the browser has loaded `address` since the last navigation.
  bool shows(const QUrl& address) {
    return waitUntil([&] {
      return host_.loadedWindow() != nullptr && loads_.page() == browser().page() && loads_.shown(address) &&
             !window().renderingPending();
    });
  }

  // The text of the page, laid out or not: the browser's plain text leaves
  // out the parts of a rendered listing that are not in view.
  QString pageText() {
    const std::optional<QVariant> text =
        testing::evaluate(*browser().page(), QStringLiteral("document.body ? document.body.textContent : ''"));
    return text ? text->toString() : QString();
  }

  bool pageTextHolds(const QString& part) {
    return waitUntil([&] { return pageText().contains(part); }, 10000);
  }

  QAction* button(const char* key) { return window().toolBar()->findChild<QAction*>(QString::fromLatin1(key)); }

  fs::path copyListing(const std::string& name = "listing.out") {
    const fs::path listing = folder_ / name;
    fs::copy_file(testing::fixtureListing(), listing, fs::copy_options::overwrite_existing);
    return listing;
  }

  fs::path folder_;
  ViewerHost host_;
  Viewer viewer_{host_};
  testing::PageLoads loads_;
};

TEST_F(BrowserWindow, ResultsAreShownThroughTheirStylesheetAndTheScreenShowsThem) {
  const fs::path results = testing::writeStyledResults(folder_);
  viewFile(results);
  ASSERT_TRUE(shows(urlOf(results)));
  EXPECT_TRUE(window().isVisible());
  EXPECT_TRUE(pageTextHolds(QStringLiteral("WS001")));
  EXPECT_TRUE(pageText().contains(QStringLiteral("1198.2")));
  EXPECT_TRUE(waitUntil([&] { return window().windowTitle() == QStringLiteral("VelmoraViewer - Peak flows"); }))
      << window().windowTitle().toStdString();

  // The screen holds the rendered table: give the compositor a moment, then
  // count the dark pixels of the browser area.
  QImage shot;
  int darkPixels = 0;
  waitUntil(
      [&] {
        shot = browser().grab().toImage();
        darkPixels = 0;
        for (int y = 0; y < shot.height(); ++y) {
          for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) < 128) ++darkPixels;
          }
        }
        return darkPixels > 500;
      },
      10000);
  EXPECT_GT(darkPixels, 500);
  if (const char* shots = std::getenv("VELMORA_SCREENSHOT_DIR")) {
    window().grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/viewer-results.png"));
  }
}

TEST_F(BrowserWindow, AListingIsShownAsItsRenderedPageFromTheTemporaryFolder) {
  const fs::path listing = copyListing("run output.out");
  viewFile(listing);
  const fs::path page = privateTempFolder() / "HecOutput.html";
  ASSERT_TRUE(shows(urlOf(page)));
  EXPECT_NE(readFile(page).find("<strong>" + listing.string() + "</strong><br>"), std::string::npos);
  EXPECT_TRUE(pageTextHolds(QStringLiteral("Index to station computation sections")));
  EXPECT_EQ(window().windowTitle(), QStringLiteral("VelmoraViewer - HecOutput.html"));
  if (const char* shots = std::getenv("VELMORA_SCREENSHOT_DIR")) {
    window().resize(1000, 700);
    QCoreApplication::processEvents();
    waitUntil([] { return false; }, 500);
    window().grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/viewer-listing.png"));
  }

  // The rendered page itself is shown as it is, not rendered again.
  const auto written = fs::last_write_time(page);
  fs::remove(listing);
  then([&] { window().RenderFile(QString::fromStdString(page.string())); });
  EXPECT_TRUE(shows(urlOf(page)));
  EXPECT_EQ(fs::last_write_time(page), written);
  EXPECT_TRUE(pageTextHolds(QStringLiteral("RUNOFF SUMMARY")));
}

TEST_F(BrowserWindow, ALinkFromTheResultsToTheListingShowsTheRenderedPage) {
  const fs::path results = testing::writeStyledResults(folder_);
  copyListing("listing.out");
  viewFile(results);
  ASSERT_TRUE(shows(urlOf(results)));
  then([&] { browser().page()->runJavaScript(QStringLiteral("document.getElementById('listing').click()")); });
  EXPECT_TRUE(shows(urlOf(privateTempFolder() / "HecOutput.html")));
}

TEST_F(BrowserWindow, AFileWithoutTheListingMarksIsShownUnchanged) {
  const fs::path deck = folder_ / "vm.dat";
  writeFile(deck, "* FLOOD HYDROGRAPH PACKAGE input deck\r\nID   SAMPLE\r\nKKWS001\r\nZZ\r\n");
  viewFile(deck);
  ASSERT_TRUE(shows(urlOf(deck)));
  EXPECT_TRUE(pageTextHolds(QStringLiteral("KKWS001")));
  EXPECT_FALSE(fs::exists(privateTempFolder() / "HecOutput.html"));
}

TEST_F(BrowserWindow, AListingThatCannotBeRenderedIsShownAsItIs) {
  // A temporary folder that fails its check (a link) cannot take the page.
  const fs::path otherRoot = folder_ / "tmp";
  fs::create_directories(otherRoot / "elsewhere");
  fs::create_directory_symlink(otherRoot / "elsewhere", otherRoot / ("velmora-" + std::to_string(::getuid())));
  const std::string savedTmp = std::getenv("TMP");
  ::setenv("TMP", otherRoot.c_str(), 1);

  const fs::path listing = copyListing();
  viewFile(listing);
  const bool shown = shows(urlOf(listing));
  ::setenv("TMP", savedTmp.c_str(), 1);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(pageTextHolds(QStringLiteral("FLOOD HYDROGRAPH PACKAGE")));
  EXPECT_FALSE(fs::exists(otherRoot / "elsewhere/HecOutput.html"));
}

TEST_F(BrowserWindow, AStylesheetThatCannotBeAppliedIsReported) {
  const fs::path results = folder_ / "broken.xml";
  writeFile(results, "<?xml-stylesheet type=\"text/xsl\" href=\"missing.xsl\"?><VelResults/>");
  viewFile(results);
  ASSERT_TRUE(shows(urlOf(results)));
  EXPECT_TRUE(pageTextHolds(QStringLiteral("missing.xsl")));
}

TEST_F(BrowserWindow, VisitingAnAddressTwiceLeavesOneEntryAtTheTop) {
  const fs::path first = folder_ / "first.txt";
  const fs::path second = folder_ / "second.txt";
  writeFile(first, "first\n");
  writeFile(second, "second\n");
  viewFile(first);
  ASSERT_TRUE(shows(urlOf(first)));
  then([&] { window().RenderFile(QString::fromStdString(second.string())); });
  ASSERT_TRUE(shows(urlOf(second)));
  then([&] { window().RenderFile(QString::fromStdString(first.string())); });
  ASSERT_TRUE(shows(urlOf(first)));

  QComboBox* addresses = window().addressBox();
  ASSERT_EQ(addresses->count(), 2);
  EXPECT_EQ(addresses->itemText(0), urlOf(first).toString());
  EXPECT_EQ(addresses->itemText(1), urlOf(second).toString());
  EXPECT_EQ(addresses->currentIndex(), 0);
}

TEST_F(BrowserWindow, BackAndForwardWalkTheHistory) {
  const fs::path first = folder_ / "first.txt";
  const fs::path second = folder_ / "second.txt";
  writeFile(first, "first\n");
  writeFile(second, "second\n");
  viewFile(first);
  ASSERT_TRUE(shows(urlOf(first)));
  viewFile(second);
  ASSERT_TRUE(shows(urlOf(second)));
  then([&] { button("Back")->trigger(); });
  EXPECT_TRUE(shows(urlOf(first)));
  then([&] { button("Forward")->trigger(); });
  EXPECT_TRUE(shows(urlOf(second)));
  then([&] { button("Refresh")->trigger(); });
  EXPECT_TRUE(shows(urlOf(second)));
}

TEST_F(BrowserWindow, ExtrasShowsTheAddressBarWithPrintAndStop) {
  const fs::path file = folder_ / "a.txt";
  writeFile(file, "a\n");
  viewFile(file);
  ASSERT_TRUE(shows(urlOf(file)));
  EXPECT_FALSE(window().addressBar()->isVisible());
  EXPECT_FALSE(button("Print")->isVisible());
  EXPECT_FALSE(button("Stop")->isVisible());

  button("Extras")->trigger();
  EXPECT_TRUE(window().addressBar()->isVisible());
  EXPECT_TRUE(button("Print")->isVisible());
  EXPECT_TRUE(button("Stop")->isVisible());
  QComboBox* addresses = window().addressBox();
  EXPECT_EQ(addresses->width(), (window().addressBar()->width() - addresses->x()) / 2);

  button("Extras")->trigger();
  EXPECT_FALSE(window().addressBar()->isVisible());
  EXPECT_FALSE(button("Print")->isVisible());
}

TEST_F(BrowserWindow, EnterInTheAddressBoxGoesThere) {
  const fs::path first = folder_ / "first.txt";
  const fs::path typed = folder_ / "typed file.txt";
  writeFile(first, "first\n");
  writeFile(typed, "typed\n");
  viewFile(first);
  ASSERT_TRUE(shows(urlOf(first)));
  button("Extras")->trigger();
  QLineEdit* box = window().addressBox()->lineEdit();
  box->setText(QString::fromStdString(typed.string()));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  then([&] { QCoreApplication::sendEvent(box, &enter); });
  EXPECT_TRUE(shows(urlOf(typed)));
  EXPECT_EQ(window().addressBox()->itemText(0), urlOf(typed).toString());
}

TEST_F(BrowserWindow, PrintRunsThePrintCommandOnThePage) {
  const fs::path file = folder_ / "a.txt";
  writeFile(file, "a\n");
  viewFile(file);
  ASSERT_TRUE(shows(urlOf(file)));
  QWebEngineView* printed = nullptr;
  window().setPrintCommand([&](QWebEngineView& view) { printed = &view; });
  button("Extras")->trigger();
  button("Print")->trigger();
  EXPECT_EQ(printed, window().browser());
}

TEST_F(BrowserWindow, HideUnloadsTheWindowAndStationNumbersGoOnForTheProcess) {
  const fs::path listing = folder_ / "repeated.out";
  std::string content = readFile(testing::fixtureListing());
  // A second station named WS001.
  content += "     9 KK    *   WS001    *  RUNOFF\r\n";
  writeFile(listing, content);
  const fs::path page = privateTempFolder() / "HecOutput.html";

  viewFile(listing);
  ASSERT_TRUE(shows(urlOf(page)));
  const int firstNumber = [&] {
    const std::string html = readFile(page);
    const std::size_t at = html.find("<a name=KKWS001_");
    return at == std::string::npos ? -1 : std::stoi(html.substr(at + 16));
  }();
  ASSERT_GE(firstNumber, 0);

  viewer_.Hide();
  EXPECT_EQ(host_.loadedWindow(), nullptr);
  viewFile(listing);
  ASSERT_NE(host_.loadedWindow(), nullptr);
  ASSERT_TRUE(shows(urlOf(page)));
  EXPECT_NE(readFile(page).find("<a name=KKWS001_" + std::to_string(firstNumber + 1) + ">"), std::string::npos);
}

TEST_F(BrowserWindow, ClosingTheWindowUnloadsIt) {
  const fs::path file = folder_ / "a.txt";
  writeFile(file, "a\n");
  viewFile(file);
  ASSERT_TRUE(shows(urlOf(file)));
  bool unloaded = false;
  QObject::connect(&host_, &ViewerHost::windowUnloaded, [&] { unloaded = true; });
  window().close();
  EXPECT_TRUE(waitUntil([&] { return host_.loadedWindow() == nullptr; }));
  EXPECT_TRUE(unloaded);
}

}  // namespace
}  // namespace velmora::viewer
