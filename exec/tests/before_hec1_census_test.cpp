// The census of the errors a project's values could reach inside a run,
// after its checks: every deck error our HEC-1 program raises (found in its
// sources) and every engine error an export returns (found in the engine's
// sources), each with the refusal cases that show the run refusing such a
// project first, by name, with nothing written, or with the reason no
// project value reaches it (or the part its cases do not reach).
//
// A new error text of either, or a case renamed, fails here until the
// census names it: the failure prints the row to add. Fill in the refusal
// cases ("<instantiation>/<case>" of NamedRefusalCases in
// batch_driver_test.cpp, "<instantiation>/<suite>/<case>" of the other
// tables of kRefusalSuites, several joined by ", "), a reason (a refusal
// shown by a test outside those tables is named in it), or both.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/velmora_engine.h"
#include "exec/tests/exec_test_support.h"
#include "platform/core/number_text.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;

// One error: "<file>: <its texts>" for a deck error (the string literals of
// the call that raises it, joined by " | "), "<file>: <EngineError name>"
// for an engine error. At least one of refusal and reason is given.
struct Census {
  const char* error;
  const char* refusal;
  const char* reason;
};

// Reasons shared by several rows.
constexpr const char* kNotWritten = "the deck builder never writes this card or this form of it";
constexpr const char* kWrittenInForm =
    "the engine writes every field of its cards as a plain number of its field, and refuses one its field cannot "
    "hold (CardFieldOverflow) naming the element and the card";
constexpr const char* kDeckLayout =
    "the engine lays out every line of the deck itself: printable card codes in columns 1-2, the job cards, the "
    "stations and the ZZ card in their order";
constexpr const char* kInCardOfTheInterval =
    "the engine writes the IN card with its interval alone: a historical storm file's date and time go to a comment "
    "line only";
constexpr const char* kRatingPair = "the engine writes DI and DQ together with every diversion, of one length";
constexpr const char* kStoragePairs =
    "the engine writes a storage routing's tables in their pairings only, of one length: SV and SQ, SE with SV or "
    "SA, and SQ or SL/SS";
constexpr const char* kArraysAndFinite =
    "only for arrays the executor never passes (null) or values not finite, which project values, numbers of 32-bit "
    "reals (their reads), never are";
constexpr const char* kCountyTables =
    "a county table the executor's folder lacks or cannot read, named with the file and the system's reason, or "
    "without the row of a recurrence interval, refused naming the interval: no project value";
constexpr const char* kNolteMethod =
    "the Nolte method's own computation, outside the HEC-1 run and its deck: not in this census";

