#pragma once

// frmWizRouting: the routing wizard over one channel-routing element: the
// model page (ID, output switch, comments, one of five routing models),
// the page of each model and the Finished page. Every move between pages
// first saves the page on screen (RoutingPages::SavePage); "&Finish" saves
// and closes; "&Undo" (and Escape) reloads the page on screen from the
// model; the title-bar button closes without saving the page on screen.
//
// Field rules run on every focus move, buttons included: a refused field
// blocks Undo and Help as well. Every number box refuses a text that is no
// number: the lengths, Muskingum K and x and the initial flow take a
// number, the other boxes also an empty text, a side slope also a ratio
// "2:1". Where the run bounds a member (the steps, K, x, the lengths, the
// slopes and Manning's n), its box also refuses a number outside the
// bound, with the run's words (RunBoundRule). A page's save refuses what
// the run refuses of the relations of its values (RoutingPages::SavePage).
// The storage-discharge grid grows to hold a stored table longer than its
// 11 data rows.

#include <QDialog>
#include <array>
#include <memory>

#include "app/editors/rules/routing_pages.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace velmora::gui {
class EditorGrid;
struct GuiServices;
}  // namespace velmora::gui

namespace velmora::model {
class Routing;
}

namespace velmora::editors {

class EditorFrame;
class SectionPicture;

class frmWizRouting : public QDialog {
  Q_OBJECT

 public:
  // Rows of the storage-discharge grid, the header row counted.
  static constexpr int kStorageRows = 12;

  frmWizRouting(std::shared_ptr<model::Routing> routing, gui::GuiServices& services, QWidget* owner = nullptr);

  RoutingPage page() const { return page_; }
  // The chosen model 1 to 5.
  int chosenModel() const { return chosenModel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls of one standard or kinematic channel page.
  struct ChannelControls {
    QButtonGroup* types = nullptr;
    std::array<QRadioButton*, 3> type{};
    QLineEdit *length = nullptr, *slope = nullptr, *width = nullptr, *sideSlope = nullptr, *manningN = nullptr;
    QPlainTextEdit* comment = nullptr;
  };

  QWidget* buildModelPage();
  QWidget* buildMuskingumPage();
  QWidget* buildChannelPage(const QString& frameTitle, const QString& suffix, const QString& optionName,
                            const QString& lengthName, ChannelControls& controls);
  QWidget* buildEightPointPage();
  QWidget* buildPulsPage();
  QWidget* buildFinishedPage();
  void attachRules();

  void InitControls();
  void ShowPage(RoutingPage page);
  void LoadPage();
  void copyToControls(RoutingPage page);
  void copyFromControls(RoutingPage page);
  bool SavePage();
  void chooseModel(int index);
  void chooseChannelType(ChannelControls& controls, int type);
  void updateSection();

  void pressNext();
  void pressBack();
  void pressUndo();
  void pressCompute();

  std::shared_ptr<model::Routing> routing_;
  gui::GuiServices& services_;
  EditorFrame* frame_ = nullptr;
  RoutingValues values_;
  RoutingPage page_ = RoutingPage::Model;
  bool pageShown_ = false;
  int chosenModel_ = 1;

  QStackedWidget* pages_ = nullptr;
  std::array<QWidget*, 7> frames_{};

  QLineEdit* txtElemID_ = nullptr;
  QCheckBox* chkSend_ = nullptr;
  QButtonGroup* models_ = nullptr;
  std::array<QRadioButton*, 5> optModel_{};
  QPlainTextEdit* txtComments_ = nullptr;

  QLineEdit *txtNumStepsMusk_ = nullptr, *txtMuskK_ = nullptr, *txtMuskX_ = nullptr;
  QPlainTextEdit* txtCommentMusk_ = nullptr;

  ChannelControls standard_;
  ChannelControls kinematic_;

  QLineEdit *txtChanLength_ = nullptr, *txtSlopeMusk8_ = nullptr;
  std::array<QLineEdit*, 8> stations_{};
  std::array<QLineEdit*, 8> elevations_{};
  std::array<QLineEdit*, 3> mannings_{};
  SectionPicture* picSection_ = nullptr;

  QLineEdit *txtNumStepsPuls_ = nullptr, *txtInitDownstreamFlow_ = nullptr;
  QPushButton* cmdCompute_ = nullptr;
  gui::EditorGrid* grid_ = nullptr;
  QPlainTextEdit* txtCommentPuls_ = nullptr;
};

}  // namespace velmora::editors
