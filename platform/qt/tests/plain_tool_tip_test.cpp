// plainToolTip: a tip shows its text literally, also when the text looks
// like markup.

#include "platform/qt/plain_tool_tip.h"

#include <gtest/gtest.h>

#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/shown_text.h"

namespace velmora::gui {
namespace {

TEST(PlainToolTip, ATipShowsItsTextAsItStands) {
  const QString texts[] = {
      "<b>BOLD</b> <img src=x>",
      "<img src=\"file:///etc/passwd\">",
      "<p>paragraph</p> & more",
      "a &lt; b, written escaped",
      "a < b > c",
      "two  blanks <i>kept</i>",
      "<b>first</b> line\nsecond line",
  };
  for (const QString& text : texts) {
    EXPECT_EQ(testing::shownText(plainToolTip(text)), text) << text.toStdString();
  }
}

TEST(PlainToolTip, TextsQtShowsPlainAnywayAreLeftAsTheyAre) {
  for (const QString& text : {QString(), QString("Pump1"), QString("flow > 0"), QString("x <unknown> y")}) {
    EXPECT_EQ(plainToolTip(text), text) << text.toStdString();
  }
}

}  // namespace
}  // namespace velmora::gui
