#include "viewer/window/browser_page.h"

namespace velmora::viewer {

BrowserPage::BrowserPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  if (!isMainFrame || !beforeNavigate_) return true;
  return beforeNavigate_(url);
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType) { return this; }

}  // namespace velmora::viewer
