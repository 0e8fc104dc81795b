#pragma once
// What the viewer window tests wait for before they look into a page: the
// browser's successful load of the address, and the answer of a script.
//
// A navigation that the window turns into another one (a listing it
// renders, results it transforms) first ends in a failed load of the
// address asked for, and until the browser starts the next load the page
// already names the new address and reports no load under way. A script run
// then meets the document shown before, or none. Only a successful load of
// the address, finished after the navigation began, says that its document
// is there.

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <memory>
#include <optional>
#include <vector>

#include "viewer/window/tests/viewer_test_support.h"

namespace velmora::viewer::testing {

// The successful loads of one page at a time, with the address each showed.
// Not copyable: the page's signal reaches this object.
class PageLoads {
 public:
  PageLoads() = default;
  PageLoads(const PageLoads&) = delete;
  PageLoads& operator=(const PageLoads&) = delete;
  ~PageLoads() { QObject::disconnect(connection_); }

  // Follows `page` from now on, in place of the page followed before.
  void watch(QWebEnginePage* page) {
    QObject::disconnect(connection_);
    page_ = page;
    connection_ = QObject::connect(page, &QWebEnginePage::loadFinished, page, [this, page](bool ok) {
      if (ok) succeeded_.push_back(page->url());
    });
  }
  QWebEnginePage* page() const { return page_; }

  // Call before each navigation: the loads that shown() counts begin here.
  void navigationStarts() { counted_ = succeeded_.size(); }

  // Whether a load of `address` has succeeded since navigationStarts() and
  // the page has not begun another one.
  bool shown(const QUrl& address) const {
    if (page_ == nullptr || page_->isLoading()) return false;
    for (std::size_t k = counted_; k < succeeded_.size(); ++k) {
      if (succeeded_[k] == address) return true;
    }
    return false;
  }

 private:
  QPointer<QWebEnginePage> page_;
  QMetaObject::Connection connection_;
  std::vector<QUrl> succeeded_;
  std::size_t counted_ = 0;
};

// The value of `script` run in the page's document, or none when no answer
// came within `milliseconds`. The answer's slot outlives a late answer.
inline std::optional<QVariant> evaluate(QWebEnginePage& page, const QString& script, int milliseconds = 20000) {
  auto answer = std::make_shared<std::optional<QVariant>>();
  page.runJavaScript(script, [answer](const QVariant& value) { *answer = value; });
  waitUntil([&] { return answer->has_value(); }, milliseconds);
  return *answer;
}

}  // namespace velmora::viewer::testing
