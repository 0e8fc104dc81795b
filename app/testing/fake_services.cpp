#include "app/testing/fake_services.h"

#include <QDir>
#include <QUuid>

#include "platform/qt/testing/gui_test_folder.h"

namespace velmora::gui::testing {
namespace {

std::filesystem::path newSettingsFile() {
  const QString name = "settings-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".ini";
  return std::filesystem::path(QDir(GuiTestFolder::folder("tmp")).filePath(name).toStdString());
}

}  // namespace

FakeServices::FakeServices()
    : settings(core::SettingsStore::inFile(newSettingsFile())), services_{messages,  dialogs, help,    settings,
                                                                          executors, viewers, editors, true} {}

}  // namespace velmora::gui::testing
