/*
 * Splits an HEC-DSS catalogue text file into pathname rows. read skips the header lines and any
 * blank lines, then hands each remaining line to rowOf. It reports progress through the optional
 * callback at the counts showsCount allows.
 */
#include "app/editors/rules/catalogue_reader.h"

#include <fstream>

#include "platform/core/runtime_errors.h"

namespace velmora::editors {

CatalogueRow CatalogueReader::rowOf(std::string_view line) {
  // read opens the file in binary mode, so a CRLF line end leaves a carriage return that would
  // otherwise end up in part F.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  CatalogueRow row;
  std::size_t slash = line.find('/');
  for (std::string& part : row.parts) {
    // Each of the six parts needs a slash before it; part F runs to the end of the line when no
    // closing slash follows.
    if (slash == std::string_view::npos) core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange);
    const std::size_t start = slash + 1;
    slash = line.find('/', start);
    const std::string_view piece = line.substr(start, slash == std::string_view::npos ? line.npos : slash - start);
    part = std::string(piece.substr(0, kFieldWidth));
  }
  return row;
}

bool CatalogueReader::isBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool CatalogueReader::showsCount(int rows) {
  if (rows <= 0) return false;
  if (rows < 5000) return rows % 100 == 0;
  // 4900 shows, 5000 does not, 6000 does.
  return rows > 5000 && rows % 1000 == 0;
}

std::vector<CatalogueRow> CatalogueReader::read(const std::filesystem::path& file, const Progress& progress) {
  std::ifstream in(file, std::ios::binary);
  if (!in) core::raiseRuntimeError(core::RuntimeError::FileNotFound);
  std::vector<CatalogueRow> rows;
  std::string line;
  for (int k = 0; k < kHeaderLines; ++k) {
    // A file shorter than the header yields an empty vector, not an error.
    if (!std::getline(in, line)) return rows;
  }
  while (std::getline(in, line)) {
    if (isBlank(line)) continue;
    rows.push_back(rowOf(line));
    const int count = static_cast<int>(rows.size());
    if (progress && showsCount(count)) progress(count);
  }
  return rows;
}

}  // namespace velmora::editors
