// The access keys a window offers at one moment: which controls carry one,
// which are out of reach, and how a shared letter is named.

#include "app/testing/access_keys.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace velmora::shared::testing {
namespace {

template <typename Control>
Control* add(QWidget& window, const QString& caption, const QString& name) {
  auto* control = new Control(caption, &window);
  control->setObjectName(name);
  window.layout()->addWidget(control);
  return control;
}

class AccessKeysTest : public ::testing::Test {
 protected:
  AccessKeysTest() {
    new QVBoxLayout(&window_);
    add<QPushButton>(window_, "&OK", "cmdOK");
    add<QPushButton>(window_, "&Finish", "cmdFinish");
  }

  QWidget window_;
};

TEST_F(AccessKeysTest, NamesEachSharedLetterWithEveryCaptionThatCarriesIt) {
  add<QRadioButton>(window_, "V&olume, ac-ft", "optVol");
  add<QRadioButton>(window_, "&ft", "optUnits_0");  // the letter's case does not matter
  add<QCheckBox>(window_, "&Send", "chkSend");
  EXPECT_EQ(AccessKeys::clashes(window_), (QStringList{"Alt+F: \"&Finish\" (cmdFinish), \"&ft\" (optUnits_0)",
                                                       "Alt+O: \"&OK\" (cmdOK), \"V&olume, ac-ft\" (optVol)"}));
}

TEST_F(AccessKeysTest, LabelsWithABuddyGroupTitlesAndTabsCarryKeys) {
  auto* box = new QLineEdit(&window_);
  box->setObjectName("txtOutlet");
  window_.layout()->addWidget(box);
  add<QLabel>(window_, "&Outlet:", "")->setBuddy(box);  // an unnamed label goes by its box
  add<QGroupBox>(window_, "&Files", "fraFiles");
  auto* tabs = new QTabBar(&window_);
  tabs->setObjectName("tabs");
  tabs->addTab("General");
  tabs->addTab("&Options");
  window_.layout()->addWidget(tabs);
  EXPECT_EQ(AccessKeys::clashes(window_),
            (QStringList{"Alt+F: \"&Finish\" (cmdFinish), \"&Files\" (fraFiles)",
                         "Alt+O: \"&OK\" (cmdOK), \"&Outlet:\" (label of txtOutlet), \"&Options\" (tabs tab 1)"}));
}

TEST_F(AccessKeysTest, ControlsOutOfReachCarryNone) {
  // A label without a buddy, a doubled "&", a hidden page, a hidden tab and
  // the controls of a child window.
  add<QLabel>(window_, "&Outlet:", "lblOutlet");
  add<QRadioButton>(window_, "Pond &&outlets", "optPond");
  auto* pages = new QStackedWidget(&window_);
  window_.layout()->addWidget(pages);
  auto* shown = new QWidget;
  auto* hidden = new QWidget;
  pages->addWidget(shown);
  pages->addWidget(hidden);
  new QRadioButton("&ft", hidden);
  new QRadioButton("&mi", shown);
  auto* tabs = new QTabBar(&window_);
  tabs->addTab("&Options");
  tabs->addTab("General");
  tabs->setTabVisible(0, false);
  window_.layout()->addWidget(tabs);
  QDialog child(&window_);
  new QPushButton("&OK", &child);
  child.show();
  EXPECT_EQ(AccessKeys::clashes(window_), QStringList());
  EXPECT_EQ(AccessKeys::clashes(child), QStringList());
}

}  // namespace
}  // namespace velmora::shared::testing
