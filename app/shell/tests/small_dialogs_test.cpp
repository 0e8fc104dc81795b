// The small dialogs every window shares: the two-part message box, the
// About box and its association link, and the folder picker.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "app/shell/common/frm_about.h"
#include "app/shell/common/frm_dir_selector.h"
#include "app/shell/common/frm_message.h"
#include "app/shell/rules/version_info.h"
#include "app/testing/app_test_support.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;

TEST(frmMessage, ShowsTheHeadlineWhatHappenedAndTheSpecifics) {
  frmMessage box;
  box.setMessage(0, "Velmora is unable to save the project file.");
  box.setMessage(1, "Permission denied");
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(box));
  EXPECT_EQ(box.windowTitle(), "Velmora");
  EXPECT_EQ(box.findChild<QLabel*>("lblHeadline")->text(),
            "Velmora encountered an error and is unable to continue with your request.");
  EXPECT_EQ(box.findChild<QLabel*>("lblWhatHappened")->text(), "Velmora is unable to save the project file.");
  EXPECT_EQ(box.findChild<QLabel*>("lblSpecifics")->text(), "Specifics:");
  auto* specifics = box.findChild<QPlainTextEdit*>("txtSpecifics");
  EXPECT_EQ(specifics->toPlainText(), "Permission denied");
  EXPECT_TRUE(specifics->isReadOnly());
  EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
  box.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(box.isVisible());
}

TEST(frmMessage, EveryShowingIsANewBoxWithBothTexts) {
  QStringList seen;
  for (const auto& [what, specifics] : {std::pair<QString, QString>{"First", "one"}, {"Second", ""}}) {
    const gui::testing::ModalAnswer answer([&seen](QWidget& modal) {
      auto* box = qobject_cast<frmMessage*>(&modal);
      ASSERT_NE(box, nullptr);
      seen << box->message(0) + "/" + box->message(1);
      box->accept();
    });
    frmMessage::showTwoPart(nullptr, what, specifics);
  }
  EXPECT_EQ(seen, (QStringList{"First/one", "Second/"}));
}

TEST(frmAbout, ShowsTheVersionInformationAndTheLinkClosesTheBoxFirst) {
  bool registered = false;
  bool visibleWhenRegistering = true;
  frmAbout* about = nullptr;
  frmAbout box(nullptr, [&] {
    registered = true;
    visibleWhenRegistering = about->isVisible();
  });
  about = &box;
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(box));
  EXPECT_EQ(box.windowTitle(), "About Velmora");
  EXPECT_EQ(box.findChild<QLabel*>("lblTitle")->text(), "Velmora");
  EXPECT_EQ(
      box.findChild<QLabel*>("lblVersion")->text(),
      QString("Version %1.%2, build %3").arg(VersionInfo::kMajor).arg(VersionInfo::kMinor).arg(VersionInfo::kRevision));
  EXPECT_EQ(box.findChild<QLabel*>("lblComments")->text(), "Flood hydrographs and peak flows of urban watersheds");
  EXPECT_EQ(box.findChild<QLabel*>("lblDescription")->text(), "Velmora watershed hydrology program");
  EXPECT_EQ(box.findChild<QLabel*>("picIcon")->pixmap().size(), QSize(32, 32));
  auto* link = box.findChild<QLabel*>("lblAssociation");
  EXPECT_EQ(link->text(), "Set .velmo file association to this program");
  EXPECT_EQ(link->toolTip(), "Sets this program as the shell handler for *.velmo files");
  EXPECT_TRUE(link->font().underline());

  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_TRUE(registered);
  EXPECT_FALSE(visibleWhenRegistering);
  EXPECT_FALSE(box.isVisible());
}

// A folder with a tree of its own: a/b, a/c, d and the hidden .e.
class DirSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"a/b", "a/c", "d", ".e"}) fs::create_directories(root() / folder);
    box_.setText(QString::fromStdString(root().string()));
  }

  fs::path root() const { return scratch_.path() / "run output"; }
  QString path(const char* relative = "") const {
    return QDir::cleanPath(QString::fromStdString((root() / relative).string()));
  }

  QTreeWidgetItem* itemOf(QTreeWidget* tree, const QString& path) {
    for (QTreeWidgetItem* item : tree->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive)) {
      if (item->data(0, Qt::UserRole).toString() == path) return item;
    }
    return nullptr;
  }

  core::testing::ScratchFolder scratch_{"velmora-picker"};
  QLineEdit box_;
};

