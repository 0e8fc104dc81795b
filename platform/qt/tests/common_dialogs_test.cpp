// The real file dialogs: Qt's own dialog with the read-only box, filters
// that ignore letter case, and the answer of an open and a save.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QFileSystemModel>

#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/dialogs/qt_common_dialogs.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::gui {
namespace {

FileRequest openProject(const QString& folder) {
  FileRequest request;
  request.title = "Open Project";
  request.filters = {"Velmora project files (*.velmo)"};
  request.defaultSuffix = "velmo";
  request.startFolder = folder;
  request.mustExist = true;
  request.readOnlyBox = true;
  return request;
}

using testing::ModalAnswer;

// Runs `answer` on the file dialog as soon as it is open.
ModalAnswer whenOpen(std::function<void(QFileDialog&)> answer) {
  return ModalAnswer([answer](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr) << "the modal window is no file dialog";
    answer(*dialog);
  });
}

TEST(QtCommonDialogs, TheOpenDialogIsQtsOwnWithTheReadOnlyBoxAndFiltersThatIgnoreCase) {
  core::testing::ScratchFolder scratch("velmora-dialogs");
  core::testing::writeFile(scratch / "COUNTY.VELMO", "<Project/>");
  const QString folder = QString::fromStdString(scratch.path().string());
  QtCommonDialogs dialogs;
  bool checked = false;
  const ModalAnswer choose = whenOpen([&](QFileDialog& dialog) {
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.windowTitle(), "Open Project");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    auto* readOnly = dialog.findChild<QCheckBox*>("chkReadOnly");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(readOnly->text(), "Open as &read-only");
    EXPECT_FALSE(readOnly->isChecked());
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->nameFilters(), QStringList{"*.velmo"});
    EXPECT_FALSE(model->filter() & QDir::CaseSensitive) << "*.velmo would miss COUNTY.VELMO";
    checked = true;
    readOnly->setChecked(true);
    dialog.selectFile(folder + "/COUNTY.VELMO");
    static_cast<QDialog&>(dialog).accept();  // QFileDialog's own accept, by the dialog's public slot
  });
  const std::optional<OpenedFile> opened = dialogs.openFile(nullptr, openProject(folder));
  EXPECT_TRUE(checked);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->path, folder + "/COUNTY.VELMO");
  EXPECT_TRUE(opened->readOnly);

  const ModalAnswer cancel = whenOpen([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(dialogs.openFile(nullptr, openProject(folder)).has_value());
}

TEST(QtCommonDialogs, TheSaveDialogAddsTheDefaultSuffix) {
  core::testing::ScratchFolder scratch("velmora-dialogs");
  const QString folder = QString::fromStdString(scratch.path().string());
  FileRequest request = openProject(folder);
  request.title = "Save Project";
  request.readOnlyBox = false;
  QtCommonDialogs dialogs;
  const ModalAnswer save = whenOpen([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.findChild<QCheckBox*>("chkReadOnly"), nullptr);
    dialog.selectFile(folder + "/new project");
    static_cast<QDialog&>(dialog).accept();  // QFileDialog's own accept, by the dialog's public slot
  });
  EXPECT_EQ(dialogs.saveFile(nullptr, request), folder + "/new project.velmo");
}

}  // namespace
}  // namespace velmora::gui
