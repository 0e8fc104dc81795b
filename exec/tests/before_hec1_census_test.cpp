// The census of the errors a project's values could reach inside a run,
// after its checks: every call site at which our HEC-1 program raises a
// deck error and every place where the engine gives an engine error (found
// in their sources by error_call_sites.h), each with the refusal cases that
// show the run refusing such a project first, by name, with nothing
// written, or with the reason no project value reaches it (or the part its
// cases do not reach). A value that still reaches one says so: "reachable,
// not yet refused: ..." with the value.
//
// A row is keyed by its site: the file, the function and the call as
// written (a deck error), or the error's name (an engine error), numbered
// when alike in one function. So an error added, moved to another function
// or file, or rewritten fails here until the census names it, and the
// failure prints the row to add. Fill in the refusal cases
// ("<instantiation>/<case>" of NamedRefusalCases in batch_driver_test.cpp,
// "<instantiation>/<suite>/<case>" of the other tables of kRefusalSuites,
// several joined by ", "), a reason (a refusal shown by a test outside those
// tables is named in it), or both.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/velmora_engine.h"
#include "exec/tests/error_call_sites.h"
#include "exec/tests/exec_test_support.h"
#include "platform/core/number_text.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::CensusFindings;
using testing::CensusRow;
using testing::SiteScan;

// How our HEC-1 program raises its deck errors: Diagnostics::error and the
// helpers over it that record the text their callers give; the problems of
// a storage table and of an initial condition, which a station raises; and
// the listing, which prints what was recorded.
const testing::DeckErrorForms kDeckErrorForms = {
    {"error", "rangeError", "deckError", "cardError", "stationError", "need", "report", "fail", "requiredReal",
     "requiredWhole", "problems.push_back"},
    {"initialConditionProblem"},
    {"listing"},
    {"listing", "listing_"},
};

// Every export runs its body in guardedExport, which returns the status it
// is given when memory runs out.
const testing::EngineErrorForms kEngineErrorForms = {{"guardedExport"}};

// Reasons shared by several rows.
constexpr const char* kNotWritten = "the deck builder never writes this card or this form of it";
// Reason for rows whose error is a field that does not read as a number, a whole number or a
// required value. It covers CardFields::parsed, both asWhole sites and the requiredReal calls for
// L, S, N and WD of a channel card, the five fields of an eight-point section and QPUMP. The rows
// for ELON and ELOFF are different: they name refusal cases instead, because a project can leave
// those two fields empty.
constexpr const char* kWrittenInForm =
    "the engine writes every field of its cards as a plain number of its field, and refuses one its field cannot "
    "hold (CardFieldOverflow) naming the element and the card";
// Reason for rows whose error depends on the order or count of cards rather than on their values.
// Examples are a second IT or IO card, no IT or ZZ card, a card before or after the first KK, a
// list continued after another card, and a station with no operation or with two. Because the
// engine lays out the whole deck itself, no project value can change that layout.
constexpr const char* kDeckLayout =
    "the engine lays out every line of the deck itself: printable card codes in columns 1-2, the job cards, the "
    "stations and the ZZ card in their order";
// Reason shared by the three readPrecipitationTiming rows for JXTIME and JXDATE. The engine writes
// only the interval on the IN card, so these parts of the card are never filled. The interval
// itself, JXMIN, has its own rows with their own reasons, because a historical storm file's
// interval does reach the card.
constexpr const char* kInCardOfTheInterval =
    "the engine writes the IN card with its interval alone: a historical storm file's date and time go to a comment "
    "line only";
// Reason shared by the assembleDiversion rows for a missing DI, a missing DQ and a count mismatch
// between them. The engine always emits both lists, and both come from one rating, so the pair is
// never broken. The row for fewer than two DI values is different: a project can reach it, so that
// row names a refusal case.
constexpr const char* kRatingPair = "the engine writes DI and DQ together with every diversion, of one length";
// Reason shared by the buildStorageRelation rows for table combinations the engine never writes.
// These are SQ with SL/SS, SA without SE, SA with SV, no storage or outflow table, SL/SS without
// SE, and the count mismatch from countMismatch. Rows about the values in the tables (too few
// rows, not increasing, decreasing outflow, not a number) name refusal cases instead.
constexpr const char* kStoragePairs =
    "the engine writes a storage routing's tables in their pairings only, of one length: SV and SQ, SE with SV or "
    "SA, and SQ or SL/SS";
// Reason for every engine row keyed with "(guardedExport)", which is the status guardedExport
// returns when memory runs out. It also covers the bare MemoryAllocationFailed row of FORMFPART.
// The guardedExport General #2 row spells out its own wording, because that site also has to be
// told apart from the card-field overflow.
constexpr const char* kOutOfMemory = "out of memory only";
// Reason for the General rows of DETENTION, PUMPS, DIVERSION, MODELORDER, UPSTREAMAREAS,
// ROUTINGGEOMETRY and SVSQ. Each of these is the check an export makes on a null array argument.
// The executor always passes real arrays, so these checks are never reached.
constexpr const char* kNullArrays = "only for arrays the executor never passes (null)";
// Reason for the General rows that check for values that are not finite: the #2 site of DETENTION,
// PUMPS, DIVERSION, ROUTINGGEOMETRY and SVSQ, and the only General site of RM and RS. A value read
// as a 32-bit real is always finite, so these checks are never reached. Values the engine computes
// have their own reasons (kComputedNotFinite, kLossesFinite).
constexpr const char* kNotFinite =
    "only for values not finite, which project values, numbers of 32-bit reals (their reads), never are";
// Reason for every TableFileNotFound row fed by the county's tables in the executor's folder. It
// also covers missing rows for a recurrence interval inside such a table. The problem lies in the
// installed files and not in the project, so no refusal case applies. The writeSubbasinCards
// TableFileNotFound row gives a different reason of its own.
constexpr const char* kCountyTables =
    "a county table the executor's folder lacks or cannot read, named with the file and the system's reason, or "
    "without the row of a recurrence interval, refused naming the interval: no project value";
constexpr const char* kNolteMethod =
    "the Nolte method's own computation, outside the HEC-1 run and its deck: not in this census";
// Reason for the ID DeckCreationFailed #2 and ZZ DeckCreationFailed rows. Here the engine fails to
// create or finish the deck file itself. The rehearsal writes to memory, and the run reports a
// file failure with the file and the system's reason, so a project value cannot cause it.
constexpr const char* kDeckFile =
    "the rehearsed decks are files in memory; the run writes its own deck and names a failure with the file and the "
    "system's reason";
// Reason shared by every UndefinedCode200b row of copyHistoricalStorm, numbered from the bare site
// to #12. Each is a way a storm file can fail to be laid out as HEC-1 cards. The run refuses such
// a file first, with nothing written, and the named RunRefusalsTest shows that refusal outside the
// tables of kRefusalSuites.
constexpr const char* kStormFileLayout =
    "a storm file not laid out as HEC-1 cards, refused before anything is written, naming the file, the line and "
    "what it lacks (RunRefusalsTest.AStormFileThatIsNotLaidOutAsHec1CardsIsNamedWithWhatItLacks)";
// Reason for the General rows of LUCARD and computeSubbasinLosses that check for loss values that
// are not finite. Given losses come from 32-bit real reads, so they are always finite. Computed
// losses could only stop being finite with land-use amounts that overflow the area, and
// InvalidImperviousness #2 refuses those first (Subbasins/LandUseAmountsThatDoNotFitTheArea).
constexpr const char* kLossesFinite =
    "the initial loss, loss rate and percent impervious are finite: given ones are numbers of 32-bit reals (their "
    "reads), and computed ones of land-use amounts that do not fit the area are refused by InvalidImperviousness "
    "first";
// Reason for OVERLANDWAVE General #2, CHANNELTIME General #2 and #3, and TRAVELTIME General, where
// a computed time or velocity may not be finite. The extreme inputs quoted in the reason were
// tried, and each produced a lag that NUM_INT refuses first. The rehearsal would still refuse such
// a value before writing, naming the subbasin.
constexpr const char* kComputedNotFinite =
    "a travel time, velocity or overland time that is not finite, which no project value tried reaches (a Manning's "
    "n of 3e38 or an overland slope of 1e-30 gives a lag that NUM_INT refuses first); the rehearsal would refuse "
    "it before anything is written, naming the subbasin";

