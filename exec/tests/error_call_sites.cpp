#include "exec/tests/error_call_sites.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <utility>

#include "exec/tests/cpp_source_reading.h"
#include "platform/core/testing/test_files.h"

namespace velmora::exec::testing {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t npos = std::string::npos;

struct SourceFile {
  std::string path;
  SourceText source;

  std::string functionNameAt(std::size_t at) const {
    const Body* body = source.functionAt(at);
    return body ? body->name : "(file scope)";
  }
};

std::vector<SourceFile> filesOf(const SourceTree& sources) {
  std::vector<SourceFile> files;
  files.reserve(sources.size());
  for (const auto& [path, text] : sources) files.push_back({path, SourceText(text)});
  return files;
}

// A site found, before the sites alike in its function are numbered.
struct Found {
  const SourceFile* file;
  std::size_t at;
  std::string raised;
};

// The sites with their keys, those alike in one function numbered in the
// order they are written.
std::vector<ErrorSite> keyed(std::vector<Found> found) {
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.file->path != b.file->path ? a.file->path < b.file->path : a.at < b.at;
  });
  std::map<std::string, int> alike;
  std::vector<ErrorSite> sites;
  for (const Found& site : found) {
    const std::string base = site.file->path + " " + site.file->functionNameAt(site.at) + ": " + site.raised;
    const int number = ++alike[base];
    sites.push_back({number == 1 ? base : base + " #" + std::to_string(number), site.raised, site.file->path,
                     site.file->source.lineAt(site.at), site.file->source.lineTextAt(site.at)});
  }
  return sites;
}

bool inAny(const std::vector<const Body*>& bodies, std::size_t at) {
  return std::any_of(bodies.begin(), bodies.end(), [at](const Body* body) { return body->contains(at); });
}

// The offsets of the returns in a body, but those of the lambdas inside it.
std::vector<std::size_t> ownReturns(const SourceText& source, const Body& body) {
  std::vector<std::size_t> returns;
  const std::string& code = source.code();
  for (std::size_t at = code.find("return", body.begin); at != npos && at < body.end;
       at = code.find("return", at + 1)) {
    if (isWordChar(code[at - 1]) || isWordChar(code[at + 6])) continue;
    const bool inLambda = std::any_of(source.lambdas().begin(), source.lambdas().end(), [&](const Body& lambda) {
      return lambda.begin > body.begin && lambda.contains(at);
    });
    if (!inLambda) returns.push_back(at);
  }
  return returns;
}

// The end of the statement that begins at `at`: its ";".
std::size_t statementEnd(const std::string& code, std::size_t at) {
  int depth = 0;
  for (; at < code.size(); ++at) {
    const char c = code[at];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ';' && depth == 0) return at;
  }
  return at;
}

// --- Deck errors -----------------------------------------------------------------------------------------------

struct Reporter {
  std::string object;  // "" for a call on any object
  std::string name;
};

Reporter reporterOf(const std::string& form) {
  const std::size_t dot = form.rfind('.');
  return dot == npos ? Reporter{{}, form} : Reporter{form.substr(0, dot), form.substr(dot + 1)};
}

// The bodies, in one file, of the functions and lambdas named `names`.
std::vector<const Body*> bodiesNamed(const SourceText& source, const std::set<std::string>& names) {
  std::vector<const Body*> bodies;
  for (const Body& body : source.functions()) {
    if (names.count(simpleName(body.name)) > 0) bodies.push_back(&body);
  }
  for (const Body& body : source.lambdas()) {
    if (!body.name.empty() && names.count(body.name) > 0) bodies.push_back(&body);
  }
  return bodies;
}

// Whether the call's first argument names another class of error than a
// deck error ("ErrorClass::Database").
bool recordsAnotherClass(const SourceText& source, const Call& call) {
  static const std::regex errorClass(R"(^\s*ErrorClass\s*::\s*(\w+))");
  const std::string arguments = source.code().substr(call.open + 1, call.close - call.open - 1);
  std::smatch match;
  return std::regex_search(arguments, match, errorClass) && match[1] != "Deck";
}

// --- Engine errors --------------------------------------------------------------------------------------------

// A name that stands for one engine error where it may be used: a constant
// that holds its status, or a function or lambda that returns nothing else.
struct Alias {
  std::string name;
  std::string error;
  std::size_t definitionBegin = 0;  // what defines it, which is no site
  std::size_t definitionEnd = 0;
  std::size_t scopeBegin = 0;
  std::size_t scopeEnd = npos;
  bool defines(std::size_t at) const { return at >= definitionBegin && at < definitionEnd; }
};

