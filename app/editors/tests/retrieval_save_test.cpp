// The retrieval dialog's load and OK writes without a window: the area
// sign convention, the pathname through our library, the source file and
// the source hydrograph list.

#include "app/editors/rules/retrieval_save.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/editors/tests/retrieval_test_support.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/scoped_locale.h"
#include "serith/pathname.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeMessages;
using gui::testing::ScopedLocale;

serith::Pathname pathnameNamed(const std::string& name) {
  serith::Pathname pathname;
  pathname.setName(name);
  return pathname;
}

class RetrievalSaveTest : public ::testing::Test {
 protected:
  RetrievalValues load() { return RetrievalSave::load(*project_.element(), messages_, nullptr); }
  bool save(RetrievalValues& values) {
    return RetrievalSave::save(values, *project_.element(), messages_, nullptr).saved;
  }
  testing::RetrievalProject project_;
  FakeMessages messages_;
};

TEST_F(RetrievalSaveTest, ANewRetrievalOpensFromSourceWithNoAcresAndEmptyBoxes) {
  const RetrievalValues values = load();
  EXPECT_EQ(values.id, "RT001");
  EXPECT_TRUE(values.fromSource);
  EXPECT_EQ(values.area, "0");
  EXPECT_FALSE(values.squareMiles);
  EXPECT_EQ(values.sourceFile, "");
  EXPECT_EQ(values.pathname, "");
  EXPECT_EQ(values.sourceNames, (QStringList{"DIV1", "Pump1"}));
  EXPECT_EQ(values.sourceIndex, -1);
  EXPECT_TRUE(messages_.boxes().empty());
}

TEST_F(RetrievalSaveTest, TheAreaFollowsTheSignConventionBothWays) {
  struct Load {
    const char* stored;
    const char* shown;
    bool squareMiles;
  };
  for (const Load& c : {Load{"2.5", "2.5", true}, Load{"-640", "640", false}, Load{"0", "0", false},
                        Load{"-0", "0", false}, Load{"abc", "abc", true}}) {
    project_.retrieval().Area(c.stored);
    const RetrievalValues shown = load();
    EXPECT_EQ(shown.area, c.shown) << c.stored;
    EXPECT_EQ(shown.squareMiles, c.squareMiles) << c.stored;
  }
  struct Store {
    const char* typed;
    bool squareMiles;
    const char* stored;
  };
  for (const Store& c : {Store{"640", false, "-640"}, Store{"0", false, "0"}, Store{"0.0", false, "0"},
                         Store{"-0", false, "0"}, Store{"", false, "0"}, Store{"2.5", true, "2.5"},
                         Store{"0", true, "0"}, Store{"12 acres", false, "-12"}, Store{"1234.5", false, "-1234.5"}}) {
    RetrievalValues values = load();
    values.area = c.typed;
    values.squareMiles = c.squareMiles;
    ASSERT_TRUE(save(values)) << c.typed;
    EXPECT_EQ(project_.retrieval().Area().toText(), c.stored) << c.typed;
  }
  // Acres whose number a separator would cut store nothing: never 1.
  RetrievalValues cut = load();
  cut.area = "1,234.5";
  cut.squareMiles = false;
  ASSERT_TRUE(save(cut));
  EXPECT_EQ(project_.retrieval().Area().toText(), "-1234.5");
  const ScopedLocale german(ScopedLocale::germanGermany());
  RetrievalValues values = load();
  values.area = "2,5";
  values.squareMiles = true;
  ASSERT_TRUE(save(values));
  EXPECT_EQ(project_.retrieval().Area().toText(), "2.5");
  project_.retrieval().Area("-2.5");
  EXPECT_EQ(load().area, "2,5");
}

TEST_F(RetrievalSaveTest, OkWritesEveryValueIntoTheElement) {
  RetrievalValues values = load();
  values.id = "RT009";
  values.comment = "Inflow from the county gauge";
  values.sendHydrograph = true;
  values.fromSource = false;
  values.sourceText = "Pump1";
  values.sourceFile = "  inflow.dss  ";
  values.pathname = "/proj/gage/flow//1hour/obs/   ";
  values.area = "640";
  values.squareMiles = false;
  ASSERT_TRUE(save(values));

  const model::Element& element = *project_.element();
  EXPECT_EQ(element.Elem_ID(), "RT009");
  EXPECT_EQ(element.Comments(), "Inflow from the county gauge");
  EXPECT_EQ(element.SaveHydrograph(), "true");
  EXPECT_FALSE(project_.retrieval().IsRetrievel());
  EXPECT_EQ(project_.retrieval().hydro_name(), "Pump1");
  EXPECT_EQ(project_.retrieval().HECDSSFileName(), "inflow.dss");
  EXPECT_EQ(project_.retrieval().Area().toText(), "-640");
  EXPECT_EQ(RetrievalSave::pathnameText(project_.retrieval().DSSPathname()), "/PROJ/GAGE/FLOW//1HOUR/OBS/");

  const RetrievalValues again = load();
  EXPECT_EQ(again.area, "640");
  EXPECT_FALSE(again.squareMiles);
  EXPECT_EQ(again.sourceIndex, 1);
  EXPECT_EQ(again.pathname, "/PROJ/GAGE/FLOW//1HOUR/OBS/");
}

