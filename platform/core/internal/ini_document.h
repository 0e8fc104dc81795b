#pragma once

// The INI text of the settings store: "[Section]" lines, "name=value" lines,
// comment lines beginning with ";" or "#" (dropped on rewrite), blank lines.
// Escapes: "\\" backslash, "\n" line feed, "\r" carriage return, "\t" tab,
// "\s" a blank (written for blanks at either end of a name or value), and a
// backslash before any other character stands for that character ("\=" in a
// name, "\]" in a section name, "\;" "\#" "\[" at the start of a name).

#include <string>
#include <string_view>
#include <vector>

namespace velmora::core::internal {

struct IniEntry {
  std::string name;
  std::string value;
};

struct IniSection {
  std::string name;
  std::vector<IniEntry> entries;
};

struct IniDocument {
  std::vector<IniSection> sections;

  // Sections and names compare without regard to ASCII letter case.
  IniSection* findSection(std::string_view name);
  IniEntry* findEntry(std::string_view section, std::string_view name);
};

IniDocument parseIni(std::string_view text);
std::string formatIni(const IniDocument& document);

}  // namespace velmora::core::internal