// "[static|inline] const|constexpr <type> name = engineStatus(EngineError::X);"
std::vector<Alias> statusConstants(const SourceText& source) {
  static const std::regex constant(
      R"(\b(?:(?:static|inline)\s+)*(?:constexpr|const)\s+(?:static\s+)?[\w:]+\s+(\w+)\s*=\s*engineStatus\s*\(\s*EngineError\s*::\s*(\w+)\s*\)\s*;)");
  std::vector<Alias> constants;
  const std::string& code = source.code();
  for (std::sregex_iterator found(code.begin(), code.end(), constant), last; found != last; ++found) {
    const auto begin = static_cast<std::size_t>(found->position());
    Alias alias{(*found)[1], (*found)[2], begin, begin + static_cast<std::size_t>(found->length())};
    if (const Body* scope = source.functionAt(begin)) {
      alias.scopeBegin = scope->begin;
      alias.scopeEnd = scope->end;
    }
    constants.push_back(alias);
  }
  return constants;
}

// A function (called from any file) or a named lambda (called in its
// function) each of whose own returns gives one engine error, written
// whole, "return engineStatus(EngineError::X);" or "return
// failWithDetail(EngineError::X, ...);", whatever else it does first.
struct StatusHelper {
  const SourceFile* file;
  bool lambda;
  Alias alias;
};

std::optional<std::string> errorOfEveryReturn(const SourceText& source, const Body& body) {
  static const std::regex givesOne(R"(^return\s+(?:engineStatus|failWithDetail)\s*\(\s*EngineError\s*::\s*(\w+)\b)");
  const std::string& code = source.code();
  std::optional<std::string> error;
  for (const std::size_t at : ownReturns(source, body)) {
    std::smatch match;
    const std::string statement = code.substr(at, statementEnd(code, at) - at);
    if (!std::regex_search(statement, match, givesOne)) return std::nullopt;
    // The call is the whole of what is returned.
    const std::size_t open = at + statement.find('(');
    if (skipSpace(code, source.closing(open) + 1) != at + statement.size()) return std::nullopt;
    if (error && *error != match[1]) return std::nullopt;
    error = match[1];
  }
  return error;
}

std::vector<StatusHelper> statusHelpers(const std::vector<SourceFile>& files) {
  std::vector<StatusHelper> helpers;
  for (const SourceFile& file : files) {
    for (const bool lambda : {false, true}) {
      for (const Body& body : lambda ? file.source.lambdas() : file.source.functions()) {
        if (lambda && body.name.empty()) continue;
        const std::optional<std::string> error = errorOfEveryReturn(file.source, body);
        if (!error) continue;
        Alias helper{lambda ? body.name : simpleName(body.name), *error, body.begin, body.end + 1};
        if (lambda) {
          if (const Body* scope = file.source.functionAt(body.begin)) {
            helper.scopeBegin = scope->begin;
            helper.scopeEnd = scope->end;
          }
        }
        helpers.push_back({&file, lambda, helper});
      }
    }
  }
  return helpers;
}

// The guard whose call takes the status at `at` as its first argument.
std::optional<std::string> guardOf(const std::string& code, std::size_t at, const EngineErrorForms& forms) {
  int depth = 0;
  bool afterComma = false;
  for (std::size_t k = at; k-- > 0;) {
    const char c = code[k];
    if (c == ')' || c == ']' || c == '}') {
      ++depth;
    } else if (c == '(' || c == '[' || c == '{') {
      if (depth > 0) {
        --depth;
        continue;
      }
      if (c != '(' || afterComma) return std::nullopt;
      const std::string name(wordBefore(code, skipSpaceBack(code, k)));
      if (std::find(forms.guards.begin(), forms.guards.end(), name) == forms.guards.end()) return std::nullopt;
      return name;
    } else if (depth == 0 && c == ';') {
      return std::nullopt;
    } else if (depth == 0 && c == ',') {
      afterComma = true;
    }
  }
  return std::nullopt;
}

}  // namespace

SourceTree sourceTree(const fs::path& root, std::initializer_list<std::string_view> skipped) {
  SourceTree tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const std::string path = entry.path().lexically_relative(root).generic_string();
    const bool skip = std::any_of(skipped.begin(), skipped.end(), [&path](std::string_view folder) {
      return path.rfind(std::string(folder) + "/", 0) == 0 || path.find("/" + std::string(folder) + "/") != npos;
    });
    if (!skip) tree[path] = core::testing::readFile(entry.path());
  }
  return tree;
}

