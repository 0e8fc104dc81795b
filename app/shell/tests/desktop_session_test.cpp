// One working session in the desktop program, offscreen, with the real
// element editors and the real executor: the example project is opened in
// the main window; a subbasin, a routing and a junction are drawn on its
// diagram, linked into the network and edited in their own editors; the
// project runs through HEC-1 (its results go to the viewer), is saved, and
// the file read back holds every edit; a diversion duplicated there runs
// once its copy has a hydrograph name of its own; and F5 alone on the
// opened example runs it and leaves the project as it was, so closing asks
// nothing.
// Messages, the viewer, help and file dialogs are the fakes; each modal
// editor is worked and closed by a ModalAnswer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "app/editors/modal_editor_launcher.h"
#include "app/shell/main_window/frm_main.h"
#include "app/shell/rules/project_files.h"
#include "app/shell/rules/run_controller.h"
#include "app/shell/run/registry_executor_factory.h"
#include "app/shell/tests/scripted_welcome.h"
#include "app/testing/app_test_support.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/diversion.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/routing.h"
#include "model/subshed.h"
#include "model/testing/change_time.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/page_tabs.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/tool_palette.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using core::testing::readFile;
using gui::testing::ModalAnswer;

// The example project's storm list cut to one design storm, so the run asks
// nothing.
std::string oneDesignStorm(std::string text) {
  const std::string second =
      "\t\t\t<StormSelection>\n\t\t\t\t<Duration>24</Duration>\n\t\t\t\t<RecInterval>100</RecInterval>\n\t\t\t</"
      "StormSelection>\n";
  const std::size_t at = text.find(second);
  if (at != std::string::npos) text.erase(at, second.size());
  return text;
}

class DesktopSession : public ::testing::Test {
 protected:
  DesktopSession() {
    launcher_.setServices(services_);
    fs::copy(fs::path(VELMORA_BIN_DIR) / "examples", folder_.path(), fs::copy_options::recursive);
    projectFile_ = folder_ / "session.velmo";
    core::testing::writeFile(projectFile_, oneDesignStorm(readFile(folder_ / "sample.velmo")));
  }

  void SetUp() override {
    ASSERT_EQ(readFile(projectFile_).find("<Duration>24</Duration>"), std::string::npos) << "one storm is left";
    project_ = files_.OpenProjectFile(QString::fromStdString(projectFile_.string()), false);
    ASSERT_TRUE(project_);
    window_.setProject(project_);
    ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(window_));
  }

  template <class Widget = QWidget>
  Widget* child(const char* name) {
    return window_.findChild<Widget*>(QString::fromLatin1(name));
  }
  gui::DiagramView& diagram() { return *child<gui::DiagramView>("afSchema"); }
  QWidget* viewport() { return diagram().viewport(); }
  QPoint at(const QPointF& scenePos) { return diagram().mapFromScene(scenePos); }
  QPoint centreOf(const char* key) {
    const gui::DiagramNode* node = diagram().node(QString::fromLatin1(key));
    EXPECT_NE(node, nullptr) << key;
    return node ? at(node->sceneRectangle().center()) : QPoint();
  }

  // The next modal window, as `work` finds it; it must close it.
  ModalAnswer whenModalOpens(const char* form, std::function<void(QWidget&)> work) {
    return ModalAnswer([this, form, work](QWidget& modal) {
      opened_ << modal.objectName();
      EXPECT_EQ(modal.objectName(), form);
      EXPECT_EQ(modal.parentWidget(), &window_) << form << " is owned by the main window";
      work(modal);
    });
  }

  // An element tool, then a click on empty canvas: the new element's
  // editor opens at once.
  void addElement(const char* tool, const QPointF& scenePos, const char* form, std::function<void(QWidget&)> work) {
    child<gui::ToolPalette>("tbSchematic")->findChild<QAction*>(tool)->trigger();
    const ModalAnswer answer = whenModalOpens(form, std::move(work));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(scenePos));
  }
  void openEditor(const char* key, const char* form, std::function<void(QWidget&)> work) {
    child<gui::ToolPalette>("tbSchematic")->findChild<QAction*>("Select")->trigger();
    const ModalAnswer answer = whenModalOpens(form, std::move(work));
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, centreOf(key));
  }

  void mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), button, buttons, Qt::ShiftModifier);
    QApplication::sendEvent(viewport(), &event);
  }
  // A Shift drag from one node to the other.
  void link(const char* from, const char* to) { link(centreOf(from), centreOf(to)); }
  void link(const QPoint& start, const QPoint& end) {
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, (start + end) / 2, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
  }

  static void type(QWidget& form, const char* name, const QString& text) {
    auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  static void typeComment(QWidget& form, const char* name, const QString& text) {
    auto* box = form.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
  }
  static void press(QWidget& form, const char* name) {
    auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    const bool option = qobject_cast<QRadioButton*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, option ? QPoint(8, button->height() / 2) : button->rect().center());
  }

  std::shared_ptr<model::Element> element(const char* id) { return project_->Elements()->item(id); }

  core::testing::ScratchFolder folder_{"velmora-session"};
  gui::testing::FakeServices fakes_;
  RegistryExecutorFactory executors_;
  editors::ModalEditorLauncher launcher_;
  gui::GuiServices services_{fakes_.messages, fakes_.dialogs, fakes_.help, fakes_.settings,
                             executors_,      fakes_.viewers, launcher_,   true};
  std::shared_ptr<model::Projects> projects_ = model::Projects::Create();
  ProjectFiles files_{projects_, fakes_.messages};
  RunController runs_{services_};
  testing::ScriptedWelcome welcome_;
  frmMain window_{services_, files_, runs_, welcome_};
  fs::path projectFile_;
  std::shared_ptr<model::BasinProject> project_;
  QStringList opened_;
};

