// The small rules of the subbasin editors: the wizard's page flow, the
// totals bands, the zone, the overland slope, the length units, the area
// sign convention on screen and the land-use rows.

#include <gtest/gtest.h>

#include <vector>

#include "app/editors/rules/area_field.h"
#include "app/editors/rules/land_use_list.h"
#include "app/editors/rules/length_units.h"
#include "app/editors/rules/overland_slope_rule.h"
#include "app/editors/rules/totals_check.h"
#include "app/editors/rules/watershed_flow.h"
#include "app/editors/rules/zone_check.h"
#include "app/editors/tests/editor_test_support.h"
#include "model/basin_project.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/scoped_locale.h"

namespace velmora::editors {
namespace {

using gui::testing::ScopedLocale;
using Page = WizardPage;

// Walks forward from General through WatershedFlow::next until Finished. The cap of 10 pages stops
// a flow that never reaches Finished, so the test fails on the comparison instead of looping
// forever.
std::vector<Page> forward(const WatershedFlags& flags) {
  std::vector<Page> pages{Page::General};
  while (pages.back() != Page::Finished && pages.size() < 10) pages.push_back(WatershedFlow::next(pages.back(), flags));
  return pages;
}

// The mirror walk, from Finished through WatershedFlow::back until General, with the same cap of
// 10 pages.
std::vector<Page> backward(const WatershedFlags& flags) {
  std::vector<Page> pages{Page::Finished};
  while (pages.back() != Page::General && pages.size() < 10) pages.push_back(WatershedFlow::back(pages.back(), flags));
  return pages;
}

// Fills WatershedFlags in field order: lag switch, loss rate given, imperviousness given, basin n
// given.
WatershedFlags flags(int lagSwitch, bool lossGiven, bool imperviousGiven, bool basinNGiven) {
  return {lagSwitch, lossGiven, imperviousGiven, basinNGiven};
}

// The cases pin the page rules. Switch 1 always shows TravelTime1 and TravelTime2, and switch 2
// always shows Lag. Switch 2 adds Channel only when basin n is not given: (2,true,true,false)
// gives Lag then Channel, while (2,true,true,true) gives Lag alone. LandSoil appears when the loss
// rate or the imperviousness is not given.
TEST(WatershedFlow, ThePagesRunByLagMethodAndBackRetracesThem) {
  struct Case {
    const char* name;
    WatershedFlags flags;
    std::vector<Page> pages;
  } cases[] = {
      {"given lag, both given", flags(3, true, true, false), {Page::General, Page::Finished}},
      {"given lag, loss computed", flags(3, false, true, false), {Page::General, Page::LandSoil, Page::Finished}},
      {"basin n computed, loss computed",
       flags(2, false, true, false),
       {Page::General, Page::Lag, Page::LandSoil, Page::Channel, Page::Finished}},
      {"basin n given, both given", flags(2, true, true, true), {Page::General, Page::Lag, Page::Finished}},
      {"basin n computed, both given",
       flags(2, true, true, false),
       {Page::General, Page::Lag, Page::Channel, Page::Finished}},
      {"travel time, imperviousness computed",
       flags(1, true, false, false),
       {Page::General, Page::LandSoil, Page::TravelTime1, Page::TravelTime2, Page::Finished}},
      {"travel time, both given",
       flags(1, true, true, true),
       {Page::General, Page::TravelTime1, Page::TravelTime2, Page::Finished}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(forward(c.flags), c.pages) << c.name;
    // The reversed forward path is the expected backward walk, so Back must retrace exactly the
    // pages Next visited.
    std::vector<Page> reversed(c.pages.rbegin(), c.pages.rend());
    EXPECT_EQ(backward(c.flags), reversed) << c.name;
  }
}

// flagsOf reads the flags from the stored subbasin. The lag switch is stored as text, so an empty
// text must read as 0 and not as a failure.
TEST(WatershedFlow, TheFlagsComeFromTheStoredSubbasinAndAnUnreadableLagSwitchIsNone) {
  testing::SubbasinProject fixture;
  model::Subshed& shed = fixture.subshed();
  shed.Lag_switch("2");
  shed.Inf_Rate_bol(true);
  shed.basin_n_bol(true);
  WatershedFlags read = WatershedFlow::flagsOf(shed);
  EXPECT_EQ(read.lagSwitch, 2);
  EXPECT_TRUE(read.lossRateGiven);
  EXPECT_FALSE(read.imperviousGiven);
  EXPECT_TRUE(read.basinNGiven);
  shed.Lag_switch("");
  read = WatershedFlow::flagsOf(shed);
  EXPECT_EQ(read.lagSwitch, 0);
  // With lag switch 0 and imperviousness not given, Next from General still has a page to go to
  // (LandSoil); it does not stop the walk.
  EXPECT_EQ(WatershedFlow::next(Page::General, read), Page::LandSoil);
}

// Totals as the pages add them: 32-bit, from the stored texts.
float total(std::initializer_list<const char*> stored) {
  // The sum is a 32-bit float, and TotalsCheck::add updates it in place from each stored text. The
  // cases below show that unreadable text such as "abc" adds nothing: "0.5", "abc", "0.5" totals 1
  // and passes.
  float sum = 0;
  for (const char* text : stored) TotalsCheck::add(sum, text);
  return sum;
}

// A fraction total passes only strictly between 0.99 and 1.01, and a percent total only strictly
// between 99 and 101. For example, 0.99 and 1.01 fail while 0.991 and 1.009 pass. A total of 0, or
// a mixed 1 + 100 = 101, fits neither band.
TEST(TotalsCheck, FractionsAndPercentagesPassStrictlyInsideTheirBands) {
  struct Case {
    std::initializer_list<const char*> values;
    bool passes;
  } cases[] = {
      {{"0.5", "0.5"}, true},
      {{"0.991"}, true},
      {{"1.009"}, true},
      {{"0.99"}, false},
      {{"1.01"}, false},
      {{"0.98"}, false},
      {{"1.02"}, false},
      {{"0.5", "0.49"}, false},
      {{"50", "50"}, true},
      {{"99.01"}, true},
      {{"100.99"}, true},
      {{"99"}, false},
      {{"101"}, false},
      {{"1", "100"}, false},
      {{"0", "0", ""}, false},
      {{"0.5", "abc", "0.5"}, true},
      {{"0.33", "0.33", "0.34"}, true},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* value : c.values) shown += std::string(value) + " ";
    // The stored texts, joined with spaces, label any failing case.
    EXPECT_EQ(TotalsCheck::fractionOrPercentPasses(total(c.values)), c.passes) << shown;
  }
}

TEST(TotalsCheck, TheTotalIs32BitSoAValueJustAboveTheBoundStillMeetsIt) {
  // 0.99000001 lies above 0.99 as a 64-bit number, but as a 32-bit total it
  // is the bound itself, which does not pass.
  EXPECT_FALSE(TotalsCheck::fractionOrPercentPasses(total({"0.99000001"})));
  // 0.9900001 is far enough above 0.99 to stay above it after rounding to 32 bits, so it passes.
  EXPECT_TRUE(TotalsCheck::fractionOrPercentPasses(total({"0.9900001"})));
}

// An area passes when the total is within 1 % of the area's size, whatever its sign; the bounds
// themselves are taken. For example, an area of 200 gives bounds 198 and 202, which pass, while
// 197.99 fails. An area of -640 is judged as 640, so 635 and 646 pass and 633 fails. An area of 0
// accepts only 0.
TEST(TotalsCheck, AreasPassWithinOnePercentOfTheAreaEitherSign) {
  struct Case {
    const char* sum;
    double area;
    bool passes;
  } cases[] = {
      {"640", -640, true},
      {"635", -640, true},
      {"646", -640, true},
      {"633", -640, false},
      {"647", -640, false},
      {"199", 200, true},
      {"201", 200, true},
      {"198", 200, true},
      {"202", 200, true},
      {"197", 200, false},
      {"203", 200, false},
      {"197.99", 200, false},
      {"202.01", 200, false},
      {"0", 0, true},
      {"1", 0, false},
      {"2.5", 2.5, true},
      // The bounds of 640 acres as 64-bit numbers; the 32-bit totals of
      // 633.6 and 646.4 lie just outside them.
      {"633.6", -640, false},
      {"646.4", -640, false},
      {"633.61", -640, true},
      {"646.39", -640, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TotalsCheck::areaPasses(total({c.sum}), c.area), c.passes) << c.sum << " of " << c.area;
  }
}

TEST(ZoneCheck, TheZoneRoundsHalfToEvenAndMustBeOneToThree) {
  struct Case {
    QString zone;
    bool passes;
  } cases[] = {{"1", true},    {"2", true},   {"3", true}, {"4", false},   {"0", false},  {"2.5", true}, {"3.5", false},
               {"0.5", false}, {"1.5", true}, {"", false}, {"abc", false}, {"-1", false}, {" 3 ", true}};
  for (const Case& c : cases) EXPECT_EQ(ZoneCheck::passes(c.zone), c.passes) << c.zone.toStdString();
  // Under de-DE the comma is the decimal separator, so "2,5" reads as 2.5, rounds to 2 and passes.
  ScopedLocale german(ScopedLocale::germanGermany());
  EXPECT_TRUE(ZoneCheck::passes("2,5"));
}

// The slope of an overland flow from open space is above 0, as the run
// takes it, and below 0.5; an empty one is none.
TEST(OverlandSlopeRule, AboveZeroAndBelowHalfPassesAndEachRefusalHasItsText) {
  using V = OverlandSlopeRule::Verdict;
  // Each text maps to one of five verdicts. 0.5 itself is Invalid, not AboveLimit, while 0.6 and
  // "0.7abc" are AboveLimit. "0.2 ft" is Invalid. Anything at or below zero, "-0" included, is
  // NotAboveZero, and only an empty text is Empty.
  struct Case {
    QString slope;
    V verdict;
  } cases[] = {{"", V::Empty},         {"0.3", V::Accepted},    {".0", V::NotAboveZero},    {"-1", V::NotAboveZero},
               {"0", V::NotAboveZero}, {"-0", V::NotAboveZero}, {"-0.01", V::NotAboveZero}, {"0.0001", V::Accepted},
               {"0.5", V::Invalid},    {"0.6", V::AboveLimit},  {"abc", V::Invalid},        {"0.7abc", V::AboveLimit},
               {"0.2 ft", V::Invalid}, {"0.49999", V::Accepted}};
  for (const Case& c : cases) EXPECT_EQ(OverlandSlopeRule::verdict(c.slope), c.verdict) << c.slope.toStdString();
  // In en-US a comma text is no number at all, so it is Invalid rather than read as part of a
  // number.
  EXPECT_EQ(OverlandSlopeRule::verdict("0,6"), V::Invalid) << "no number in en-US, never 0 or 6";
  EXPECT_EQ(OverlandSlopeRule::verdict("0,3"), V::Invalid);
  {
    // The box reads a number of de-DE, else one with the point: the slope
    // is that number, judged as the run judges it.
    ScopedLocale german(ScopedLocale::germanGermany());
    // The de-DE table accepts both the comma and the point form for 0.3, 0.6 and -0.1. "0.300" and
    // "0,5" are still Invalid there.
    const Case germanCases[] = {{"0,3", V::Accepted},      {"0,6", V::AboveLimit}, {"0.6", V::AboveLimit},
                                {"0.3", V::Accepted},      {"0.25", V::Accepted},  {"-0.1", V::NotAboveZero},
                                {"-0,1", V::NotAboveZero}, {"0.2 ft", V::Invalid}, {"0.300", V::Invalid},
                                {"0,5", V::Invalid},       {"0.0001", V::Accepted}};
    for (const Case& c : germanCases) {
      EXPECT_EQ(OverlandSlopeRule::verdict(c.slope), c.verdict) << c.slope.toStdString() << " in de-DE";
    }
    // The refusal text quotes the slope exactly as typed.
    EXPECT_EQ(OverlandSlopeRule::message(V::NotAboveZero, "-0.1"),
              "The Compute overland-flow time slope \"-0.1\" is not above 0; the overland time of open space "
              "(Upstream 3) is computed from the slope, which is above 0 ft/ft.");
  }

  // FakeMessages records each box instead of showing it. check returns false on every refusal and
  // shows one box, and the accepted "0.2" shows none, so three refusals leave exactly three boxes.
  gui::testing::FakeMessages messages;
  EXPECT_FALSE(OverlandSlopeRule::check("0.5", messages, nullptr));
  EXPECT_FALSE(OverlandSlopeRule::check("0.6", messages, nullptr));
  // A text of only spaces counts as empty, as the third recorded box shows.
  EXPECT_FALSE(OverlandSlopeRule::check(" ", messages, nullptr));
  EXPECT_TRUE(OverlandSlopeRule::check("0.2", messages, nullptr));
  ASSERT_EQ(messages.boxes().size(), 3u);
  EXPECT_EQ(messages.boxes()[0].text, "Invalid Compute overland-flow time slope. Enter Valid slope");
  EXPECT_EQ(messages.boxes()[1].text, "The Compute overland-flow time slope must be less than 0.5 ft/ft");
  // The page would store an empty slope, which the run reads as none.
  EXPECT_EQ(messages.boxes()[2].text,
            "The Compute overland-flow time slope is empty; the overland time of open space (Upstream 3) is computed "
            "from the slope, which is above 0 ft/ft.");
  // Every refusal shares the same title and the Critical icon; only the text differs.
  for (const auto& box : messages.boxes()) {
    EXPECT_EQ(box.title, "Invalid Slope");
    EXPECT_EQ(box.icon, gui::MessageIcon::Critical);
  }
}

// reset sets the current unit without converting anything; switchTo converts both texts. For
// example, 1 mile becomes "5280." and 0.5 mile becomes "2640.", and switching back restores "1."
// and "0.5".
TEST(LengthUnits, ASwitchConvertsBothBoxesUnderTheirPatterns) {
  LengthUnits units;
  units.reset(LengthUnits::Unit::Miles);
  QString watercourse = "1", centroid = "0.5";
  units.switchTo(LengthUnits::Unit::Feet, watercourse, centroid);
  EXPECT_EQ(watercourse, "5280.");
  EXPECT_EQ(centroid, "2640.");
  units.switchTo(LengthUnits::Unit::Miles, watercourse, centroid);
  EXPECT_EQ(watercourse, "1.");
  EXPECT_EQ(centroid, "0.5");

  units.reset(LengthUnits::Unit::Feet);
  watercourse = "0.4";
  centroid = "";
  units.switchTo(LengthUnits::Unit::Miles, watercourse, centroid);
  // 0.4 ft is about 0.000076 mile, and miles are shown to three decimals, so nothing shows after
  // the point.
  EXPECT_EQ(watercourse, "0.") << "0.4 ft shows no digit of miles";
  EXPECT_EQ(centroid, "") << "a box that is no number is left as it is";
  units.reset(LengthUnits::Unit::Miles);
  watercourse = "0.4";
  units.switchTo(LengthUnits::Unit::Feet, watercourse, centroid);
  // 0.4 mile × 5280 = 2112 ft.
  EXPECT_EQ(watercourse, "2112.");
}

// Switching a new LengthUnits to Feet leaves "5280" untouched, with no trailing point, so it
// starts in feet. Only a real change of unit rewrites the text.
TEST(LengthUnits, OnlyAChangeOfUnitConvertsAndTextsThatAreNoNumberStay) {
  LengthUnits units;
  QString watercourse = "5280", centroid = "abc";
  units.switchTo(LengthUnits::Unit::Feet, watercourse, centroid);
  EXPECT_EQ(watercourse, "5280");
  units.switchTo(LengthUnits::Unit::Miles, watercourse, centroid);
  EXPECT_EQ(watercourse, "1.");
  EXPECT_EQ(centroid, "abc");
  units.switchTo(LengthUnits::Unit::Miles, watercourse, centroid);
  EXPECT_EQ(watercourse, "1.");
  EXPECT_EQ(units.unit(), LengthUnits::Unit::Miles);
}

TEST(LengthUnits, ThereAndBackGivesTheFeetTheBoxHeldUnlessTheMilesWereEdited) {
  LengthUnits units;
  QString watercourse = "1000", centroid = "1234";
  units.switchTo(LengthUnits::Unit::Miles, watercourse, centroid);
  EXPECT_EQ(watercourse, "0.189");
  EXPECT_EQ(centroid, "0.234");
  EXPECT_DOUBLE_EQ(*units.value(LengthUnits::kWatercourse, watercourse), 1000 / 5280.0);
  centroid = "0.2";  // the user types over the miles
  units.switchTo(LengthUnits::Unit::Feet, watercourse, centroid);
  EXPECT_EQ(watercourse, "1000.");
  EXPECT_EQ(centroid, "1056.");
  EXPECT_DOUBLE_EQ(*units.value(LengthUnits::kCentroid, "1056."), 1056);
  // value returns no value for a text that is no number.
  EXPECT_FALSE(units.value(LengthUnits::kCentroid, "x"));
}

// Results are written with the locale's separator: 2640/5280 = 0,5 and 1320/5280 = 0,25.
TEST(LengthUnits, ConvertsInTheUsersLocale) {
  ScopedLocale german(ScopedLocale::germanGermany());
  LengthUnits units;
  QString watercourse = "2640", centroid = "1320";
  units.switchTo(LengthUnits::Unit::Miles, watercourse, centroid);
  EXPECT_EQ(watercourse, "0,5");
  EXPECT_EQ(centroid, "0,25");
}

// load shows the stored area without its sign and picks the unit from that sign. A negative stored
// value or 0 means acres; anything else, including empty, unreadable or "+3", means square miles.
// Digits such as "640.0" are kept as they are, apart from the sign.
TEST(AreaField, LoadShowsTheAreaWithoutItsSignAndItsUnit) {
  struct Case {
    std::string stored;
    QString text;
    bool squareMiles;
  } cases[] = {{"-640", "640", false}, {"2.5", "2.5", true}, {"0", "0", false}, {"-0.5", "0.5", false},
               {"", "", true},         {"abc", "abc", true}, {"+3", "3", true}, {"-640.0", "640.0", false}};
  for (const Case& c : cases) {
    const AreaField::OnScreen shown = AreaField::load(c.stored);
    EXPECT_EQ(shown.text, c.text) << c.stored;
    EXPECT_EQ(shown.squareMiles, c.squareMiles) << c.stored;
  }
  ScopedLocale german(ScopedLocale::germanGermany());
  EXPECT_EQ(AreaField::load("-640.5").text, "640,5");
}

// store writes square miles as typed and acres as minus the leading number. A zero is written as
// "0" and never "-0", unreadable acres become "0", and "12 acres" becomes "-12".
TEST(AreaField, SquareMilesAreStoredAsTypedAndAcresAsMinusTheNumber) {
  EXPECT_EQ(AreaField::store("640", false), "-640");
  EXPECT_EQ(AreaField::store("0", false), "0") << "never -0";
  EXPECT_EQ(AreaField::store("0.0", false), "0");
  EXPECT_EQ(AreaField::store("12.5", false), "-12.5");
  EXPECT_EQ(AreaField::store("2.50", true), "2.50");
  EXPECT_EQ(AreaField::store("1,000", true), "1,000") << "stored as typed, never without its separator";
  EXPECT_EQ(AreaField::store("1,5", true), "1,5");
  EXPECT_EQ(AreaField::store("abc", true), "abc");
  EXPECT_EQ(AreaField::store("abc", false), "0");
  EXPECT_EQ(AreaField::store("12 acres", false), "-12");
  // Reading only the leading 1 from "1,5" would change the value, so store returns no value for
  // it, and readsAs confirms the stored -640 then still matches.
  EXPECT_FALSE(AreaField::store("1,5", false)) << "1 would be cut from 1,5: nothing is stored";
  EXPECT_TRUE(AreaField::readsAs("-640", {"1,5", false})) << "so nothing is written over the stored area";
  ScopedLocale german(ScopedLocale::germanGermany());
  // Under de-DE a locale number is rewritten with the point, while "0.6", which is no de-DE
  // number, is still stored as typed.
  EXPECT_EQ(AreaField::store("2,5", true), "2.5");
  EXPECT_EQ(AreaField::store("640,5", false), "-640.5");
  EXPECT_EQ(AreaField::store("0.6", true), "0.6") << "no number of de-DE: as typed";
  EXPECT_EQ(AreaField::store("0.6", false), "-0.6") << "the leading number, with the point";
  EXPECT_FALSE(AreaField::store("1.500,5", false));
}

TEST(LandUseList, RowsTakeTheirKeysAndTheListsDescriptions) {
  // Row keys are "R" plus the row number padded to two digits.
  EXPECT_EQ(LandUseList::rowKey(1), "R01");
  EXPECT_EQ(LandUseList::rowKey(12), "R12");

  testing::SubbasinProject fixture;
  const QVector<LandUseList::Entry> entries = LandUseList::entries(fixture.project().LandUseDescriptions());
  ASSERT_EQ(entries.size(), 18);
  EXPECT_EQ(entries[0].description, "Commercial and business");
  EXPECT_EQ(entries[0].imperviousness, "0.85");
}

// The county grids show the 18 land uses a run reads, whatever the list
// holds: the template's list, none, one cut short or with a class left
// without a description, or one longer than the county's.
TEST(LandUseList, TheCountyGridsShowEveryCountyLandUseWithItsKeyWhereTheListGivesNoDescription) {
  // Builds a KeyedCollection whose texts take the form "description|imperviousness"; add takes the
  // text before the key.
  const auto listOf = [](std::initializer_list<std::pair<const char*, const char*>> entries) {
    core::KeyedCollection<std::string> list;
    for (const auto& [key, text] : entries) list.add(text, key);
    return list;
  };
  testing::SubbasinProject fixture;
  struct Case {
    const char* name;
    core::KeyedCollection<std::string> list;
    QString first, firstImperviousness, fourth, fourthImperviousness, last;
  } cases[] = {
      {"the template's", fixture.project().LandUseDescriptions(), "Commercial and business", "0.85",
       "Residential 1/4 acre lots", "0.38", "Barren land, rock outcrop, dirt roads"},
      {"none", {}, "R01", "", "R04", "", "R18"},
      {"cut short", listOf({{"R01", "Shops|0.9"}, {"R02", "Houses|0.4"}}), "Shops", "0.9", "R04", "", "R18"},
      {"without a description", listOf({{"R01", "|0.9"}, {"R04", " |0.2"}}), "R01", "0.9", "R04", "0.2", "R18"},
      {"longer", listOf({{"R01", "Shops|0.9"}, {"R19", "Quarries|0.1"}}), "Shops", "0.9", "R04", "", "R18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // countyEntries always yields 18 rows. A row with no entry, or with a blank description, shows
    // its key, and a blank-description row keeps its imperviousness. Entries past R18 are dropped.
    const QVector<LandUseList::Entry> entries = LandUseList::countyEntries(c.list);
    ASSERT_EQ(entries.size(), 18);
    EXPECT_EQ(entries[0].description, c.first);
    EXPECT_EQ(entries[0].imperviousness, c.firstImperviousness);
    EXPECT_EQ(entries[3].description, c.fourth);
    EXPECT_EQ(entries[3].imperviousness, c.fourthImperviousness);
    EXPECT_EQ(entries[17].description, c.last);
  }
}

}  // namespace
}  // namespace velmora::editors