const Census kDeckErrors[] = {
    {R"(app/run.cpp: CANNOT READ INPUT DECK  | : )", nullptr,
     "the executor writes the deck itself just before it starts HEC-1 on it"},
    {R"(deck/deck.cpp: A CARD NEEDS ITS CODE IN COLUMNS 1 AND 2)", nullptr, kDeckLayout},
    {R"(deck/deck.cpp: CENTURY | BLANK, 18 TO 21 OR 1800 TO 2100 IN STEPS OF 100)",
     "Subbasins/StartDateAfterHec1sCenturies", nullptr},
    {R"(deck/deck.cpp: CHARACTER OUTSIDE PRINTABLE ASCII IN COLUMN )",
     "Subbasins/RetrievalOfANameWithATab, Subbasins/InputHydrographPartCWithATab, "
     "BeforeHec1/StorageRelationCases/DivertedHydrographNameWithATab",
     "station names are element IDs, which hold printable ASCII only (the network check); the pumped hydrograph's "
     "name (WP) is refused by the rule of the diverted one's"},
    {R"(deck/deck.cpp: DECK HAS NO ZZ CARD)", nullptr, kDeckLayout},
    {R"(deck/deck.cpp: END DATE ' | ' DOES NOT EXIST)", nullptr, kNotWritten},
    {R"(deck/deck.cpp: END DATE ' | ' IS NOT A DATE (DDMMMYY))", nullptr, kNotWritten},
    {R"(deck/deck.cpp: END TIME  |  IS NOT A TIME (HHMM))", nullptr, kNotWritten},
    {R"(deck/deck.cpp: IO | SECOND IO CARD)", nullptr, kDeckLayout},
    {R"(deck/deck.cpp: IT | MORE THAN ONE IT CARD (THE FIRST IS AT LINE  | ))", nullptr, kDeckLayout},
    {R"(deck/deck.cpp: LINE %6d: FREE-FORMAT INPUT (*FREE) IS NOT SUPPORTED)", nullptr,
     "the engine starts no comment line with *FREE: its comments are its own texts, and the KM cards carry the element "
     "comments"},
    {R"(deck/deck.cpp: NEITHER NQ (FIELD 4) NOR AN END DATE (FIELD 5) IS GIVEN)", nullptr,
     "IT always carries NQ, the number of steps NUM_INT worked out"},
    {R"(deck/deck.cpp: NO IT CARD)", nullptr, kDeckLayout},
    {R"(deck/deck.cpp: NOT ALLOWED AFTER THE FIRST KK CARD)", nullptr, kDeckLayout},
    {R"(deck/deck.cpp: NOT ALLOWED BEFORE THE FIRST KK CARD)", nullptr, kDeckLayout},
    {R"(deck/deck.cpp: NQ =  |  FROM THE END DATE MUST BE 2 TO 20000)", nullptr, kNotWritten},
    {R"(deck/deck.cpp: NQ =  |  MUST BE 2 TO 20000)", "Subbasins/LagTooLongForTheTimeStepsOfHec1", nullptr},
    {R"(deck/deck.cpp: ONLY A 1-MINUTE COMPUTATION INTERVAL (NMIN = 1) IS SUPPORTED)", nullptr,
     "IT always writes the one-minute interval"},
    {R"(deck/deck.cpp: START DATE ' | ' DOES NOT EXIST)", nullptr,
     "the IT date is written from a date of the calendar, the StartDate as read"},
    {R"(deck/deck.cpp: START DATE ' | ' IS NOT A DATE (DDMMMYY))", nullptr,
     "the IT date is written as DDMMMYY with the English month, whatever the locale"},
    {R"(deck/deck.cpp: START TIME  |  IS NOT A TIME (HHMM))", nullptr,
     "the IT time is written from the StartDate's hours and minutes (midnight as 2400 of the day before)"},
    {R"(deck/deck.cpp: TAB CHARACTER IN COLUMN  |  (COLUMNS CANNOT BE PLACED))",
     "Subbasins/RetrievalOfANameWithATab, Subbasins/InputHydrographPartCWithATab, "
     "BeforeHec1/StorageRelationCases/DivertedHydrographNameWithATab",
     "station names are element IDs, which hold printable ASCII only (the network check); the pumped hydrograph's "
     "name (WP) is refused by the rule of the diverted one's"},
    {R"(deck/deck.cpp: TEXT AFTER COLUMN 80 (ONLY ZR AND ZW CARDS MAY BE LONGER))", nullptr,
     "the engine cuts the KM comments and every other text to its columns"},
    {R"(deck/deck_check.cpp: HC |  HYDROGRAPHS TO COMBINE,  |  AVAILABLE)", nullptr,
     "the network order writes every element after all that flow into it, and HC counts them"},
    {R"(deck/deck_check.cpp: KK  | PB STORM  |  CANNOT SCALE PRECIPITATION THAT TOTALS 0)", nullptr,
     "the engine writes PB 0 (no scaling) with every storm"},
    {R"(deck/deck_check.cpp: KK  | RUNOFF NEEDS PRECIPITATION (PI OR PC))", nullptr,
     "DESIGN and HISTORICAL write the PI or PC cards of every subbasin, or fail naming the storm"},
    {R"(deck/deck_check.cpp: NAME ' | ' ALREADY USED AT LINE )",
     "BeforeHec1/StorageRelationCases/TwoDiversionsOfOneName, "
     "BeforeHec1/StorageRelationCases/TwoDiversionsOfOneNameInAnotherLetterCase, "
     "BeforeHec1/StorageRelationCases/TwoDiversionsOfOneNameOnTheirCards",
     nullptr},
    {R"(deck/deck_check.cpp: NO  | DIVERTED | PUMPED |  HYDROGRAPH NAMED ' | ' BEFORE THIS STATION)",
     "Subbasins/RetrievalOfAHydrographNoElementSaves", nullptr},
    {R"(deck/deck_check.cpp: NO HYDROGRAPH TO DIVERT)", nullptr,
     "a diversion has one inflow, which the network order writes before it (the network check)"},
    {R"(deck/deck_check.cpp: NO HYDROGRAPH TO ROUTE)", nullptr,
     "a routing or detention has one inflow, which the network order writes before it (the network check)"},
    {R"(deck/deck_check.cpp: WP | PUMPED HYDROGRAPH ' | ' ALREADY PUMPED BY THE STATION AT LINE )",
     "BeforeHec1/StorageRelationCases/TwoDetentionsOfOneName, "
     "BeforeHec1/StorageRelationCases/TwoDetentionsOfOneNameInAnotherLetterCase, "
     "BeforeHec1/StorageRelationCases/TwoDetentionsOfOneNameOnTheirCards",
     nullptr},
    {R"(deck/deck_check.cpp: ZW | C= |  NEEDS AN RS STATION WITH SE AND NSTPS = 1)", nullptr, "the engine writes ZW C=STAGE only after the RS card of a pond with an elevation table (SE), which routes in one step"},
    {R"(deck/deck_check.cpp: ZW | C=STORAGE ONLY AT A ROUTING STATION)", nullptr, "the engine writes ZW C=STORAGE only after the RS card of a storage routing"},
    {R"(deck/deck_check.cpp: ZW | PATHNAME LONGER THAN 80 CHARACTERS)", nullptr,
     "a ZW record is /A/B/FLOW//1MIN/F/ with a part A of at most 8 characters, a station name of at most 6 and an F "
     "part of 10"},
    {R"(deck/fields.cpp: %.*s (FIELD %d, COLUMNS %d-%d) MUST BE GIVEN)", nullptr, kWrittenInForm},
    {R"(deck/fields.cpp: FIELD %d (COLUMNS %d-%d) ')", nullptr, kWrittenInForm},
    {R"(deck/fields.cpp: FIELD %d IS NOT SUPPORTED AND MUST BE BLANK)", nullptr, kNotWritten},
    {R"(deck/fields.cpp: FIELD %d IS TOO LARGE FOR A WHOLE NUMBER)", nullptr, kWrittenInForm},
    {R"(deck/fields.cpp: FIELD %d MUST BE A WHOLE NUMBER)", nullptr, kWrittenInForm},
    {R"(deck/keyword_card.cpp: = IS REQUIRED)", nullptr,
     "HYDROINPUT writes the parts B, C and E of every input record, and the run refuses a record its file lacks"},
    {R"(deck/keyword_card.cpp: = IS SET BY THE PROGRAM)", nullptr, kNotWritten},
    {R"(deck/keyword_card.cpp: C PART ' | ' IS NOT SUPPORTED (FLOW, STORAGE, STAGE, ELEV))", nullptr, kNotWritten},
    {R"(deck/keyword_card.cpp: C= (FLOW, STORAGE, STAGE OR ELEV) IS REQUIRED)", nullptr, kNotWritten},
    {R"(deck/keyword_card.cpp: D= IS NOT USED FOR INPUT RECORDS)", nullptr, kNotWritten},
    {R"(deck/keyword_card.cpp: E PART ' | ' IS NOT A SUPPORTED REGULAR INTERVAL)", nullptr,
     "the run copies a regular record of the input file into the work database, and refuses a record it cannot read as "
     "one"},
    {R"(deck/keyword_card.cpp: KEYWORD  |  HAS NO VALUE)", nullptr, "HYDROINPUT leaves out the parts that are blank"},
    {R"(deck/keyword_card.cpp: KEYWORD  |  IS REPEATED)", nullptr, kNotWritten},
    {R"(deck/keyword_card.cpp: ONLY ZR=QI IS SUPPORTED)", nullptr, "the deck builder writes ZR=QI only"},
    {R"(deck/keyword_card.cpp: PART  |  LONGER THAN 32 CHARACTERS)", nullptr,
     "HYDROINPUT cuts each part to 32 characters; part A is at most 8"},
    {R"(deck/keyword_card.cpp: PART  |  MAY HOLD ONLY PRINTABLE CHARACTERS WITHOUT '/')",
     "Subbasins/InputHydrographPartCWithATab",
     "the parts C and E come from a record found by its pathname, which holds no part with a '/'; B is the element "
     "ID, A and F the run's own"},
    {R"(deck/keyword_card.cpp: PATHNAME LONGER THAN 80 CHARACTERS)", nullptr,
     "a work-database record is /A/B/C//E/F/ with A of at most 8 characters, B of 6, C of 32, F of 10 and an interval "
     "E"},
    {R"(deck/keyword_card.cpp: TEXT ' | ' IS NOT A KEYWORD (A= TO F=))", nullptr, kNotWritten},
    {R"(deck/station_assembly.cpp:  NEEDS AT LEAST ONE VALUE)", nullptr,
     "PI and PC cards carry at least one value (DESIGN and HISTORICAL fail on a storm without one); the engine "
     "writes at least the first row of every table, and the run refuses a table of none first "
     "(BeforeHec1/StorageRelationCases/PondTableOfNoRow, RatingOfNoRow)"},
    {R"(deck/station_assembly.cpp: BA | BA | TAREA = 0 MUST BE ABOVE 0 AT A RUNOFF STATION)",
     "Example/SubbasinAreaThatTheRunReadsAsZero", nullptr},
    {R"(deck/station_assembly.cpp: DI HAS  |  VALUES, DQ HAS )", nullptr, kRatingPair},
    {R"(deck/station_assembly.cpp: DI | DI | DI NEEDS AT LEAST 2 VALUES SPANNING A RANGE OF INFLOWS)", "BeforeHec1/StorageRelationCases/RatingOfNoRisingInflow", nullptr},
    {R"(deck/station_assembly.cpp: DI | DIVERSION NEEDS DI)", nullptr, kRatingPair},
    {R"(deck/station_assembly.cpp: DQ | DIVERSION NEEDS DQ)", nullptr, kRatingPair},
    {R"(deck/station_assembly.cpp: KK )", nullptr,
     "the station's errors whose texts are rows of their own (RUNOFF NEEDS BA, DI HAS ..., the storage tables' "
     "problems)"},
    {R"(deck/station_assembly.cpp: MUSKINGUM-CUNGE WITH AN 8-POINT SECTION NEEDS RC, RX AND RY)", "BeforeHec1/StorageRelationCases/SectionShapeOfTheMuskingumCungeChoiceAlone", nullptr},
    {R"(deck/station_assembly.cpp: RS)",
     "BeforeHec1/StorageRelationCases/InitialOutflowAboveTheTable, BeforeHec1/StorageRelationCases/InitialStorageAboveThePond, "
     "BeforeHec1/StorageRelationCases/InitialElevationBelowThePond",
     nullptr},
    {R"(deck/station_assembly.cpp: RS | AN INITIAL ELEVATION NEEDS AN ELEVATION TABLE (SE) AND NSTPS = 1)", nullptr, "an initial elevation goes only with a pond of an elevation table (SE), which routes in one step; the run refuses it with another description first (BeforeHec1/StorageRelationCases/InitialOutflowOfAnElevationPond)"},
    {R"(deck/station_assembly.cpp: RUNOFF NEEDS BA)", nullptr,
     "SUBBASIN writes BA and LU before the unit graph, or fails"},
    {R"(deck/station_assembly.cpp: RUNOFF NEEDS LU)", nullptr,
     "SUBBASIN writes BA and LU before the unit graph, or fails"},
    {R"(deck/station_assembly.cpp: SE | SE | SE VALUES MUST BE ABOVE -900 (THE MISSING-VALUE MARKER))", "BeforeHec1/StorageRelationCases/PondElevationAtTheMissingValueMark", nullptr},
    {R"(deck/station_assembly.cpp: UI | UI NEEDS AT LEAST ONE ORDINATE ABOVE 0)",
     "Example/SubbasinAreaThatTheRunReadsAsZero", nullptr},
    {R"(deck/station_assembly.cpp: WP | PUMPS NEED AN ELEVATION TABLE (SE) AND NSTPS = 1)", "BeforeHec1/StorageRelationCases/PumpOfAStorageDischargePond", nullptr},
    {R"(deck/station_builder.cpp: A LIST MAY HOLD AT MOST 100000 VALUES)", nullptr,
     "the engine writes at most 3000 UI ordinates, 3000 precipitation values and 20 rows of a table"},
    {R"(deck/station_builder.cpp: KK  | HAS TWO OPERATIONS ( |  AT LINE  | ,  |  AT LINE  | ))", nullptr, kDeckLayout},
    {R"(deck/station_builder.cpp: KK  | STATION HAS NO OPERATION)", nullptr, kDeckLayout},
    {R"(deck/station_builder.cpp: KK | STATION NAME ' | ' MAY NOT HOLD BLANKS, '/', '*' OR '=')",
     "Subbasins/IdWithASlash", nullptr},
    {R"(deck/station_builder.cpp: KK | STATION NAME (COLUMNS 3-8) IS BLANK)", "BeforeHec1/EmptyElementId", nullptr},
    {R"(deck/station_builder.cpp: LIST CONTINUES AFTER ANOTHER CARD)", nullptr, kDeckLayout},
    {R"(deck/station_builder.cpp: NOT ALLOWED IN A  |  STATION)", nullptr, kDeckLayout},
    {R"(deck/station_builder.cpp: PC | PI AND PC IN ONE STATION)", nullptr,
     "a storm writes PI cards or PC cards, as its file says, never both"},
    {R"(deck/station_builder.cpp: SECOND  |  CARD IN THIS STATION)", nullptr, kDeckLayout},
    {R"(deck/station_cards.cpp:  VALUES MUST BE )", nullptr,
     "the list rules whose words are rows of their own (NON-NEGATIVE, INCREASING, NON-DECREASING)"},
    {R"(deck/station_cards.cpp: A TRAP CHANNEL NEEDS WD OR Z ABOVE 0)", "BeforeHec1/StorageRelationCases/TrapezoidOfNoWidthOnItsCard", nullptr},
    {R"(deck/station_cards.cpp: AMSKK | AT LEAST 0)", "BeforeHec1/StorageRelationCases/MuskingumInNoStepWithAKBelowZero", nullptr},
    {R"(deck/station_cards.cpp: ANCH)", nullptr, kWrittenInForm},
    {R"(deck/station_cards.cpp: ANCH | ABOVE 0)", "BeforeHec1/ManningsNZero", nullptr},
    {R"(deck/station_cards.cpp: ANL)", nullptr, kWrittenInForm},
    {R"(deck/station_cards.cpp: ANL | ABOVE 0)", "BeforeHec1/ManningsNZero", nullptr},
    {R"(deck/station_cards.cpp: ANR)", nullptr, kWrittenInForm},
    {R"(deck/station_cards.cpp: ANR | ABOVE 0)", "BeforeHec1/ManningsNZero", nullptr},
    {R"(deck/station_cards.cpp: AT LEAST 0)", "BeforeHec1/StorageRelationCases/OutletAreaAndSpillwayCoefficientBelowZero", nullptr},
    {R"(deck/station_cards.cpp: CA (FIELD 4) MUST BE 0 OR BLANK; LATERAL INFLOW IS NOT SUPPORTED)", nullptr,
     kNotWritten},
    {R"(deck/station_cards.cpp: CNSTL | AT LEAST 0)", "Subbasins/GivenLossRateNegative", nullptr},
    {R"(deck/station_cards.cpp: DSTRMX | AT LEAST 0)", "BeforeHec1/StorageRelationCases/DivertedVolumeBelowZero", nullptr},
    {R"(deck/station_cards.cpp: DVRSMX | AT LEAST 0)", nullptr, "DT carries DVRSMX blank"},
    {R"(deck/station_cards.cpp: ELOFF)", "BeforeHec1/PumpWithAnEmptyTurnOffElevation", nullptr},
    {R"(deck/station_cards.cpp: ELOFF  |  MUST NOT BE ABOVE ELON )", "BeforeHec1/PumpTurningOnBelowItsTurnOffElevation",
     nullptr},
    {R"(deck/station_cards.cpp: ELON)", "BeforeHec1/PumpWithAnEmptyTurnOnElevation", nullptr},
    {R"(deck/station_cards.cpp: FIELD 2 (COLUMNS 9-16) ' | ' MUST BE STOR, FLOW OR ELEV)", nullptr, "the engine writes STOR, FLOW or ELEV as the initial condition says, and refuses any other first (BeforeHec1/StorageRelationCases/InitialConditionKindUnknown)"},
    {R"(deck/station_cards.cpp: INCREASING)",
     "BeforeHec1/StorageRelationCases/StorageNotIncreasing, BeforeHec1/StorageRelationCases/StoragesAlikeOnTheirCard, "
     "BeforeHec1/StorageRelationCases/PondStoragesNotIncreasing, "
     "BeforeHec1/StorageRelationCases/PondElevationsNotIncreasing",
     nullptr},
    {R"(deck/station_cards.cpp: ISTAD NAME (COLUMNS 3-8) MUST BE GIVEN)", "BeforeHec1/StorageRelationCases/DivertedHydrographNameEmpty, BeforeHec1/StorageRelationCases/DivertedHydrographWithoutAName", nullptr},
    {R"(deck/station_cards.cpp: JXDATE ' | ' DOES NOT EXIST)", nullptr,
     kInCardOfTheInterval},
    {R"(deck/station_cards.cpp: JXDATE ' | ' IS NOT A DATE (DDMMMYY))", nullptr,
     kInCardOfTheInterval},
    {R"(deck/station_cards.cpp: JXMIN)", nullptr, "the IN card always carries its interval"},
    {R"(deck/station_cards.cpp: JXMIN | 1 TO 1440)", nullptr,
     "a design storm's interval is 5 or 60 minutes; a historical storm file's interval below 1 or above 1440 "
     "minutes is refused first by the engine's HISTORICAL, naming the file, the line and what is wrong, with nothing "
     "written (RunRefusalsTest.AStormFileThatIsNotLaidOutAsHec1CardsIsNamedWithWhatItLacks)"},
    {R"(deck/station_cards.cpp: JXTIME  |  IS NOT A TIME (HHMM))", nullptr,
     kInCardOfTheInterval},
    {R"(deck/station_cards.cpp: L)", nullptr, kWrittenInForm},
    {R"(deck/station_cards.cpp: L | AT LEAST 1 FT)", "BeforeHec1/ReachShorterThanAFoot", nullptr},
    {R"(deck/station_cards.cpp: L, S, N, SHAPE AND WD MUST BE GIVEN)", nullptr, "the engine writes L, S, N, the shape and WD on every RD and RK card"},
    {R"(deck/station_cards.cpp: N)", nullptr, kWrittenInForm},
    {R"(deck/station_cards.cpp: N | ABOVE 0)", "BeforeHec1/ManningsNZero", nullptr},
    {R"(deck/station_cards.cpp: NAME (COLUMNS 3-8) MUST BE GIVEN)", "Subbasins/RetrievalWithoutAHydrographName",
     nullptr},
    {R"(deck/station_cards.cpp: NCMP)", nullptr, "HC always carries the number of inflows"},
    {R"(deck/station_cards.cpp: NCMP | AT LEAST 2)", "Subbasins/JunctionWithOneInflow", nullptr},
    {R"(deck/station_cards.cpp: NON-DECREASING)",
     "BeforeHec1/StorageRelationCases/DischargeDecreasing, "
     "BeforeHec1/StorageRelationCases/RatingInflowsDecreasing, "
     "BeforeHec1/StorageRelationCases/MaximumAboveTheDecksTopInflow",
     "PC values: a design storm's are its cumulative depths; a historical storm file's that fall are refused first "
     "by the engine's HISTORICAL, naming the file, the line and the value, with nothing written "
     "(RunRefusalsTest.AStormFileThatIsNotLaidOutAsHec1CardsIsNamedWithWhatItLacks)"},
    {R"(deck/station_cards.cpp: NON-NEGATIVE)",
     "BeforeHec1/StorageRelationCases/StorageBelowZero, "
     "BeforeHec1/StorageRelationCases/PondStorageBelowZero, "
     "BeforeHec1/StorageRelationCases/DischargeBelowZero, "
     "BeforeHec1/StorageRelationCases/PondAreaBelowZero, "
     "BeforeHec1/StorageRelationCases/RatingInflowBelowZero, "
     "BeforeHec1/StorageRelationCases/DivertedFlowBelowZero",
     "PI values: DESIGN refuses a storm with a negative ordinate and HISTORICAL ends the storm at one; UI ordinates "
     "are never negative"},
    {R"(deck/station_cards.cpp: NSTPS | 1 TO 1000)", "BeforeHec1/StorageRoutingInNoStep", nullptr},
    {R"(deck/station_cards.cpp: PUMPED HYDROGRAPH NAME (FIELD 4, COLUMNS 25-32) MUST BE GIVEN)", "BeforeHec1/StorageRelationCases/PumpedHydrographWithoutAName", nullptr},
    {R"(deck/station_cards.cpp: QPUMP)", nullptr, kWrittenInForm},
    {R"(deck/station_cards.cpp: QPUMP | ABOVE 0)", "BeforeHec1/PumpDischargeTheDeckCarriesAsZero", nullptr},
    {R"(deck/station_cards.cpp: RLNTH)", nullptr, kWrittenInForm},
    {R"(deck/station_cards.cpp: RLNTH | AT LEAST 1 FT)", "BeforeHec1/StorageRelationCases/EightPointSectionOfNoWidthNoNAndNoLength", nullptr},
    {R"(deck/station_cards.cpp: RSVRIC | AT LEAST 0, OR -1 WITH FLOW)", "BeforeHec1/StorageRelationCases/InitialOutflowBelowZero", nullptr},
    {R"(deck/station_cards.cpp: RTIMP | 0 TO 100)", "Subbasins/GivenPercentImperviousAboveAHundred", nullptr},
    {R"(deck/station_cards.cpp: RX STATION 8 MUST BE ABOVE STATION 1)", "BeforeHec1/StorageRelationCases/EightPointSectionOfNoWidthNoNAndNoLength", nullptr},
    {R"(deck/station_cards.cpp: RX STATIONS MUST BE NON-DECREASING)", "BeforeHec1/StorageRelationCases/EightPointStationsDecreasing", nullptr},
    {R"(deck/station_cards.cpp: S)", nullptr, kWrittenInForm},
    {R"(deck/station_cards.cpp: S | ABOVE 0)", "BeforeHec1/RoutingSlopeZero", nullptr},
    {R"(deck/station_cards.cpp: SEL)", nullptr, kWrittenInForm},
    {R"(deck/station_cards.cpp: SEL | ABOVE 0)", "BeforeHec1/EightPointSectionSlopeZero", nullptr},
    {R"(deck/station_cards.cpp: SHAPE (FIELD 5) ' | ' MUST BE TRAP, DEEP OR CIRC)", nullptr, "the engine writes TRAP, DEEP or CIRC, and refuses any other shape first (BeforeHec1/StorageRelationCases/SectionShapeUnknown)"},
    {R"(deck/station_cards.cpp: STORM | AT LEAST 0)", nullptr, "the engine writes PB 0 with every storm"},
    {R"(deck/station_cards.cpp: STRTL | AT LEAST 0)", "Subbasins/HistoricalInitialLossNegative", nullptr},
    {R"(deck/station_cards.cpp: TAREA | AT LEAST 0)", nullptr,
     "BA carries the square miles of the area sign convention, never below 0"},
    {R"(deck/station_cards.cpp: WD)", nullptr, kWrittenInForm},
    {R"(deck/station_cards.cpp: WD | ABOVE 0)", "BeforeHec1/StorageRelationCases/PipeOfNoDiameterOnItsCard, BeforeHec1/StorageRelationCases/KinematicPipeOfNoDiameter", nullptr},
    {R"(deck/station_cards.cpp: WD | AT LEAST 0 FOR TRAP)", "BeforeHec1/StorageRelationCases/TrapezoidWidthBelowZero", nullptr},
    {R"(deck/station_cards.cpp: X | 0 TO 0.5)", "BeforeHec1/MuskingumXAboveOneHalf", nullptr},
    {R"(deck/station_cards.cpp: Z MUST BE 0 OR BLANK FOR )", nullptr, "the engine writes Z blank for a pipe (CIRC) or a deep channel"},
    {R"(deck/station_cards.cpp: Z | AT LEAST 0)", nullptr, "a side slope is a ratio of run to rise of numbers at least 0 (its form), and Z is its run per foot of rise"},
    {R"(reservoir/level_pool.cpp: INITIAL )", "BeforeHec1/StorageRelationCases/InitialOutflowAboveTheTable, BeforeHec1/StorageRelationCases/InitialStorageAboveThePond, BeforeHec1/StorageRelationCases/InitialElevationBelowThePond", nullptr},
    {R"(reservoir/storage_table.cpp:  NEEDS AT LEAST 2 VALUES)", "BeforeHec1/StorageRelationCases/StorageTableOfOneRow, BeforeHec1/StorageRelationCases/PondOfOneRowWithAValue", nullptr},
    {R"(reservoir/storage_table.cpp: NO OUTFLOW TABLE (SQ, OR SL/SS WITH SE))", nullptr, kStoragePairs},
    {R"(reservoir/storage_table.cpp: NO STORAGE TABLE (SV, OR SA WITH SE))", nullptr, kStoragePairs},
    {R"(reservoir/storage_table.cpp: OUTFLOW MUST BE NON-DECREASING)", "BeforeHec1/StorageRelationCases/DischargeDecreasing", "with SL and SS the outflow cannot fall: every coefficient is at least 0 (BeforeHec1/StorageRelationCases/OutletAreaAndSpillwayCoefficientBelowZero)"},
    {R"(reservoir/storage_table.cpp: SA NEEDS SE)", nullptr, kStoragePairs},
    {R"(reservoir/storage_table.cpp: SA TOGETHER WITH SV)", nullptr, kStoragePairs},
    {R"(reservoir/storage_table.cpp: SL/SS NEED SE)", nullptr, kStoragePairs},
    {R"(reservoir/storage_table.cpp: SQ TOGETHER WITH SL/SS)", nullptr, kStoragePairs},
    {R"(reservoir/storage_table.cpp: SV VALUES MUST BE INCREASING | STORAGE FROM SA AND SE MUST BE INCREASING (AREAS OF 0 GIVE NO STORAGE))", "BeforeHec1/StorageRelationCases/StorageNotIncreasing, BeforeHec1/StorageRelationCases/PondStoragesNotIncreasing, BeforeHec1/StorageRelationCases/PondAreasOfZeroInARow", nullptr},
    {R"(reservoir/storage_table.cpp: THE TABLE HOLDS A VALUE THAT IS NOT A NUMBER)", nullptr, "the engine writes only finite values, and refuses a table holding another (General)"},
};

