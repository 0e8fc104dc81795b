#pragma once

// The controls of frmWizWatershed, for its two source files.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <array>

#include "app/editors/watershed/frm_wiz_watershed.h"
#include "platform/qt/grid/editor_grid.h"

namespace velmora::editors {

// Each option set shares a parent of its own, which makes its options
// exclusive.
struct frmWizWatershed::Controls {
  QStackedWidget* stack = nullptr;
  std::array<QWidget*, 7> pages{};  // by WizardPage

  // General page.
  QLineEdit* txtElemID = nullptr;
  QPlainTextEdit* txtComment = nullptr;
  QCheckBox* chkSend = nullptr;
  QLineEdit* txtArea = nullptr;
  QRadioButton* optAreaUnits[2]{};
  QLineEdit* txtElevation = nullptr;
  QComboBox* cboPrecipZone = nullptr;
  QPushButton* cmdShowMap = nullptr;
  QRadioButton* optLag[4]{};  // 1 to 3
  QLineEdit* txtLag = nullptr;
  QRadioButton* optLossRate[2]{};
  QLineEdit* txtLoss = nullptr;
  QRadioButton* optPctImp[2]{};
  QLineEdit* txtImpervious = nullptr;

  // Lag page.
  QLineEdit* txtChannelLength = nullptr;
  QLineEdit* txtCentroidLength = nullptr;
  QRadioButton* optUnits[2]{};
  QLineEdit* txtSlope = nullptr;
  QRadioButton* optBasinN[2]{};
  QLineEdit* txtBasinN = nullptr;

  // Table pages.
  gui::EditorGrid* fgSoilType = nullptr;
  QRadioButton* optSoilGivenIn[2]{};
  gui::EditorGrid* fgChannelized = nullptr;
  QRadioButton* optChannelGivenIn[2]{};

  // Travel time 1.
  QCheckBox* cbOverland = nullptr;
  QGroupBox* fraOverland = nullptr;
  QRadioButton* optUpLandUse[4]{};  // 1 to 3
  QLineEdit* txtOverlandSlope = nullptr;
  QCheckBox* cbGutter = nullptr;
  QGroupBox* fraGutter = nullptr;
  QLineEdit* txtGutterLength = nullptr;
  QLineEdit* txtGutterSlope = nullptr;
  QLineEdit* txtGutterSideSlope = nullptr;

  // Travel time 2.
  QCheckBox* cbUseChannelPipe = nullptr;
  gui::EditorGrid* fgChannelPipe = nullptr;
};

}  // namespace velmora::editors
