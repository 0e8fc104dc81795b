// RunBoundRule: the bounds the editors hold a number box to are the run's
// own (both take them from model/value_bounds.h and judge by
// model/bound_judgement.h), a number outside one is
// refused with what is wrong and what the member holds in the run's
// words, and one within it, an empty text and a text that is no number are
// left to the box's own rule.

#include "app/editors/rules/run_bound_rule.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "exec/internal/run_reads.h"
#include "model/value_bounds.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::editors {
namespace {

using exec::run_reads::Form;
using exec::run_reads::Read;

const Read& readOf(std::span<const Read> reads, std::string_view member) {
  for (const Read& read : reads) {
    if (read.member != nullptr && read.member == member) return read;
  }
  ADD_FAILURE() << "the run reads no " << member;
  static const Read none{};
  return none;
}

const Read& routingRead(std::string_view member) { return readOf(exec::run_reads::kCountyRoutingReads, member); }

// Each bounded box of the routing wizard by the member it stores.
TEST(RunBoundRule, TheRoutingWizardsBoundsAreTheRunsWithItsWords) {
  const struct {
    const char* member;
    const RunBound& bound;
  } boxes[] = {
      {"Num_steps_Musk", RunBound::kSteps},
      {"Num_steps_Puls", RunBound::kSteps},
      {"Musk_k", RunBound::kMuskingumK},
      {"Musk_x", RunBound::kMuskingumX},
      {"Length_standard", RunBound::kReachLength},
      {"Length_kinematic", RunBound::kReachLength},
      {"Channel_length", RunBound::kReachLength},
      {"Slope_standard", RunBound::kChannelSlope},
      {"Slope_kinematic", RunBound::kChannelSlope},
      {"Slope_Musk8", RunBound::kSectionSlope},
      {"Mann_n_standard", RunBound::kRoughness},
      {"Mann_n_kinematic", RunBound::kRoughness},
      {"Mannings", RunBound::kRoughness},
  };
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.member);
    const Read& read = routingRead(box.member);
    EXPECT_STREQ(read.what, box.bound.words);
    EXPECT_TRUE(RunBoundRule::holds(box.bound).endsWith(QString::fromLatin1(read.what)));
    // The run judges the member's number by the bound it reads it with;
    // the box is judged by the same bound with the same judgement.
    EXPECT_TRUE(exec::run_reads::boundOf(read) == box.bound.bound);
    EXPECT_NE(read.form, Form::NumberOrEmpty) << "an empty box is the box's own rule's";
  }
  EXPECT_STREQ(RunBound::kOpenSpaceOverlandSlope.words, model::bounds::kOpenSpaceOverlandSlope);
  // The run's refusal of such a slope ends with the same rule.
  EXPECT_STREQ(RunBound::kOpenSpaceOverlandSlope.why, model::bounds::kOpenSpaceOverlandSlopeRule);
}

// Each bounded member the watershed wizard stores, by the subbasin's read
// of it or its table's.
TEST(RunBoundRule, TheWatershedWizardsBoundsAreTheRunsWithItsWords) {
  using exec::run_reads::kBasinNRow;
  using exec::run_reads::kCountySubbasinReads;
  using exec::run_reads::kLossRateRow;
  using exec::run_reads::kTravelRow;
  const struct {
    std::span<const Read> reads;
    const char* member;
    const RunBound& bound;
  } boxes[] = {
      {kCountySubbasinReads, "Elev", RunBound::kElevation},
      {kCountySubbasinReads, "Precip_Zone", RunBound::kPrecipitationZone},
      {kCountySubbasinReads, "Lag", RunBound::kGivenLag},
      {kLossRateRow, "Type_B", RunBound::kLandUseAmount},
      {kLossRateRow, "Type_D", RunBound::kLandUseAmount},
      {kBasinNRow, "Developed", RunBound::kLandUseAmount},
      {kBasinNRow, "Undeveloped", RunBound::kLandUseAmount},
      {kTravelRow, "Length", RunBound::kTravelLength},
      {kTravelRow, "Depth_Width", RunBound::kReachSize},
      {kTravelRow, "Design_Q", RunBound::kReachDesignFlow},
  };
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.member);
    const Read& read = readOf(box.reads, box.member);
    EXPECT_STREQ(read.what, box.bound.words);
    EXPECT_TRUE(exec::run_reads::boundOf(read) == box.bound.bound);
  }

  // The subbasin's numbers bounded by what computes with them: the run
  // judges each by the limit the wizard judges its box by.
  const struct {
    const char* member;
    const model::bounds::Limit& limit;
  } limits[] = {
      {"Length", model::bounds::kBasinNLagLengthLimit}, {"Lca", model::bounds::kBasinNLagLengthLimit},
      {"Slope", model::bounds::kBasinNLagSlopeLimit},   {"basin_n", model::bounds::kGivenBasinNLimit},
      {"Inf_Rate", model::bounds::kGivenLossRateLimit}, {"Pct_Imp", model::bounds::kGivenImperviousLimit},
  };
  for (const auto& member : limits) {
    SCOPED_TRACE(member.member);
    const exec::run_reads::Bound* found = nullptr;
    for (const exec::run_reads::Bound& bound : exec::run_reads::kCountySubbasinBounds) {
      if (std::string_view(bound.member) == member.member) found = &bound;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->limit.least, member.limit.least);
    EXPECT_EQ(found->limit.aboveLeast, member.limit.aboveLeast);
    EXPECT_EQ(found->limit.most, member.limit.most);
    EXPECT_STREQ(found->limit.why, member.limit.why);
    EXPECT_STREQ(found->limit.what, member.limit.what);
  }
}