// "velmora_engine.h: <name>": an entry of the error table that no export
// returns.
const Census kEngineErrors[] = {
    {R"(basin_lag.cpp: General)", nullptr,
     "COMPLAG fails so only on an internal fault: a lag it cannot compute is 0, which the bounds of the basin-n lag "
     "refuse first (Subbasins/BasinNLagSlopeZero)"},
    {R"(basin_lag.cpp: InvalidRecurrenceInterval)", "Subbasins/RecurrenceIntervalOfTheBasinNLag", nullptr},
    {R"(basin_lag.cpp: TableFileNotFound)", nullptr, kCountyTables},
    {R"(detention_cards.cpp: General)", nullptr, kArraysAndFinite},
    {R"(detention_cards.cpp: InvalidDetentionCurve)", "BeforeHec1/StorageRelationCases/PondDescriptionUnknown", nullptr},
    {R"(detention_cards.cpp: InvalidDetentionFunction)", "BeforeHec1/StorageRelationCases/InitialOutflowOfAnElevationPond", nullptr},
    {R"(detention_cards.cpp: InvalidDetentionInitialCondition)", "BeforeHec1/StorageRelationCases/InitialConditionKindUnknown, BeforeHec1/StorageRelationCases/InitialConditionKindEmpty", nullptr},
    {R"(diversion_cards.cpp: General)", nullptr, kArraysAndFinite},
    {R"(engine_frame.cpp: InvalidRecurrenceInterval)", "Subbasins/RecurrenceIntervalOfFourDigits", nullptr},
    {R"(engine_frame.cpp: MemoryAllocationFailed)", nullptr, "out of memory only"},
    {R"(framing_cards.cpp: DeckCreationFailed)", nullptr,
     "the rehearsed decks are files in memory; the run writes its own deck and names a failure with the file and the "
     "system's reason"},
    {R"(historical_storm.cpp: HistoricalFileNotAvailable)", nullptr,
     "the run refuses a storm file it cannot find or read by its path first (\"Design storm file is missing\")"},
    {R"(historical_storm.cpp: UndefinedCode200b)", nullptr,
     "a storm file not laid out as HEC-1 cards: named with the file, the line and what it lacks"},
    {R"(junction_cards.cpp: General)", nullptr,
     "an input hydrograph's area is a number of a 32-bit real (its read) and a junction's count comes from the checked "
     "network"},
    {R"(junction_cards.cpp: InvalidRetrievalSource)", "Subbasins/RetrievalOfAHydrographNoElementSaves", nullptr},
    {R"(network_order.cpp: General)", nullptr, "only for arrays the executor never passes (null)"},
    {R"(network_order.cpp: IncorrectNodeList)", nullptr,
     "the executor builds the node lists from a network whose every Downstream_ID names an element (the network "
     "check)"},
    {R"(network_order.cpp: InfiniteLoop)", "Subbasins/LoopInTheNetwork", nullptr},
    {R"(network_order.cpp: TooManyInflows)", nullptr,
     "the executor builds the node lists from the checked network, each inflow once"},
    {R"(nolte.cpp: AreasDoNotTotal)", nullptr, kNolteMethod},
    {R"(nolte.cpp: General)", nullptr, kNolteMethod},
    {R"(nolte.cpp: InvalidImperviousness)", nullptr, kNolteMethod},
    {R"(nolte.cpp: InvalidNolteZone)", nullptr, kNolteMethod},
    {R"(nolte.cpp: NolteAreaInconsistent)", nullptr, kNolteMethod},
    {R"(nolte.cpp: NolteZoneFileNotFound)", nullptr, kNolteMethod},
    {R"(routing_cards.cpp: General)", nullptr, "a value not finite: only the run per foot of rise of a side slope beyond about 10^38:1, refused by the engine before anything is written, naming the element; arrays the executor never passes (null)"},
    {R"(routing_cards.cpp: InvalidRoutingShape)", "BeforeHec1/StorageRelationCases/SectionShapeUnknown, BeforeHec1/StorageRelationCases/TrapezoidWithoutSideSlope", nullptr},
    {R"(storm_distribution.cpp: UndefinedCode200b)", "Subbasins/DrainageAreaBeyondTheArealReductionTables", nullptr},
    {R"(storm_intervals.cpp: General)", nullptr, "NUM_INT fails so only on an internal fault"},
    {R"(storm_intervals.cpp: UndefinedCode200b)", "Subbasins/LagTooLongForTheTimeStepsOfHec1", nullptr},
    {R"(subbasin_losses.cpp: General)", nullptr,
     "the land-use amounts, loss rate and percent impervious are numbers of 32-bit reals (their reads), and the "
     "computed ones are refused by InvalidImperviousness first"},
    {R"(subbasin_losses.cpp: InvalidImperviousness)", "Subbasins/LandUseAmountsThatDoNotFitTheArea", nullptr},
    {R"(subbasin_losses.cpp: TableFileNotFound)", nullptr, kCountyTables},
    {R"(subbasin_station.cpp: General)", nullptr,
     "UI ordinates that are not finite or that their field cannot hold (CardFieldOverflow, a large area for its lag: "
     "400 square miles at the example's lag): no check of project values can foresee them, as SUBBASIN computes the "
     "ordinates from the lag it works out (travel times, county tables); it refuses them before anything is "
     "written, naming the element, the card, its columns and the value (the refusal of run_refusals_test's "
     "StorageTooWideForItsCardField)"},
    {R"(subbasin_station.cpp: MemoryAllocationFailed)", nullptr, "out of memory only"},
    {R"(subbasin_station.cpp: TableFileNotFound)", nullptr,
     "a unit graph shorter than a minute, which SUBBASIN never makes: it raises a lag below 5 minutes to 5"},
    {R"(travel_time.cpp: General)", "Subbasins/OpenSpaceOverlandSlopeZero", nullptr},
    {R"(travel_time.cpp: InvalidRecurrenceInterval)", "Subbasins/RecurrenceIntervalOfTheTravelTimes", nullptr},
    {R"(travel_time.cpp: TableFileNotFound)", nullptr, kCountyTables},
    {R"(unit_hydrograph.cpp: General)", nullptr, "the lag and area are finite 32-bit reals (their reads)"},
    {R"(unit_hydrograph.cpp: TableFileNotFound)", nullptr, kCountyTables},
    {R"(velmora_engine.h: OutputFileNotAvailable)", nullptr, "no export returns it"},
    {R"(velmora_engine.h: OutputXmlFailed)", nullptr, "no export returns it"},
};

