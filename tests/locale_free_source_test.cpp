// A number that the program writes to or reads from a file, a deck, a page
// or a message never follows the process locale: no source file calls a
// conversion that does (tests/locale_dependent_calls.h names them), except
// the few helpers below that make the conversion locale-free themselves.
// What the screen shows follows the user's locale through QLocale, which
// is not such a conversion.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/locale_dependent_calls.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> rulesOf(const std::string& source) {
  std::vector<std::string> rules;
  for (const LocaleCall& call : localeDependentCalls(source)) rules.push_back(call.rule);
  return rules;
}

// A piece of source and what the scan finds in it, from
// fixtures/locale_calls.txt: kept in a text file, so that the pieces are no
// calls of this program's own source.
struct Snippet {
  std::string code;
  std::vector<std::string> rules;  // empty: the scan lets it through
};

std::vector<Snippet> snippets() {
  std::ifstream in(fs::path(VELMORA_TEST_SOURCE_DIR) / "fixtures" / "locale_calls.txt");
  std::vector<Snippet> read;
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("== ")) {
      Snippet& snippet = read.emplace_back();
      constexpr std::string_view kCaught = "== caught: ";
      if (line.starts_with(kCaught)) {
        std::string rules = line.substr(kCaught.size());
        for (std::size_t comma; (comma = rules.find(", ")) != std::string::npos; rules.erase(0, comma + 2)) {
          snippet.rules.push_back(rules.substr(0, comma));
        }
        snippet.rules.push_back(rules);
      }
    } else if (!read.empty()) {
      std::string& code = read.back().code;
      if (!code.empty()) code += '\n';
      code += line;
    }
  }
  return read;
}

TEST(LocaleDependentCalls, FindTheConversionsThatFollowTheProcessLocale) {
  const std::vector<Snippet> table = snippets();
  ASSERT_GE(table.size(), 30u) << "fixtures/locale_calls.txt not read";
  for (const Snippet& s : table) EXPECT_EQ(rulesOf(s.code), s.rules) << s.code;
}

TEST(LocaleDependentCalls, CountTheLinesOfWhatTheyFind) {
  const std::vector<LocaleCall> calls =
      localeDependentCalls("int a;\n/* two\nlines */\nR\"(\n)\";\nsetlocale(LC_ALL, name);\n");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].line, 6);
}

// The helpers that convert numbers without the process locale themselves,
// with the calls they may make.
struct Allowed {
  const char* file;
  const char* rule;
  const char* why;
};
const Allowed kAllowed[] = {
    {"platform/base/c_locale.cpp", "locale object", "makes the C locale object and the thread's C locale scope"},
    {"platform/core/number_text.cpp", "locale object", "reads numbers with strtod_l in the C locale object"},
    {"viewer/render/styled_xml.cpp", "printf format",
     "formats libxml2's messages, inside a transformation that runs in the C locale"},
    {"platform/base/testing/process_locale.h", "setlocale", "the tests' switch to a decimal-comma locale and back"},
    {"platform/workbook/sheet_name.cpp", "locale object",
     "folds the letter case of sheet names by the Unicode tables of C.UTF-8, a locale of its own (no numbers)"},
};

// The folders of the project's sources; build folders lie beside them.
const char* const kSourceFolders[] = {"app",      "bench",  "engine",  "exec",  "model",
                                      "platform", "serith", "support", "tests", "viewer"};

TEST(LocaleFreeSource, NoSourceFileCallsAConversionThatFollowsTheProcessLocale) {
  const fs::path root = VELMORA_SOURCE_DIR;
  std::size_t sources = 0;
  std::vector<std::string> found;
  std::set<std::string> allowedInUse;
  for (const char* folder : kSourceFolders) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".c")) continue;
      ++sources;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::string file = fs::relative(entry.path(), root).generic_string();
      for (const LocaleCall& call : localeDependentCalls(source)) {
        bool allowed = false;
        for (const Allowed& entry : kAllowed) {
          if (file == entry.file && call.rule == entry.rule) {
            allowed = true;
            allowedInUse.insert(std::string(entry.file) + " " + entry.rule);
          }
        }
        if (!allowed) found.push_back(file + ":" + std::to_string(call.line) + ": " + call.rule);
      }
    }
  }
  ASSERT_GT(sources, 500u) << "sources not found under " << root;
  EXPECT_EQ(found, std::vector<std::string>())
      << "write and read numbers with std::to_chars/std::from_chars, base::formatFixed, core::numberText, "
         "core::formatWithPattern or core::readNumber";
  for (const Allowed& entry : kAllowed) {
    EXPECT_EQ(allowedInUse.count(std::string(entry.file) + " " + entry.rule), 1u)
        << entry.file << " no longer makes a " << entry.rule << " call: take it off the list";
  }
}

}  // namespace
}  // namespace velmora::testing
