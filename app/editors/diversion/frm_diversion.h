#pragma once

// frmDiversion: the diversion dialog. It edits a diversion's ID, the name
// of its diverted hydrograph, the maximum flow before diverting, the
// maximum volume that can be diverted, the inflow-rate of flow rating and
// whether it is used, the output switch and the comments; OK writes them
// into the diversion and its element, Cancel writes nothing.
//
// Field rules: the ID (element ID rule), the hydrograph name (the ID form,
// case kept), the maximum flow and volume (numbers, and under the county
// method within the run's bounds, refused with its words: RunBoundRule);
// Cancel and Help run none. A rating cell takes an empty text or a number: anything else beeps
// and keeps the cell editor open. A stored rating longer than the grid's
// 20 data rows grows the grid.

#include <QDialog>
#include <memory>

#include "app/editors/rules/diversion_save.h"
#include "app/editors/rules/diversion_sketch_state.h"
#include "platform/qt/grid/key_down.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace velmora::gui {
class EditorGrid;
struct GuiServices;
}  // namespace velmora::gui

namespace velmora::model {
class Diversion;
}

namespace velmora::editors {

class DiversionSketch;
class EditorFrame;

class frmDiversion : public QDialog {
  Q_OBJECT

 public:
  // Rows of the rating grid, the header row counted.
  static constexpr int kRatingRows = 21;

  frmDiversion(std::shared_ptr<model::Diversion> diversion, gui::GuiServices& services, QWidget* owner = nullptr);

  // The grid's key handling: Delete, Ctrl+C and Ctrl+V as every editor grid.
  void HandleFgKeystroke(gui::EditorGrid& grid, gui::KeyDown& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void attachRules();
  void SetRatingHeadings();
  void UpdateRatingGrid();
  void load();
  bool save();

  std::shared_ptr<model::Diversion> diversion_;
  gui::GuiServices& services_;
  EditorFrame* frame_ = nullptr;
  DiversionSketchState sketchState_;
  QGroupBox* fraGeneral_ = nullptr;
  QLineEdit* txtElemID_ = nullptr;
  QLineEdit* txtName_ = nullptr;
  QLineEdit* txtMaxFlow_ = nullptr;
  QLineEdit* txtConstant_ = nullptr;
  DiversionSketch* picSketch_ = nullptr;
  QCheckBox* chkUseRating_ = nullptr;
  gui::EditorGrid* grid_ = nullptr;
  QCheckBox* chkSend_ = nullptr;
  QPlainTextEdit* txtComment_ = nullptr;
};

}  // namespace velmora::editors