// --- What the sources raise --------------------------------------------------------------------------------

std::string readSource(const fs::path& path) { return testing::readFile(path); }

// The string literals of a C++ text, escapes kept as written.
std::vector<std::string> literalsIn(const std::string& text) {
  std::vector<std::string> literals;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\'') {
      // A character literal: '"' must not open a string.
      const std::size_t end = text.find('\'', at + (text[at + 1] == '\\' ? 3 : 2));
      at = end == std::string::npos ? text.size() : end;
      continue;
    }
    if (text[at] != '"') continue;
    std::string literal;
    for (++at; at < text.size() && text[at] != '"'; ++at) {
      if (text[at] == '\\') literal += text[at++];
      literal += text[at];
    }
    literals.push_back(literal);
  }
  return literals;
}

// The arguments of the call whose "(" is at `open`, to its matching ")".
std::string argumentsAt(const std::string& text, std::size_t open) {
  int depth = 0;
  bool inString = false;
  for (std::size_t at = open; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') ++at;
      if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == '\'') at = text.find('\'', at + (text[at + 1] == '\\' ? 3 : 2));
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return text.substr(open + 1, at - open - 1);
  }
  return {};
}

// Every deck error of platform/hec1/src: the calls that report one (a
// card's field, its range, a card, a station, a list, the deck, a storage
// table's problem), each with its literals, except errors of the work
// database and of the computations, which no card raises.
std::set<std::string> deckErrorsRaised() {
  const fs::path root = fs::path(VELMORA_SOURCE_DIR) / "platform" / "hec1" / "src";
  const std::regex reporter(
      R"(\b(error|rangeError|cardError|deckError|stationError|need|fail|report|requiredReal|requiredWhole|snprintf|problems\.push_back|return std::string)\s*\()");
  std::set<std::string> raised;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string file = entry.path().lexically_relative(root).generic_string();
    // The listing prints the errors; it raises none.
    if (file.rfind("listing/", 0) == 0) continue;
    const std::string text = readSource(entry.path());
    for (std::sregex_iterator call(text.begin(), text.end(), reporter), end; call != end; ++call) {
      const std::string name = (*call)[1];
      const auto at = static_cast<std::size_t>(call->position());
      const std::size_t lineStart = text.rfind('\n', at) + 1;
      const std::string before = text.substr(lineStart, at - lineStart);
      // What the listing prints, and texts of other folders than the deck's.
      if (before.find("listing") != std::string::npos) continue;
      if ((name == "snprintf" || name == "return std::string") && file.rfind("deck/", 0) != 0 &&
          file != "reservoir/level_pool.cpp") {
        continue;
      }
      const std::string arguments = argumentsAt(text, at + call->length() - 1);
      if (arguments.find("ErrorClass::") != std::string::npos &&
          arguments.find("ErrorClass::Deck") == std::string::npos) {
        continue;
      }
      const std::vector<std::string> literals = literalsIn(arguments);
      if (literals.empty()) continue;
      std::string key = file + ": ";
      for (std::size_t k = 0; k < literals.size(); ++k) key += (k == 0 ? "" : " | ") + literals[k];
      raised.insert(key);
    }
  }
  return raised;
}

