#pragma once

// The call sites at which a source tree raises its errors, and the census
// that holds each of them to a row (before_hec1_census_test.cpp): every
// call that raises a deck error of our HEC-1 program, and every place
// where the engine's code gives an engine error.
//
// A site is keyed by its file, the function it stands in and what it
// raises there, never by its line: a row follows its call when the lines
// above it change, and an error added, moved to another function or file,
// or rewritten has no row until the census names it.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::exec::testing {

// The C++ sources of a tree: each file's path under the root
// ("deck/deck.cpp") with its text.
using SourceTree = std::map<std::string, std::string>;

// Every .cpp and .h file under root, but those under a folder `skipped`
// names ("tests").
SourceTree sourceTree(const std::filesystem::path& root, std::initializer_list<std::string_view> skipped = {});

struct ErrorSite {
  // "<file> <function>: <what it raises>", and " #<n>" after it for the
  // n-th site alike in one function (n from 2), in the order they are
  // written.
  std::string key;
  std::string raised;  // what the key names it by: the call, or the error's name
  std::string file;
  int line = 0;        // for messages only
  std::string source;  // the site's line as written, for messages
};

// How a tree raises its deck errors.
struct DeckErrorForms {
  // The functions and named lambdas that raise the text their callers
  // give: each call of one is a site, a call in their own bodies is none.
  // "name" is a call of that name on any object or on none, "object.name"
  // one on an object of that name ("problems.push_back").
  std::vector<std::string> reporters;
  // The functions whose returned texts their callers raise as deck errors:
  // each of their returns of a text is a site.
  std::vector<std::string> textSources;
  // Folders and objects that print the errors recorded and raise none
  // (the listing): a call of a reporter's name there or on them is none.
  std::vector<std::string> printingFolders;
  std::vector<std::string> printingObjects;
};

// The calls that give an export its status when its body fails: a site
// given to one ("guardedExport(kInvalidValue, ...)") is keyed with the
// call's name, as it is another failure than the body's returns.
struct EngineErrorForms {
  std::vector<std::string> guards;
};

struct SiteScan {
  std::vector<ErrorSite> sites;
  // What keeps the scan from being whole: a reporter or text source the
  // tree no longer has.
  std::vector<std::string> faults;
};

// Every call of a reporter, and every text a text source returns, in a
// function: "<file> <function>: <the call as written, its spaces
// collapsed>". A call whose first argument is another class of error than
// ErrorClass::Deck records no deck error and is none.
SiteScan deckErrorSites(const SourceTree& sources, const DeckErrorForms& forms);

// Every place where an engine error is given, "<file> <function>:
// <EngineError name>": EngineError::<name> written in a function, or the
// name of a constant that holds its status ("constexpr std::int32_t
// kInvalidValue = engineStatus(EngineError::General);") or a call of a
// function or lambda that does nothing but return it ("notFinite()").
SiteScan engineErrorSites(const SourceTree& sources, const EngineErrorForms& forms);

// One row of a census: the key of its site and the refusal cases that show
// the run refusing a project with it first, by name, with nothing written
// ("<instantiation>/<case>", several joined by ", "), or the reason no
// project value reaches it, or both.
struct CensusRow {
  const char* site;
  const char* refusal;
  const char* reason;
};

struct CensusFindings {
  std::vector<std::string> unlisted;  // the keys of sites without their row
  std::vector<std::string> stale;     // the rows whose site is no more
  std::vector<std::string> faults;    // the scan's, and rows given twice, empty or naming no case
  // What to do about each of them, for a person; "" when there is nothing.
  std::string report;
};

// Every site of the scan has its row in `rows` (the table named `table`),
// and every row its site and its cases among `cases`.
CensusFindings censusOf(const SiteScan& scan, std::span<const CensusRow> rows, const std::set<std::string>& cases,
                        std::string_view table);

}  // namespace velmora::exec::testing
