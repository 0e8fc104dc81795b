#pragma once

// MainWindowPage: one page frame of the main window's tab strip
// (fraEditor_1 to fraEditor_4). The main window keeps controls and project
// in step per tab: showing a tab fills its page from the project
// (populate), and before any action that uses the project the page on
// screen is written back (commit). The project is the only store: a page
// keeps nothing of its own once it has been written.
//
// The base class is an empty page (the Watershed tab's frame until its
// page exists). A page derives from it, builds its controls as children
// and overrides what it needs:
//   populate     fill the controls from the project;
//   commit       write them back; it never refuses for what a field holds
//                (single fields are checked when they are left); a write
//                the model refuses (a broken document) throws its
//                core::ComponentError, which the window reports;
//   projectSet   the window was handed a project (at start-up, by the File
//                command or a scenario change): the Watershed page draws
//                the network anew here.

#include <QString>
#include <QWidget>
#include <memory>

namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

class MainWindowPage : public QWidget {
  Q_OBJECT

 public:
  // `frameName` is the page's objectName ("fraEditor_4").
  explicit MainWindowPage(const QString& frameName, QWidget* parent = nullptr);

  virtual void populate(model::BasinProject& project);
  virtual void commit(model::BasinProject& project);
  virtual void projectSet(const std::shared_ptr<model::BasinProject>& project);
};

}  // namespace velmora::shell