// Every engine error an export of engine/ returns: "<file>: <name>".
std::set<std::string> engineErrorsReturned() {
  const fs::path root = fs::path(VELMORA_SOURCE_DIR) / "engine";
  const std::regex use(R"(EngineError::(\w+))");
  std::set<std::string> returned;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string text = readSource(entry.path());
    for (std::sregex_iterator found(text.begin(), text.end(), use), end; found != end; ++found) {
      returned.insert(entry.path().filename().string() + ": " + (*found)[1].str());
    }
  }
  return returned;
}

// The names of the engine's error table (velmora_engine.h).
std::vector<std::string> engineErrorNames() {
  const std::string header = readSource(fs::path(VELMORA_SOURCE_DIR) / "engine" / "velmora_engine.h");
  const std::size_t from = header.find("enum class EngineError");
  const std::string body = header.substr(from, header.find("};", from) - from);
  const std::regex entry(R"((\w+) = \d+,)");
  std::vector<std::string> names;
  for (std::sregex_iterator found(body.begin(), body.end(), entry), end; found != end; ++found) {
    names.push_back((*found)[1]);
  }
  return names;
}

// The tables of refusal cases, each linked into this test.
constexpr const char* kRefusalSuites[] = {"NamedRefusalCases", "StorageRelationCases"};

