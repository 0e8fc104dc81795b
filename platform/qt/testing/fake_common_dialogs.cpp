#include "platform/qt/testing/fake_common_dialogs.h"

#include <QPrinter>

namespace velmora::gui::testing {

std::optional<OpenedFile> FakeCommonDialogs::openFile(QWidget* owner, const FileRequest& request) {
  requests_.push_back({Kind::Open, request, owner});
  if (opens_.empty()) return std::nullopt;
  const std::optional<OpenedFile> answer = opens_.front();
  opens_.pop_front();
  return answer;
}

std::optional<QString> FakeCommonDialogs::saveFile(QWidget* owner, const FileRequest& request) {
  requests_.push_back({Kind::Save, request, owner});
  if (saves_.empty()) return std::nullopt;
  const std::optional<QString> answer = saves_.front();
  saves_.pop_front();
  return answer;
}

bool FakeCommonDialogs::choosePrinter(QWidget* owner, QPrinter& printer) {
  requests_.push_back({Kind::Print, {}, owner});
  if (prints_.empty()) return false;
  const PrintAnswer answer = prints_.front();
  prints_.pop_front();
  if (answer.chosen && !answer.pdfPath.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.pdfPath);
  }
  return answer.chosen;
}

}  // namespace velmora::gui::testing