// clang-format off
const CensusRow kDeckErrors[] = {
    {R"~(app/run.cpp Runner::run: diagnostics_.error(ErrorClass::Deck, 0, "CANNOT READ INPUT DECK " + arguments_.deck + ": " + base::upperAscii(reason)))~",
     nullptr,
     "the executor writes the deck itself just before it starts HEC-1 on it"},
    {R"~(deck/deck.cpp checkCharacters: deckError(diagnostics, card.line, printable(card.code), "TAB CHARACTER IN COLUMN " + std::to_string(tab + 1) + " (COLUMNS CANNOT BE PLACED)"))~",
     "Subbasins/RetrievalOfANameWithATab, Subbasins/InputHydrographPartCWithATab, "
     "BeforeHec1/StorageRelationCases/DivertedHydrographNameWithATab",
     "station names are element IDs, which hold printable ASCII only (the network check); the pumped hydrograph's "
     "name (WP) is refused by the rule of the diverted one's"},
    {R"~(deck/deck.cpp checkCharacters: deckError(diagnostics, card.line, printable(card.code), "CHARACTER OUTSIDE PRINTABLE ASCII IN COLUMN " + std::to_string(i + 1)))~",
     "Subbasins/RetrievalOfANameWithATab, Subbasins/InputHydrographPartCWithATab, "
     "BeforeHec1/StorageRelationCases/DivertedHydrographNameWithATab",
     "station names are element IDs, which hold printable ASCII only (the network check); the pumped hydrograph's "
     "name (WP) is refused by the rule of the diverted one's"},
    {R"~(deck/deck.cpp checkCharacters: deckError(diagnostics, card.line, card.code, "TEXT AFTER COLUMN 80 (ONLY ZR AND ZW CARDS MAY BE LONGER)"))~",
     nullptr,
     "the engine cuts the KM comments and every other text to its columns"},
    {R"~(deck/deck.cpp readTimeCard: fields.error("ONLY A 1-MINUTE COMPUTATION INTERVAL (NMIN = 1) IS SUPPORTED"))~",
     nullptr,
     "IT always writes the one-minute interval"},
    {R"~(deck/deck.cpp readTimeCard: fields.rangeError("CENTURY", static_cast<double>(*centuryValue), "BLANK, 18 TO 21 OR 1800 TO 2100 IN STEPS OF 100"))~",
     "Subbasins/StartDateAfterHec1sCenturies", nullptr},
    {R"~(deck/deck.cpp readTimeCard: fields.error("START DATE '" + dateText + "' IS NOT A DATE (DDMMMYY)"))~",
     nullptr,
     "the IT date is written as DDMMMYY with the English month, whatever the locale"},
    {R"~(deck/deck.cpp readTimeCard: fields.error("START TIME " + std::to_string(*time) + " IS NOT A TIME (HHMM)"))~",
     nullptr,
     "the IT time is written from the StartDate's hours and minutes (midnight as 2400 of the day before)"},
    {R"~(deck/deck.cpp readTimeCard: fields.error("START DATE '" + dateText + "' DOES NOT EXIST"))~",
     nullptr,
     "the IT date is written from a date of the calendar, the StartDate as read"},
    {R"~(deck/deck.cpp readTimeCard: fields.error("NQ = " + std::to_string(count) + " MUST BE 2 TO 20000"))~",
     "Subbasins/LagTooLongForTheTimeStepsOfHec1, Subbasins/LagFromTravelTimesTooLongForTheTimeStepsOfHec1",
     "a given lag the unit hydrograph's limit lets pass keeps every design storm within the time steps; NUM_INT "
     "refuses a computed lag or a historical storm that needs more"},
    {R"~(deck/deck.cpp readTimeCard: fields.error("NEITHER NQ (FIELD 4) NOR AN END DATE (FIELD 5) IS GIVEN"))~",
     nullptr,
     "IT always carries NQ, the number of steps NUM_INT worked out"},
    {R"~(deck/deck.cpp readTimeCard: fields.error("END DATE '" + endText + "' IS NOT A DATE (DDMMMYY)"))~",
     nullptr, kNotWritten},
    {R"~(deck/deck.cpp readTimeCard: fields.error("END TIME " + std::to_string(*endTime) + " IS NOT A TIME (HHMM)"))~",
     nullptr, kNotWritten},
    {R"~(deck/deck.cpp readTimeCard: fields.error("END DATE '" + endText + "' DOES NOT EXIST"))~",
     nullptr, kNotWritten},
    {R"~(deck/deck.cpp readTimeCard: fields.error("NQ = " + std::to_string(span) + " FROM THE END DATE MUST BE 2 TO 20000"))~",
     nullptr, kNotWritten},
    {R"~(deck/deck.cpp readJobCards: deckError(diagnostics, card.line, "IT", "MORE THAN ONE IT CARD (THE FIRST IS AT LINE " + std::to_string(itLine) + ")"))~",
     nullptr, kDeckLayout},
    {R"~(deck/deck.cpp readJobCards: deckError(diagnostics, card.line, "IO", "SECOND IO CARD"))~",
     nullptr, kDeckLayout},
    {R"~(deck/deck.cpp readJobCards: diagnostics.error(ErrorClass::Deck, anchorLine, "NO IT CARD"))~",
     nullptr, kDeckLayout},
    // LINE n: FREE-FORMAT INPUT (*FREE) IS NOT SUPPORTED
    {R"~(deck/deck.cpp readDeck: diagnostics.error(ErrorClass::Deck, line.number, text))~",
     nullptr,
     "every comment line the engine writes is \"*\" alone or "
     "begins with \"*\" and a blank, so no project text follows the \"*\""},
    {R"~(deck/deck.cpp readDeck: deckError(diagnostics, line.number, printable(line.text), "A CARD NEEDS ITS CODE IN COLUMNS 1 AND 2"))~",
     nullptr, kDeckLayout},
    // CARD <code> IS NOT SUPPORTED BY THIS PROGRAM
    {R"~(deck/deck.cpp readDeck: deckError(diagnostics, card.line, code, message))~",
     nullptr,
     "the engine writes only cards of the codes this program reads, "
     "and copies no card of a historical storm file but its PI or PC values (HISTORICAL refuses a file whose line 4 "
     "holds another code)"},
    {R"~(deck/deck.cpp readDeck: deckError(diagnostics, card.line, card.code, "NOT ALLOWED BEFORE THE FIRST KK CARD"))~",
     nullptr, kDeckLayout},
    {R"~(deck/deck.cpp readDeck: deckError(diagnostics, card.line, card.code, "NOT ALLOWED AFTER THE FIRST KK CARD"))~",
     nullptr, kDeckLayout},
    {R"~(deck/deck.cpp readDeck: diagnostics.error(ErrorClass::Deck, lastLine, "DECK HAS NO ZZ CARD"))~",
     nullptr, kDeckLayout},
    {R"~(deck/deck_check.cpp checkSequence: cardError(diagnostics, station.kkLine, "KK " + name, "RUNOFF NEEDS PRECIPITATION (PI OR PC)"))~",
     nullptr,
     "DESIGN and HISTORICAL write the PI or PC cards of every subbasin, or fail naming the storm"},
    {R"~(deck/deck_check.cpp checkSequence: cardError(diagnostics, station.kkLine, "KK " + name, "PB STORM " + numberText(inForce.stormTotal) + " CANNOT SCALE PRECIPITATION THAT TOTALS 0"))~",
     nullptr,
     "the engine writes PB 0 (no scaling) with every storm"},
    {R"~(deck/deck_check.cpp checkSequence: cardError(diagnostics, opLine, code, std::string("NO ") + (divertedName ? "DIVERTED" : "PUMPED") + " HYDROGRAPH NAMED '" + spec.name + "' BEFORE THIS STATION"))~",
     "Subbasins/RetrievalOfAHydrographNoElementSaves", nullptr},
    {R"~(deck/deck_check.cpp checkSequence: cardError(diagnostics, opLine, "HC", std::to_string(count) + " HYDROGRAPHS TO COMBINE, " + std::to_string(depth) + " AVAILABLE"))~",
     nullptr,
     "the network order writes every element after all that flow into it, and HC counts them"},
    {R"~(deck/deck_check.cpp checkSequence: cardError(diagnostics, opLine, code, "NO HYDROGRAPH TO DIVERT"))~",
     nullptr,
     "a diversion has one inflow, which the network order writes before it (the network check)"},
    {R"~(deck/deck_check.cpp checkSequence: cardError(diagnostics, opLine, code, "NAME '" + spec.name + "' ALREADY USED AT LINE " + std::to_string(earlier->second)))~",
     "BeforeHec1/StorageRelationCases/TwoDiversionsOfOneName, "
     "BeforeHec1/StorageRelationCases/TwoDiversionsOfOneNameInAnotherLetterCase, "
     "BeforeHec1/StorageRelationCases/TwoDiversionsOfOneNameOnTheirCards",
     nullptr},
    {R"~(deck/deck_check.cpp checkSequence: cardError(diagnostics, opLine, code, "NO HYDROGRAPH TO ROUTE"))~",
     nullptr,
     "a routing or detention has one inflow, which the network order writes before it (the network check)"},
    {R"~(deck/deck_check.cpp checkSequence: cardError(diagnostics, pump.line, "WP", "PUMPED HYDROGRAPH '" + pump.name + "' ALREADY PUMPED BY THE STATION AT LINE " + std::to_string(earlier->second)))~",
     "BeforeHec1/StorageRelationCases/TwoDetentionsOfOneName, "
     "BeforeHec1/StorageRelationCases/TwoDetentionsOfOneNameInAnotherLetterCase, "
     "BeforeHec1/StorageRelationCases/TwoDetentionsOfOneNameOnTheirCards",
     nullptr},
    {R"~(deck/deck_check.cpp checkSequence: cardError(diagnostics, opLine, code, "NO HYDROGRAPH TO ROUTE") #2)~",
     nullptr,
     "a routing or detention has one inflow, which the network order writes before it (the network check)"},
    {R"~(deck/deck_check.cpp resolveRecordNames: cardError(diagnostics, record.line, "ZW", "PATHNAME LONGER THAN 80 CHARACTERS"))~",
     nullptr,
     "a ZW record is /A/B/FLOW//1MIN/F/ with a part A of at most 8 characters, a station name of at most 6 and an F "
     "part of 10"},
    {R"~(deck/deck_check.cpp resolveRecordNames: cardError(diagnostics, record.line, "ZW", "C=STORAGE ONLY AT A ROUTING STATION"))~",
     nullptr, "the engine writes ZW C=STORAGE only after the RS card of a storage routing"},
    {R"~(deck/deck_check.cpp resolveRecordNames: cardError(diagnostics, record.line, "ZW", "C=" + record.cPart + " NEEDS AN RS STATION WITH SE AND NSTPS = 1"))~",
     nullptr, "the engine writes ZW C=STAGE only after the RS card of a pond with an elevation table (SE), which routes in one step"},
    // FIELD n (COLUMNS a-b) '...' IS NOT A NUMBER, IS NOT A FINITE NUMBER or HOLDS '*'
    {R"~(deck/fields.cpp CardFields::parsed: error(message))~",
     nullptr, kWrittenInForm},
    // FIELD n MUST BE A WHOLE NUMBER
    {R"~(deck/fields.cpp asWhole: fields.error(text))~",
     nullptr, kWrittenInForm},
    // FIELD n IS TOO LARGE FOR A WHOLE NUMBER
    {R"~(deck/fields.cpp asWhole: fields.error(text) #2)~",
     nullptr, kWrittenInForm},
    // FIELD n IS NOT SUPPORTED AND MUST BE BLANK
    {R"~(deck/fields.cpp CardFields::requireBlankExcept: error(text))~",
     nullptr, kNotWritten},
    {R"~(deck/keyword_card.cpp parseKeywordText: report(card, diagnostics, "TEXT '" + printable(before) + "' IS NOT A KEYWORD (A= TO F=)"))~",
     nullptr, kNotWritten},
    {R"~(deck/keyword_card.cpp parseKeywordText: report(card, diagnostics, "KEYWORD " + keyword + " IS REPEATED"))~",
     nullptr, kNotWritten},
    {R"~(deck/keyword_card.cpp parseKeywordText: report(card, diagnostics, "KEYWORD " + keyword + " HAS NO VALUE"))~",
     nullptr, "HYDROINPUT leaves out the parts that are blank"},
    {R"~(deck/keyword_card.cpp parseKeywordText: report(card, diagnostics, "PART " + std::string(1, letter) + " MAY HOLD ONLY PRINTABLE CHARACTERS WITHOUT '/'"))~",
     "Subbasins/InputHydrographPartCWithATab",
     "the parts C and E come from a record found by its pathname, which holds no part with a '/'; B is the element "
     "ID, A and F the run's own"},
    {R"~(deck/keyword_card.cpp parseKeywordText: report(card, diagnostics, "PART " + std::string(1, letter) + " LONGER THAN 32 CHARACTERS"))~",
     nullptr,
     "HYDROINPUT cuts each part to 32 characters; part A is at most 8"},
    {R"~(deck/keyword_card.cpp parseZwCard: report(card, diagnostics, std::string(1, static_cast<char>('A' + index)) + "= IS SET BY THE PROGRAM"))~",
     nullptr, kNotWritten},
    {R"~(deck/keyword_card.cpp parseZwCard: report(card, diagnostics, "C= (FLOW, STORAGE, STAGE OR ELEV) IS REQUIRED"))~",
     nullptr, kNotWritten},
    {R"~(deck/keyword_card.cpp parseZwCard: report(card, diagnostics, "C PART '" + *c + "' IS NOT SUPPORTED (FLOW, STORAGE, STAGE, ELEV)"))~",
     nullptr, kNotWritten},
    {R"~(deck/keyword_card.cpp parseZrCard: report(card, diagnostics, "ONLY ZR=QI IS SUPPORTED"))~",
     nullptr, "the deck builder writes ZR=QI only"},
    {R"~(deck/keyword_card.cpp parseZrCard: report(card, diagnostics, "ONLY ZR=QI IS SUPPORTED") #2)~",
     nullptr, "the deck builder writes ZR=QI only"},
    {R"~(deck/keyword_card.cpp parseZrCard: report(card, diagnostics, "D= IS NOT USED FOR INPUT RECORDS"))~",
     nullptr, kNotWritten},
    {R"~(deck/keyword_card.cpp parseZrCard: report(card, diagnostics, std::string(1, static_cast<char>('A' + index)) + "= IS REQUIRED"))~",
     nullptr,
     "HYDROINPUT writes the parts B, C and E of every input record, and the run refuses a record its file lacks"},
    {R"~(deck/keyword_card.cpp parseZrCard: report(card, diagnostics, "E PART '" + *parts[4] + "' IS NOT A SUPPORTED REGULAR INTERVAL"))~",
     nullptr,
     "the run copies a regular record of the input file into the work database, and refuses a record it cannot read as "
     "one"},
    {R"~(deck/keyword_card.cpp parseZrCard: report(card, diagnostics, "PATHNAME LONGER THAN 80 CHARACTERS"))~",
     nullptr,
     "a work-database record is /A/B/C//E/F/ with A of at most 8 characters, B of 6, C of 32, F of 10 and an interval "
     "E"},
    {R"~(deck/station_assembly.cpp assemblePrecipitationSeries: assembly.cardError(list->second.firstLine, code, std::string(code) + " NEEDS AT LEAST ONE VALUE"))~",
     nullptr,
     "PI and PC cards carry at least one value (DESIGN and HISTORICAL fail on a storm without one); the engine "
     "writes at least the first row of every table, and the run refuses a table of none first "
     "(BeforeHec1/StorageRelationCases/PondTableOfNoRow, RatingOfNoRow)"},
    {R"~(deck/station_assembly.cpp checkStorageRoutingUse: assembly.cardError(spec.pumps.front().line, "WP", "PUMPS NEED AN ELEVATION TABLE (SE) AND NSTPS = 1"))~",
     "BeforeHec1/StorageRelationCases/PumpOfAStorageDischargePond", nullptr},
    {R"~(deck/station_assembly.cpp checkStorageRoutingUse: assembly.cardError(rsLine, "RS", "AN INITIAL ELEVATION NEEDS AN ELEVATION TABLE (SE) AND NSTPS = 1"))~",
     nullptr, "an initial elevation goes only with a pond of an elevation table (SE), which routes in one step; the run refuses it with another description first (BeforeHec1/StorageRelationCases/InitialOutflowOfAnElevationPond)"},
    {R"~(deck/station_assembly.cpp checkStorageRoutingUse: assembly.cardError(rsLine, "RS", *problem))~",
     nullptr,
     "raises the text initialConditionProblem returns (reservoir/level_pool.cpp), a row of its own"},
    {R"~(deck/station_assembly.cpp assembleRunoff: assembly.need(cards.ba.has_value(), "RUNOFF NEEDS BA"))~",
     nullptr,
     "SUBBASIN writes BA and LU before the unit graph, or fails"},
    {R"~(deck/station_assembly.cpp assembleRunoff: assembly.need(cards.lu.has_value(), "RUNOFF NEEDS LU"))~",
     nullptr,
     "SUBBASIN writes BA and LU before the unit graph, or fails"},
    {R"~(deck/station_assembly.cpp assembleRunoff: assembly.cardError(cards.singleLines["BA"], "BA", "TAREA = 0 MUST BE ABOVE 0 AT A RUNOFF STATION"))~",
     "Example/SubbasinAreaThatTheRunReadsAsZero, Codes/AreaTheAreaCardCarriesAsZero", nullptr},
    {R"~(deck/station_assembly.cpp assembleRunoff: assembly.cardError(ui.firstLine, "UI", "UI NEEDS AT LEAST ONE ORDINATE ABOVE 0"))~",
     "Example/SubbasinAreaThatTheRunReadsAsZero, Codes/AreaTheAreaCardCarriesAsZero",
     "an area the BA card carries above 0 (above 0.00005 square miles) has an ordinate of 0.001 cfs or more: "
     "0.00006 square miles with the longest lag a run takes, 599.6 minutes, gives one"},
    {R"~(deck/station_assembly.cpp assembleDiversion: assembly.need(cards.lists.count("DI") > 0, "DIVERSION NEEDS DI"))~",
     nullptr, kRatingPair},
    {R"~(deck/station_assembly.cpp assembleDiversion: assembly.need(cards.lists.count("DQ") > 0, "DIVERSION NEEDS DQ"))~",
     nullptr, kRatingPair},
    {R"~(deck/station_assembly.cpp assembleDiversion: assembly.stationError("DI HAS " + std::to_string(spec.inflow.size()) + " VALUES, DQ HAS " + std::to_string(spec.diverted.size())))~",
     nullptr, kRatingPair},
    {R"~(deck/station_assembly.cpp assembleDiversion: assembly.cardError(cards.lists["DI"].firstLine, "DI", "DI NEEDS AT LEAST 2 VALUES SPANNING A RANGE OF INFLOWS"))~",
     "BeforeHec1/StorageRelationCases/RatingOfNoRisingInflow", nullptr},
    {R"~(deck/station_assembly.cpp assembleMuskingumCunge: assembly.need(cards.rc && cards.rx && cards.ry, "MUSKINGUM-CUNGE WITH AN 8-POINT SECTION NEEDS RC, RX AND RY"))~",
     "BeforeHec1/StorageRelationCases/SectionShapeOfTheMuskingumCungeChoiceAlone", nullptr},
    {R"~(deck/station_assembly.cpp assembleStorageRouting: assembly.cardError(cards.lists["SE"].firstLine, "SE", "SE VALUES MUST BE ABOVE -900 (THE MISSING-VALUE MARKER)"))~",
     "BeforeHec1/StorageRelationCases/PondElevationAtTheMissingValueMark", nullptr},
    {R"~(deck/station_assembly.cpp assembleStorageRouting: assembly.stationError(problem))~",
     nullptr,
     "raises the problems buildStorageRelation finds (reservoir/storage_table.cpp), each a row of its own"},
    {R"~(deck/station_builder.cpp readStationName: diagnostics.error(ErrorClass::Deck, kk.line, cardMessage(kk.line, "KK", "STATION NAME (COLUMNS 3-8) IS BLANK")))~",
     "BeforeHec1/EmptyElementId", nullptr},
    {R"~(deck/station_builder.cpp readStationName: diagnostics.error(ErrorClass::Deck, kk.line, cardMessage(kk.line, "KK", "STATION NAME '" + name + "' MAY NOT HOLD BLANKS, '/', '*' OR '='")))~",
     "Subbasins/IdWithASlash", nullptr},
    {R"~(deck/station_builder.cpp addListCard: diagnostics.error(ErrorClass::Deck, card.line, cardMessage(card.line, card.code, "LIST CONTINUES AFTER ANOTHER CARD")))~",
     nullptr, kDeckLayout},
    {R"~(deck/station_builder.cpp addListCard: fields.error("A LIST MAY HOLD AT MOST 100000 VALUES"))~",
     nullptr,
     "the engine writes at most 3000 UI ordinates, 3000 precipitation values and 20 rows of a table"},
    {R"~(deck/station_builder.cpp addSingleCard: diagnostics.error(ErrorClass::Deck, card.line, cardMessage(card.line, card.code, "SECOND " + card.code + " CARD IN THIS STATION")))~",
     nullptr, kDeckLayout},
    {R"~(deck/station_builder.cpp operationCard: diagnostics.error(ErrorClass::Deck, kkLine, cardMessage(kkLine, "KK " + shownName, "STATION HAS NO OPERATION")))~",
     nullptr, kDeckLayout},
    {R"~(deck/station_builder.cpp operationCard: diagnostics.error(ErrorClass::Deck, kkLine, cardMessage(kkLine, "KK " + shownName, "HAS TWO OPERATIONS (" + operationCards[0].first + " AT LINE " + std::to_string(operationCards[0].second) + ", " + operationCards[1].first + " AT LINE " + std::to_string(operationCards[1].second) + ")")))~",
     nullptr, kDeckLayout},
    {R"~(deck/station_builder.cpp checkAllowedCards: diagnostics.error(ErrorClass::Deck, line, cardMessage(line, code, "NOT ALLOWED IN A " + where + " STATION")))~",
     nullptr, kDeckLayout},
    {R"~(deck/station_builder.cpp checkLists: diagnostics.error(ErrorClass::Deck, line, cardMessage(line, "PC", "PI AND PC IN ONE STATION")))~",
     nullptr,
     "a storm writes PI cards or PC cards, as its file says, never both"},
    {R"~(deck/station_cards.cpp readChannelCard: fields.error("L, S, N, SHAPE AND WD MUST BE GIVEN"))~",
     nullptr, "the engine writes L, S, N, the shape and WD on every RD and RK card"},
    {R"~(deck/station_cards.cpp readChannelCard: fields.requiredReal(1, "L"))~",
     nullptr, kWrittenInForm},
    {R"~(deck/station_cards.cpp readChannelCard: fields.requiredReal(2, "S"))~",
     nullptr, kWrittenInForm},
    {R"~(deck/station_cards.cpp readChannelCard: fields.requiredReal(3, "N"))~",
     nullptr, kWrittenInForm},
    {R"~(deck/station_cards.cpp readChannelCard: fields.requiredReal(6, "WD"))~",
     nullptr, kWrittenInForm},
    {R"~(deck/station_cards.cpp readChannelCard: fields.rangeError("L", *length, "AT LEAST 1 FT"))~",
     "BeforeHec1/ReachShorterThanAFoot", nullptr},
    {R"~(deck/station_cards.cpp readChannelCard: fields.rangeError("S", *slope, "ABOVE 0"))~",
     "BeforeHec1/RoutingSlopeZero", nullptr},
    {R"~(deck/station_cards.cpp readChannelCard: fields.rangeError("N", *n, "ABOVE 0"))~",
     "BeforeHec1/ManningsNZero", nullptr},
    {R"~(deck/station_cards.cpp readChannelCard: fields.error("CA (FIELD 4) MUST BE 0 OR BLANK; LATERAL INFLOW IS NOT SUPPORTED"))~",
     nullptr,
     kNotWritten},
    {R"~(deck/station_cards.cpp readChannelCard: fields.rangeError("WD", *width, "AT LEAST 0 FOR TRAP"))~",
     "BeforeHec1/StorageRelationCases/TrapezoidWidthBelowZero", nullptr},
    {R"~(deck/station_cards.cpp readChannelCard: fields.rangeError("Z", *z, "AT LEAST 0"))~",
     nullptr, "a side slope is a ratio of run to rise of numbers at least 0 (its form), and Z is its run per foot of rise"},
    {R"~(deck/station_cards.cpp readChannelCard: fields.error("A TRAP CHANNEL NEEDS WD OR Z ABOVE 0"))~",
     "BeforeHec1/StorageRelationCases/TrapezoidOfNoWidthOnItsCard", nullptr},
    {R"~(deck/station_cards.cpp readChannelCard: fields.rangeError("WD", *width, "ABOVE 0"))~",
     "BeforeHec1/StorageRelationCases/PipeOfNoDiameterOnItsCard, BeforeHec1/StorageRelationCases/KinematicPipeOfNoDiameter", nullptr},
    {R"~(deck/station_cards.cpp readChannelCard: fields.error("Z MUST BE 0 OR BLANK FOR " + shape))~",
     nullptr, "the engine writes Z blank for a pipe (CIRC) or a deep channel"},
    {R"~(deck/station_cards.cpp readChannelCard: fields.error("SHAPE (FIELD 5) '" + shape + "' MUST BE TRAP, DEEP OR CIRC"))~",
     nullptr, "the engine writes TRAP, DEEP or CIRC, and refuses any other shape first (BeforeHec1/StorageRelationCases/SectionShapeUnknown)"},
    {R"~(deck/station_cards.cpp readOutletCard: fields.rangeError(sizeName, *size, "AT LEAST 0"))~",
     "BeforeHec1/StorageRelationCases/OutletAreaAndSpillwayCoefficientBelowZero", nullptr},
    {R"~(deck/station_cards.cpp readOutletCard: fields.rangeError(coefficientName, *coefficient, "AT LEAST 0"))~",
     "BeforeHec1/StorageRelationCases/OutletAreaAndSpillwayCoefficientBelowZero", nullptr},
    {R"~(deck/station_cards.cpp readOutletCard: fields.rangeError(exponentName, *exponent, "AT LEAST 0"))~",
     "BeforeHec1/StorageRelationCases/OutletAreaAndSpillwayCoefficientBelowZero", nullptr},
    {R"~(deck/station_cards.cpp readArea: fields.rangeError("TAREA", *area, "AT LEAST 0"))~",
     nullptr,
     "BA carries the square miles of the area sign convention, never below 0"},
    {R"~(deck/station_cards.cpp readPrecipitationTiming: fields.requiredWhole(1, "JXMIN"))~",
     nullptr, "the IN card always carries its interval"},
    {R"~(deck/station_cards.cpp readPrecipitationTiming: fields.rangeError("JXMIN", static_cast<double>(*interval), "1 TO 1440"))~",
     nullptr,
     "a design storm's interval is 5 or 60 minutes; a historical storm file's interval below 1 or above 1440 "
     "minutes is refused first by the engine's HISTORICAL, naming the file, the line and what is wrong, with nothing "
     "written (RunRefusalsTest.AStormFileThatIsNotLaidOutAsHec1CardsIsNamedWithWhatItLacks)"},
    {R"~(deck/station_cards.cpp readPrecipitationTiming: fields.error("JXTIME " + std::to_string(*time) + " IS NOT A TIME (HHMM)"))~",
     nullptr,
     kInCardOfTheInterval},
    {R"~(deck/station_cards.cpp readPrecipitationTiming: fields.error("JXDATE '" + dateText + "' IS NOT A DATE (DDMMMYY)"))~",
     nullptr,
     kInCardOfTheInterval},
    {R"~(deck/station_cards.cpp readPrecipitationTiming: fields.error("JXDATE '" + dateText + "' DOES NOT EXIST"))~",
     nullptr,
     kInCardOfTheInterval},
    {R"~(deck/station_cards.cpp readStormTotal: fields.rangeError("STORM", *storm, "AT LEAST 0"))~",
     nullptr, "the engine writes PB 0 with every storm"},
    {R"~(deck/station_cards.cpp readLoss: fields.rangeError("STRTL", *initial, "AT LEAST 0"))~",
     "Subbasins/HistoricalInitialLossNegative", nullptr},
    {R"~(deck/station_cards.cpp readLoss: fields.rangeError("CNSTL", *rate, "AT LEAST 0"))~",
     "Subbasins/GivenLossRateNegative", nullptr},
    {R"~(deck/station_cards.cpp readLoss: fields.rangeError("RTIMP", *impervious, "0 TO 100"))~",
     "Subbasins/GivenPercentImperviousAboveAHundred", nullptr},
    {R"~(deck/station_cards.cpp readCombine: fields.requiredWhole(1, "NCMP"))~",
     nullptr, "HC always carries the number of inflows"},
    {R"~(deck/station_cards.cpp readCombine: fields.rangeError("NCMP", static_cast<double>(*count), "AT LEAST 2"))~",
     "Subbasins/JunctionWithOneInflow", nullptr},
    {R"~(deck/station_cards.cpp readRetrieval: fields.error("NAME (COLUMNS 3-8) MUST BE GIVEN"))~",
     "Subbasins/RetrievalWithoutAHydrographName",
     nullptr},
    {R"~(deck/station_cards.cpp readDiversion: fields.error("ISTAD NAME (COLUMNS 3-8) MUST BE GIVEN"))~",
     "BeforeHec1/StorageRelationCases/DivertedHydrographNameEmpty, BeforeHec1/StorageRelationCases/DivertedHydrographWithoutAName", nullptr},
    {R"~(deck/station_cards.cpp readDiversion: fields.rangeError("DSTRMX", *volume, "AT LEAST 0"))~",
     "BeforeHec1/StorageRelationCases/DivertedVolumeBelowZero", nullptr},
    {R"~(deck/station_cards.cpp readDiversion: fields.rangeError("DVRSMX", *rate, "AT LEAST 0"))~",
     nullptr, "DT carries DVRSMX blank"},
    {R"~(deck/station_cards.cpp validSteps: fields.rangeError("NSTPS", static_cast<double>(steps), "1 TO 1000"))~",
     "BeforeHec1/StorageRoutingInNoStep", nullptr},
    {R"~(deck/station_cards.cpp readMuskingum: fields.rangeError("AMSKK", *k, "AT LEAST 0"))~",
     "BeforeHec1/StorageRelationCases/MuskingumInNoStepWithAKBelowZero", nullptr},
    {R"~(deck/station_cards.cpp readMuskingum: fields.rangeError("X", *x, "0 TO 0.5"))~",
     "BeforeHec1/MuskingumXAboveOneHalf", nullptr},
    {R"~(deck/station_cards.cpp readSectionReach: fields.requiredReal(1, "ANL"))~",
     nullptr, kWrittenInForm},
    {R"~(deck/station_cards.cpp readSectionReach: fields.requiredReal(2, "ANCH"))~",
     nullptr, kWrittenInForm},
    {R"~(deck/station_cards.cpp readSectionReach: fields.requiredReal(3, "ANR"))~",
     nullptr, kWrittenInForm},
    {R"~(deck/station_cards.cpp readSectionReach: fields.requiredReal(4, "RLNTH"))~",
     nullptr, kWrittenInForm},
    {R"~(deck/station_cards.cpp readSectionReach: fields.requiredReal(5, "SEL"))~",
     nullptr, kWrittenInForm},
    {R"~(deck/station_cards.cpp readSectionReach: fields.rangeError("ANL", *left, "ABOVE 0"))~",
     "BeforeHec1/ManningsNZero", nullptr},
    {R"~(deck/station_cards.cpp readSectionReach: fields.rangeError("ANCH", *channel, "ABOVE 0"))~",
     "BeforeHec1/ManningsNZero", nullptr},
    {R"~(deck/station_cards.cpp readSectionReach: fields.rangeError("ANR", *right, "ABOVE 0"))~",
     "BeforeHec1/ManningsNZero", nullptr},
    {R"~(deck/station_cards.cpp readSectionReach: fields.rangeError("RLNTH", *length, "AT LEAST 1 FT"))~",
     "BeforeHec1/StorageRelationCases/EightPointSectionOfNoWidthNoNAndNoLength", nullptr},
    {R"~(deck/station_cards.cpp readSectionReach: fields.rangeError("SEL", *slope, "ABOVE 0"))~",
     "BeforeHec1/EightPointSectionSlopeZero", nullptr},
    {R"~(deck/station_cards.cpp readSectionPoints: fields.error("RX STATIONS MUST BE NON-DECREASING"))~",
     "BeforeHec1/StorageRelationCases/EightPointStationsDecreasing", nullptr},
    {R"~(deck/station_cards.cpp readSectionPoints: fields.error("RX STATION 8 MUST BE ABOVE STATION 1"))~",
     "BeforeHec1/StorageRelationCases/EightPointSectionOfNoWidthNoNAndNoLength", nullptr},
    {R"~(deck/station_cards.cpp readStorageRouting: fields.error("FIELD 2 (COLUMNS 9-16) '" + type + "' MUST BE STOR, FLOW OR ELEV"))~",
     nullptr, "the engine writes STOR, FLOW or ELEV as the initial condition says, and refuses any other first (BeforeHec1/StorageRelationCases/InitialConditionKindUnknown)"},
    {R"~(deck/station_cards.cpp readStorageRouting: fields.rangeError("RSVRIC", *initial, "AT LEAST 0, OR -1 WITH FLOW"))~",
     "BeforeHec1/StorageRelationCases/InitialOutflowBelowZero", nullptr},
    {R"~(deck/station_cards.cpp readPump: fields.requiredReal(1, "ELON"))~",
     "BeforeHec1/PumpWithAnEmptyTurnOnElevation", nullptr},
    {R"~(deck/station_cards.cpp readPump: fields.requiredReal(2, "QPUMP"))~",
     nullptr, kWrittenInForm},
    {R"~(deck/station_cards.cpp readPump: fields.requiredReal(3, "ELOFF"))~",
     "BeforeHec1/PumpWithAnEmptyTurnOffElevation", nullptr},
    {R"~(deck/station_cards.cpp readPump: fields.error("PUMPED HYDROGRAPH NAME (FIELD 4, COLUMNS 25-32) MUST BE GIVEN"))~",
     "BeforeHec1/StorageRelationCases/PumpedHydrographWithoutAName", nullptr},
    {R"~(deck/station_cards.cpp readPump: fields.rangeError("QPUMP", *capacity, "ABOVE 0"))~",
     "BeforeHec1/PumpDischargeTheDeckCarriesAsZero", nullptr},
    {R"~(deck/station_cards.cpp readPump: fields.error("ELOFF " + numberText(*off) + " MUST NOT BE ABOVE ELON " + numberText(*on)))~",
     "BeforeHec1/PumpTurningOnBelowItsTurnOffElevation",
     nullptr},
    {R"~(deck/station_cards.cpp checkList: fail("NON-NEGATIVE"))~",
     "BeforeHec1/StorageRelationCases/StorageBelowZero, "
     "BeforeHec1/StorageRelationCases/PondStorageBelowZero, "
     "BeforeHec1/StorageRelationCases/DischargeBelowZero, "
     "BeforeHec1/StorageRelationCases/PondAreaBelowZero, "
     "BeforeHec1/StorageRelationCases/RatingInflowBelowZero, "
     "BeforeHec1/StorageRelationCases/DivertedFlowBelowZero",
     "PI values: DESIGN refuses a storm with a negative ordinate and HISTORICAL ends the storm at one; UI ordinates "
     "are never negative"},
    {R"~(deck/station_cards.cpp checkList: fail("INCREASING"))~",
     "BeforeHec1/StorageRelationCases/StorageNotIncreasing, BeforeHec1/StorageRelationCases/StoragesAlikeOnTheirCard, "
     "BeforeHec1/StorageRelationCases/PondStoragesNotIncreasing, "
     "BeforeHec1/StorageRelationCases/PondElevationsNotIncreasing",
     nullptr},
    {R"~(deck/station_cards.cpp checkList: fail("NON-DECREASING"))~",
     "BeforeHec1/StorageRelationCases/DischargeDecreasing, "
     "BeforeHec1/StorageRelationCases/RatingInflowsDecreasing, "
     "BeforeHec1/StorageRelationCases/MaximumAboveTheDecksTopInflow",
     "PC values: a design storm's are its cumulative depths; a historical storm file's that fall are refused first "
     "by the engine's HISTORICAL, naming the file, the line and the value, with nothing written "
     "(RunRefusalsTest.AStormFileThatIsNotLaidOutAsHec1CardsIsNamedWithWhatItLacks)"},
    {R"~(reservoir/level_pool.cpp initialConditionProblem: return std::string("INITIAL ") + initialConditionName(spec.initial) + " " + numberText(value) + " OUTSIDE THE TABLE (" + numberText(low) + " TO " + numberText(high) + ")")~",
     "BeforeHec1/StorageRelationCases/InitialOutflowAboveTheTable, BeforeHec1/StorageRelationCases/InitialStorageAboveThePond, "
     "BeforeHec1/StorageRelationCases/InitialElevationBelowThePond",
     nullptr},
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back("SQ TOGETHER WITH SL/SS"))~",
     nullptr, kStoragePairs},
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back("SA NEEDS SE"))~",
     nullptr, kStoragePairs},
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back("SA TOGETHER WITH SV"))~",
     nullptr, kStoragePairs},
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back("NO STORAGE TABLE (SV, OR SA WITH SE)"))~",
     nullptr, kStoragePairs},
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back("NO OUTFLOW TABLE (SQ, OR SL/SS WITH SE)"))~",
     nullptr, kStoragePairs},
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back("SL/SS NEED SE"))~",
     nullptr, kStoragePairs},
    // SV HAS n VALUES, SQ HAS m (or SE, SA)
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back(countMismatch(baseName, base.size(), name, list->size())))~",
     nullptr, kStoragePairs},
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back(std::string(baseName) + " NEEDS AT LEAST 2 VALUES"))~",
     "BeforeHec1/StorageRelationCases/StorageTableOfOneRow, BeforeHec1/StorageRelationCases/PondOfOneRowWithAValue", nullptr},
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back(cards.storage ? "SV VALUES MUST BE INCREASING" : "STORAGE FROM SA AND SE MUST BE INCREASING (AREAS OF 0 GIVE NO STORAGE)"))~",
     "BeforeHec1/StorageRelationCases/StorageNotIncreasing, BeforeHec1/StorageRelationCases/PondStoragesNotIncreasing, BeforeHec1/StorageRelationCases/PondAreasOfZeroInARow", nullptr},
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back("OUTFLOW MUST BE NON-DECREASING"))~",
     "BeforeHec1/StorageRelationCases/DischargeDecreasing", "with SL and SS the outflow cannot fall: every coefficient is at least 0 (BeforeHec1/StorageRelationCases/OutletAreaAndSpillwayCoefficientBelowZero)"},
    {R"~(reservoir/storage_table.cpp buildStorageRelation: problems.push_back("THE TABLE HOLDS A VALUE THAT IS NOT A NUMBER"))~",
     "Codes/OutletExponentBeyondTheTable, Codes/SpillwayExponentBeyondTheTable",
     "the tables the engine writes hold finite values only, and the engine refuses others (General)"},
};