// The refusal cases of the batch runs: "<instantiation>/<case>" of the
// first table, "<instantiation>/<suite>/<case>" of the others.
std::set<std::string> refusalCases() {
  std::set<std::string> cases;
  const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
  for (int suite = 0; suite < tests.total_test_suite_count(); ++suite) {
    const ::testing::TestSuite& testSuite = *tests.GetTestSuite(suite);
    const std::string suiteName = testSuite.name();
    const std::size_t slash = suiteName.find('/');
    if (slash == std::string::npos) continue;
    const std::string table = suiteName.substr(slash + 1);
    if (std::find(std::begin(kRefusalSuites), std::end(kRefusalSuites), table) == std::end(kRefusalSuites)) continue;
    const std::string prefix = table == kRefusalSuites[0] ? suiteName.substr(0, slash) : suiteName;
    for (int test = 0; test < testSuite.total_test_count(); ++test) {
      const std::string name = testSuite.GetTestInfo(test)->name();
      cases.insert(prefix + "/" + name.substr(name.rfind('/') + 1));
    }
  }
  return cases;
}

// The cases of a row's refusal, joined by ", ".
std::vector<std::string> casesOf(const char* refusal) {
  std::vector<std::string> cases;
  if (refusal == nullptr) return cases;
  const std::string text = refusal;
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t end = std::min(text.find(", ", from), text.size());
    cases.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return cases;
}

