#pragma once

// ShotWriter: one picture of a window for review. `save` shows the window,
// lets it lay itself out, checks that every visible child lies inside it
// and that no two of its controls share an access key (AccessKeys), and
// writes "<name>.png" through QWidget::grab() into the shots folder:
// $VELMORA_SHOTS_DIR when it is set (scripts/gui-shots sets it), else a
// folder "shots" in the test program's private folder.
//
// Each window's views are GoogleTest cases in a file named *_shots.cpp
// anywhere under app/; the gui_shots program gathers them all.

#include <QString>

class QWidget;

namespace velmora::shared::testing {

class ShotWriter {
 public:
  // The folder the pictures go to (created when missing).
  static QString folder();

  // Writes the picture of `window` (a top-level widget) as `name`.png and
  // records a test failure when a visible child lies outside the window,
  // two controls share an access key or the file was not written.
  static void save(const QString& name, QWidget& window);
};

}  // namespace velmora::shared::testing