const CensusRow kEngineErrors[] = {
    {"basin_lag.cpp lagFrequencyFactor: TableFileNotFound", nullptr, kCountyTables},
    {"basin_lag.cpp lagFrequencyFactor: InvalidRecurrenceInterval", "Subbasins/RecurrenceIntervalOfTheBasinNLag",
     nullptr},
    {"basin_lag.cpp COMPBASINN: TableFileNotFound", nullptr, kCountyTables},
    {"basin_lag.cpp COMPLAG: General (guardedExport)", nullptr, kOutOfMemory},
    // A pond started from a kind its description does not take: V-D from an
    // elevation, E-A from a storage or an outflow, E-V from an outflow.
    {"detention_cards.cpp pondCards: InvalidDetentionFunction",
     "BeforeHec1/StorageRelationCases/InitialOutflowOfAnElevationPond", nullptr},
    {"detention_cards.cpp DETENTION: General (guardedExport)", nullptr, kOutOfMemory},
    {"detention_cards.cpp DETENTION: InvalidDetentionCurve", "BeforeHec1/StorageRelationCases/PondDescriptionUnknown",
     nullptr},
    {"detention_cards.cpp DETENTION: InvalidDetentionInitialCondition",
     "BeforeHec1/StorageRelationCases/InitialConditionKindUnknown, "
     "BeforeHec1/StorageRelationCases/InitialConditionKindEmpty",
     nullptr},
    {"detention_cards.cpp DETENTION: General", nullptr, kNullArrays},
    {"detention_cards.cpp DETENTION: General #2", nullptr, kNotFinite},
    {"detention_cards.cpp PUMPS: General (guardedExport)", nullptr, kOutOfMemory},
    {"detention_cards.cpp PUMPS: General", nullptr, kNullArrays},
    {"detention_cards.cpp PUMPS: General #2", nullptr, kNotFinite},
    {"diversion_cards.cpp DIVERSION: General (guardedExport)", nullptr, kOutOfMemory},
    {"diversion_cards.cpp DIVERSION: General", nullptr, kNullArrays},
    {"diversion_cards.cpp DIVERSION: General #2", nullptr, kNotFinite},
    {"engine_frame.cpp FORMFPART: MemoryAllocationFailed (guardedExport)", nullptr, kOutOfMemory},
    {"engine_frame.cpp FORMFPART: InvalidRecurrenceInterval", "Subbasins/RecurrenceIntervalOfFourDigits", nullptr},
    {"engine_frame.cpp FORMFPART: MemoryAllocationFailed", nullptr, kOutOfMemory},
    {"framing_cards.cpp ID: DeckCreationFailed (guardedExport)", nullptr, kOutOfMemory},
    {"framing_cards.cpp ID: DeckCreationFailed", nullptr, "the executor names every deck it asks for"},
    {"framing_cards.cpp ID: DeckCreationFailed #2", nullptr, kDeckFile},
    {"framing_cards.cpp ZZ: DeckCreationFailed (guardedExport)", nullptr, kOutOfMemory},
    {"framing_cards.cpp ZZ: DeckCreationFailed", nullptr, kDeckFile},
    {"historical_storm.cpp copyHistoricalStorm: HistoricalFileNotAvailable", nullptr,
     "the run refuses a storm file it cannot find or read by its path first (\"Design storm file is missing\")"},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #2", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #3", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #4", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #5", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #6", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #7", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #8", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #9", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #10", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #11", nullptr, kStormFileLayout},
    {"historical_storm.cpp copyHistoricalStorm: UndefinedCode200b #12", nullptr, kStormFileLayout},
    {"historical_storm.cpp HISTORICAL: UndefinedCode200b (guardedExport)", nullptr, kOutOfMemory},
    // A card field that cannot hold its value (CardFieldOverflow).
    {"internal/export_support.h guardedExport: General", nullptr,
     "a value too wide for its card field: no check of project values can foresee every one, as the engine "
     "computes some of the values it writes (UI ordinates of a large area for its lag: 400 square miles at the "
     "example's lag); the rehearsal refuses it before anything is written, naming the element, the card, its "
     "columns and the value (run_refusals_test's StorageTooWideForItsCardField)"},
    {"internal/export_support.h guardedExport: General #2", nullptr,
     "out of memory only, while the overflow of a card field is named"},
    {"internal/export_support.h guardedExport: General #3", nullptr,
     "an exception other than running out of memory or a card field's overflow: an internal fault only"},
    {"junction_cards.cpp COMBINE: General (guardedExport)", nullptr, kOutOfMemory},
    {"junction_cards.cpp RETRIEVAL: General (guardedExport)", nullptr, kOutOfMemory},
    {"junction_cards.cpp RETRIEVAL: InvalidRetrievalSource", "Subbasins/RetrievalOfAHydrographNoElementSaves",
     nullptr},
    {"junction_cards.cpp HYDROINPUT: General (guardedExport)", nullptr, kOutOfMemory},
    {"junction_cards.cpp HYDROINPUT: InvalidRetrievalSource", nullptr,
     "the executor passes every input hydrograph as an inflow record"},
    {"junction_cards.cpp HYDROINPUT: General", nullptr,
     "an input hydrograph's area is a number of a 32-bit real (its read)"},
    {"network_order.cpp NetworkOrder::VISITNODE: InfiniteLoop",
     "Subbasins/LoopInTheNetwork, Network/NetworkBoundCases/CountyFlowPathOf200Elements, "
     "Network/NetworkBoundCases/DecksOnlyFlowPathOf200Elements, Network/NetworkBoundCases/NolteFlowPathOf200Elements",
     nullptr},
    // No outlet.
    {"network_order.cpp UpstreamAreas::run: IncorrectNodeList", "Example/NoOutletForEveryElementFlowsOn", nullptr},
    {"network_order.cpp UpstreamAreas::TOTALAREA: InfiniteLoop",
     "Subbasins/LoopInTheNetwork, Network/NetworkBoundCases/NolteFlowPathOf201Elements",
     "the Nolte run totals the areas before it orders the elements; the county run orders them first"},
    {"network_order.cpp UpstreamAreas::TOTALAREA: TooManyInflows",
     "Network/NetworkBoundCases/CountyJunctionOf40Inflows, "
     "Network/NetworkBoundCases/PeaksWorkbookJunctionOf40Inflows, Network/NetworkBoundCases/NolteJunctionOf40Inflows, "
     "Network/NetworkBoundCases/NolteCalculationJunctionOf41Inflows",
     "only a junction takes more than one inflow; run method 8 totals no area"},
    // An area below 0.
    {"network_order.cpp UpstreamAreas::TOTALAREA: IncorrectNodeList", nullptr,
     "under the Nolte method a Nolte area (AreaNolte) below 0, which the run refuses before anything is written, "
     "naming the element and the area; the county run's areas are square miles of the area sign convention, never "
     "below 0"},
    {"network_order.cpp MODELORDER: General (guardedExport)", nullptr, kOutOfMemory},
    {"network_order.cpp MODELORDER: General", nullptr, kNullArrays},
    {"network_order.cpp UPSTREAMAREAS: General (guardedExport)", nullptr, kOutOfMemory},
    {"network_order.cpp UPSTREAMAREAS: IncorrectNodeList", nullptr,
     "the executor calls UPSTREAMAREAS only for a network of elements"},
    {"network_order.cpp UPSTREAMAREAS: General", nullptr, kNullArrays},
    {"nolte.cpp NOLTEINIT: NolteZoneFileNotFound (guardedExport)", nullptr, kNolteMethod},
    {"nolte.cpp NOLTEINIT: InvalidNolteZone", nullptr, kNolteMethod},
    {"nolte.cpp NOLTEINIT: NolteZoneFileNotFound", nullptr, kNolteMethod},
    {"nolte.cpp NOLTEINIT: NolteZoneFileNotFound #2", nullptr, kNolteMethod},
    {"nolte.cpp NOLTE: General (guardedExport)", nullptr, kNolteMethod},
    {"nolte.cpp NOLTE: NolteZoneFileNotFound", nullptr, kNolteMethod},
    {"nolte.cpp NOLTE: General", nullptr, kNolteMethod},
    {"nolte.cpp NOLTE: NolteAreaInconsistent", nullptr, kNolteMethod},
    {"nolte.cpp NOLTE: InvalidImperviousness", nullptr, kNolteMethod},
    {"nolte.cpp AREAWEIGHTING: General (guardedExport)", nullptr, kNolteMethod},
    {"nolte.cpp AREAWEIGHTING: General", nullptr, kNolteMethod},
    {"nolte.cpp AREAWEIGHTING: AreasDoNotTotal", nullptr, kNolteMethod},
    {"nolte.cpp AREAWEIGHTING: AreasDoNotTotal #2", nullptr, kNolteMethod},
    {"nolte.cpp AREAWEIGHTING: General #2", nullptr, kNolteMethod},
    {"routing_cards.cpp RM: General (guardedExport)", nullptr, kOutOfMemory},
    {"routing_cards.cpp RM: General", nullptr, kNotFinite},
    {"routing_cards.cpp ROUTE: General (guardedExport)", nullptr, kOutOfMemory},
    {"routing_cards.cpp ROUTE: General", nullptr,
     "a value not finite: only the run per foot of rise (Z) of a side slope beyond about 10^38:1, refused by the "
     "engine before anything is written, naming the element"},
    {"routing_cards.cpp ROUTE: InvalidRoutingShape",
     "BeforeHec1/StorageRelationCases/SectionShapeUnknown, BeforeHec1/StorageRelationCases/TrapezoidWithoutSideSlope",
     nullptr},
    {"routing_cards.cpp ROUTINGGEOMETRY: General (guardedExport)", nullptr, kOutOfMemory},
    {"routing_cards.cpp ROUTINGGEOMETRY: General", nullptr, kNullArrays},
    {"routing_cards.cpp ROUTINGGEOMETRY: General #2", nullptr, kNotFinite},
    {"routing_cards.cpp RS: General (guardedExport)", nullptr, kOutOfMemory},
    {"routing_cards.cpp RS: General", nullptr, kNotFinite},
    {"routing_cards.cpp SVSQ: General (guardedExport)", nullptr, kOutOfMemory},
    {"routing_cards.cpp SVSQ: General", nullptr, kNullArrays},
    {"routing_cards.cpp SVSQ: General #2", nullptr, kNotFinite},
    {"storm_distribution.cpp DESIGN: UndefinedCode200b (guardedExport)", nullptr, kOutOfMemory},
    // A duration the county has no storm for.
    {"storm_distribution.cpp DESIGN: UndefinedCode200b", nullptr,
     "refused before anything is written in DESIGN's words, the duration and the durations of the county's "
     "storms, naming a subbasin (run_refusals_test's StormDurationTheCountyHasNoStormFor)"},
    // A precipitation zone of none of the county's.
    {"storm_distribution.cpp DESIGN: UndefinedCode200b #2", "Example/BatchRefusalCases/PrecipitationZone", nullptr},
    // A recurrence interval of none of the county's tables.
    {"storm_distribution.cpp DESIGN: UndefinedCode200b #3", "Subbasins/RecurrenceIntervalOfTheTravelTimes",
     "the travel times or the basin-n lag refuse it first; with every lag given, DESIGN refuses it before anything "
     "is written, naming the interval and a subbasin (run_refusals_test's RecurrenceIntervalOfTheDesignStorm)"},
    // A storm the county's tables do not build.
    {"storm_distribution.cpp DESIGN: UndefinedCode200b #4", "Subbasins/DrainageAreaBeyondTheArealReductionTables",
     nullptr},
    {"storm_intervals.cpp NUM_INT: General (guardedExport)", nullptr, kOutOfMemory},
    // A longest lag that is no number.
    {"storm_intervals.cpp NUM_INT: UndefinedCode200b", nullptr,
     "the lags are numbers: a given lag is a finite 32-bit real (its read), and a computed one that is not finite "
     "is refused first (General)"},
    {"storm_intervals.cpp NUM_INT: UndefinedCode200b #2",
     "Subbasins/LagTooLongForTheTimeStepsOfHec1, Subbasins/LagFromTravelTimesTooLongForTheTimeStepsOfHec1",
     "a given lag is refused first by the unit hydrograph's limit; NUM_INT refuses a computed lag, or a historical "
     "storm too long with any lag, before anything is written, naming the subbasin of the longest lag"},
    {"subbasin_losses.cpp LUCARD: TableFileNotFound", nullptr, kCountyTables},
    {"subbasin_losses.cpp LUCARD: TableFileNotFound #2", nullptr, kCountyTables},
    {"subbasin_losses.cpp LUCARD: General", nullptr, kLossesFinite},
    {"subbasin_losses.cpp computeSubbasinLosses: InvalidImperviousness",
     "Subbasins/GivenPercentImperviousAboveAHundred", nullptr},
    {"subbasin_losses.cpp computeSubbasinLosses: TableFileNotFound", nullptr, kCountyTables},
    {"subbasin_losses.cpp computeSubbasinLosses: General", nullptr, kLossesFinite},
    {"subbasin_losses.cpp computeSubbasinLosses: InvalidImperviousness #2",
     "Subbasins/LandUseAmountsThatDoNotFitTheArea", nullptr},
    {"subbasin_losses.cpp computeSubbasinLosses: General #2", nullptr, kLossesFinite},
    {"subbasin_station.cpp writeSubbasinCards: General", nullptr, "the area is a finite 32-bit real (its read)"},
    {"subbasin_station.cpp writeSubbasinCards: TableFileNotFound", nullptr,
     "a unit graph shorter than a minute, which SUBBASIN never makes: it raises a lag below 5 minutes to 5"},
    {"subbasin_station.cpp writeSubbasinCards: General #2", nullptr,
     "UI ordinates not finite, from a finite volume and lag (UNITGRAPHUH refuses others first)"},
    // A unit hydrograph of more ordinates than HEC-1 takes.
    {"subbasin_station.cpp writeSubbasinCards: UndefinedCode200b",
     "Subbasins/GivenLagTooLongForTheUnitHydrographOfHec1, "
     "Subbasins/GivenLagOneTenthTooLongForTheUnitHydrographOfHec1, "
     "Subbasins/LagFromTravelTimesTooLongForTheUnitHydrographOfHec1, "
     "Subbasins/LagFromBasinNTooLongForTheUnitHydrographOfHec1",
     "the checks refuse a given lag first (with a historical storm too: run_refusals_test's "
     "ALagTooLongForTheUnitHydrographIsRefusedWithAHistoricalStormToo); SUBBASIN refuses a computed one, in the "
     "rehearsal before anything is written, and the run names the subbasin, its lag method and the storm; the "
     "checks count with the shipped unit graph (6_1.txt), so with a table replaced by one that ends later only "
     "SUBBASIN refuses a given lag"},
    {"subbasin_station.cpp SUBBASIN: MemoryAllocationFailed (guardedExport)", nullptr, kOutOfMemory},
    {"travel_time.cpp writeComputedSize: General", nullptr,
     "a pipe's diameter or a channel's width computed from a finite design flow, n and slope above 0 is finite "
     "(below 10^38 from the largest 32-bit reals)"},
    {"travel_time.cpp OVERLANDWAVE: InvalidRecurrenceInterval", "Subbasins/RecurrenceIntervalOfTheTravelTimes",
     nullptr},
    {"travel_time.cpp OVERLANDWAVE: TableFileNotFound", nullptr, kCountyTables},
    {"travel_time.cpp OVERLANDWAVE: General", "Subbasins/OpenSpaceOverlandSlopeZero", nullptr},
    // The iteration of the overland time does not settle.
    {"travel_time.cpp OVERLANDWAVE: General #2", nullptr, kComputedNotFinite},
    {"travel_time.cpp CHANNELTIME: InvalidRecurrenceInterval", "Subbasins/RecurrenceIntervalOfTheTravelTimes",
     nullptr},
    // The regional design discharge of an area not above 0.
    {"travel_time.cpp CHANNELTIME: General", "Example/SubbasinAreaThatTheRunReadsAsZero", nullptr},
    {"travel_time.cpp CHANNELTIME: General #2", nullptr, kComputedNotFinite},
    {"travel_time.cpp CHANNELTIME: General #3", nullptr, kComputedNotFinite},
    {"travel_time.cpp TRAVELTIME: General (guardedExport)", nullptr, kOutOfMemory},
    {"travel_time.cpp TRAVELTIME: General", nullptr, kComputedNotFinite},
    {"unit_hydrograph.cpp UNITGRAPHUH: General", nullptr, "the lag and area are finite 32-bit reals (their reads)"},
    {"unit_hydrograph.cpp UNITGRAPHUH: General #2", nullptr,
     "the BA card, written first, refuses an area its field cannot hold (CardFieldOverflow), so the volume of an "
     "area it holds is finite"},
    {"unit_hydrograph.cpp UNITGRAPHUH: TableFileNotFound", nullptr, kCountyTables},
    {"velmora_engine.h: OutputFileNotAvailable", nullptr, "no export returns it"},
    {"velmora_engine.h: OutputXmlFailed", nullptr, "no export returns it"},
};
// clang-format on