TEST_F(DirSelectorTest, OkGivesTheHighlightedSubfolderWithoutOpeningIt) {
  frmDirSelector picker;
  picker.setBoundTextBox(&box_);
  EXPECT_EQ(picker.windowTitle(), "Save Files In");
  EXPECT_EQ(picker.findChild<QLabel*>("lblPrompt")->text(),
            "Specify the folder where HEC-1, XPSWMM, PondPack, Excel, etc. files should be placed.");
  auto* tree = picker.findChild<QTreeWidget*>("tvwFolder");
  EXPECT_EQ(picker.chosenFolder(), path());
  QTreeWidgetItem* a = itemOf(tree, path("a"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(itemOf(tree, path(".e")), nullptr) << "hidden folders are not listed";
  EXPECT_FALSE(a->isExpanded());
  tree->setCurrentItem(a);
  picker.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_EQ(box_.text(), path("a"));
}

TEST_F(DirSelectorTest, OkWithNothingHighlightedGivesTheBoxsFolderAndCancelKeepsTheBox) {
  {
    frmDirSelector picker;
    box_.setText(path("a/c"));
    picker.setBoundTextBox(&box_);
    box_.setText("changed meanwhile");
    picker.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(box_.text(), path("a/c"));
  }
  {
    frmDirSelector picker;
    picker.setBoundTextBox(&box_);
    picker.findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(box_.text(), path("a/c"));
  }
}

TEST_F(DirSelectorTest, ARelativeTextIsTakenAgainstTheCurrentFolderAndAWrongOneIsIgnored) {
  const QString saved = QDir::currentPath();
  QDir::setCurrent(path());
  frmDirSelector picker;
  box_.setText("a/b");
  picker.setBoundTextBox(&box_);
  EXPECT_EQ(picker.chosenFolder(), path("a/b"));
  box_.setText("no such folder");
  picker.setBoundTextBox(&box_);
  EXPECT_EQ(picker.chosenFolder(), path());
  QDir::setCurrent(saved);
}

TEST_F(DirSelectorTest, ADriveThatCannotBeReadLeavesTheTreeAndTheDriveListOnTheDriveShown) {
  // The home folder is a drive of its own; here it names no folder.
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString((scratch_.path() / "gone").string()));
  frmDirSelector picker;
  box_.setText(path("a/b"));
  picker.setBoundTextBox(&box_);
  auto* drives = picker.findChild<QComboBox*>("cboDrive");
  const QString shown = drives->currentText();
  const int unreadable = drives->findText(QDir::cleanPath(QDir::homePath()));
  ASSERT_GE(unreadable, 0);
  drives->setCurrentIndex(unreadable);
  emit drives->activated(unreadable);
  EXPECT_EQ(drives->currentText(), shown);
  EXPECT_EQ(picker.chosenFolder(), path("a/b"));
  picker.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_EQ(box_.text(), path("a/b"));
  qputenv("HOME", home);
}

TEST_F(DirSelectorTest, TheDrivesAreTheRootTheHomeFolderAndMountedVolumes) {
  const QStringList drives = frmDirSelector::drives();
  ASSERT_FALSE(drives.isEmpty());
  EXPECT_EQ(drives.front(), "/");
  EXPECT_TRUE(drives.contains(QDir::cleanPath(QDir::homePath())));
  const QStringList places{"/", "/home/ann", "/media/ann/USB", "/media/ann/USB2"};
  EXPECT_EQ(frmDirSelector::driveOf("/home/ann/runs", places), "/home/ann");
  EXPECT_EQ(frmDirSelector::driveOf("/home/anne/runs", places), "/");
  EXPECT_EQ(frmDirSelector::driveOf("/media/ann/USB2/x", places), "/media/ann/USB2");
  EXPECT_EQ(frmDirSelector::driveOf("/media/ann/USB", places), "/media/ann/USB");

  frmDirSelector picker;
  auto* combo = picker.findChild<QComboBox*>("cboDrive");
  EXPECT_EQ(combo->itemText(0), "/");
  EXPECT_FALSE(picker.windowFlags() & Qt::WindowCloseButtonHint);
}

}  // namespace
}  // namespace velmora::shell