TEST_F(DesktopSession, ElementsDrawnAndEditedOnTheDiagramAreRunSavedAndReadBack) {
  QTabBar* tabs = child<gui::PageTabs>("tsMain")->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(frmMain::kWatershedTab - 1).center());
  ASSERT_EQ(window_.CurrentTab(), frmMain::kWatershedTab);
  child<QSlider>("sldrZoom")->setValue(50);  // the whole network in view

  // A subbasin with its lag, loss rate and impervious area given.
  addElement("Subbasin", {1050, 3600}, "frmWizWatershed", [](QWidget& wizard) {
    type(wizard, "txtArea", "0.25");
    press(wizard, "optAreaUnits_1");
    type(wizard, "txtElevation", "450");
    press(wizard, "optLag_3");
    type(wizard, "txtLag", "0.3");
    press(wizard, "optLossRate_1");
    type(wizard, "txtLoss", "0.2");
    press(wizard, "optPctImp_1");
    type(wizard, "txtImpervious", "40");
    press(wizard, "cmdFinish");
  });
  // A routing, Muskingum as the template gives it.
  addElement("Channel", {2550, 3600}, "frmWizRouting", [](QWidget& wizard) {
    typeComment(wizard, "txtComments", "Swale along the new road");
    press(wizard, "cmdFinish");
  });
  addElement("Junction", {4050, 3600}, "frmJunction", [](QWidget& dialog) { press(dialog, "cmdOK"); });
  ASSERT_TRUE(element("WS004") && element("CHA003") && element("JNC004"));

  // The new reach joins WS002 (taken off JNC001) at the new junction,
  // which flows into JNC001: every junction combines two flows.
  link("WS004", "CHA003");
  link("CHA003", "JNC004");
  link("WS002", "JNC004");
  link("JNC004", "JNC001");
  EXPECT_EQ(element("WS004")->Downstream_ID(), "CHA003");
  EXPECT_EQ(element("CHA003")->Downstream_ID(), "JNC004");
  EXPECT_EQ(element("WS002")->Downstream_ID(), "JNC004");
  EXPECT_EQ(element("JNC004")->Downstream_ID(), "JNC001");
  EXPECT_EQ(diagram().node("WS002")->outLinks().size(), 1) << "an element keeps only its newest outflow";

  // Each editor again from the diagram, one change each; the junction's new
  // ID is carried into the routing that flows into it.
  openEditor("WS004", "frmWizWatershed", [](QWidget& wizard) {
    typeComment(wizard, "txtComment", "New school site");
    press(wizard, "cmdFinish");
  });
  openEditor("CHA003", "frmWizRouting", [](QWidget& wizard) {
    press(wizard, "cmdNext");  // the Muskingum page
    type(wizard, "txtmusk_k", "0.5");
    press(wizard, "cmdFinish");
  });
  openEditor("JNC004", "frmJunction", [](QWidget& dialog) {
    type(dialog, "txtElemID", "JNCNEW");
    press(dialog, "cmdOK");
  });
  EXPECT_EQ(opened_, (QStringList{"frmWizWatershed", "frmWizRouting", "frmJunction", "frmWizWatershed", "frmWizRouting",
                                  "frmJunction"}));
  ASSERT_TRUE(element("JNCNEW"));
  EXPECT_EQ(element("CHA003")->Downstream_ID(), "JNCNEW");
  EXPECT_NE(diagram().node("JNCNEW"), nullptr);

  // F5 from the diagram: the real executor runs HEC-1 and the results go to
  // the viewer. (The platform hands the activation back to the main window
  // when a modal editor closes; offscreen the test does it.)
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(window_));
  diagram().setFocus();
  QTest::keyClick(viewport(), Qt::Key_F5);
  const fs::path results = folder_ / "VelmoraPeaks.xml";
  EXPECT_TRUE(fakes_.messages.boxes().empty()) << fakes_.messages.texts().join("\n").toStdString();
  EXPECT_TRUE(fakes_.messages.twoParts().empty())
      << (fakes_.messages.twoParts().empty() ? "" : fakes_.messages.twoParts()[0].specifics.toStdString());
  ASSERT_TRUE(fs::exists(results));
  EXPECT_EQ(fakes_.viewers.viewedFiles(), QStringList{QString::fromStdString(results.string())});
  const std::string peaks = readFile(results);
  for (const char* id : {"WS004", "CHA003", "JNCNEW"}) EXPECT_NE(peaks.find(id), std::string::npos) << id;

  // Ctrl+S, then the file read back.
  QTest::keyClick(viewport(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(projects_->Changed());
  const std::string saved = readFile(projectFile_);
  std::shared_ptr<model::Projects> reopened = model::Projects::Create();
  reopened->LoadFrom(projectFile_.string());
  const std::shared_ptr<model::Elements> network = reopened->item(1)->Elements();
  EXPECT_EQ(network->Count(), 16);
  const std::shared_ptr<model::Subshed> shed = network->item("WS004")->Subshed();
  EXPECT_EQ(shed->Area(), "0.25");
  EXPECT_EQ(shed->Elev(), "450");
  EXPECT_EQ(shed->Lag_switch(), "3");
  EXPECT_EQ(shed->Lag(), "0.3");
  EXPECT_EQ(network->item("WS004")->Comments(), "New school site");
  EXPECT_EQ(network->item("WS004")->Downstream_ID(), "CHA003");
  EXPECT_EQ(network->item("CHA003")->Comments(), "Swale along the new road");
  EXPECT_EQ(network->item("CHA003")->Routing()->Musk_k(), "0.5");
  EXPECT_EQ(network->item("CHA003")->Downstream_ID(), "JNCNEW");
  EXPECT_EQ(network->item("WS002")->Downstream_ID(), "JNCNEW");
  EXPECT_EQ(network->item("JNCNEW")->Downstream_ID(), "JNC001");
  EXPECT_FALSE(network->item("JNC004"));
  const gui::DiagramNode* junction = diagram().node("JNCNEW");
  EXPECT_EQ(network->item("JNCNEW")->x_loc(), std::to_string(junction->left()));
  EXPECT_EQ(network->item("JNCNEW")->y_loc(), std::to_string(junction->top()));

  // What was read back is what was written: saved again, the file is the
  // same but for the time of the save, which may fall in the next second.
  const fs::path copy = folder_ / "copy.velmo";
  reopened->SaveTo(copy.string(), true);
  EXPECT_EQ(model::testing::withoutChangeTime(readFile(copy)), model::testing::withoutChangeTime(saved));
}

// Duplicate DV001 from the diagram's menu: the copy's editor opens at once,
// and the copy keeps DV001's diverted hydrograph name, which OK refuses,
// naming DV001, until the copy has a name of its own. Linked in between
// DV001 and CHA002, the copy runs.
TEST_F(DesktopSession, ADuplicatedDiversionIsRefusedOnOkUntilItsHydrographIsRenamedAndThenRuns) {
  QTabBar* tabs = child<gui::PageTabs>("tsMain")->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(frmMain::kWatershedTab - 1).center());
  child<QSlider>("sldrZoom")->setValue(50);
  child<gui::ToolPalette>("tbSchematic")->findChild<QAction*>("Select")->trigger();
  mouse(QEvent::MouseButtonPress, centreOf("DV001"), Qt::RightButton, Qt::RightButton);
  auto* menu = child<QMenu>("mnuPopup");
  auto* duplicate = child<QAction>("mnuPopDuplicateElement");
  ASSERT_TRUE(menu->isVisible());
  ASSERT_EQ(duplicate->text(), "&Duplicate DV001");

  const QString refusal =
      "Hydrograph name \"Div1\" is already held by Diversion DV001; please select a different name";
  {
    const ModalAnswer answer = whenModalOpens("frmDiversion", [&](QWidget& dialog) {
      auto* name = dialog.findChild<QLineEdit*>("txtdiversion_hydro_name");
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(dialog.findChild<QLineEdit*>("txtElemID")->text(), "DV002");
      EXPECT_EQ(name->text(), "Div1");
      press(dialog, "cmdOK");
      EXPECT_TRUE(dialog.isVisible()) << "OK is refused";
      EXPECT_EQ(fakes_.messages.texts(), QStringList{refusal});
      EXPECT_EQ(dialog.focusWidget(), name);
      EXPECT_EQ(name->selectedText(), "Div1");
      type(dialog, "txtdiversion_hydro_name", "DIV2");
      press(dialog, "cmdOK");
    });
    menu->hide();
    duplicate->trigger();
  }
  ASSERT_TRUE(element("DV002"));
  EXPECT_EQ(element("DV002")->Diversion()->Diversion_hydro_name(), "DIV2");
  EXPECT_EQ(element("DV001")->Diversion()->Diversion_hydro_name(), "Div1");
  EXPECT_EQ(fakes_.messages.texts(), QStringList{refusal});
  fakes_.messages.clearRecord();

  // The copy lies over CHA002, beside DV001: each link is drawn from or to
  // a part of it that CHA002 does not cover.
  const QRectF copy = diagram().node("DV002")->sceneRectangle();
  const QRectF reach = diagram().node("CHA002")->sceneRectangle();
  ASSERT_LT(copy.left(), reach.left());
  const QPoint onTheCopy = at({(copy.left() + reach.left()) / 2, copy.center().y()});
  link(centreOf("DV001"), onTheCopy);
  link(onTheCopy, at({(copy.right() + reach.right()) / 2, reach.center().y()}));
  EXPECT_EQ(element("DV001")->Downstream_ID(), "DV002");
  EXPECT_EQ(element("DV002")->Downstream_ID(), "CHA002");

  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(window_));
  diagram().setFocus();
  QTest::keyClick(viewport(), Qt::Key_F5);
  EXPECT_TRUE(fakes_.messages.boxes().empty()) << fakes_.messages.texts().join("\n").toStdString();
  EXPECT_TRUE(fakes_.messages.twoParts().empty())
      << (fakes_.messages.twoParts().empty() ? "" : fakes_.messages.twoParts()[0].specifics.toStdString());
  const fs::path results = folder_ / "VelmoraPeaks.xml";
  ASSERT_TRUE(fs::exists(results));
  EXPECT_NE(readFile(results).find("DV002"), std::string::npos);
}