// The tables of refusal cases, each linked into this test.
constexpr const char* kRefusalSuites[] = {"NamedRefusalCases", "StorageRelationCases", "BatchRefusalCases",
                                          "NetworkBoundCases"};

// The refusal cases of the batch runs: "<instantiation>/<case>" of the
// first table, "<instantiation>/<suite>/<case>" of the others.
std::set<std::string> refusalCases() {
  // The names of the linked refusal cases, in the form the census rows use. Because this is a set,
  // cases with the same name in several instantiations collapse into one, and the census can look
  // names up quickly.
  std::set<std::string> cases;
  // The gtest registry holds every test linked into this binary. The refusal tables defined in
  // other test files are therefore visible here without including them, as long as they are linked
  // into the same binary.
  const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
  // Walks every suite, parameterized or not, and keeps only the instantiations of the four tables
  // in kRefusalSuites.
  for (int suite = 0; suite < tests.total_test_suite_count(); ++suite) {
    const ::testing::TestSuite& testSuite = *tests.GetTestSuite(suite);
    // A parameterized suite's name is "<instantiation>/<suite>", for example
    // "BeforeHec1/StorageRelationCases". The slash splits these two parts.
    const std::string suiteName = testSuite.name();
    const std::size_t slash = suiteName.find('/');
    // A suite with no slash in its name is not parameterized, so it cannot be a refusal table and
    // is skipped. BeforeHec1Census and RunRefusalsTest are examples. Cases in suites like these
    // are cited only inside reason texts.
    if (slash == std::string::npos) continue;
    // The table's name is everything after the first slash, so an instantiation whose name
    // contains no slash is read correctly.
    const std::string table = suiteName.substr(slash + 1);
    // Parameterized suites of other tables are ignored, even when their cases carry the same
    // names.
    if (std::find(std::begin(kRefusalSuites), std::end(kRefusalSuites), table) == std::end(kRefusalSuites)) continue;
    // Rows cite cases of NamedRefusalCases without the suite name. "Subbasins/NamedRefusalCases"
    // therefore gives the prefix "Subbasins", and a case becomes "Subbasins/IdWithASlash". For the
    // other tables the whole suite name stays, as in "Network/NetworkBoundCases/LoopName".
    const std::string prefix = table == kRefusalSuites[0] ? suiteName.substr(0, slash) : suiteName;
    for (int test = 0; test < testSuite.total_test_count(); ++test) {
      const std::string name = testSuite.GetTestInfo(test)->name();
      // The inserted key is the prefix, a slash and the parameter name. The census rows must quote
      // exactly this string, with cases joined by ", ".
      cases.insert(prefix + "/" + name.substr(name.rfind('/') + 1));
    }
  }
  // Returns only the cases the binary has linked. A row citing a case that is not linked therefore
  // has no match in the set that censusOf receives.
  return cases;
}

