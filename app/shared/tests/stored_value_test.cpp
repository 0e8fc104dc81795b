// Whether a stored text already reads as the value a page would store:
// numbers of one value in any form, texts that are no number as
// themselves, Booleans in any letter case or as numbers.

#include "app/shared/rules/stored_value.h"

#include <gtest/gtest.h>

namespace velmora::shared {
namespace {

TEST(StoredValue, AStoredTextReadsAsTheSameNumberInAnyFormAndAsItsOwnTextOtherwise) {
  struct Case {
    const char* stored;
    const char* toStore;
    bool same;
  } cases[] = {
      {"0.30", "0.3", true},     {"6", "6.0", true},   {"5280.", "5280", true}, {".5", "0.5", true},
      {"1e3", "1000", true},     {"-0", "0", true},    {"0.30", "0.31", false}, {"", "", true},
      {"", "0", false},          {"0", "", false},     {"abc", "abc", true},    {"abc", "ABC", false},
      {"12 acres", "12", false}, {"2:1", "2:1", true}, {"2:1", "2", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredValue::readsAsText(c.stored, c.toStore), c.same) << '"' << c.stored << "\", \"" << c.toStore << '"';
  }
  EXPECT_TRUE(StoredValue::readsAsNumber("268.80", 268.8));
  EXPECT_FALSE(StoredValue::readsAsNumber("", 0)) << "an empty text is no number";
  EXPECT_FALSE(StoredValue::readsAsNumber("zero", 0));
}

TEST(StoredValue, AStoredFlagReadsAsTheBooleanItsTextGives) {
  struct Case {
    const char* stored;
    bool flag;
    bool same;
  } cases[] = {
      {"true", true, true}, {"TRUE", true, true},    {" False ", false, true}, {"false", true, false},
      {"1", true, true},    {"-1", true, true},      {"0", false, true},       {"", false, false},
      {"yes", true, false}, {"maybe", false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(StoredValue::readsAsFlag(c.stored, c.flag), c.same) << '"' << c.stored << '"';
}

}  // namespace
}  // namespace velmora::shared
