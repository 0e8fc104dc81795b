#pragma once

// clsExcelExporter: the workbooks of the exports, saved as one .xlsx file
// each. It writes a peaks sheet (Watershed and Peak, the peaks of the Nolte
// method or of one storm), built in memory, or one hydrograph sheet per
// storm (every exported element's flow, and a detention's storage and
// stage, one column per record, one row per minute), streamed to the
// workbook's temporary file storm by storm, so that a large project's
// millions of cells are never all in memory.
//
// The exporter is used by one export at a time. The database, elements and
// storm pathname it is given are borrowed and must outlive it; the storm
// pathname is shared with the export, whose F part follows the storms.
// Nothing reaches the workbook's file until SaveAndCloseWorkbook: an export
// that fails drops its workbook and leaves any earlier file in place.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/workbook/streamed_workbook.h"
#include "platform/workbook/workbook.h"

namespace velmora::core {
class FileChanges;
}
namespace velmora::model {
class Elements;
}
namespace velmora::serith {
class DSSDatabase;
class Pathname;
}  // namespace velmora::serith

namespace velmora::exec {

// Element ID → peak flow (cfs), in the order the sheet lists them.
using PeakList = std::vector<std::pair<std::string, float>>;

// The number format of peaks and the date-time format of hydrograph rows.
inline constexpr const char* kPeakFormat = "0.00";
inline constexpr const char* kHydrographDateFormat = "m/d/yyyy h:mm";

class clsExcelExporter {
 public:
  // The saved workbook is noted in `files` (platform/core/file_changes.h),
  // which is borrowed, as the database is.
  explicit clsExcelExporter(core::FileChanges& files) : files_(files) {}
  clsExcelExporter(const clsExcelExporter&) = delete;
  clsExcelExporter& operator=(const clsExcelExporter&) = delete;

  void Dss(serith::DSSDatabase& database) { database_ = &database; }
  void FolderName(std::filesystem::path folder) { folder_ = std::move(folder); }
  void StartDate(core::DateTime start) { start_ = start; }
  void elts(std::shared_ptr<model::Elements> elements) { elements_ = std::move(elements); }
  void BasicPathname(const serith::Pathname& storm) { storm_ = &storm; }

  // The F parts of the storms whose hydrograph sheets WriteToExcel will
  // write, in storm order: the workbook's sheets are laid out from them
  // before the first is written.
  void StormSheets(std::vector<std::string> fParts) { stormSheets_ = std::move(fParts); }

  // Adds in front of the other sheets the storm's hydrograph sheet, named by
  // the storm pathname's F part (one of the StormSheets), over `steps`
  // one-minute values from the start. The workbook is then saved under the
  // hydrograph workbook's name.
  void WriteToExcel(std::int32_t steps);

  // Adds a peaks sheet (default name) and names the workbook's file.
  void PeakstoExcel(const PeakList& peaks, const std::filesystem::path& path);

  // Saves the workbook, replacing the file there (a read-only file fails):
  // the path PeakstoExcel named, else A part + ".Velmora Hydrographs.xlsx"
  // in the folder. A workbook without sheets writes nothing.
  void SaveAndCloseWorkbook();

  const workbook::Workbook& workbook() const { return book_; }

 private:
  // The hydrograph workbook with a sheet per storm, last storm first, begun
  // at the first storm's sheet.
  workbook::StreamedWorkbook& hydrographWorkbook();

  workbook::Workbook book_;
  std::vector<std::string> stormSheets_;
  std::unique_ptr<workbook::StreamedWorkbook> hydrographs_;
  std::vector<std::string> sheetNames_;      // storm order
  std::optional<std::string> sheetRefusal_;  // of the storm after the last named one
  std::size_t stormsWritten_ = 0;
  serith::DSSDatabase* database_ = nullptr;
  std::filesystem::path folder_;
  core::DateTime start_;
  std::shared_ptr<model::Elements> elements_;
  const serith::Pathname* storm_ = nullptr;
  core::FileChanges& files_;
  std::filesystem::path peaksPath_;
  bool peaksPathSet_ = false;
};

// The workbook file name of the hydrographs of every storm.
std::string hydrographWorkbookName(const std::string& partA);

}  // namespace velmora::exec
