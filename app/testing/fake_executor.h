#pragma once

// FakeExecutor: the executor factory of tests and the scripted executors it
// creates. Every call of the factory and of its executors is logged in
// order ("create", "Execute", "OutputFilenamexml", "WriteExportFiles", ...);
// creation, Execute and WriteExportFiles fail with a scripted error when
// one is set. Executors it created may outlive it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/executor_factory.h"
#include "platform/core/component_error.h"

namespace velmora::gui::testing {

class FakeExecutor : public ExecutorFactory {
 public:
  FakeExecutor();

  std::shared_ptr<exec::IExecutor> create() override;

  // Scripted failures; nullopt for none.
  void failCreation(std::optional<core::ComponentError> error) { script_->creation = std::move(error); }
  void failExecute(std::optional<core::ComponentError> error) { script_->execute = std::move(error); }
  void failWriteExportFiles(std::optional<core::ComponentError> error) { script_->exports = std::move(error); }

  // What the executors report after a run.
  void setOutputFilenamexml(std::string path) { script_->outputFilenamexml = std::move(path); }
  void setOutputFilename(std::string path) { script_->outputFilename = std::move(path); }
  void setStatusMessage(std::string text) { script_->statusMessage = std::move(text); }
  void setHec1Warnings(std::vector<std::string> warnings) { script_->hec1Warnings = std::move(warnings); }
  void setElementsWithoutResults(std::vector<std::string> ids) { script_->elementsWithoutResults = std::move(ids); }
  // A file each Execute writes before it ends (as a run writes its deck),
  // and which the executor then names among the files it wrote.
  void writeOnExecute(std::string path, std::string content) {
    script_->writtenPath = std::move(path);
    script_->writtenContent = std::move(content);
  }

  const std::vector<std::string>& calls() const { return script_->calls; }
  // The project the last Execute or WriteExportFiles was given.
  model::BasinProject* lastProject() const { return script_->lastProject; }

  struct Script {
    std::optional<core::ComponentError> creation, execute, exports;
    std::string outputFilenamexml, outputFilename, statusMessage, writtenPath, writtenContent;
    std::vector<std::string> hec1Warnings, elementsWithoutResults;
    std::vector<std::string> calls;
    model::BasinProject* lastProject = nullptr;
  };

 private:
  std::shared_ptr<Script> script_;
};

}  // namespace velmora::gui::testing