// The census rows by error, each row checked for its refusal or reason.
std::map<std::string, const Census*> rowsOf(std::span<const Census> rows, const std::set<std::string>& cases) {
  std::map<std::string, const Census*> byError;
  for (const Census& row : rows) {
    EXPECT_TRUE(byError.emplace(row.error, &row).second) << "twice in the census: " << row.error;
    EXPECT_TRUE(row.refusal != nullptr || row.reason != nullptr) << "a refusal case or a reason: " << row.error;
    for (const std::string& refusal : casesOf(row.refusal)) {
      EXPECT_TRUE(cases.count(refusal) > 0) << "no such refusal case: " << refusal << " (" << row.error << ")";
    }
  }
  return byError;
}

// Every error raised is in the census, and every row of the census is
// raised still.
void expectCensusOf(const std::set<std::string>& raised, std::span<const Census> rows) {
  const std::map<std::string, const Census*> census = rowsOf(rows, refusalCases());
  std::string missing;
  for (const std::string& error : raised) {
    if (census.count(error) == 0) missing += "    {R\"(" + error + ")\", nullptr, \"\"},\n";
  }
  EXPECT_EQ(missing, "") << "errors without their refusal case or reason";
  for (const auto& [error, row] : census) EXPECT_TRUE(raised.count(error) > 0) << "raised no more: " << error;
}

