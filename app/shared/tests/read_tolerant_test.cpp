// Tolerant reads: a stored text that a typed read cannot convert counts as
// none, so that filling a page never fails on stored data.

#include "app/shared/rules/read_tolerant.h"

#include <gtest/gtest.h>

#include "app/testing/app_test_support.h"
#include "model/storm_settings.h"
#include "platform/xml/node.h"

namespace velmora::shared {
namespace {

TEST(ReadTolerant, AnUnreadableMethodIsZeroAndCountsAsTheNolteMethod) {
  testing::TemplateProject fixture;
  model::BasinProject& project = fixture.project();
  project.Method(core::Value(std::int32_t{7}));
  EXPECT_EQ(ReadTolerant::method(project), 7);
  EXPECT_FALSE(ReadTolerant::isNolteMethod(project));
  project.Method(core::Value("seven"));
  EXPECT_THROW(project.Method(), core::ComponentError);
  EXPECT_EQ(ReadTolerant::method(project), 0);
  EXPECT_TRUE(ReadTolerant::isNolteMethod(project));
  project.Method(core::Value(std::int32_t{2}));
  EXPECT_TRUE(ReadTolerant::isNolteMethod(project));
}

TEST(ReadTolerant, FailedReadsGiveNothingOrTheTypesNone) {
  testing::TemplateProject fixture;
  model::BasinProject& project = fixture.project();
  project.Nolte_Zone(core::Value("two"));
  EXPECT_EQ(ReadTolerant::value([&] { return project.Nolte_Zone().toLong(); }), std::nullopt);
  EXPECT_EQ(ReadTolerant::orNone([&] { return project.Nolte_Zone().toLong(); }), 0);
  project.Nolte_Zone(core::Value(std::int32_t{3}));
  EXPECT_EQ(ReadTolerant::value([&] { return project.Nolte_Zone().toLong(); }), 3);

  const auto design = project.PrecipDesign();
  EXPECT_EQ(ReadTolerant::orNone([&] { return design->StormSpecs(); }).size(), design->StormSpecs().size());
  EXPECT_FALSE(ReadTolerant::orNone([]() -> bool { throw core::ComponentError(13, "TesselProj", "Type mismatch"); }));
  EXPECT_THROW(ReadTolerant::orNone([]() -> int { throw std::logic_error("a fault, not a stored text"); }),
               std::logic_error);
}

// What a page compares with before it stores: a member the file lacks
// reads as an empty one, a text that reads as no value as nothing.
TEST(ReadTolerant, AMissingMemberIsStoredAsNoneAnUnreadableOneAsNothing) {
  testing::TemplateProject fixture;
  model::BasinProject& project = fixture.project();
  project.Nolte_Zone(core::Value("two"));
  EXPECT_EQ(ReadTolerant::stored([&] { return project.Nolte_Zone(); }), std::nullopt);
  EXPECT_FALSE(ReadTolerant::readsAs([&] { return project.UseDesignStorm(); }, false)) << "stored true";

  for (const char* member : {"Nolte_Zone", "UseDesignStorm", "Date"}) project.RootNode().childElement(member).remove();
  EXPECT_EQ(ReadTolerant::stored([&] { return project.Nolte_Zone(); }), core::Value());
  EXPECT_EQ(ReadTolerant::stored([&] { return project.RevDate(); }), std::string());
  EXPECT_TRUE(ReadTolerant::readsAs([&] { return project.UseDesignStorm(); }, false));
  EXPECT_FALSE(ReadTolerant::readsAs([&] { return project.UseDesignStorm(); }, true));
}

// A page that tells a missing member from an empty one: nothing for the
// missing member, the text of a present one, and any other failure passes.
TEST(ReadTolerant, UnlessMissingTellsAMissingMemberFromAnyOtherFailure) {
  testing::TemplateProject fixture;
  model::BasinProject& project = fixture.project();
  project.HEC1_job(core::Value(""));
  EXPECT_EQ(ReadTolerant::unlessMissing([&] { return project.HEC1_job(); }), std::string());
  project.RootNode().childElement("HEC1_job").remove();
  EXPECT_EQ(ReadTolerant::unlessMissing([&] { return project.HEC1_job(); }), std::nullopt);
  project.Nolte_Zone(core::Value("two"));
  EXPECT_THROW(ReadTolerant::unlessMissing([&] { return project.Nolte_Zone(); }), core::ComponentError);
}

}  // namespace
}  // namespace velmora::shared
