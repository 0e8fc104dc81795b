#pragma once

// What the exports of one ExportHecResults call read from: the project,
// the work database, the storm pathname (its F part set for each storm),
// the elements, the run start, the folder the files go to and the record
// they are noted in. Everything is borrowed from ExportHecResults and lives
// for that call only.

#include <filesystem>
#include <memory>

#include "platform/core/date_time.h"

namespace velmora::core {
class FileChanges;
}
namespace velmora::model {
class BasinProject;
class Elements;
}  // namespace velmora::model
namespace velmora::serith {
class DSSDatabase;
class Pathname;
}  // namespace velmora::serith

namespace velmora::exec {

class clsExcelExporter;

struct ExportState {
  model::BasinProject& project;
  serith::DSSDatabase& database;
  serith::Pathname& storm;
  std::shared_ptr<model::Elements> elements;
  core::DateTime start;
  std::filesystem::path folder;
  // The run's record of its files (RunContext::files).
  core::FileChanges& files;
  // The hydrograph workbook of run method 6; null for the other methods.
  clsExcelExporter* hydrographExporter = nullptr;
};

}  // namespace velmora::exec
