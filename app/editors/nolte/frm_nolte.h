#pragma once

// frmNolte: the Nolte watershed dialog, the editor of one subbasin of a
// Nolte-method project: its ID and comment, its area in acres and its
// land-use breakdown, as fractions or percentages of the subbasin or as
// absolute areas. OK runs NolteSave, which writes the model in place;
// Cancel writes nothing (writes a failed OK made before stay). The window
// only copies its controls into the page values and back.
//
// Controls: txtElemID, txtArea, txtComment, fgNolteProps, optGivenin_0
// ("&fraction or %"), optGivenin_1 ("&absolute area"), inside the frame
// fraGeneral; cmdOK (default), cmdCancel (Escape), cmdHelp.

#include <QDialog>
#include <memory>
#include <string>

#include "app/editors/rules/nolte_save.h"
#include "platform/core/keyed_collection.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace velmora::gui {
class EditorGrid;
struct GuiServices;
}  // namespace velmora::gui

namespace velmora::model {
class Subshed;
}

namespace velmora::editors {

class EditorFrame;

class frmNolte : public QDialog {
  Q_OBJECT

 public:
  // `nolteShedProps` is the project's NolteShedProps. Show the dialog
  // modally.
  frmNolte(std::shared_ptr<model::Subshed> subshed, core::KeyedCollection<std::string> nolteShedProps,
           gui::GuiServices& services, QWidget* owner = nullptr);

  // Builds the land-use grid and fills its value column from the model.
  void FillGrid();

 private:
  bool save();

  std::shared_ptr<model::Subshed> subshed_;
  core::KeyedCollection<std::string> nolteShedProps_;
  gui::GuiServices& services_;
  NolteSave save_;
  EditorFrame* frame_ = nullptr;

  QLineEdit* txtElemID_;
  QLineEdit* txtArea_;
  QPlainTextEdit* txtComment_;
  gui::EditorGrid* fgNolteProps_;
  QRadioButton* optGivenin_[2];
};

}  // namespace velmora::editors