SiteScan deckErrorSites(const SourceTree& sources, const DeckErrorForms& forms) {
  const std::vector<SourceFile> files = filesOf(sources);
  std::set<std::string> reporterNames;
  for (const std::string& form : forms.reporters) reporterNames.insert(reporterOf(form).name);
  const std::set<std::string> sourceNames(forms.textSources.begin(), forms.textSources.end());
  const std::vector<std::string>& printers = forms.printingObjects;

  std::vector<Found> found;
  std::set<std::string> seen;  // the forms the tree defines or calls
  for (const SourceFile& file : files) {
    const bool printing =
        std::any_of(forms.printingFolders.begin(), forms.printingFolders.end(),
                    [&file](const std::string& folder) { return file.path.rfind(folder + "/", 0) == 0; });
    if (printing) continue;
    const std::vector<const Body*> reporterBodies = bodiesNamed(file.source, reporterNames);
    for (const Body* body : reporterBodies) seen.insert(simpleName(body->name));
    for (const std::string& form : forms.reporters) {
      const Reporter reporter = reporterOf(form);
      for (const Call& call : file.source.callsOf(reporter.name)) {
        if (!reporter.object.empty() && call.object != reporter.object) continue;
        if (std::find(printers.begin(), printers.end(), call.object) != printers.end()) continue;
        seen.insert(form);
        if (inAny(reporterBodies, call.begin) || recordsAnotherClass(file.source, call)) continue;
        found.push_back({&file, call.begin, file.source.oneLine(call.begin, call.close + 1)});
      }
    }
    // The returns of a text: of no text are std::nullopt and {}.
    static const std::set<std::string> noText = {"return std::nullopt", "return nullopt", "return {}"};
    for (const Body* body : bodiesNamed(file.source, sourceNames)) {
      seen.insert(simpleName(body->name));
      for (const std::size_t at : ownReturns(file.source, *body)) {
        const std::string statement = file.source.oneLine(at, statementEnd(file.source.code(), at));
        if (noText.count(statement) == 0) found.push_back({&file, at, statement});
      }
    }
  }
  SiteScan scan;
  for (const std::string& form : forms.reporters) {
    if (seen.count(form) == 0) {
      scan.faults.push_back("the reporter " + form +
                            " of the deck error forms is neither defined nor called: remove it");
    }
  }
  for (const std::string& source : forms.textSources) {
    if (seen.count(source) == 0) {
      scan.faults.push_back("the text source " + source + " of the deck error forms is defined nowhere: remove it");
    }
  }
  scan.sites = keyed(std::move(found));
  return scan;
}

SiteScan engineErrorSites(const SourceTree& sources, const EngineErrorForms& forms) {
  const std::vector<SourceFile> files = filesOf(sources);
  const std::vector<StatusHelper> helpers = statusHelpers(files);
  std::vector<Found> found;
  const auto add = [&](const SourceFile& file, std::size_t at, const std::string& error) {
    const std::optional<std::string> guard = guardOf(file.source.code(), at, forms);
    found.push_back({&file, at, guard ? error + " (" + *guard + ")" : error});
  };
  for (const SourceFile& file : files) {
    const std::string& code = file.source.code();
    const std::vector<Alias> constants = statusConstants(file.source);
    // What defines a constant or a helper of this file is no site.
    const auto defining = [&](std::size_t at) {
      return std::any_of(constants.begin(), constants.end(), [at](const Alias& alias) { return alias.defines(at); }) ||
             std::any_of(helpers.begin(), helpers.end(),
                         [&](const StatusHelper& helper) { return helper.file == &file && helper.alias.defines(at); });
    };

    static const std::regex named(R"(\bEngineError\s*::\s*(\w+))");
    for (std::sregex_iterator token(code.begin(), code.end(), named), last; token != last; ++token) {
      const auto at = static_cast<std::size_t>(token->position());
      if (defining(at)) continue;
      // The status is the call of engineStatus or failWithDetail the name
      // stands first in, where there is one.
      std::size_t status = at;
      const std::size_t before = skipSpaceBack(code, at);
      if (before > 0 && code[before - 1] == '(') {
        const std::size_t callEnd = skipSpaceBack(code, before - 1);
        const std::string_view call = wordBefore(code, callEnd);
        if (call == "engineStatus" || call == "failWithDetail") status = callEnd - call.size();
      }
      add(file, status, (*token)[1]);
    }
    for (const Alias& constant : constants) {
      const std::string& name = constant.name;
      for (std::size_t at = code.find(name, constant.scopeBegin); at != npos && at <= constant.scopeEnd;
           at = code.find(name, at + 1)) {
        if (defining(at) || (at > 0 && isWordChar(code[at - 1])) || isWordChar(code[at + name.size()])) continue;
        // A member or a qualified name of another thing, or a call.
        const std::size_t before = skipSpaceBack(code, at);
        const std::string_view behind = std::string_view(code).substr(before >= 2 ? before - 2 : 0, 2);
        const std::string_view ahead = std::string_view(code).substr(skipSpace(code, at + name.size()), 2);
        if (behind.ends_with(".") || behind == "->" || behind == "::" || ahead.starts_with("(") || ahead == "::") {
          continue;
        }
        add(file, at, constant.error);
      }
    }
    for (const StatusHelper& helper : helpers) {
      // A lambda is called in the function it stands in.
      if (helper.lambda && helper.file != &file) continue;
      for (const Call& call : file.source.callsOf(helper.alias.name)) {
        if (call.begin < helper.alias.scopeBegin || call.begin > helper.alias.scopeEnd || defining(call.begin))
          continue;
        add(file, call.begin, helper.alias.error);
      }
    }
  }
  SiteScan scan;
  scan.sites = keyed(std::move(found));
  return scan;
}