// The names of the engine's error table (velmora_engine.h).
std::vector<std::string> engineErrorNames() {
  // Reads the engine's public header from the source tree named by VELMORA_SOURCE_DIR at run time,
  // so the error names always follow the header as it now stands, without a copied list.
  const std::string header = testing::readFile(fs::path(VELMORA_SOURCE_DIR) / "engine" / "velmora_engine.h");
  // The header must contain the "enum class EngineError" declaration. The body taken from it runs
  // up to the first "};" after that point, so it holds exactly that enumerator list.
  const std::size_t from = header.find("enum class EngineError");
  // The substring length is the distance from the declaration to its closing brace, so entries of
  // any later enum in the header are left out.
  const std::string body = header.substr(from, header.find("};", from) - from);
  // Only entries written as a name, " = ", a number and a comma are matched. An entry without an
  // explicit number or without a trailing comma is not taken as a name.
  const std::regex entry(R"((\w+) = \d+,)");
  std::vector<std::string> names;
  // Iterates every non-overlapping match in order. The default-constructed iterator "end" marks
  // the point where no more matches remain.
  for (std::sregex_iterator found(body.begin(), body.end(), entry), end; found != end; ++found) {
    // Group 1 is the entry's name. The returned order follows the header, which matters only for
    // the order in which the engine test below adds its sites.
    names.push_back((*found)[1]);
  }
  // Returns the names, in header order.
  return names;
}

