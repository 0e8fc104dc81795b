#include "app/testing/fake_executor.h"

#include <fstream>

namespace velmora::gui::testing {
namespace {

class ScriptedExecutor : public exec::IExecutor {
 public:
  explicit ScriptedExecutor(std::shared_ptr<FakeExecutor::Script> script) : script_(std::move(script)) {}

  std::string StatusMessage() const override {
    log("StatusMessage");
    return script_->statusMessage;
  }
  std::string OutputFilename() const override {
    log("OutputFilename");
    return script_->outputFilename;
  }
  std::string OutputFilenamexml() const override {
    log("OutputFilenamexml");
    return script_->outputFilenamexml;
  }

  std::vector<std::string> Hec1Warnings() const override {
    log("Hec1Warnings");
    return script_->hec1Warnings;
  }
  std::vector<std::string> ElementsWithoutResults() const override {
    log("ElementsWithoutResults");
    return script_->elementsWithoutResults;
  }
  std::vector<std::string> FilesWritten() const override {
    log("FilesWritten");
    if (!wroteFile_) return {};
    return {script_->writtenPath};
  }
  std::vector<std::string> FilesRemoved() const override {
    log("FilesRemoved");
    return {};
  }

  void Execute(const std::shared_ptr<model::BasinProject>& prj) override {
    log("Execute");
    script_->lastProject = prj.get();
    wroteFile_ = !script_->writtenPath.empty();
    if (wroteFile_) std::ofstream(script_->writtenPath, std::ios::trunc) << script_->writtenContent;
    if (script_->execute) throw *script_->execute;
  }

  void WriteExportFiles(const std::shared_ptr<model::BasinProject>& prj) override {
    log("WriteExportFiles");
    script_->lastProject = prj.get();
    if (script_->exports) throw *script_->exports;
  }

 private:
  void log(const char* call) const { script_->calls.emplace_back(call); }

  std::shared_ptr<FakeExecutor::Script> script_;
  bool wroteFile_ = false;
};

}  // namespace

FakeExecutor::FakeExecutor() : script_(std::make_shared<Script>()) {}

std::shared_ptr<exec::IExecutor> FakeExecutor::create() {
  script_->calls.emplace_back("create");
  if (script_->creation) throw *script_->creation;
  return std::make_shared<ScriptedExecutor>(script_);
}

}  // namespace velmora::gui::testing
