#include "platform/core/internal/ini_document.h"

#include "platform/core/keyed_collection.h"

namespace velmora::core::internal {

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view trimRaw(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  // A trailing blank that is the escaped character of "\ " stays.
  while (!text.empty() && isBlank(text.back())) {
    std::size_t backslashes = 0;
    for (std::size_t i = text.size() - 1; i > 0 && text[i - 1] == '\\'; --i) ++backslashes;
    if (backslashes % 2 == 1) break;
    text.remove_suffix(1);
  }
  return text;
}

std::string unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    switch (next) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      default: out += next; break;
    }
  }
  return out;
}

enum class Part { SectionName, Name, Value };

std::string escape(std::string_view text, Part part) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const bool atEdge = i == 0 || i + 1 == text.size();
    switch (ch) {
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (ch == ' ' && atEdge) {
      out += "\\s";
    } else if ((ch == '=' && part == Part::Name) || (ch == ']' && part == Part::SectionName) ||
               (i == 0 && part == Part::Name && (ch == ';' || ch == '#' || ch == '['))) {
      out += '\\';
      out += ch;
    } else {
      out += ch;
    }
  }
  return out;
}

// The position of the first "=" that is not escaped; npos when none.
std::size_t separatorOf(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == '=') {
      return i;
    }
  }
  return std::string_view::npos;
}

// The position of the "]" that closes a section line; npos when none.
std::size_t sectionEndOf(std::string_view line) {
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == ']') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

IniSection* IniDocument::findSection(std::string_view name) {
  const std::string folded = foldKey(name);
  for (IniSection& section : sections) {
    if (foldKey(section.name) == folded) return &section;
  }
  return nullptr;
}

IniEntry* IniDocument::findEntry(std::string_view section, std::string_view name) {
  IniSection* found = findSection(section);
  if (found == nullptr) return nullptr;
  const std::string folded = foldKey(name);
  for (IniEntry& entry : found->entries) {
    if (foldKey(entry.name) == folded) return &entry;
  }
  return nullptr;
}

IniDocument parseIni(std::string_view text) {
  IniDocument document;
  IniSection* current = nullptr;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trimRaw(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;

    if (line.front() == '[') {
      const std::size_t close = sectionEndOf(line);
      if (close == std::string_view::npos) continue;
      const std::string name = unescape(trimRaw(line.substr(1, close - 1)));
      current = document.findSection(name);
      if (current == nullptr) {
        document.sections.push_back({name, {}});
        current = &document.sections.back();
      }
      continue;
    }
    // Lines before the first section and lines without "=" hold nothing.
    const std::size_t separator = separatorOf(line);
    if (current == nullptr || separator == std::string_view::npos) continue;
    std::string name = unescape(trimRaw(line.substr(0, separator)));
    std::string value = unescape(trimRaw(line.substr(separator + 1)));
    if (name.empty()) continue;
    const std::string folded = foldKey(name);
    IniEntry* existing = nullptr;
    for (IniEntry& entry : current->entries) {
      if (foldKey(entry.name) == folded) existing = &entry;
    }
    if (existing != nullptr) {
      existing->value = std::move(value);  // the last of repeated names counts
    } else {
      current->entries.push_back({std::move(name), std::move(value)});
    }
  }
  return document;
}

std::string formatIni(const IniDocument& document) {
  std::string out;
  for (const IniSection& section : document.sections) {
    if (section.entries.empty()) continue;
    if (!out.empty()) out += '\n';
    out += '[' + escape(section.name, Part::SectionName) + "]\n";
    for (const IniEntry& entry : section.entries) {
      out += escape(entry.name, Part::Name) + '=' + escape(entry.value, Part::Value) + '\n';
    }
  }
  return out;
}

}  // namespace velmora::core::internal
