#include "platform/base/ascii_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace velmora::base {
namespace {

using namespace std::string_view_literals;

TEST(AsciiText, TrimmingRemovesOnlyTheBlanksTheCallerNames) {
  struct Case {
    std::string_view text;
    std::string_view blanks;
    std::string_view trimmed;
    std::string_view start;
    std::string_view end;
  };
  const std::vector<Case> cases = {
      {"  KK  ", kSpaces, "KK", "KK  ", "  KK"},
      {"", kSpaces, "", "", ""},
      {"    ", kSpaces, "", "", ""},
      // A tab in a fixed-width field is text, not padding.
      {"\tKK \t", kSpaces, "\tKK \t", "\tKK \t", "\tKK \t"},
      {" \tA B\t ", kSpacesAndTabs, "A B", "A B\t ", " \tA B"},
      {"x = y \r", kLineBlanks, "x = y", "x = y \r", "x = y"},
      {"\r\n 1.5\n", kWhiteSpace, "1.5", "1.5\n", "\r\n 1.5"},
      {"CFS \0\0"sv, " \0"sv, "CFS", "CFS \0\0"sv, "CFS"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(each.text));
    EXPECT_EQ(trimmed(each.text, each.blanks), each.trimmed);
    EXPECT_EQ(trimmedStart(each.text, each.blanks), each.start);
    EXPECT_EQ(trimmedEnd(each.text, each.blanks), each.end);
    EXPECT_EQ(isBlank(each.text, each.blanks), each.trimmed.empty());
  }
}

// An empty result still points into the text, so that copying it (memcpy
// of zero bytes from its data) is well defined.
TEST(AsciiText, AnEmptyTrimmedTextStillViewsTheText) {
  const std::string_view text = "   ";
  EXPECT_EQ(trimmed(text).data(), text.data() + 3);
  EXPECT_EQ(trimmedEnd(text).data(), text.data());
}

TEST(AsciiText, OnlyAsciiLettersChangeCase) {
  EXPECT_EQ(upperAscii("ws001 Oak-é"), "WS001 OAK-é");
  EXPECT_EQ(lowerAscii("WS001 OAK-É"), "ws001 oak-É");
  EXPECT_EQ(upperAscii('z'), 'Z');
  EXPECT_EQ(lowerAscii('@'), '@');
  EXPECT_EQ(upperAscii('\xE9'), '\xE9');
}

TEST(AsciiText, ComparisonsIgnoreTheCaseOfAsciiLettersOnly) {
  EXPECT_TRUE(equalsIgnoringCase("VelmoraExec.Executor", "velmoraexec.EXECUTOR"));
  EXPECT_FALSE(equalsIgnoringCase("UTF-8", "UTF-8 "));
  EXPECT_FALSE(equalsIgnoringCase("é", "É"));
  EXPECT_TRUE(endsWithIgnoringCase("TESSEL.DSS", ".dss"));
  EXPECT_FALSE(endsWithIgnoringCase("dss", ".dss"));
  EXPECT_TRUE(endsWithIgnoringCase("x", ""));
}

TEST(AsciiText, AFixedFieldIsCutOrPaddedToItsWidth) {
  EXPECT_EQ(fixedField("CFS", 8), "CFS     ");
  EXPECT_EQ(fixedField("/A/B/C/D/E/F/", 4), "/A/B");
  EXPECT_EQ(fixedField("", 2), "  ");
}

}  // namespace
}  // namespace velmora::base