// Scans the HEC-1 program's sources for every call that kDeckErrorForms describes. It then checks
// that each site found has a row in kDeckErrors, and that each row's site and cited cases exist.
TEST(BeforeHec1Census, EveryDeckErrorCallOfHec1IsRefusedFirstByACaseOrCannotBeReached) {
  // Each site's key is the file path under src, the function and the call text as written. This is
  // why the rows quote calls verbatim inside raw strings.
  const SiteScan scan = testing::deckErrorSites(
      testing::sourceTree(fs::path(VELMORA_SOURCE_DIR) / "platform" / "hec1" / "src"), kDeckErrorForms);
  // Sets a floor on the number of sites found. A wrong source path or error forms that no longer
  // match the code then fail here with a plain message, before the census comparison starts.
  ASSERT_GT(scan.sites.size(), 100u) << "the scan of platform/hec1/src found too few calls";
  // The label "kDeckErrors" names the table in the report, so the rows the report prints to add
  // can be pasted straight into the right array.
  const CensusFindings findings = testing::censusOf(scan, kDeckErrors, refusalCases(), "kDeckErrors");
  // The test passes only when the report is empty. The report is printed as the failure message,
  // so a maintainer reads the rows to add or to change directly in the test output.
  EXPECT_TRUE(findings.report.empty()) << findings.report;
}

