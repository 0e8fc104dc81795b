#pragma once

// Test helper: the text of one part of an .xlsx file (a zip archive), for
// checking sheet names, cells and formats in the XML a workbook holds.

#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace velmora::workbook::testing {

inline std::string xlsxPart(const std::filesystem::path& file, const std::string& part) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) throw std::runtime_error("not a zip archive: " + file.string());
  zip_stat_t stat;
  if (zip_stat(archive, part.c_str(), 0, &stat) != 0) {
    zip_close(archive);
    throw std::runtime_error("no part " + part + " in " + file.string());
  }
  std::string text(stat.size, '\0');
  zip_file_t* entry = zip_fopen(archive, part.c_str(), 0);
  const zip_int64_t read = entry ? zip_fread(entry, text.data(), stat.size) : -1;
  if (entry) zip_fclose(entry);
  zip_close(archive);
  if (read != static_cast<zip_int64_t>(stat.size)) throw std::runtime_error("cannot read " + part);
  return text;
}

}  // namespace velmora::workbook::testing
