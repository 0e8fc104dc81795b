// The retrieval dialog offscreen over a project with fake services: the
// option state, the fields' rules, browse, the catalogue browser, OK and
// Cancel, and its entry from the diagram's launcher.

#include "app/editors/retrieval/frm_retrieval.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "app/editors/modal_editor_launcher.h"
#include "app/editors/retrieval/frm_path_picker.h"
#include "app/editors/rules/retrieval_save.h"
#include "app/editors/tests/retrieval_test_support.h"
#include "app/testing/fake_services.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/shown_text.h"
#include "serith/pathname.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeServices;
using gui::testing::ModalAnswer;

class RetrievalDialogTest : public ::testing::Test {
 protected:
  void open() {
    dialog_ = std::make_unique<frmRetrieval>(project_.element(), fakes_.services());
    dialog_->show();
    dialog_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    QApplication::processEvents();
  }
  template <class T>
  T* find(const char* name) {
    T* control = dialog_->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QLineEdit* box(const char* name) { return find<QLineEdit>(name); }
  void click(const char* name) {
    QAbstractButton* button = find<QAbstractButton>(name);
    if (auto* option = qobject_cast<QRadioButton*>(button)) {
      QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    } else {
      QTest::mouseClick(button, Qt::LeftButton);
    }
  }
  // Types into a box (replacing its text) and leaves it with Tab.
  void typeAndLeave(const char* name, const QString& text) {
    QLineEdit* field = box(name);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  }
  std::string workDatabase() {
    const std::string file = project_.file("work.dss");
    testing::writeWorkDatabase(file);
    return file;
  }

  testing::RetrievalProject project_;
  FakeServices fakes_;
  std::unique_ptr<frmRetrieval> dialog_;
};

TEST_F(RetrievalDialogTest, TheSourceOptionsSwitchTheListAndTheHydrographInputFrame) {
  std::ofstream(project_.file("inflow.dss")) << "x";
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(dialog_->windowTitle(), "Hydrograph Input or Retrieval");
  EXPECT_TRUE(find<QRadioButton>("optSource_0")->isChecked());
  EXPECT_TRUE(find<QComboBox>("cboSourceHydro")->isEnabled());
  for (const char* name : {"txtArea", "txtSourceFile", "txtPathname", "cmdBrowse", "cmdCatalog", "optAreaUnits_0"}) {
    EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name;
  }
  EXPECT_EQ(box("txtArea")->text(), "0");
  EXPECT_TRUE(find<QRadioButton>("optAreaUnits_0")->isChecked());
  EXPECT_TRUE(box("txtElemID")->hasSelectedText());  // a default ID is selected whole

  click("optSource_1");
  EXPECT_FALSE(find<QComboBox>("cboSourceHydro")->isEnabled());
  for (const char* name : {"txtArea", "txtSourceFile", "txtPathname", "cmdBrowse", "optAreaUnits_1"}) {
    EXPECT_TRUE(find<QWidget>(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(find<QPushButton>("cmdCatalog")->isEnabled());  // no file yet
  box("txtSourceFile")->setText("inflow.dss");                 // beside the project file
  EXPECT_TRUE(find<QPushButton>("cmdCatalog")->isEnabled());
  box("txtSourceFile")->setText("missing.dss");
  EXPECT_FALSE(find<QPushButton>("cmdCatalog")->isEnabled());
}

TEST_F(RetrievalDialogTest, AnInvalidPathnameIsRefusedWhenLeftAndNothingIsStored) {
  serith::Pathname stored;
  stored.setName("/PROJ/WS001/FLOW//15MIN/RUN/");
  project_.retrieval().DSSPathname(stored);
  project_.retrieval().IsRetrievel(false);
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(box("txtPathname")->text(), "/PROJ/WS001/FLOW//15MIN/RUN/");

  typeAndLeave("txtPathname", "not a pathname");
  ASSERT_EQ(fakes_.messages.boxes().size(), 1u);
  EXPECT_EQ(fakes_.messages.boxes()[0].icon, gui::MessageIcon::Critical);
  EXPECT_EQ(fakes_.messages.boxes()[0].title, "Invalid HEC-DSS Pathname");
  EXPECT_EQ(fakes_.messages.boxes()[0].text,
            "The HEC-DSS pathname entered in the Pathname field is not valid.\n"
            "Provide a valid HEC-DSS pathname, or clear the field.");
  EXPECT_TRUE(box("txtPathname")->hasFocus());
  click("cmdOK");
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(RetrievalSave::pathnameText(project_.retrieval().DSSPathname()), "/PROJ/WS001/FLOW//15MIN/RUN/");

  typeAndLeave("txtPathname", "/proj/ws002/flow//1hour/run/   ");  // trailing blanks accepted
  click("cmdOK");
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(RetrievalSave::pathnameText(project_.retrieval().DSSPathname()), "/PROJ/WS002/FLOW//1HOUR/RUN/");
}

TEST_F(RetrievalDialogTest, TheSourceFileAndTheAreaAreCheckedWhenLeft) {
  project_.retrieval().IsRetrievel(false);
  ASSERT_NO_FATAL_FAILURE(open());
  typeAndLeave("txtSourceFile", "missing.dss");
  ASSERT_EQ(fakes_.messages.boxes().size(), 1u);
  EXPECT_EQ(fakes_.messages.boxes()[0].icon, gui::MessageIcon::Critical);
  EXPECT_EQ(fakes_.messages.boxes()[0].title, "Invalid Source Path");
  EXPECT_EQ(fakes_.messages.boxes()[0].text,
            "The file path entered in the Source field is not valid.\nProvide a valid file name, or clear the field.");
  EXPECT_TRUE(box("txtSourceFile")->hasFocus());
  typeAndLeave("txtSourceFile", "");
  EXPECT_FALSE(box("txtSourceFile")->hasFocus());

  fakes_.messages.clearRecord();
  typeAndLeave("txtArea", "-5");
  EXPECT_TRUE(box("txtArea")->hasFocus());  // no message, the focus stays
  EXPECT_TRUE(fakes_.messages.boxes().empty());
  typeAndLeave("txtArea", "640");
  EXPECT_FALSE(box("txtArea")->hasFocus());
  click("cmdOK");
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(project_.retrieval().Area().toText(), "-640");
  EXPECT_FALSE(project_.retrieval().IsRetrievel());
}

TEST_F(RetrievalDialogTest, OkStoresTheDialogAndCancelStoresNothing) {
  project_.retrieval().hydro_name("Pump1");
  project_.retrieval().Area("2.5");
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(find<QComboBox>("cboSourceHydro")->currentText(), "Pump1");
  EXPECT_EQ(find<QComboBox>("cboSourceHydro")->toolTip(), "Pump1");
  EXPECT_EQ(box("txtArea")->text(), "2.5");
  EXPECT_TRUE(find<QRadioButton>("optAreaUnits_1")->isChecked());
  box("txtElemID")->setText("rt-in");
  find<QComboBox>("cboSourceHydro")->setCurrentIndex(0);
  click("cmdCancel");
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(project_.element()->Elem_ID(), "RT001");
  EXPECT_EQ(project_.retrieval().hydro_name(), "Pump1");

  ASSERT_NO_FATAL_FAILURE(open());
  box("txtElemID")->setText("rt-in");
  find<QComboBox>("cboSourceHydro")->setCurrentIndex(0);
  click("chkSend_to_hydrograph");
  click("optSource_1");
  click("optAreaUnits_0");
  box("txtArea")->setText("0");
  click("cmdOK");
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(project_.element()->Elem_ID(), "RT-IN");
  EXPECT_EQ(project_.retrieval().hydro_name(), "DIV1");
  EXPECT_EQ(project_.retrieval().Area().toText(), "0");  // never "-0"
  EXPECT_FALSE(project_.retrieval().IsRetrievel());
}

TEST_F(RetrievalDialogTest, TheSourceTipShowsAHydrographNameThatLooksLikeMarkupAsItStands) {
  const QString marked = "<b>H</b><img src=x>";
  project_.project().Elements()->item("DV001")->Diversion()->Diversion_hydro_name(marked.toStdString());
  project_.retrieval().hydro_name(marked.toStdString());
  ASSERT_NO_FATAL_FAILURE(open());
  auto* list = find<QComboBox>("cboSourceHydro");
  ASSERT_EQ(list->currentText(), marked);
  EXPECT_EQ(gui::testing::shownText(list->toolTip()), marked);
  list->setCurrentIndex(list->findText("Pump1"));
  EXPECT_EQ(list->toolTip(), "Pump1");
  list->setCurrentIndex(list->findText(marked));
  EXPECT_EQ(gui::testing::shownText(list->toolTip()), marked);
}

TEST_F(RetrievalDialogTest, ADuplicateIdKeepsTheDialogOpenAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(open());
  box("txtElemID")->setText("dv001");
  box("txtArea")->setText("5");
  click("cmdOK");
  EXPECT_TRUE(dialog_->isVisible());
  ASSERT_EQ(fakes_.messages.boxes().size(), 1u);
  EXPECT_EQ(fakes_.messages.boxes()[0].text, "Element ID \"DV001\" is already defined; please select a different ID");
  EXPECT_EQ(project_.element()->Elem_ID(), "RT001");
  EXPECT_TRUE(project_.retrieval().Area().isEmpty());
}

TEST_F(RetrievalDialogTest, BrowseAsksForAnHecDssFileInTheProjectFolder) {
  project_.retrieval().IsRetrievel(false);
  ASSERT_NO_FATAL_FAILURE(open());
  box("txtSourceFile")->setText("old.dss");
  fakes_.dialogs.answerOpen(std::nullopt);
  click("cmdBrowse");
  EXPECT_EQ(box("txtSourceFile")->text(), "old.dss");  // cancelled: as it was

  const std::string chosen = project_.file("chosen.dss");
  std::ofstream(chosen) << "x";
  fakes_.dialogs.answerOpen(gui::OpenedFile{QString::fromStdString(chosen), false});
  click("cmdBrowse");
  EXPECT_EQ(box("txtSourceFile")->text(), QString::fromStdString(chosen));
  ASSERT_EQ(fakes_.dialogs.requests().size(), 2u);
  const gui::FileRequest& request = fakes_.dialogs.requests()[1].file;
  EXPECT_EQ(request.title, "Select HEC-DSS input file");
  EXPECT_EQ(request.filters, QStringList{"DSS files (*.dss)"});
  EXPECT_EQ(request.startFolder, QString::fromStdString(project_.folder().string()));
  EXPECT_EQ(request.fileName, "old.dss");
  EXPECT_TRUE(request.mustExist);
  EXPECT_FALSE(request.readOnlyBox);
  EXPECT_TRUE(find<QPushButton>("cmdCatalog")->isEnabled());
}

TEST_F(RetrievalDialogTest, CatalogShowsTheBrowserAndTakesThePathnameItsOkWrites) {
  project_.retrieval().IsRetrievel(false);
  project_.retrieval().HECDSSFileName("work.dss");  // relative to the project folder
  workDatabase();
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_TRUE(find<QPushButton>("cmdCatalog")->isEnabled());

  QString shownAtLoad;
  const ModalAnswer answer([&](QWidget& modal) {
    auto* picker = qobject_cast<frmPathPicker*>(&modal);
    ASSERT_NE(picker, nullptr);
    shownAtLoad = picker->findChild<QLabel*>("lblSelectedPathname")->text();
    while (picker->isRunning()) picker->tick();
    auto* tree = picker->findChild<QTreeWidget*>("tvwPaths");
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "work.dss");
    testing::clickNode(*tree, testing::nodeAt(*tree, {"10MIN", "PROJ", "WS001", "FLOW", "RUN"}));
    QTest::mouseClick(picker->findChild<QPushButton*>("cmdSelect"), Qt::LeftButton);
    QTest::mouseClick(picker->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  });
  click("cmdCatalog");
  EXPECT_EQ(shownAtLoad, "");
  EXPECT_EQ(box("txtPathname")->text(), "/PROJ/WS001/FLOW//10MIN/RUN/");
  EXPECT_TRUE(testing::catalogueFilesLeft().isEmpty());

  // The file goes while the dialog is open.
  const std::string gone = project_.file("gone.dss");
  std::ofstream(gone) << "x";
  box("txtSourceFile")->setText(QString::fromStdString(gone));
  ASSERT_TRUE(find<QPushButton>("cmdCatalog")->isEnabled());
  std::filesystem::remove(gone);
  click("cmdCatalog");
  ASSERT_EQ(fakes_.messages.boxes().size(), 1u);
  EXPECT_EQ(fakes_.messages.boxes()[0].icon, gui::MessageIcon::Exclamation);
  EXPECT_EQ(fakes_.messages.boxes()[0].title, "HEC-DSS Catalog");
  EXPECT_EQ(fakes_.messages.boxes()[0].text,
            "The HEC-DSS catalog cannot be displayed because the HEC-DSS file specified does not exist.");
}

TEST_F(RetrievalDialogTest, TheDiagramsLauncherOpensTheDialogOnARetrieval) {
  ModalEditorLauncher launcher;
  launcher.setServices(fakes_.services());
  QString opened;
  const ModalAnswer answer([&](QWidget& modal) {
    opened = modal.objectName();
    modal.findChild<QLineEdit*>("txtElemID")->setText("RT777");
    modal.findChild<QPushButton*>("cmdOK")->click();
  });
  launcher.edit(project_.element(), project_.shared(), nullptr);
  EXPECT_EQ(opened, "frmRetrieval");
  EXPECT_EQ(project_.element()->Elem_ID(), "RT777");
  EXPECT_EQ(fakes_.messages.beeps(), 0);
}

TEST(RetrievalDialogOnTheExample, ThePumpedHydrographNamedInAnotherLetterCaseIsShownAndKeptByOk) {
  // RTV002 takes "pump1", which DE001 pumps as "PUMP1".
  shared::testing::TemplateProject example(shared::testing::exampleProjectFile());
  const std::shared_ptr<model::Element> rtv002 = example.project().Elements()->item("RTV002");
  ASSERT_EQ(rtv002->Retrieval()->hydro_name(), "pump1");
  FakeServices fakes;
  frmRetrieval dialog(rtv002, fakes.services());
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(dialog));
  EXPECT_TRUE(fakes.messages.boxes().empty()) << fakes.messages.texts().join("\n").toStdString();
  auto* list = dialog.findChild<QComboBox*>("cboSourceHydro");
  EXPECT_EQ(list->currentText(), "PUMP1");
  EXPECT_EQ(list->toolTip(), "PUMP1");
  QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(rtv002->Retrieval()->hydro_name(), "pump1");
  EXPECT_TRUE(rtv002->Retrieval()->IsRetrievel());
}

}  // namespace
}  // namespace velmora::editors
