#pragma once

// The catalogue file of an HEC-DSS file and the guard that keeps a catalogue
// from ever being written over, or deleted at, the database itself. Every
// writer and reader of catalogues uses these two functions.

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::serith {

// The catalogue name of a database name: a final ".dss" extension in any
// letter case becomes ".dsc"; a name already ending in ".dsc" (any case)
// stays; any other name gets ".dsc" appended. Only the last extension of the
// last path element changes ("/a.dss/b.DSS" gives "/a.dss/b.dsc").
std::string catalogueNameFor(std::string_view databaseName);

// True when both paths exist and are the same file (device and inode), or
// when their lexically normalised absolute paths are equal.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace velmora::serith
