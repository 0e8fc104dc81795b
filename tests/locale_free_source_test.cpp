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

struct Snippet {
  const char* code;
  std::vector<std::string> rules;  // what the scan finds in it
};

TEST(LocaleDependentCalls, FindTheConversionsThatFollowTheProcessLocale) {
  const Snippet caught[] = {
      {R"(std::snprintf(text, sizeof text, "%.2f", value);)", {"printf float"}},
      {R"(printf("%8.3e\n", v);)", {"printf float"}},
      {R"(fprintf(out, "%-*.*G|%1$a", width, precision, v);)", {"printf float"}},
      {R"(snprintf(b, n, "%" "lf", v);)", {"printf float"}},
      {R"(std::sscanf(text, "%d %lf", &count, &value);)", {"printf float"}},
      {R"(::snprintf(b, n,
           "%d"
           " %.1f", k, v);)",
       {"printf float"}},
      {R"(std::vsnprintf(buffer, sizeof buffer, format, arguments);)", {"printf format"}},
      {R"(double v = std::strtod(text.c_str(), nullptr);)", {"text to number"}},
      {R"(x = atof(t) + std::stod(s) + stof(s) + strtold(t, &end);)",
       {"text to number", "text to number", "text to number", "text to number"}},
      {R"(int n = 1'000'000; double v = strtof(t, nullptr);)", {"text to number"}},
      {R"(char c = '"'; double v = std::stod(s);)", {"text to number"}},
      {R"(auto v = strtod_l(t, nullptr, loc); uselocale(loc);)", {"locale object", "locale object"}},
      {R"(std::setlocale(LC_ALL, "");)", {"setlocale"}},
      {R"(setlocale(LC_NUMERIC, saved.c_str());)", {"setlocale"}},
      {R"(std::locale::global(std::locale(""));)", {"stream locale", "stream locale"}},
      {R"(out.imbue(std::locale("de_DE.UTF-8"));)", {"stream locale", "stream locale"}},
      {R"(stream->imbue(userLocale);)", {"stream locale"}},
      {R"(std::locale german("de_DE.UTF-8");)", {"stream locale"}},
      {R"(out << std::fixed << std::setprecision(2) << v;)", {"stream float", "stream float"}},
  };
  for (const Snippet& s : caught) EXPECT_EQ(rulesOf(s.code), s.rules) << s.code;

  const char* const passed[] = {
      R"(std::snprintf(text, sizeof text, "%6d %-8.8s %02X %zu %p", line, name, code, size, p);)",
      R"(printf("100%% full, %%f is not a conversion\n");)",
      R"(std::fprintf(stderr, "error %" PRId32 " (number 0x%08" PRIX32 ")\n", a, b);)",
      R"(// std::strtod(text, nullptr) and printf("%f") in a comment)",
      R"(/* sprintf(b, "%f", v);
            std::locale::global(x); */ int k = 0;)",
      R"(const char* help = "use strtod( or %f or std::fixed";)",
      R"snippet(const char* raw = R"x(printf("%f", v); atof(")"))x";)snippet",
      R"(std::setlocale(LC_NUMERIC, "C");)",
      R"(const char* now = std::setlocale(LC_NUMERIC, nullptr);)",
      R"(out.imbue(std::locale::classic());)",
      R"(std::locale copy(other); std::locale c("C");)",
      R"(std::from_chars(first, last, value); std::to_chars(first, last, value, std::chars_format::fixed, 2);)",
      R"(double v = core::readNumber(text).value; long n = std::strtol(t, nullptr, 10);)",
      R"(QString::number(v, 'f', 2); QString::asprintf("%.1f", v); reader.stod(x);)",
      R"(double mystod(const std::string&); int n = 1'000; char q = '\'';)",
  };
  for (const char* code : passed) EXPECT_EQ(rulesOf(code), std::vector<std::string>()) << code;
}

TEST(LocaleDependentCalls, CountTheLinesOfWhatTheyFind) {
  const std::vector<LocaleCall> calls = localeDependentCalls("int a;\n/* two\nlines */\nR\"(\n)\";\natof(t);\n");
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
