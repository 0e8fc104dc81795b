// Pathname: parts, the 80-character name, intervals, clones and part texts.
#include "serith/pathname.h"

#include <gtest/gtest.h>

#include "platform/core/component_error.h"

namespace velmora::serith {
namespace {

std::string padded(const std::string& text) {
  std::string result = text;
  result.resize(80, ' ');
  return result;
}

TEST(Pathname, ANewPathnameIsBlank) {
  Pathname path;
  EXPECT_TRUE(path.IsBlank());
  EXPECT_EQ(path.Name(), padded("///////"));
  EXPECT_EQ(path.Interval(), 0);
}

TEST(Pathname, PartsAreStoredUpperCasedAndOtherwiseAsGiven) {
  Pathname path;
  path.setApart("  proj  ");
  EXPECT_EQ(path.Apart(), "  PROJ  ");
  EXPECT_EQ(path.Name(), padded("/PROJ//////"));
  path.setApart(" ");
  EXPECT_FALSE(path.IsBlank());
  EXPECT_EQ(path.Name(), padded("///////"));
  path.setBpart(std::string(40, 'x'));
  EXPECT_EQ(path.Bpart(), std::string(40, 'X'));
  EXPECT_EQ(path.Name(), padded("//" + std::string(32, 'X') + "/////"));
  Pathname longParts;
  longParts.setApart(std::string(32, 'A'));
  longParts.setBpart(std::string(32, 'B'));
  longParts.setCpart(std::string(32, 'C'));
  EXPECT_EQ(longParts.Name(),
            ("/" + std::string(32, 'A') + "/" + std::string(32, 'B') + "/" + std::string(32, 'C')).substr(0, 80));
}

TEST(Pathname, IntervalFollowsTheEPart) {
  Pathname path;
  path.setEpart("1HOUR");
  EXPECT_EQ(path.Interval(), 60);
  path.setEpart("15min");
  EXPECT_EQ(path.Interval(), 15);
  path.setEpart(" 1HOUR ");
  EXPECT_EQ(path.Interval(), 60);
  path.setEpart("1MINUTE");
  EXPECT_EQ(path.Interval(), 0);
  path.setInterval(1440);
  EXPECT_EQ(path.Epart(), "1DAY");
  path.setInterval(-2);
  EXPECT_EQ(path.Epart(), "IR-DAY");
  EXPECT_EQ(path.Interval(), -2);
  for (std::int32_t bad : {90, 0, -1}) {
    try {
      path.setInterval(bad);
      ADD_FAILURE() << bad;
    } catch (const core::ComponentError& error) {
      EXPECT_EQ(error.number(), 128);
      EXPECT_EQ(error.source(), "Pathname");
      EXPECT_EQ(error.description(), "Nonstandard time interval specified: " + std::to_string(bad));
    }
    EXPECT_EQ(path.Epart(), "IR-DAY");
  }
}

TEST(Pathname, NameParsesBackIntoTheSixParts) {
  Pathname path;
  path.setName(padded("/a/b/flow//1hour/f/"));
  EXPECT_EQ(path.Apart(), "A");
  EXPECT_EQ(path.Cpart(), "FLOW");
  EXPECT_EQ(path.Dpart(), "");
  EXPECT_EQ(path.Epart(), "1HOUR");
  EXPECT_EQ(path.Fpart(), "F");
  EXPECT_EQ(path.Interval(), 60);
  EXPECT_EQ(path.Name(), padded("/A/B/FLOW//1HOUR/F/"));
  EXPECT_TRUE(path.IsValid());

  Pathname copy;
  copy.setName(path.Name());
  EXPECT_EQ(copy.Name(), path.Name());
}

TEST(Pathname, ARejectedNameEmptiesThePartsAndFails) {
  Pathname path;
  path.setName("/A/B/FLOW//1HOUR/F/");
  ASSERT_EQ(path.Interval(), 60);
  try {
    path.setName("/a/b/c/");
    FAIL();
  } catch (const core::ComponentError& error) {
    EXPECT_EQ(error.number(), 8197);
    EXPECT_EQ(error.source(), "hecZupath");
    EXPECT_EQ(error.description(), "Bad pathname: " + padded("/A/B/C/"));
    EXPECT_EQ(error.helpFile(), "Serith.chm");
    EXPECT_EQ(error.helpContext(), 514);
  }
  EXPECT_TRUE(path.IsBlank());
  EXPECT_EQ(path.Interval(), 0);
  path.setCpart(std::string(33, 'C'));
  EXPECT_TRUE(path.IsValid());  // Name cuts the part at 32
}

TEST(Pathname, AClonesPartsAreItsOwn) {
  Pathname path;
  path.setName("/A/B/FLOW//1HOUR/F/");
  ASSERT_EQ(path.Interval(), 60);
  auto clone = path.Clone();
  EXPECT_EQ(clone->Name(), path.Name());
  clone->setEpart("1DAY");
  EXPECT_EQ(path.Epart(), "1HOUR");
  EXPECT_EQ(path.Interval(), 60);
  EXPECT_EQ(clone->Interval(), 1440);
}

TEST(Pathname, SetPartsFromStringChangesOnlyTheNamedParts) {
  Pathname path;
  path.setName("/A/B/FLOW//1HOUR/F/");
  path.SetPartsFromString("c=stage");
  EXPECT_EQ(path.Name(), padded("/A/B/STAGE//1HOUR/F/"));
  path.SetPartsFromString("A=proj, F=100yr 24hr");
  EXPECT_EQ(path.Name(), padded("/PROJ/B/STAGE//1HOUR/100YR 24HR/"));
  path.SetPartsFromString("junk");
  EXPECT_EQ(path.Name(), padded("/PROJ/B/STAGE//1HOUR/100YR 24HR/"));
  path.SetPartsFromString("E=1DAY");
  EXPECT_EQ(path.Interval(), 1440);
}

}  // namespace
}  // namespace velmora::serith