// The same census for the engine. Sites are the places under engine/ that give an EngineError, or
// that return the status given to guardedExport. Entries of the error table that no site gives are
// added so that they need rows too.
TEST(BeforeHec1Census, EveryEngineErrorSiteIsRefusedFirstByACaseOrCannotBeReached) {
  // The second argument to sourceTree is {"tests"}. The scan is therefore expected to leave aside
  // the engine's own test sources, whose errors are not the engine's.
  SiteScan scan = testing::engineErrorSites(testing::sourceTree(fs::path(VELMORA_SOURCE_DIR) / "engine", {"tests"}),
                                            kEngineErrorForms);
  // Sets a floor of more than 80 sites, for the same reason as in the deck test. A broken path or
  // forms stop the run with a plain message before the comparison.
  ASSERT_GT(scan.sites.size(), 80u) << "the scan of engine/ found too few sites";
  // An entry of the error table that no site gives is in the census too.
  for (const std::string& name : engineErrorNames()) {
    // A table entry counts as given when some site's raised text begins with it. The raised text
    // is the name followed by " (guardedExport)" or " #n".
    const bool given = std::any_of(scan.sites.begin(), scan.sites.end(), [&name](const testing::ErrorSite& site) {
      // Takes the text up to the first space, so "General (guardedExport)" gives "General". A
      // raised text with no space is taken whole, because find returns npos.
      return site.raised.substr(0, site.raised.find(' ')) == name;
    });
    if (!given) scan.sites.push_back({"velmora_engine.h: " + name, name, "velmora_engine.h", 0, name});
  }
  // Compares the scan, including the added entries, with kEngineErrors and with the refusal cases
  // actually linked. Cases are gathered again here, because each test computes its own set.
  const CensusFindings findings = testing::censusOf(scan, kEngineErrors, refusalCases(), "kEngineErrors");
  // The test passes only on an empty report. The report shows which rows are missing, stale, or
  // cite cases not found, and is printed as the failure.
  EXPECT_TRUE(findings.report.empty()) << findings.report;
}

