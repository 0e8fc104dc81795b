#pragma once

// PageTabs: a tab strip over a stack of page frames, kept apart as a tab
// strip and its frames are: the tab the bar shows as selected and the page
// shown are separate states, so that a window can refuse a tab change and
// put the selection back.
//
// The window listens to tabPressed, runs its field gate and either shows
// the page (showPage) or puts the old selection back with selectTab(old,
// true). A caption marks its access key with "&" ("&&" shows one "&").
// Tab indexes count from 0.

#include <QString>
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace velmora::gui {

class PageTabs : public QWidget {
  Q_OBJECT

 public:
  explicit PageTabs(QWidget* parent = nullptr);

  // Appends a tab and its page; the tabs take ownership of the page, which
  // stays hidden until showPage. `key` is kept as the tab's data. The first
  // tab added is selected (silently) but shows no page yet.
  int addTab(const QString& caption, const QString& key, const QString& tip, QWidget* page);

  int count() const;
  QString tabKey(int index) const;
  void setTabToolTip(int index, const QString& tip);
  QString tabToolTip(int index) const;

  // The tab the bar shows as selected.
  int selectedTab() const;
  // Selects a tab; `silent` keeps tabPressed from being emitted.
  void selectTab(int index, bool silent = false);

  // Shows that page and hides the others; -1 hides every page.
  void showPage(int index);
  // The page shown, -1 when none.
  int shownPage() const;
  QWidget* page(int index) const;

  QTabBar* tabBar() const { return bar_; }

 signals:
  // The user (or a selectTab that is not silent) selected the tab `index`.
  void tabPressed(int index);

 private:
  QTabBar* bar_;
  QStackedWidget* pages_;
  QWidget* blank_;  // shown while no page is
  bool silent_ = false;
};

}  // namespace velmora::gui
