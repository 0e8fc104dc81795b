// The census of error call sites on a small tree (fixtures/census_tree): an
// HEC-1 program's deck errors and an engine's errors in the forms the real
// trees raise them, each with its row. Every kind of error added to it
// without a row fails the census, which names the site that lacks one; a
// row whose error moved or was rewritten is named as well; what raises no
// error, or only takes another form, changes nothing.

#include "exec/tests/error_call_sites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exec/tests/exec_test_support.h"

namespace velmora::exec::testing {
namespace {

// Aggregate order follows DeckErrorForms: reporters, then text sources, then printing folders and
// printing objects. "listing" is both a folder and an object, so a reporter's name called in that
// folder or on that object raises nothing (see CallsThatRaiseNoDeckError). "problems.push_back" is
// only a site when called on an object named problems, so relation.problems.push_back counts but
// other push_back calls do not.
const DeckErrorForms kDeckForms = {{"error", "rangeError", "deckError", "stationError", "problems.push_back"},
                                   {"initialProblem"},
                                   {"listing"},
                                   {"listing"}};
// The only guard: a site given as the first argument of guardedExport gets " (guardedExport)"
// after its name. This keeps it apart from a body's own return of the same error.
const EngineErrorForms kEngineForms = {{"guardedExport"}};

// The reason every row of the small tree gives. No row names a refusal case, which lets
// censusOfTree pass an empty case set without any row becoming a fault.
constexpr const char* kOfTheTree = "a site of the small tree";

// Keys use the R"~(...)~" delimiter because several hold `)"`, which would end a plain R"(...)"
// literal early. The second row's key keeps its `\"` escapes as written: the scan saw that the
// "deckError(" inside the text is no call of its own.
const CensusRow kDeckRows[] = {
    {R"~(deck/cards.cpp readArea: fields.rangeError("TAREA", *area, "AT LEAST 0"))~", nullptr, kOfTheTree},
    {R"~(deck/cards.cpp readArea: deckError(diagnostics, card.line, "BA", "FIELD 2 HOLDS '*' (\"deckError(\" IN A TEXT IS NO CALL)"))~",
     nullptr, kOfTheTree},
    {R"~(deck/cards.cpp readLoss: fields.rangeError("CNSTL", *rate, "AT LEAST 0"))~", nullptr, kOfTheTree},
    {R"~(deck/cards.cpp readLoss: deckError(diagnostics, card.line, code, message))~", nullptr, kOfTheTree},
    {R"~(deck/station.cpp StationAssembly::assembleStorage: stationError(problem))~", nullptr, kOfTheTree},
    {R"~(deck/station.cpp StationAssembly::assembleStorage: stationError(*problem))~", nullptr, kOfTheTree},
    {R"~(reservoir/table.cpp buildStorageRelation: problems.push_back("NO STORAGE TABLE (SV)"))~", nullptr, kOfTheTree},
    {R"~(reservoir/table.cpp buildStorageRelation: problems.push_back("SV NEEDS AT LEAST 2 VALUES"))~", nullptr,
     kOfTheTree},
    {R"~(reservoir/table.cpp initialProblem: return "INITIAL STORAGE " + numberText(value) + " BELOW THE TABLE")~",
     nullptr, kOfTheTree},
};

// Engine keys hold the EngineError name, not the call as written. The guard's own body in
// internal/export_support.h is a site too. Among the three DESIGN UndefinedCode200b rows, the
// guarded one stands apart; the other two are numbered in written order, the second taking " #2".
const CensusRow kEngineRows[] = {
    {"internal/export_support.h guardedExport: General", nullptr, kOfTheTree},
    {"routing_cards.cpp RM: General (guardedExport)", nullptr, kOfTheTree},
    {"routing_cards.cpp RM: General", nullptr, kOfTheTree},
    {"routing_cards.cpp ROUTE: General (guardedExport)", nullptr, kOfTheTree},
    {"routing_cards.cpp ROUTE: InvalidRoutingShape", nullptr, kOfTheTree},
    {"routing_cards.cpp ROUTE: General", nullptr, kOfTheTree},
    {"storm_distribution.cpp DESIGN: UndefinedCode200b (guardedExport)", nullptr, kOfTheTree},
    {"storm_distribution.cpp DESIGN: UndefinedCode200b", nullptr, kOfTheTree},
    {"storm_distribution.cpp DESIGN: General", nullptr, kOfTheTree},
    {"storm_distribution.cpp DESIGN: UndefinedCode200b #2", nullptr, kOfTheTree},
};

// A text of a file changed at its first occurrence into another; a file
// the tree lacks is added with the other text.
struct Edit {
  // Path under the tree's root, as SourceTree keys it.
  std::string file;
  // Matched at its first occurrence only. Empty means the file is new and is written whole from
  // replacement.
  std::string text;
  // Empty deletes the text, as the moved-error cases do.
  std::string replacement;
};

// The small tree with the edits made, and the keys of the sites its census
// then finds without a row, and of the rows without a site.
struct TreeChange {
  const char* name;
  bool engine;  // the engine's tree, else the HEC-1 program's
  // Applied in order, so a later edit sees the earlier ones. DeckErrorMovedToAnotherFunction
  // removes kAreaCheck first, then writes it after kLossCheck.
  std::vector<Edit> edits;
  // Compared as ordered vectors, so they must be listed in the order the census reports them.
  // Inserting a site alike in one function shifts the numbers of those after it, so only the new
  // highest number (" #2", " #3") shows up as unlisted.
  std::vector<std::string> unlisted;
  // Rows whose key no site has any more after the edits.
  std::vector<std::string> stale;
};

SourceTree smallTree(bool engine) {
  // No folders are skipped, so every .cpp and .h under the fixture is scanned.
  return sourceTree(fixturePath(engine ? "census_tree/engine" : "census_tree/hec1"));
}

CensusFindings censusOfTree(const SourceTree& tree, bool engine) {
  // Each tree is checked only against its own table. The table name is passed so the report can
  // name the table a row belongs in.
  return engine ? censusOf(engineErrorSites(tree, kEngineForms), kEngineRows, {}, "kEngineRows")
                : censusOf(deckErrorSites(tree, kDeckForms), kDeckRows, {}, "kDeckRows");
}

// Takes the tree by value, so each test edits its own copy of the fixture.
SourceTree changed(SourceTree tree, const std::vector<Edit>& edits) {
  for (const Edit& edit : edits) {
    const auto file = tree.find(edit.file);
    // A new file: the test fails if the tree already holds it, but the text is still written over
    // it so later edits can go on.
    if (edit.text.empty()) {
      EXPECT_EQ(file, tree.end()) << "the tree holds " << edit.file << " already";
      tree[edit.file] = edit.replacement;
      continue;
    }
    // A missing file and a missing text both end here as npos and are reported the same way.
    const std::size_t at = file == tree.end() ? std::string::npos : file->second.find(edit.text);
    if (at == std::string::npos) {
      // A fixture that no longer holds the text fails the test here. The edit is skipped rather
      // than the whole change being abandoned.
      ADD_FAILURE() << edit.file << " holds no " << edit.text;
      continue;
    }
    file->second.replace(at, edit.text.size(), edit.replacement);
  }
  return tree;
}

TEST(ErrorCallSites, TheSmallTreeHasARowForEverySiteAndASiteForEveryRow) {
  // The unedited fixtures must need no row added or removed, for the HEC-1 tree and the engine
  // tree alike.
  for (const bool engine : {false, true}) {
    SCOPED_TRACE(engine ? "engine" : "hec1");
    const CensusFindings findings = censusOfTree(smallTree(engine), engine);
    // An empty report means no unlisted keys, no stale rows and no faults.
    EXPECT_TRUE(findings.report.empty()) << findings.report;
  }
}

class SmallTreeChanges : public ::testing::TestWithParam<TreeChange> {};

TEST_P(SmallTreeChanges, FailTheCensusAtEachSiteWithoutItsRowAndEachRowWithoutItsSite) {
  const TreeChange& change = GetParam();
  // Each change starts from a fresh fixture tree, so no change leaks into another.
  const CensusFindings findings = censusOfTree(changed(smallTree(change.engine), change.edits), change.engine);
  EXPECT_EQ(findings.unlisted, change.unlisted) << findings.report;
  EXPECT_EQ(findings.stale, change.stale) << findings.report;
  // A change should only move sites, never produce a fault such as a lost reporter or a row given
  // twice.
  EXPECT_EQ(findings.faults, std::vector<std::string>()) << findings.report;
  // The report must be non-empty exactly when something is unlisted or stale, since faults are
  // held at none above.
  EXPECT_EQ(findings.report.empty(), change.unlisted.empty() && change.stale.empty());
}

// These texts must match the fixture byte for byte, with their leading spaces and final newline,
// or changed() fails to find them.
const std::string kAreaCheck = "  if (area && *area < 0) fields.rangeError(\"TAREA\", *area, \"AT LEAST 0\");\n";
const std::string kLossCheck = "  if (!rate) deckError(diagnostics, card.line, code, message);\n";
// In the engine tree this line is ROUTE's InvalidRoutingShape site, and kLengthCheck below is its
// unguarded General site.
const std::string kShapeCheck =
    "    if (code < kEightPointSection || code > kTrapezoid) return engineStatus(EngineError::InvalidRoutingShape);\n";
const std::string kLengthCheck =
    "    if (!allFinite({numberArgument(length)})) return engineStatus(EngineError::General);\n";
// DESIGN's first refuse(...) call, which the engine scan counts as an UndefinedCode200b site.
const std::string kDurationCheck =
    "    if (!stormConstruction(code)) return refuse(\"the storm duration \" + std::to_string(code) + \" is none\");\n";
// The ROUTE export as the fixture holds it, carrying all three ROUTE sites: the guard's General,
// InvalidRoutingShape and the body's General. EngineErrorsMovedToAnotherFile cuts it out of the
// file together with the newline after it.
const std::string kRouteExport =
    "std::int32_t ROUTE(const std::int32_t* shape, const float* length) {\n"
    "  return guardedExport(engineStatus(EngineError::General), [&] {\n"
    "    const std::int32_t code = numberArgument(shape);\n" +
    kShapeCheck + kLengthCheck +
    "    return kEngineOk;\n"
    "  });\n"
    "}\n";

// The name generator returns each change's name, so names must be unique and made only of letters,
// digits or underscores for gtest to accept them.
INSTANTIATE_TEST_SUITE_P(
    ErrorCallSites, SmallTreeChanges,
    ::testing::Values(
        TreeChange{"DeckErrorWithItsTextBuiltInAVariable",
                   false,
                   {{"deck/cards.cpp", kAreaCheck,
                     kAreaCheck + "  const std::string tooLarge = \"TAREA \" + numberText(*area) + \" IS TOO LARGE\";\n"
                                  "  if (area && *area > 1e6) deckError(diagnostics, card.line, \"BA\", tooLarge);\n"}},
                   {R"~(deck/cards.cpp readArea: deckError(diagnostics, card.line, "BA", tooLarge))~"},
                   {}},
        TreeChange{
            "DeckErrorOfAConcatenationOverSeveralLines",
            false,
            {{"deck/cards.cpp", kAreaCheck,
              kAreaCheck + "  if (area && *area > 1e6) {\n"
                           "    deckError(diagnostics, card.line, \"BA\",\n"
                           "              \"TAREA \" + numberText(*area) +  // what the card holds\n"
                           "                  \" IS TOO LARGE\");\n"
                           "  }\n"}},
            {R"~(deck/cards.cpp readArea: deckError(diagnostics, card.line, "BA", "TAREA " + numberText(*area) + " IS TOO LARGE"))~"},
            {}},
        TreeChange{"NewDeckErrorOfACardsFields",
                   false,
                   {{"deck/cards.cpp", kAreaCheck,
                     kAreaCheck + "  if (!fields.isBlank(3)) fields.error(\"FIELD 3 MUST BE BLANK\");\n"}},
                   {R"~(deck/cards.cpp readArea: fields.error("FIELD 3 MUST BE BLANK"))~"},
                   {}},
        // The second of two calls alike in one function.
        TreeChange{"DeckErrorCallAlikeInOneFunction",
                   false,
                   {{"deck/cards.cpp", kLossCheck,
                     kLossCheck + "  message = \"CARD \" + code + \" HAS A RATE OF NO NUMBER\";\n" + kLossCheck}},
                   {R"~(deck/cards.cpp readLoss: deckError(diagnostics, card.line, code, message) #2)~"},
                   {}},
        // Its callers' calls are no sites until it is listed as a reporter.
        TreeChange{"NewFunctionThatRaisesADeckError",
                   false,
                   {{"deck/cards.cpp", "void readArea(",
                     "void areaError(Diagnostics& diagnostics, int line, const std::string& text) {\n"
                     "  diagnostics.error(ErrorClass::Deck, line, text);\n"
                     "}\n\n"
                     "void readArea("}},
                   {R"~(deck/cards.cpp areaError: diagnostics.error(ErrorClass::Deck, line, text))~"},
                   {}},
        TreeChange{
            "NewProblemOfTheStorageTable",
            false,
            {{"reservoir/table.cpp", "  return relation;\n",
              "  if (cards.area && cards.storage) relation.problems.push_back(\"SA TOGETHER WITH SV\");\n"
              "  return relation;\n"}},
            {R"~(reservoir/table.cpp buildStorageRelation: relation.problems.push_back("SA TOGETHER WITH SV"))~"},
            {}},
        TreeChange{"NewTextOfTheInitialCondition",
                   false,
                   {{"reservoir/table.cpp", "  if (value >= relation.lowest) return std::nullopt;\n",
                     "  if (value < 0) return std::string(\"INITIAL STORAGE BELOW 0\");\n"
                     "  if (value >= relation.lowest) return std::nullopt;\n"}},
                   {R"~(reservoir/table.cpp initialProblem: return std::string("INITIAL STORAGE BELOW 0"))~"},
                   {}},
        TreeChange{"DeckErrorMovedToAnotherFunction",
                   false,
                   {{"deck/cards.cpp", kAreaCheck, ""}, {"deck/cards.cpp", kLossCheck, kLossCheck + kAreaCheck}},
                   {R"~(deck/cards.cpp readLoss: fields.rangeError("TAREA", *area, "AT LEAST 0"))~"},
                   {R"~(deck/cards.cpp readArea: fields.rangeError("TAREA", *area, "AT LEAST 0"))~"}},
        TreeChange{"DeckErrorMovedToAnotherFile",
                   false,
                   {{"deck/cards.cpp", kLossCheck, ""},
                    {"deck/loss_card.cpp", "",
                     "namespace velmora::hec1 {\n\n"
                     "void checkLoss(const Card& card, Diagnostics& diagnostics, const std::string& code,\n"
                     "               const std::string& message, bool rate) {\n" +
                         kLossCheck + "}\n\n}  // namespace velmora::hec1\n"}},
                   {R"~(deck/loss_card.cpp checkLoss: deckError(diagnostics, card.line, code, message))~"},
                   {R"~(deck/cards.cpp readLoss: deckError(diagnostics, card.line, code, message))~"}},
        TreeChange{
            "DeckErrorWhoseTextIsRewritten",
            false,
            {{"reservoir/table.cpp", "\"NO STORAGE TABLE (SV)\"", "\"NO STORAGE TABLE (SV, OR SA WITH SE)\""}},
            {R"~(reservoir/table.cpp buildStorageRelation: problems.push_back("NO STORAGE TABLE (SV, OR SA WITH SE)"))~"},
            {R"~(reservoir/table.cpp buildStorageRelation: problems.push_back("NO STORAGE TABLE (SV)"))~"}},
        // Printed, another class of error, a comment, a text: none raises a
        // deck error; nor do lines added above the sites.
        TreeChange{"CallsThatRaiseNoDeckError",
                   false,
                   {{"deck/station.cpp", "  return 0;\n",
                     "  listing.error(\"SHOWN ONLY\");\n"
                     "  diagnostics.error(ErrorClass::Computation, 0, \"RAN OUT\");\n"
                     "  // fields.error(\"A COMMENT\");\n"
                     "  const char* text = \"stationError(\\\"A TEXT\\\")\";\n"
                     "  return 0;\n"},
                    {"deck/cards.cpp", "void readArea(", "// A note above the sites.\n\nvoid readArea("}},
                   {},
                   {}},
        // The General return added stands before the one there, which is
        // now the second alike.
        TreeChange{"SecondGeneralReturnOfAFunction",
                   true,
                   {{"routing_cards.cpp", kLengthCheck,
                     "    if (length == nullptr) return engineStatus(EngineError::General);\n" + kLengthCheck}},
                   {"routing_cards.cpp ROUTE: General #2"},
                   {}},
        TreeChange{"ReturnOfTheConstantThatHoldsAStatus",
                   true,
                   {{"routing_cards.cpp", "    return kEngineOk;\n  });\n}\n\nstd::int32_t ROUTE",
                     "    if (numberArgument(nsteps) < 1) return kInvalidValue;\n"
                     "    return kEngineOk;\n  });\n}\n\nstd::int32_t ROUTE"}},
                   {"routing_cards.cpp RM: General #2"},
                   {}},
        TreeChange{"NewExportInAFileWithItsErrors",
                   true,
                   {{"routing_cards.cpp", "}  // extern \"C\"",
                     "std::int32_t RS(const float* initial) {\n"
                     "  return guardedExport(kInvalidValue, [&] {\n"
                     "    if (!allFinite({numberArgument(initial)})) return kInvalidValue;\n"
                     "    return kEngineOk;\n"
                     "  });\n"
                     "}\n\n"
                     "}  // extern \"C\""}},
                   {"routing_cards.cpp RS: General (guardedExport)", "routing_cards.cpp RS: General"},
                   {}},
        // DESIGN's UndefinedCode200b: refuse(...) twice, then "return
        // failed".
        TreeChange{"CallOfALambdaThatReturnsAStatus",
                   true,
                   {{"storm_distribution.cpp", kDurationCheck,
                     kDurationCheck + "    if (code > 14400) return refuse(\"the storm duration is too long\");\n"}},
                   {"storm_distribution.cpp DESIGN: UndefinedCode200b #3"},
                   {}},
        TreeChange{"CallOfAFunctionThatReturnsAStatus",
                   true,
                   {{"storm_distribution.cpp", "    PICARDS(hyetograph);\n",
                     "    if (!allFinite(hyetograph)) return notFinite();\n    PICARDS(hyetograph);\n"}},
                   {"storm_distribution.cpp DESIGN: General #2"},
                   {}},
        // A status returned through a function of its own keeps its key;
        // a second call of it is a site of its own.
        TreeChange{
            "StatusReturnedThroughAFunction",
            true,
            {{"routing_cards.cpp", "}  // namespace\n",
              "std::int32_t unknownShape() { return engineStatus(EngineError::InvalidRoutingShape); }\n\n"
              "}  // namespace\n"},
             {"routing_cards.cpp", "kTrapezoid) return engineStatus(EngineError::InvalidRoutingShape);",
              "kTrapezoid) return unknownShape();\n    if (code == kEightPointSection + 7) return unknownShape();"}},
            {"routing_cards.cpp ROUTE: InvalidRoutingShape #2"},
            {}},
        TreeChange{"EngineErrorsMovedToAnotherFile",
                   true,
                   {{"routing_cards.cpp", kRouteExport + "\n", ""},
                    {"route_cards.cpp", "", "extern \"C\" {\n\n" + kRouteExport + "\n}  // extern \"C\"\n"}},
                   {"route_cards.cpp ROUTE: General (guardedExport)", "route_cards.cpp ROUTE: InvalidRoutingShape",
                    "route_cards.cpp ROUTE: General"},
                   {"routing_cards.cpp ROUTE: General (guardedExport)", "routing_cards.cpp ROUTE: InvalidRoutingShape",
                    "routing_cards.cpp ROUTE: General"}}),
    [](const ::testing::TestParamInfo<TreeChange>& info) { return info.param.name; });

// What a person reads: where the site is, its line, the row to add, and what
// to do with a row whose site is gone.
TEST(ErrorCallSites, TheReportNamesEachSiteWithItsLineAndTheRowToAdd) {
  // Placed in readLoss after kLossCheck while kAreaCheck is removed, so one site is unlisted and
  // one row is stale.
  const std::string added = "  if (area && *area > 1e6) deckError(diagnostics, card.line, \"BA\", tooLarge);\n";
  // The tree is kept so the expected line number can be counted from the edited text itself.
  const SourceTree tree = changed(
      smallTree(false), {{"deck/cards.cpp", kAreaCheck, ""}, {"deck/cards.cpp", kLossCheck, kLossCheck + added}});
  const std::string report = censusOfTree(tree, false).report;
  const std::string& cards = tree.at("deck/cards.cpp");
  const std::size_t line = 1 + std::count(cards.begin(), cards.begin() + cards.find(added), '\n');
  // The report shows the site's source without its indentation, then a row ready to paste, with
  // nullptr and an empty reason.
  EXPECT_NE(report.find("  deck/cards.cpp:" + std::to_string(line) +
                        ": if (area && *area > 1e6) deckError(diagnostics, card.line, \"BA\", tooLarge);\n"
                        "    {R\"~(deck/cards.cpp readLoss: deckError(diagnostics, card.line, \"BA\", tooLarge))~\", "
                        "nullptr, \"\"},\n"),
            std::string::npos)
      << report;
  // The stale row is listed by key under a count and the table's name, after the unlisted sites,
  // which is what "among those above" refers to.
  EXPECT_NE(report.find("1 row(s) of kDeckRows whose site is no more. If the error moved to another function or "
                        "file or its call was rewritten, give the row the key of its site among those above; if the "
                        "error is gone, remove the row:\n"
                        "  deck/cards.cpp readArea: fields.rangeError(\"TAREA\", *area, \"AT LEAST 0\")\n"),
            std::string::npos)
      << report;
}

// A form the tree no longer has would leave its calls unfound: it fails
// the census until it is removed.
TEST(ErrorCallSites, AReporterOrTextSourceTheTreeLacksIsAFault) {
  // A copy of the forms, so the shared kDeckForms stays as the other tests need it.
  DeckErrorForms forms = kDeckForms;
  forms.reporters.push_back("cardError");
  forms.textSources.push_back("pumpProblem");
  const CensusFindings findings = censusOf(deckErrorSites(smallTree(false), forms), kDeckRows, {}, "kDeckRows");
  // The two kinds are told apart: a reporter that is neither defined nor called, and a text source
  // defined nowhere. The reporter's fault is reported first.
  EXPECT_EQ(findings.faults,
            (std::vector<std::string>{
                "the reporter cardError of the deck error forms is neither defined nor called: remove it",
                "the text source pumpProblem of the deck error forms is defined nowhere: remove it"}));
}

}  // namespace
}  // namespace velmora::exec::testing