TEST_F(DesktopSession, F5OnTheOpenedExampleRunsItAndLeavesTheProjectAsItWas) {
  // The document as a save would write it, without touching the file.
  const auto saved = [&](const char* name) {
    const fs::path copy = folder_ / name;
    projects_->SaveWithXSL(copy.string(), 0);
    return readFile(copy);
  };
  const std::string fileBefore = readFile(projectFile_);
  const std::string before = saved("before.velmo");
  ASSERT_NE(before.find("RowID=\"\""), std::string::npos) << "the example's placeholder rows";
  ASSERT_FALSE(projects_->Changed());

  QTest::keyClick(child("txtTitle"), Qt::Key_F5);
  ASSERT_TRUE(fs::exists(folder_ / "VelmoraPeaks.xml")) << fakes_.messages.texts().join("\n").toStdString();
  EXPECT_TRUE(fakes_.messages.twoParts().empty());
  EXPECT_FALSE(projects_->Changed()) << "a run changes nothing to save";
  EXPECT_EQ(saved("after.velmo"), before);

  window_.close();
  EXPECT_FALSE(window_.isVisible());
  EXPECT_TRUE(fakes_.messages.boxes().empty()) << "closing asks nothing";
  EXPECT_EQ(readFile(projectFile_), fileBefore);
}

}  // namespace
}  // namespace velmora::shell