// The bound of the areal adjustment is the last area of the county's
// tables as the application folder holds them.
TEST(BeforeHec1Census, TheLargestArealReductionAreaIsTheLastAreaOfTheCountysTables) {
  // The two county areal reduction tables in the application folder. Each table must end at the
  // same largest area that the engine uses as the bound of the areal adjustment.
  for (const char* table : {"4_4.txt", "4_5.txt"}) {
    // The trace adds the table's file name to any failure below, so a mismatch shows which of the
    // two tables differs.
    SCOPED_TRACE(table);
    // Reads the folder's copy of the table, not a copy inside the source tree. The check therefore
    // follows the tables the application actually ships with.
    const std::string text = testing::readFile(testing::applicationFolder() / table);
    // Holds the area of the last row read so far. It stays empty when no row after the headings
    // starts with a number.
    std::optional<double> last;
    // The 1-based line number of the row that set last. It is printed with a mismatch so the row
    // can be found in the file.
    std::size_t line = 0;
    // "at" is the offset where the current line starts, and "number" is its 1-based line number.
    // The loop ends once "at" moves past the end of the text.
    for (std::size_t at = 0, number = 1; at < text.size(); ++number) {
      // find returns npos for a last line with no newline. min clamps that to the text's size, so
      // the last line is still read, and the next "at" ends the loop.
      const std::size_t end = std::min(text.find('\n', at), text.size());
      // Four heading lines, then rows whose area stands in columns 1-4.
      if (number > 4 && end - at >= 4) {
        // Reads only columns 1 to 4. A line shorter than four characters is skipped by the
        // condition above, and so is any heading line, because the number must be above 4.
        const core::NumberReading area = core::readNumber(text.substr(at, 4));
        // Uses the comma operator to set both the area and its line number from one row that reads
        // as a number. Rows whose first four columns do not read as a number leave the earlier
        // values in place, so the last numeric row wins.
        if (area.status == core::NumberStatus::Ok) last = area.value, line = number;
      }
      // Moves to the character after the newline. For a file ending without one, this moves past
      // the text's end and the loop stops.
      at = end + 1;
    }
    // Requires at least one row after the headings with an area in columns 1 to 4. An empty or
    // reshaped table therefore fails here, instead of leaving nothing to compare.
    ASSERT_TRUE(last.has_value());
    // Exact equality is required between the table's last area as read and
    // engine::kLargestArealReductionArea. A table that ends later or earlier than the engine's
    // bound fails, and the message names the line.
    EXPECT_EQ(*last, engine::kLargestArealReductionArea) << "line " << line;
  }
}

}  // namespace
}  // namespace velmora::exec
