#pragma once

// frmRetrieval: the dialog of a retrieval element, "Hydrograph Input or
// Retrieval". The element takes a hydrograph from a source of the network
// (a diverted or pumped hydrograph, by name) or from a record of an HEC-DSS
// file (the file, the record's pathname and the contributing area, whose
// unit follows the area sign convention). OK checks the ID and writes
// everything into the element (RetrievalSave); Cancel, Escape and the
// title-bar button write nothing.
//
// Fields checked when they are left: the source file (empty or an existing
// file), the pathname (empty or a pathname our library accepts) and, while
// the HEC-DSS option is chosen, the area (a number of 0 or more, no
// message). "Catalog" opens the catalogue browser (frmPathPicker) on the
// file and the pathname shown.

#include <QDialog>
#include <memory>

#include "app/editors/rules/retrieval_save.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace velmora::gui {
struct GuiServices;
}

namespace velmora::model {
class Element;
}

namespace velmora::editors {

class EditorFrame;

class frmRetrieval : public QDialog {
  Q_OBJECT

 public:
  frmRetrieval(std::shared_ptr<model::Element> element, gui::GuiServices& services, QWidget* owner = nullptr);

 private:
  void buildControls();
  void connectControls();
  void load();
  bool save();
  void applyOptionState();
  void updateCatalogButton();
  void pressBrowse();
  void pressCatalog();
  bool sourceFileRule();
  bool pathnameRule();
  bool areaRule() const;
  QString startFolder() const;

  std::shared_ptr<model::Element> element_;
  gui::GuiServices& services_;
  QString projectFolder_;
  QStringList sourceNames_;
  EditorFrame* frame_ = nullptr;

  QGroupBox* fraGeneral_ = nullptr;
  QLineEdit* txtElemID_ = nullptr;
  QPlainTextEdit* txtComment_ = nullptr;
  QRadioButton* optSource0_ = nullptr;
  QRadioButton* optSource1_ = nullptr;
  QComboBox* cboSourceHydro_ = nullptr;
  QPlainTextEdit* txtWarning_ = nullptr;
  QGroupBox* fraHydrographInput_ = nullptr;
  QLineEdit* txtArea_ = nullptr;
  QRadioButton* optAreaUnits0_ = nullptr;
  QRadioButton* optAreaUnits1_ = nullptr;
  QLineEdit* txtSourceFile_ = nullptr;
  QPushButton* cmdBrowse_ = nullptr;
  QLineEdit* txtPathname_ = nullptr;
  QPushButton* cmdCatalog_ = nullptr;
  QCheckBox* chkSend_ = nullptr;
};

}  // namespace velmora::editors