namespace {

// A key as a C++ literal of a row: raw when it holds a quote or a
// backslash.
std::string literalOf(const std::string& key) {
  return key.find_first_of("\"\\") == npos ? "\"" + key + "\"" : "R\"~(" + key + ")~\"";
}

// The key without its number among the sites alike in its function.
std::string unnumbered(const std::string& key) {
  static const std::regex number(R"( #\d+$)");
  return std::regex_replace(key, number, "");
}

}  // namespace

CensusFindings censusOf(const SiteScan& scan, std::span<const CensusRow> rows, const std::set<std::string>& cases,
                        std::string_view table) {
  CensusFindings findings;
  findings.faults = scan.faults;
  std::map<std::string, const CensusRow*> byKey;
  for (const CensusRow& row : rows) {
    const std::string key = row.site;
    if (!byKey.emplace(key, &row).second)
      findings.faults.push_back("given twice in " + std::string(table) + ": " + key);
    if (row.refusal == nullptr && row.reason == nullptr) {
      findings.faults.push_back("neither a refusal case nor a reason: " + key);
    }
    if (row.reason != nullptr && *row.reason == '\0') findings.faults.push_back("an empty reason: " + key);
    if (row.refusal == nullptr) continue;
    const std::string refusal = row.refusal;
    for (std::size_t from = 0; from <= refusal.size();) {
      const std::size_t end = std::min(refusal.find(", ", from), refusal.size());
      const std::string name = refusal.substr(from, end - from);
      if (cases.count(name) == 0) findings.faults.push_back("no such refusal case: " + name + " (" + key + ")");
      from = end + 2;
    }
  }

  std::set<std::string> siteKeys;
  std::string unlisted;
  for (const ErrorSite& site : scan.sites) {
    siteKeys.insert(site.key);
    if (byKey.count(site.key) > 0) continue;
    findings.unlisted.push_back(site.key);
    unlisted += "  " + site.file + ":" + std::to_string(site.line) + ": " + site.source + "\n    {" +
                literalOf(site.key) + ", nullptr, \"\"},\n";
    // Sites alike in one function are told apart by their order alone.
    std::string alike;
    for (const ErrorSite& other : scan.sites) {
      if (unnumbered(other.key) == unnumbered(site.key)) alike += " " + std::to_string(other.line);
    }
    if (alike.find(' ', 1) != npos) {
      unlisted += "    (sites alike in its function, told apart by their order, #2 the second, are on the lines" +
                  alike + ": see that each row still says what its site raises)\n";
    }
  }
  for (const CensusRow& row : rows) {
    if (siteKeys.count(row.site) == 0) findings.stale.push_back(row.site);
  }

  std::string& report = findings.report;
  if (!findings.unlisted.empty()) {
    report += std::to_string(findings.unlisted.size()) + " error site(s) without their row in " + std::string(table) +
              ". Add the row of each, with the refusal cases that show a run refusing such a project first, by "
              "name and with nothing written, or the reason no project value reaches it (\"reachable, not yet "
              "refused: ...\" when one does). A function that only passes on the text its callers give (list it "
              "among the reporters of the deck error forms) or returns one engine error and nothing else is no "
              "site: its calls are.\n" +
              unlisted;
  }
  if (!findings.stale.empty()) {
    report += std::to_string(findings.stale.size()) + " row(s) of " + std::string(table) +
              " whose site is no more. If the error moved to another function or file or its call was rewritten, "
              "give the row the key of its site among those above; if the error is gone, remove the row:\n";
    for (const std::string& key : findings.stale) report += "  " + key + "\n";
  }
  for (const std::string& fault : findings.faults) report += fault + "\n";
  return findings;
}

}  // namespace velmora::exec::testing