TEST_F(RetrievalSaveTest, APathnameThatPathnameRefusesKeepsTheStoredOneAndAnEmptyBoxClearsIt) {
  project_.retrieval().DSSPathname(pathnameNamed("/PROJ/WS001/FLOW//15MIN/RUN/"));
  EXPECT_TRUE(RetrievalSave::acceptsPathname("  /A/B/FLOW//15MIN/F/  "));
  EXPECT_TRUE(RetrievalSave::acceptsPathname("   "));
  EXPECT_FALSE(RetrievalSave::acceptsPathname("not a pathname"));

  RetrievalValues values = load();
  values.pathname = "not a pathname";
  ASSERT_TRUE(save(values));
  EXPECT_EQ(RetrievalSave::pathnameText(project_.retrieval().DSSPathname()), "/PROJ/WS001/FLOW//15MIN/RUN/");

  serith::Pathname kept = pathnameNamed("/X/Y/FLOW//1DAY/Z/");
  EXPECT_FALSE(RetrievalSave::parsePathname("not a pathname", kept));
  EXPECT_EQ(RetrievalSave::pathnameText(kept), "/X/Y/FLOW//1DAY/Z/");

  values.pathname = "  ";
  ASSERT_TRUE(save(values));
  EXPECT_TRUE(project_.retrieval().DSSPathname().IsBlank());
  EXPECT_EQ(load().pathname, "");
}

TEST_F(RetrievalSaveTest, ClearingTheSourceFileKeepsTheStoredName) {
  project_.retrieval().HECDSSFileName("old.dss");
  RetrievalValues values = load();
  values.sourceFile = "  ";
  ASSERT_TRUE(save(values));
  EXPECT_EQ(project_.retrieval().HECDSSFileName(), "old.dss");
}

TEST_F(RetrievalSaveTest, ARelativeSourceFileIsTakenAgainstTheProjectFolder) {
  std::ofstream(project_.file("inflow.dss")) << "x";
  const QString folder = RetrievalSave::projectFolder(*project_.element());
  EXPECT_EQ(folder, QString::fromStdString(project_.folder().string()));
  EXPECT_TRUE(RetrievalSave::sourceFileExists(" inflow.dss ", folder));
  EXPECT_EQ(RetrievalSave::sourceFilePath("inflow.dss", folder), QString::fromStdString(project_.file("inflow.dss")));
  EXPECT_TRUE(RetrievalSave::acceptsSourceFile(QString::fromStdString(project_.file("inflow.dss")), folder));
  EXPECT_TRUE(RetrievalSave::acceptsSourceFile("   ", folder));
  EXPECT_FALSE(RetrievalSave::acceptsSourceFile("missing.dss", folder));
  EXPECT_FALSE(RetrievalSave::acceptsSourceFile(folder, folder));  // a folder is no file
}

TEST_F(RetrievalSaveTest, ASourceHydrographNoLongerDefinedWarnsSelectsNothingAndKeepsItsName) {
  project_.retrieval().hydro_name("DIV1");
  EXPECT_EQ(load().sourceIndex, 0);
  EXPECT_TRUE(messages_.boxes().empty());

  project_.project().Elements()->item("DV001")->Diversion()->Diversion_hydro_name("DIV2");
  RetrievalValues values = load();
  EXPECT_EQ(values.sourceIndex, -1);
  EXPECT_EQ(values.sourceText, "");
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_EQ(messages_.boxes()[0].icon, gui::MessageIcon::Exclamation);
  EXPECT_EQ(messages_.boxes()[0].title, "Hydrograph Name Removed");
  EXPECT_EQ(messages_.boxes()[0].text, "The source hydrograph that was selected no longer exits.");

  // OK without a choice: the name is not blanked, so the run still names
  // what it lacks.
  values.comment = "edited";
  ASSERT_TRUE(save(values));
  EXPECT_EQ(project_.retrieval().hydro_name(), "DIV1");
  EXPECT_EQ(project_.element()->Comments(), "edited");
}

TEST_F(RetrievalSaveTest, SourceNamesMatchWithoutRegardToLetterCaseAndAnUnchangedOneKeepsItsCase) {
  // The detention pumps "Pump1", the diversion diverts "DIV1".
  struct Case {
    const char* stored;
    int shownIndex;
    const char* chosen;  // nullptr: left as shown
    const char* kept;
  } cases[] = {
      {"pump1", 1, nullptr, "pump1"}, {"PUMP1", 1, nullptr, "PUMP1"}, {"div1", 0, nullptr, "div1"},
      {"pump1", 1, "DIV1", "DIV1"},   {"div1", 0, "Pump1", "Pump1"},
  };
  for (const Case& c : cases) {
    project_.retrieval().hydro_name(c.stored);
    messages_.clearRecord();
    RetrievalValues values = load();
    EXPECT_TRUE(messages_.boxes().empty()) << c.stored;
    EXPECT_EQ(values.sourceIndex, c.shownIndex) << c.stored;
    EXPECT_EQ(values.sourceText, values.sourceNames.value(c.shownIndex)) << c.stored;
    if (c.chosen != nullptr) {
      values.sourceIndex = int(values.sourceNames.indexOf(c.chosen));
      values.sourceText = c.chosen;
    }
    ASSERT_TRUE(save(values)) << c.stored;
    EXPECT_EQ(project_.retrieval().hydro_name(), c.kept) << c.stored;
  }
}

}  // namespace
}  // namespace velmora::editors
