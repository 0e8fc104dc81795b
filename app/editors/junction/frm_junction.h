#pragma once

// frmJunction: the junction dialog. It edits a junction's ID, comments and
// whether its hydrograph goes to the output file, straight into the
// element on OK; Cancel (and Escape, and the title-bar button) writes
// nothing. The ID box runs the element ID rule when it is left; Cancel and
// Help run no rule.

#include <QDialog>
#include <memory>

#include "app/editors/rules/junction_save.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace velmora::gui {
struct GuiServices;
}

namespace velmora::model {
class Element;
}

namespace velmora::editors {

class EditorFrame;

class frmJunction : public QDialog {
  Q_OBJECT

 public:
  frmJunction(std::shared_ptr<model::Element> element, gui::GuiServices& services, QWidget* owner = nullptr);

 private:
  void buildControls();
  void load();
  bool save();

  std::shared_ptr<model::Element> element_;
  gui::GuiServices& services_;
  EditorFrame* frame_ = nullptr;
  QGroupBox* fraGeneral_ = nullptr;
  QLineEdit* txtElemID_ = nullptr;
  QPlainTextEdit* txtComment_ = nullptr;
  QCheckBox* chkSend_ = nullptr;
};

}  // namespace velmora::editors
