#pragma once

// FakeCommonDialogs: the file and print dialogs of tests. It records every
// request and returns the scripted answers in order; a dialog without a
// scripted answer is cancelled. A print answer may also set the printer up
// to print into a PDF file, as the print dialog's "Print to File" does.

#include <deque>
#include <optional>
#include <vector>

#include "platform/qt/services/common_dialogs.h"

namespace velmora::gui::testing {

class FakeCommonDialogs : public CommonDialogs {
 public:
  enum class Kind { Open, Save, Print };
  struct Request {
    Kind kind = Kind::Open;
    FileRequest file;  // empty for the print dialog
    QWidget* owner = nullptr;
  };

  void answerOpen(std::optional<OpenedFile> answer) { opens_.push_back(std::move(answer)); }
  void answerSave(std::optional<QString> answer) { saves_.push_back(std::move(answer)); }
  void answerPrint(bool chosen) { prints_.push_back({chosen, QString()}); }
  // The print dialog chooses a PDF file at `path`.
  void answerPrintToPdf(const QString& path) { prints_.push_back({true, path}); }

  std::optional<OpenedFile> openFile(QWidget* owner, const FileRequest& request) override;
  std::optional<QString> saveFile(QWidget* owner, const FileRequest& request) override;
  bool choosePrinter(QWidget* owner, QPrinter& printer) override;

  const std::vector<Request>& requests() const { return requests_; }

 private:
  std::deque<std::optional<OpenedFile>> opens_;
  std::deque<std::optional<QString>> saves_;
  struct PrintAnswer {
    bool chosen = false;
    QString pdfPath;  // empty: the printer is left as it is
  };
  std::deque<PrintAnswer> prints_;
  std::vector<Request> requests_;
};

}  // namespace velmora::gui::testing
