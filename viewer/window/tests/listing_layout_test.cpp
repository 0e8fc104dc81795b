// A long listing in the browser: its page, written in parts that the
// browser lays out only in view, looks as one preformatted block would, and
// a jump to a station far down the page shows that station.

#include <gtest/gtest.h>

#include <QUrl>
#include <QWebEnginePage>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "viewer/render/hec_output_renderer.h"
#include "viewer/window/frm_browser.h"
#include "viewer/window/tests/page_loads.h"
#include "viewer/window/tests/viewer_test_support.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::waitUntil;
using testing::writeFile;

// The lines, rules and anchors of the page where the browser puts them, and
// the page's size. With `everyPart` the parts are laid out whether in view
// or not.
const char* const kLayoutScript = R"(
(function(everyPart) {
  if (everyPart) {
    var style = document.createElement('style');
    style.textContent = 'pre>div{content-visibility:visible !important}';
    document.body.appendChild(style);
  }
  var out = [document.documentElement.scrollWidth, document.documentElement.scrollHeight].join(' ') + '\n';
  var box = function(b) { return [b.left, b.top + scrollY, b.width, b.height].join(' '); };
  var range = document.createRange();
  var walker = document.createTreeWalker(document.querySelector('pre'), NodeFilter.SHOW_TEXT);
  while (walker.nextNode()) {
    range.selectNodeContents(walker.currentNode);
    Array.prototype.forEach.call(range.getClientRects(), function(b) { if (b.width > 0) out += 'text ' + box(b) + '\n'; });
  }
  document.querySelectorAll('hr').forEach(function(e) { out += 'rule ' + box(e.getBoundingClientRect()) + '\n'; });
  document.querySelectorAll('a[name]').forEach(function(e) { out += e.name + ' ' + box(e.getBoundingClientRect()) + '\n'; });
  return out;
}))";

class ListingLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::testRoot() / "listing layout";
    fs::create_directories(folder_);
    window_.resize(800, 600);
    window_.show();
    loads_.watch(page());
  }
  void TearDown() override { fs::remove_all(folder_); }

  QWebEnginePage* page() { return window_.browser()->page(); }

  // Shows the file and waits until the browser has loaded `shown`.
  bool show(const fs::path& file, const fs::path& shown) {
    loads_.navigationStarts();
    window_.RenderFile(QString::fromStdString(file.string()));
    const QUrl address = QUrl::fromLocalFile(QString::fromStdString(shown.string()));
    return waitUntil([&] { return loads_.shown(address) && !window_.renderingPending(); });
  }

  QString run(const QString& script) {
    const std::optional<QVariant> value = testing::evaluate(*page(), script);
    if (!value) ADD_FAILURE() << "no answer to the script " << script.left(60).toStdString();
    return value ? value->toString() : QString();
  }

  QString layout(bool everyPart) {
    return run(QString::fromLatin1(kLayoutScript) + (everyPart ? "(true)" : "(false)"));
  }

  fs::path folder_;
  HecOutputRenderer renderer_;
  frmBrowser window_{renderer_};
  testing::PageLoads loads_;
};

// The listing fixture, then a page of 450 lines with blank lines, lines
// after a "0", overprints, lines wider than the window and a station heading
// far down.
std::string longListing() {
  std::string text = readFile(testing::fixtureListing());
  text += "1    A LONG PAGE\r\n";
  for (int k = 1; k <= 450; ++k) {
    const std::string number = std::to_string(k);
    if (k == 420) {
      text += "     9 KK    *   FAR      *  RUNOFF\r\n";
    } else if (k % 7 == 0) {
      text += "\r\n";
    } else if (k % 11 == 0) {
      text += "0    AFTER A BLANK LINE " + number + "\r\n";
    } else if (k % 13 == 0) {
      text += "+    ____\r\n";
    } else {
      text += "     LINE " + number + std::string(static_cast<std::size_t>(k % 5 == 0 ? 150 : k % 40), '.') + "\r\n";
    }
  }
  return text;
}

TEST_F(ListingLayout, TheRenderedPageLooksAsOneBlockAndAJumpShowsAStationFarDown) {
  const fs::path listing = folder_ / "long.out";
  writeFile(listing, longListing());
  const fs::path rendered = testing::privateTempFolder() / "HecOutput.html";
  ASSERT_TRUE(show(listing, rendered));
  const QString parts = layout(true);

  // The same page as one preformatted block: the parts' markup taken out
  // (the page is shown as it is, its jump line marking it as rendered).
  const std::string html = readFile(rendered);
  ASSERT_NE(html.find("<div style="), std::string::npos);
  const fs::path whole = folder_ / "whole.html";
  writeFile(whole, std::regex_replace(html, std::regex("<style>[^\r]*</style>\r\n|<div style=\"[^\"]*\">|</div>"), ""));
  ASSERT_TRUE(show(whole, whole));
  const QString block = layout(false);
  EXPECT_GT(block.count(QLatin1Char('\n')), 450);
  EXPECT_EQ(parts.toStdString(), block.toStdString());

  // Only the parts in view are laid out; those out of view keep the room
  // of their lines meanwhile, so that the page is as wide as before: no
  // line is cut off. The jump brings the far station's part into view with
  // it at the top.
  ASSERT_TRUE(show(listing, rendered));
  EXPECT_EQ(run(QStringLiteral("document.documentElement.scrollWidth")).toStdString(),
            block.section(QLatin1Char(' '), 0, 0).toStdString());
  run(QStringLiteral("location.hash = '#KKFAR'"));
  EXPECT_TRUE(waitUntil(
      [&] {
        return run(QStringLiteral("Math.abs(document.getElementsByName('KKFAR')[0].getBoundingClientRect().top) < 2 && "
                                  "scrollY > 3000"))
                   .toLower() == QStringLiteral("true");
      },
      10000))
      << run(QStringLiteral("document.getElementsByName('KKFAR')[0].getBoundingClientRect().top + ' ' + scrollY"))
             .toStdString();
}

}  // namespace
}  // namespace velmora::viewer
