// Pictures of the small dialogs every window shares: the about box, the
// folder picker, the two-part failure box, a message box with Help, and
// the help window.

#include <gtest/gtest.h>

#include "app/shell/common/frm_about.h"
#include "app/shell/common/frm_dir_selector.h"
#include "app/shell/common/frm_message.h"
#include "app/testing/shot_writer.h"
#include "platform/qt/dialogs/message_dialog.h"
#include "platform/qt/help/help_context_map.h"
#include "platform/qt/help/help_window.h"
#include "platform/qt/testing/fake_help.h"

namespace velmora::shell {
namespace {

using shared::testing::ShotWriter;

TEST(SmallDialogShots, About) {
  frmAbout about(nullptr, [] {});
  ShotWriter::save("frmAbout", about);
}

TEST(SmallDialogShots, FolderPicker) {
  frmDirSelector selector;
  ShotWriter::save("frmDirSelector", selector);
}

TEST(SmallDialogShots, FailureBox) {
  frmMessage box;
  box.setMessage(0, "Velmora is unable to save the project file.");
  box.setMessage(1, "Cannot replace the file /home/engineer/projects/sample.velmo: Permission denied");
  ShotWriter::save("frmMessage", box);
}

TEST(SmallDialogShots, MessageBoxWithHelp) {
  gui::testing::FakeHelp help;
  gui::MessageDialog box(nullptr, gui::MessageIcon::Critical, "Invalid Path",
                         "The folder entered in the output/export file field is not valid.\n"
                         "Provide a valid folder name, or clear the field.",
                         gui::MessageButtons::OkHelp, 1001, help);
  ShotWriter::save("MessageDialog_InvalidPath", box);
}

TEST(SmallDialogShots, HelpWindow) {
  const QString folder = QStringLiteral(VELMORA_BIN_DIR "/help");
  const QString contents = gui::HelpContextMap(folder).contentsPage();
  ASSERT_FALSE(contents.isEmpty()) << "no help staged in " << folder.toStdString();
  gui::HelpWindow window(folder, contents);
  window.resize(800, 600);
  window.showPage(contents);
  ShotWriter::save("HelpWindow", window);
}

}  // namespace
}  // namespace velmora::shell