TEST(BeforeHec1Census, EveryDeckErrorOfHec1IsRefusedFirstByACaseOrCannotBeReached) {
  const std::set<std::string> raised = deckErrorsRaised();
  ASSERT_GT(raised.size(), 50u) << "the scan of platform/hec1/src found too few errors";
  expectCensusOf(raised, kDeckErrors);
}

TEST(BeforeHec1Census, EveryEngineErrorIsRefusedFirstByACaseOrCannotBeReached) {
  std::set<std::string> returned = engineErrorsReturned();
  ASSERT_GT(returned.size(), 20u) << "the scan of engine/ found too few errors";
  // An entry of the error table that no export returns is in the census
  // too.
  for (const std::string& name : engineErrorNames()) {
    bool used = false;
    for (const std::string& error : returned) used = used || error.ends_with(": " + name);
    if (!used) returned.insert("velmora_engine.h: " + name);
  }
  expectCensusOf(returned, kEngineErrors);
}

// The bound of the areal adjustment is the last area of the county's
// tables as the application folder holds them.
TEST(BeforeHec1Census, TheLargestArealReductionAreaIsTheLastAreaOfTheCountysTables) {
  for (const char* table : {"4_4.txt", "4_5.txt"}) {
    SCOPED_TRACE(table);
    const std::string text = testing::readFile(testing::applicationFolder() / table);
    std::optional<double> last;
    std::size_t line = 0;
    for (std::size_t at = 0, number = 1; at < text.size(); ++number) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      // Four heading lines, then rows whose area stands in columns 1-4.
      if (number > 4 && end - at >= 4) {
        const core::NumberReading area = core::readNumber(text.substr(at, 4));
        if (area.status == core::NumberStatus::Ok) last = area.value, line = number;
      }
      at = end + 1;
    }
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(*last, engine::kLargestArealReductionArea) << "line " << line;
  }
}

}  // namespace
}  // namespace velmora::exec