TEST(RunBoundRule, ANumberOutsideItsBoundIsRefusedWithTheRunsWords) {
  const struct {
    const RunBound& bound;
    QString text;
    QString fault;  // "" when taken
  } cases[] = {
      {RunBound::kSteps, "0", "is out of range"},
      {RunBound::kSteps, "1", ""},
      {RunBound::kSteps, "1000", ""},
      {RunBound::kSteps, "1001", "is out of range"},
      {RunBound::kSteps, "2.5", "is not a whole number"},
      {RunBound::kSteps, "", ""},
      {RunBound::kSteps, "four", ""},
      {RunBound::kMuskingumK, "0", ""},
      {RunBound::kMuskingumK, "-0.1", "is out of range"},
      {RunBound::kMuskingumK, "1e39", "is out of range"},  // beyond a 32-bit real
      {RunBound::kMuskingumX, "0", ""},
      {RunBound::kMuskingumX, "0.5", ""},
      {RunBound::kMuskingumX, "0.7", "is out of range"},
      {RunBound::kMuskingumX, "-0.01", "is out of range"},
      {RunBound::kReachLength, "1", ""},
      {RunBound::kReachLength, "0.99", "is out of range"},
      {RunBound::kChannelSlope, "0", "is not above 0"},
      {RunBound::kChannelSlope, "-0", "is not above 0"},
      {RunBound::kChannelSlope, "-0.002", "is not above 0"},
      {RunBound::kChannelSlope, "0.000001", ""},
      {RunBound::kChannelSlope, "0.0000004", "is too small: the HEC-1 input file carries it with 6 decimals, as 0"},
      {RunBound::kSectionSlope, "0.000004", "is too small: the HEC-1 input file carries it with 5 decimals, as 0"},
      {RunBound::kRoughness, "0.0004", "is too small: the HEC-1 input file carries it with 3 decimals, as 0"},
      {RunBound::kRoughness, "0.001", ""},
      {RunBound::kOpenSpaceOverlandSlope, "-0", "is not above 0"},
      {RunBound::kOpenSpaceOverlandSlope, "1e-50", "is not above 0"},  // 0 as a 32-bit real
      // 0 on its card, as the run says of it
      {RunBound::kChannelSlope, "1e-50", "is too small: the HEC-1 input file carries it with 6 decimals, as 0"},
      {RunBound::kOpenSpaceOverlandSlope, "0.0000001", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunBoundRule::fault(c.bound, c.text), c.fault) << c.text.toStdString() << " for " << c.bound.words;
  }

  EXPECT_EQ(RunBoundRule::message("Muskingum X", "0.7", RunBound::kMuskingumX),
            "Muskingum X \"0.7\" is out of range; it is a number: from 0 to 0.5.");
  EXPECT_EQ(RunBoundRule::message("the number of steps", " 0 ", RunBound::kSteps),
            "The number of steps \"0\" is out of range; it is a count of routing steps, 1 to 1000.");
  EXPECT_EQ(RunBoundRule::message("the slope", "0", RunBound::kChannelSlope),
            "The slope \"0\" is not above 0; it is a number above 0: feet per foot.");
  EXPECT_EQ(RunBoundRule::message("Manning's n", "0", RunBound::kRoughness),
            "Manning's n \"0\" is not above 0; it is a number above 0.");

  gui::testing::FakeMessages messages;
  EXPECT_TRUE(RunBoundRule::check("Muskingum X", RunBound::kMuskingumX, "0.25", messages, nullptr));
  EXPECT_FALSE(RunBoundRule::check("Muskingum X", RunBound::kMuskingumX, "0.7", messages, nullptr));
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.boxes()[0].icon, gui::MessageIcon::Exclamation);
  EXPECT_EQ(messages.boxes()[0].title, "Invalid Value");
}

}  // namespace
}  // namespace velmora::editors
