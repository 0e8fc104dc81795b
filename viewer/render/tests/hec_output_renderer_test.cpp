// The HEC-1 output renderer: golden pages for whole listings, and the rules
// for carriage control, overprint, station anchors, highlighting and index.

#include "viewer/render/hec_output_renderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/testing/process_locale.h"
#include "platform/core/testing/test_files.h"

namespace velmora::viewer {
namespace {

using core::testing::readFile;

std::string fixturePath(const std::string& name) {
  return std::string(VELMORA_TEST_SOURCE_DIR) + "/tests/fixtures/" + name;
}

std::string render(HecOutputRenderer& renderer, const std::string& listing, const std::string& title = "listing.out") {
  std::istringstream in(listing);
  std::ostringstream out;
  renderer.RenderHecOutput(title, in, out);
  return out.str();
}

std::string render(const std::string& listing) {
  HecOutputRenderer renderer;
  return render(renderer, listing);
}

// The parts of the preformatted block: the style of each and what it holds.
struct Part {
  std::string style;
  std::string text;
};

std::vector<Part> blockParts(const std::string& page) {
  std::vector<Part> parts;
  const std::string opening = "<div style=\"";
  const std::size_t end = page.find("</pre>");
  for (std::size_t at = page.find(opening); at < end; at = page.find(opening, at)) {
    const std::size_t styleEnd = page.find("\">", at);
    const std::size_t textEnd = page.find("</div>", styleEnd);
    parts.push_back({page.substr(at + opening.size(), styleEnd - at - opening.size()),
                     page.substr(styleEnd + 2, textEnd - styleEnd - 2)});
    at = textEnd;
  }
  return parts;
}

// The page lines between "<pre>" and "</pre>", the markup of the block's
// parts left out.
std::vector<std::string> blockLines(const std::string& page) {
  const std::size_t start = page.find("<pre>\r\n") + 7;
  const std::size_t end = page.find("</pre>");
  std::vector<std::string> lines;
  std::string block;
  for (std::size_t at = start; at < end;) {
    if (page.compare(at, 12, "<div style=\"") == 0) {
      at = page.find("\">", at) + 2;
    } else if (page.compare(at, 6, "</div>") == 0) {
      at += 6;
    } else {
      block += page[at++];
    }
  }
  std::size_t position = 0;
  while (true) {
    const std::size_t next = block.find("\r\n", position);
    lines.push_back(block.substr(position, next - position));
    if (next == std::string::npos) break;
    position = next + 2;
  }
  return lines;
}

// The one listing line a single-line listing turns into: the last line of
// the block, after the empty first pending line.
std::string renderedLine(const std::string& line) { return blockLines(render(line + "\r\n")).back(); }

void expectGolden(const std::string& listingName, const std::string& goldenName) {
  HecOutputRenderer renderer;
  std::ifstream listing(fixturePath(listingName), std::ios::binary);
  ASSERT_TRUE(listing.is_open());
  std::ostringstream page;
  renderer.RenderHecOutput("/work/run/" + listingName, listing, page);
  EXPECT_EQ(page.str(), readFile(fixturePath(goldenName)));
}

TEST(HecOutputRendererGolden, ListingInTheLayoutOfOurHec1Program) {
  expectGolden("hec1_section9_listing.out", "hec1_section9_listing.golden.html");
}

TEST(HecOutputRendererGolden, MarkupCharactersAreEscapedAfterTheLinesAreClassified) {
  expectGolden("markup_characters_listing.out", "markup_characters_listing.golden.html");
}

TEST(HecOutputRenderer, PageFrameHasTitleJumpLineIndexAndNotice) {
  const std::string page = render("\r\n");
  EXPECT_EQ(page,
            "<strong>listing.out</strong><br>\r\n"
            "Jump to: <a href=#RSUM>runoff summary</a> | <a href=#INDEX>index</a>\r\n"
            "<style>pre>div{content-visibility:auto;width:max-content;min-width:100%}</style>\r\n"
            "<pre>\r\n"
            "<div style=\"contain-intrinsic-size:auto 1ch auto 2.30em\">\r\n"
            "\r\n"
            "</div></pre>\r\n"
            "<br><i>Copyright (c) The Velmora developers</i>\r\n");
}

TEST(HecOutputRenderer, APageIsTheSameUnderADecimalCommaLocale) {
  const std::string listing = readFile(fixturePath("hec1_section9_listing.out"));
  const std::string inC = render(listing);
  ASSERT_NE(inC.find("auto 19.55em"), std::string::npos);
  const core::testing::DecimalCommaLocale decimalComma;
  ASSERT_TRUE(decimalComma.active());
  EXPECT_EQ(core::testing::firstDifference(inC, render(listing)), "");
}

// A part of the block holds at most 100 lines, and every page of the
// listing begins one, after its rule; each part's size until the browser
// lays it out is its longest line in characters and its lines at 1.15 em.
TEST(HecOutputRenderer, TheBlockIsWrittenInPartsOfAPageOrAHundredLines) {
  std::string listing;
  for (int k = 1; k <= 250; ++k)
    listing += " L" + std::string(k < 10 ? "00" : k < 100 ? "0" : "") + std::to_string(k) + "\r\n";
  listing += "1PAGE TWO\r\n a\r\n";
  const std::string page = render(listing);
  const std::vector<Part> parts = blockParts(page);
  ASSERT_EQ(parts.size(), 4u);
  const char* const styles[] = {
      "contain-intrinsic-size:auto 5ch auto 115.00em", "contain-intrinsic-size:auto 5ch auto 115.00em",
      "contain-intrinsic-size:auto 5ch auto 59.80em", "contain-intrinsic-size:auto 9ch auto 4.60em"};
  for (std::size_t k = 0; k < parts.size(); ++k) EXPECT_EQ(parts[k].style, styles[k]) << k;
  // A part ends after a line break, before the text of the next line.
  EXPECT_EQ(parts[0].text.substr(parts[0].text.size() - 7), " L098\r\n");
  EXPECT_EQ(parts[1].text.substr(0, 5), " L099");
  EXPECT_NE(page.find(" L250</div><hr><div style="), std::string::npos);
  EXPECT_EQ(parts[3].text, "\r\n\r\n PAGE TWO\r\n a");
  // Without the parts' markup the block is the listing as it always was.
  std::vector<std::string> expected{"", ""};
  for (int k = 1; k <= 250; ++k)
    expected.push_back(" L" + std::string(k < 10 ? "00" : k < 100 ? "0" : "") + std::to_string(k));
  expected.back() += "<hr>";
  for (const char* line : {"", " PAGE TWO", " a"}) expected.push_back(line);
  EXPECT_EQ(blockLines(page), expected);
}

TEST(HecOutputRenderer, TitleIsEscaped) {
  HecOutputRenderer renderer;
  const std::string page = render(renderer, "", "/runs/a&b/<x>.out");
  EXPECT_EQ(page.substr(0, page.find("\r\n")), "<strong>/runs/a&amp;b/&lt;x&gt;.out</strong><br>");
}

TEST(HecOutputRenderer, CarriageControlGivesRulesBlankLinesAndPlainLines) {
  const std::string page = render("1PAGE ONE\r\n0DOUBLE\r\n plain\r\nno control\r\n1\r\n\r\nlast");
  EXPECT_EQ(blockLines(page), (std::vector<std::string>{
                                  "",
                                  "<hr>",
                                  "",
                                  " PAGE ONE",
                                  "",
                                  " DOUBLE",
                                  " plain",
                                  "no control<hr>",
                                  "",
                                  "",
                                  "",
                                  "last",
                              }));
}

TEST(HecOutputRenderer, OverprintMergesNonBlankCharactersIntoThePendingLine) {
  // Underscores under a heading replace its characters; blanks of the "+"
  // line leave them; a longer "+" line pads the heading with blanks.
  const std::vector<std::string> lines = blockLines(render(" HEADING   TEXT\r\n+ ___        _____\r\n+X\r\n"));
  EXPECT_EQ(lines.back(), " X___ING   TE_____");
}

TEST(HecOutputRenderer, OverprintOfALineAfterARuleKeepsTheRule) {
  const std::vector<std::string> lines = blockLines(render("1TITLE\r\n+_____\r\n"));
  EXPECT_EQ(lines, (std::vector<std::string>{"", "<hr>", "", " _____"}));
}

struct HighlightCase {
  const char* line;
  const char* rendered;
};

class HecOutputHighlight : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(HecOutputHighlight, LineIsMarkedByTheFirstRuleThatMatches) {
  EXPECT_EQ(renderedLine(GetParam().line), GetParam().rendered);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HecOutputHighlight,
    ::testing::Values(
        HighlightCase{" CONTINUITY SUMMARY (AC-FT) - PERCENT ERROR=    0.00", "<font color=red>.</font>"},
        HighlightCase{" *** ERROR *** LINE 3 IT: NO IT CARD   ",
                      "<font color=red><b> *** ERROR *** LINE 3 IT: NO IT CARD</b></font>"},
        HighlightCase{"  Starting computation operation 3",
                      "<font color=gray>  Starting computation operation 3</font>"},
        HighlightCase{"         *  NORTH SUBBASIN", "<font color=blue>         *  NORTH SUBBASIN</font>"},
        HighlightCase{" RUNOFF SUMMARY, AVERAGE FLOW", "<a name=RSUM></a><b> RUNOFF SUMMARY, AVERAGE FLOW</b>"},
        HighlightCase{" SUMMARY OF STORAGE", "<b> SUMMARY OF STORAGE</b>"},
        HighlightCase{"     HYDROGRAPH AT STATION WS001", "<b>     HYDROGRAPH AT STATION WS001</b>"},
        HighlightCase{"     PEAK FLOW   1234.6 CFS   ", "     PEAK FLOW   1234.6 CFS"},
        HighlightCase{"                          KK  appears late",
                      "<b>                          KK  appears late</b>"},
        HighlightCase{"     KK  appears early", "     KK  appears early"},
        // Columns count the listing's own text: escaping moves " KK " past
        // column 26, which must not make the line bold.
        HighlightCase{" <<<<<<<<<< KK  escaped", " &lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt; KK  escaped"}));

TEST(HecOutputRenderer, ALineWithoutAnAsteriskStartingAtColumnTwoIsPlain) {
  EXPECT_EQ(renderedLine(" Starting a long run of the operation"), " Starting a long run of the operation");
}

TEST(HecOutputRenderer, StationHeadingGetsAnchorBlueAndBold) {
  EXPECT_EQ(renderedLine("     5 KK    *   WS001    *  RUNOFF"),
            "<b><font color=blue><a name=KKWS001></a>     5 KK    *   WS001    *  RUNOFF</font></b>");
}

TEST(HecOutputRenderer, StationHeadingNeedsKKAloneInColumnsSevenToNine) {
  EXPECT_EQ(renderedLine("     5KKX    *   WS001    *  RUNOFF"),
            "<font color=blue>     5KKX    *   WS001    *  RUNOFF</font>");
  EXPECT_EQ(renderedLine("   5 KK      *   WS001    *  RUNOFF"),
            "<font color=blue>   5 KK      *   WS001    *  RUNOFF</font>");
  EXPECT_EQ(renderedLine("     5 KK    -   WS001    -  RUNOFF"), "     5 KK    -   WS001    -  RUNOFF");
}

TEST(HecOutputRenderer, RepeatedStationNamesAreNumberedForTheLifeOfTheRenderer) {
  const std::string listing =
      "     5 KK    *   A        *  RUNOFF\r\n"
      "     9 KK    *   A        *  MUSKINGUM\r\n";
  HecOutputRenderer renderer;
  const std::string first = render(renderer, listing);
  EXPECT_NE(first.find("<a name=KKA></a>     5 KK"), std::string::npos);
  EXPECT_NE(first.find("<a name=KKA_0></a>     9 KK"), std::string::npos);
  EXPECT_NE(first.find("<a href=#KKA>A</a>  RUNOFF | <a href=#KKA_0>A</a>  MUSKINGUM<br>"), std::string::npos);

  const std::string second = render(renderer, listing);
  EXPECT_NE(second.find("<a name=KKA></a>"), std::string::npos);
  EXPECT_NE(second.find("<a name=KKA_1></a>"), std::string::npos);
  EXPECT_EQ(second.find("KKA_0"), std::string::npos);
}

TEST(HecOutputRenderer, ANumberedAnchorNeverRepeatsAStationsOwnName) {
  const std::string listing =
      "     1 KK    *   A_0      *  RUNOFF\r\n"
      "     2 KK    *   A        *  RUNOFF\r\n"
      "     3 KK    *   A        *  RUNOFF\r\n";
  const std::string page = render(listing);
  EXPECT_NE(page.find("<a name=KKA_0></a>     1"), std::string::npos);
  EXPECT_NE(page.find("<a name=KKA></a>     2"), std::string::npos);
  EXPECT_NE(page.find("<a name=KKA_1></a>     3"), std::string::npos);
}

TEST(HecOutputRenderer, IndexPutsFiveShortEntriesOnALineAndEndsALineAfterALongOne) {
  std::string listing;
  const char* names[] = {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};
  for (const char* name : names) {
    const std::string operation = std::string(name) == "S7" ? "RUNOFF FROM A VERY LARGE AREA" : "RUNOFF";
    listing += "     1 KK    *   " + std::string(name) + "       *  " + operation + "\r\n";
  }
  const std::string page = render(listing);
  const std::string index = page.substr(page.find("<br>\r\n<strong><a name=INDEX>"));
  EXPECT_EQ(index,
            "<br>\r\n"
            "<strong><a name=INDEX>Index to station computation sections</a></strong><br>\r\n"
            "<a href=#KKS1>S1</a>  RUNOFF | <a href=#KKS2>S2</a>  RUNOFF | <a href=#KKS3>S3</a>  RUNOFF"
            " | <a href=#KKS4>S4</a>  RUNOFF | <a href=#KKS5>S5</a>  RUNOFF<br>\r\n"
            "<a href=#KKS6>S6</a>  RUNOFF | <a href=#KKS7>S7</a>  RUNOFF FROM A VERY LARGE AREA<br>\r\n"
            "<a href=#KKS8>S8</a>  RUNOFF<br>\r\n"
            "<br><i>Copyright (c) The Velmora developers</i>\r\n");
}

TEST(HecOutputRenderer, ListingWithoutStationsHasNoIndex) {
  const std::string page = render(" RUNOFF SUMMARY\r\n");
  EXPECT_EQ(page.find("<a name=INDEX>"), std::string::npos);
  EXPECT_NE(page.find("</pre>\r\n<br><i>"), std::string::npos);
}

TEST(HecOutputRenderer, ListingsWithLineFeedsOrCarriageReturnsAloneReadAsLines) {
  const std::vector<std::string> expected{"", "", " A", " B", " C"};
  EXPECT_EQ(blockLines(render(" A\n B\r C")), expected);
}

TEST(HecOutputRenderer, StationNamesWithMarkupCharactersAreEncodedInAnchorsAndEscapedInText) {
  const std::string page = render("     2 KK    *   A<1&     *  RUNOFF <X>\r\n");
  EXPECT_NE(page.find("<a name=KKA%3C1%26></a>     2 KK    *   A&lt;1&amp;     *  RUNOFF &lt;X&gt;"),
            std::string::npos);
  EXPECT_NE(page.find("<a href=#KKA%3C1%26>A&lt;1&amp;</a>  RUNOFF &lt;X&gt;<br>"), std::string::npos);
}

}  // namespace
}  // namespace velmora::viewer
