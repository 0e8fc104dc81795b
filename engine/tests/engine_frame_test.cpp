#include <string>
#include <tuple>

#include "engine/tests/engine_library.h"
#include "platform/core/component_string.h"

namespace velmora::engine::testing {
namespace {

std::string messageText(std::int32_t code, std::int32_t* status = nullptr) {
  char16_t* text = nullptr;
  std::int32_t result = ENGINE_EXPORT(ERRMSGTXT)(&code, &text);
  if (status != nullptr) *status = result;
  EXPECT_NE(text, nullptr);
  std::string utf8 = core::componentStringToUtf8(text);
  VelStringFree(text);
  return utf8;
}

TEST(EngineStatus, FailuresCarryTheTopBitAndTheirTableIndex) {
  EXPECT_EQ(engineStatus(EngineError::InfiniteLoop), static_cast<std::int32_t>(0x80042015u));
  EXPECT_LT(engineStatus(EngineError::General), 0);
  EXPECT_EQ(static_cast<std::uint32_t>(engineStatus(EngineError::DeckCreationFailed)), 0x80042007u);
}

TEST(ErrorMessageText, SelectsTheEntryByTheLowEightBits) {
  struct Case {
    std::uint32_t code;
    const char* text;
  };
  for (const Case& c :
       {Case{0x80042015u, "Ininite loop in network suspected"}, Case{8213, "Ininite loop in network suspected"},
        Case{21, "Ininite loop in network suspected"}, Case{0x80042016u, "General VelmoraEngine error"},
        Case{0x80042000u, "General VelmoraEngine error"}, Case{8192 + 256, "General VelmoraEngine error"},
        Case{0x80042007u, "HEC-1 input file creation failed"}, Case{8203, "Undefined error message (code 200b)!"},
        Case{15, "Areas/percentages don't total correctly"}, Case{1, "Invalid Nolte hydrologic zone number"},
        Case{0xFFFFFFFFu, "General VelmoraEngine error"}}) {
    std::int32_t status = -1;
    EXPECT_EQ(messageText(static_cast<std::int32_t>(c.code), &status), c.text) << std::hex << c.code;
    EXPECT_EQ(status, 0);
  }
}

TEST(ErrorMessageText, EveryEntryIsHandedOutWithoutTrailingBlanks) {
  for (std::int32_t index = 0; index < kEngineErrorCount; ++index) {
    std::string text = messageText(index);
    EXPECT_FALSE(text.empty()) << index;
    EXPECT_LE(text.size(), 63u) << index;
    EXPECT_NE(text.back(), ' ') << index;
  }
}

TEST(ErrorMessageText, IsAComponentStringInTheCallersVariable) {
  std::int32_t code = 7;
  char16_t* text = nullptr;
  ASSERT_EQ(ENGINE_EXPORT(ERRMSGTXT)(&code, &text), 0);
  ASSERT_NE(text, nullptr);
  std::u16string expected = u"HEC-1 input file creation failed";
  EXPECT_EQ(VelStringLength(text), expected.size());
  EXPECT_EQ(VelStringByteLength(text), 2 * expected.size());
  EXPECT_EQ(std::u16string(text, expected.size()), expected);
  EXPECT_EQ(text[expected.size()], u'\0');
  VelStringFree(text);
}

struct FPartCase {
  std::int32_t recInterval;
  std::int32_t duration;
  const char* fpart;
};

class StormFPartTest : public ::testing::TestWithParam<FPartCase> {};

TEST_P(StormFPartTest, BuildsTheFPartOfTheStorm) {
  const FPartCase& c = GetParam();
  char16_t* text = nullptr;
  ASSERT_EQ(ENGINE_EXPORT(FORMFPART)(&c.recInterval, &c.duration, &text), 0);
  EXPECT_EQ(core::componentStringToUtf8(text), c.fpart);
  VelStringFree(text);
}

INSTANTIATE_TEST_SUITE_P(Cases, StormFPartTest,
                         ::testing::Values(FPartCase{0, 24, "HIST-STORM"}, FPartCase{100, 0, "HIST-STORM"},
                                           FPartCase{0, 0, "HIST-STORM"}, FPartCase{500, 10, "500YR-10DY"},
                                           FPartCase{25, 36, "025YR-36HR"}, FPartCase{100, 24, "100YR-24HR"},
                                           FPartCase{10, 5, "010YR-05DY"}, FPartCase{2, 6, "002YR-06HR"},
                                           FPartCase{999, 99, "999YR-99HR"}));

TEST(StormFPart, AValueThatDoesNotFitIsRefusedAndLeavesTheStringAlone) {
  const std::string intervals =
      " years is none of the recurrence intervals of the county tables: 2, 5, 10, 25, 50, 100, 200 and 500 years";
  const std::tuple<std::int32_t, std::int32_t, std::string> cases[] = {
      {1000, 24, "the recurrence interval 1000" + intervals},
      {-5, 24, "the recurrence interval -5" + intervals},
      {100, 120, "the storm duration 120 does not fit the two digits of the storm's F part"},
      {100, -6, "the storm duration -6 does not fit the two digits of the storm's F part"},
  };
  for (auto [recInterval, duration, detail] : cases) {
    char16_t sentinel[] = u"unchanged";
    char16_t* text = sentinel;
    EXPECT_EQ(ENGINE_EXPORT(FORMFPART)(&recInterval, &duration, &text),
              engineStatus(EngineError::InvalidRecurrenceInterval))
        << recInterval << " " << duration;
    EXPECT_EQ(text, sentinel);
    EXPECT_EQ(failureDetail(), detail);
  }
}

TEST(SetPath, AlwaysSucceeds) {
  std::string folder = "/nonexistent/tables   ";
  EXPECT_EQ(ENGINE_EXPORT(SETPATH)(folder.data(), length(folder)), 0);
  EXPECT_EQ(ENGINE_EXPORT(SETPATH)(nullptr, 0), 0);
  std::string longFolder(1000, 'a');
  EXPECT_EQ(ENGINE_EXPORT(SETPATH)(longFolder.data(), length(longFolder)), 0);
}

}  // namespace
}  // namespace velmora::engine::testing
