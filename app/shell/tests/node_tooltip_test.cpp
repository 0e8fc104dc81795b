// The tip of a diagram node: its element's comment, shortened from 40
// characters on.

#include "app/shell/rules/node_tooltip.h"

#include <gtest/gtest.h>

#include "platform/qt/testing/qt_printers.h"

namespace velmora::shell {
namespace {

TEST(NodeTooltip, ACommentOfFortyCharactersOrMoreIsShortenedToThirtySeven) {
  const QString thirtyNine(39, u'a');
  const QString forty = QString(37, u'b') + "xyz";
  EXPECT_EQ(NodeTooltip::text(""), "");
  EXPECT_EQ(NodeTooltip::text("Pond at Mill Road"), "Pond at Mill Road");
  EXPECT_EQ(NodeTooltip::text(thirtyNine), thirtyNine);
  EXPECT_EQ(NodeTooltip::text(forty), QString(37, u'b') + "...");
  EXPECT_EQ(NodeTooltip::text(forty + forty), QString(37, u'b') + "...");
}

TEST(NodeTooltip, CharactersAreCodePoints) {
  // U+1D11E (musical G clef) is two UTF-16 units and one character.
  const QString clef = QString::fromUcs4(U"\U0001D11E");
  const QString thirtyNine = QString(38, u'a') + clef;
  EXPECT_EQ(NodeTooltip::text(thirtyNine), thirtyNine) << "39 characters show whole";

  QString forty;
  for (int i = 0; i < 40; ++i) forty += clef;
  QString shortened;
  for (int i = 0; i < 37; ++i) shortened += clef;
  EXPECT_EQ(NodeTooltip::text(forty), shortened + "...") << "no character is cut in half";
}

}  // namespace
}  // namespace velmora::shell
