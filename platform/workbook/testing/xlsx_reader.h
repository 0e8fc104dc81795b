#pragma once

// Test helpers, header-only: the names and the texts of the parts of an
// .xlsx file (a zip archive), for checking sheet names, cells and formats
// in the XML a workbook holds.

#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::workbook::testing {

// The names of the file's parts, in the archive's order.
inline std::vector<std::string> xlsxPartNames(const std::filesystem::path& file) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) throw std::runtime_error("not a zip archive: " + file.string());
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
  }
  zip_close(archive);
  return names;
}

// The text of one part; an exception when the file has no such part, or
// when the part is not as long as the archive says or fails its CRC-32.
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
  // Reading on to the end makes the library check the part's CRC-32.
  char beyond = 0;
  const zip_int64_t end = entry ? zip_fread(entry, &beyond, 1) : -1;
  if (entry) zip_fclose(entry);
  zip_close(archive);
  if (read != static_cast<zip_int64_t>(stat.size) || end != 0) throw std::runtime_error("cannot read " + part);
  return text;
}

}  // namespace velmora::workbook::testing
