// Values to texts and back, and the check-box states.

#include "app/shared/rules/value_text.h"

#include <gtest/gtest.h>

#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/scoped_locale.h"

namespace velmora::shared {
namespace {

using gui::testing::ScopedLocale;

TEST(ValueText, NullToEmptyGivesTheScreenTextOfAValue) {
  EXPECT_EQ(ValueText::NullToEmpty(core::Value::null()), "");
  EXPECT_EQ(ValueText::NullToEmpty(core::Value()), "");
  EXPECT_EQ(ValueText::NullToEmpty(core::Value("WS001")), "WS001");
  EXPECT_EQ(ValueText::NullToEmpty(core::Value(2.5)), "2.5");
  EXPECT_EQ(ValueText::NullToEmpty(core::Value(std::int32_t{7})), "7");
  ScopedLocale german(ScopedLocale::germanGermany());
  EXPECT_EQ(ValueText::NullToEmpty(core::Value(2.5)), "2,5");
  EXPECT_EQ(ValueText::NullToEmpty(core::Value(0.1f)), "0,1");
  EXPECT_EQ(ValueText::NullToEmpty(core::Value("2.5")), "2.5") << "a stored text is shown as it is";
}

TEST(ValueText, TextToVariantGivesTheEmptyValueForAnEmptyText) {
  EXPECT_TRUE(ValueText::TextToVariant("").isEmpty());
  const core::Value comment = ValueText::TextToVariant("Pond on Elm Street");
  EXPECT_TRUE(comment.isText());
  EXPECT_EQ(comment.toText(), "Pond on Elm Street");
  EXPECT_EQ(ValueText::TextToVariant(" ").toText(), " ");
}

TEST(ValueText, OnlyATickedBoxReadsTrue) {
  EXPECT_EQ(ValueText::BoolToCheckState(true), Qt::Checked);
  EXPECT_EQ(ValueText::BoolToCheckState(false), Qt::Unchecked);
  EXPECT_TRUE(ValueText::CheckStateToBool(Qt::Checked));
  EXPECT_FALSE(ValueText::CheckStateToBool(Qt::Unchecked));
  EXPECT_FALSE(ValueText::CheckStateToBool(Qt::PartiallyChecked));
}

}  // namespace
}  // namespace velmora::shared
