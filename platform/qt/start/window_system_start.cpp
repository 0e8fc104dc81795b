#include "platform/qt/start/window_system_start.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/display_check.h"

namespace velmora::gui {
namespace {

std::vector<std::string_view> qtArgumentsOf(int argc, char** argv) {
  return std::vector<std::string_view>(argv + 1, argv + argc);
}

// A message Qt gave while its platform started, kept with its context.
struct HeldMessage {
  QtMsgType type;
  std::string file;
  int line;
  std::string function;
  std::string category;
  QString text;
};

// The start under way: what its refusal says and what it does first, and
// the messages held until the start's outcome is known.
struct Start {
  const GuiProgram* program = nullptr;
  std::string notOpened;
  const std::function<void()>* beforeEnd = nullptr;
  QtMessageHandler previous = nullptr;
  std::vector<HeldMessage> held;
};

std::recursive_mutex startMutex;
Start* current = nullptr;  // set only while an application object is made

void heldDuringStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::unique_lock lock(startMutex);
  if (current == nullptr) return;  // a message of another thread as the start ends: gone with the held ones
  if (type != QtFatalMsg) {
    auto copy = [](const char* text) { return std::string(text != nullptr ? text : ""); };
    current->held.push_back(
        {type, copy(context.file), context.line, copy(context.function), copy(context.category), text});
    return;
  }
  // Qt aborts once this returns: the program's own refusal, then the end.
  if (*current->beforeEnd) (*current->beforeEnd)();
  std::cerr << current->program->name << ": " << current->notOpened << ". " << current->program->withoutDisplay
            << std::endl;
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

bool mayFindWindowSystem(const GuiProgram& program, int argc, char** argv) {
  if (core::windowSystemMayBeFound(qtArgumentsOf(argc, argv))) return true;
  std::cerr << program.name << ": " << core::kNoDisplayFound << ". " << program.withoutDisplay << '\n';
  return false;
}

std::unique_ptr<QApplication> startApplication(const GuiProgram& program, int& argc, char** argv,
                                               const std::function<void()>& beforeEnd) {
  Start start;
  start.program = &program;
  start.notOpened = core::displayNotOpened(qtArgumentsOf(argc, argv));
  start.beforeEnd = &beforeEnd;
  {
    const std::lock_guard lock(startMutex);
    current = &start;
    start.previous = qInstallMessageHandler(heldDuringStart);
  }
  auto application = std::make_unique<QApplication>(argc, argv);
  {
    const std::lock_guard lock(startMutex);
    qInstallMessageHandler(start.previous);
    current = nullptr;
  }
  for (const HeldMessage& message : start.held) {
    const QMessageLogContext context(message.file.empty() ? nullptr : message.file.c_str(), message.line,
                                     message.function.empty() ? nullptr : message.function.c_str(),
                                     message.category.empty() ? nullptr : message.category.c_str());
    start.previous(message.type, context, message.text);
  }
  return application;
}

}  // namespace velmora::gui
