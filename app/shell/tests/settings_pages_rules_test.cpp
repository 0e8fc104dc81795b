// The rules of the Project, Method and Rainfall pages without their
// widgets: the storm grid and its order, what filling shows of stored
// values (also of values that are no numbers or dates), what writing
// stores, the lag-frequency year, and the output folder check.

#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <string>

#include "app/shell/rules/method_page_values.h"
#include "app/shell/rules/output_folder.h"
#include "app/shell/rules/project_page_values.h"
#include "app/shell/rules/rainfall_page_values.h"
#include "app/shell/rules/storm_grid.h"
#include "app/shell/tests/project_fixture.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "model/storm_settings.h"
#include "platform/core/file_changes.h"
#include "platform/core/settings_store.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/scoped_locale.h"
#include "platform/xml/node.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using model::DesignStormSpec;
using Specs = std::vector<DesignStormSpec>;

// boxIndex takes the row (interval, 1 = 500 yr) and then the column (duration, 1 = 6h), and gives
// row * 10 + column. So (8, 3) is 2 yr by 24h = 83, and (3, 1) is 100 yr by 6h = 31. specsOf sorts
// by duration first, so {6, 100} comes before {24, 2} whatever order the boxes were ticked in.
TEST(StormGrid, TicksAreStoredByDurationThenByInterval) {
  // 24 h x 2 yr is ticked first on screen; 6 h x 100 yr still comes first.
  const std::set<int> ticked{StormGrid::boxIndex(8, 3), StormGrid::boxIndex(3, 1)};
  // Both indices go into a std::set, so the stored order can depend only on specsOf and never on
  // the order of ticking.
  EXPECT_EQ(ticked, (std::set<int>{83, 31}));
  EXPECT_EQ(StormGrid::specsOf(ticked), (Specs{{6, 100}, {24, 2}}));
  // boxesOf is the inverse of specsOf for storms the grid can show, which lets a page fill its
  // ticks from the stored list and write the same list back.
  EXPECT_EQ(StormGrid::boxesOf(Specs{{6, 100}, {24, 2}}), ticked);
  // Rows 1 and 8 with columns 6 and 5 give 10d by 500 yr, 5d by 2 yr and 5d by 500 yr. Within one
  // duration the order follows the rows, so 500 yr comes before 2 yr. The day columns are stored
  // as 5 and 10 and not converted to hours.
  EXPECT_EQ(StormGrid::specsOf({StormGrid::boxIndex(1, 6), StormGrid::boxIndex(8, 5), StormGrid::boxIndex(1, 5)}),
            (Specs{{5, 500}, {5, 2}, {10, 500}}))
      << "day durations keep no unit";
}

// Of 48h by 100 yr, 24h by 1000 yr and 24h by 100 yr, only the last has both a column and a row.
// The other two tick no box, and a round trip through boxesOf and specsOf drops them.
TEST(StormGrid, AStormTheGridCannotShowTicksNothingAndIsDropped) {
  const Specs stored{{48, 100}, {24, 1000}, {24, 100}};
  EXPECT_EQ(StormGrid::boxesOf(stored), std::set<int>{StormGrid::boxIndex(3, 3)});
  EXPECT_EQ(StormGrid::specsOf(StormGrid::boxesOf(stored)), (Specs{{24, 100}}));
  // The index lookups are 1-based, and 0 means the value has no column or row on the grid. The 48h
  // duration and the 1000 yr interval both give 0.
  EXPECT_EQ(StormGrid::DesignDurationIndex({48, 100}), 0);
  EXPECT_EQ(StormGrid::DesignIntervalIndex({24, 1000}), 0);
  // Here 2 yr is the last of eight rows and 10d is the last of six columns, so the 1-based row and
  // column ranges are 1..kRows and 1..kColumns.
  EXPECT_EQ(StormGrid::DesignIntervalIndex({24, 2}), 8);
  EXPECT_EQ(StormGrid::DesignDurationIndex({10, 2}), 6);
}

TEST(StormGrid, TheLabelsOfRowsAndColumns) {
  QStringList rows, columns;
  // Labels are asked for by 1-based index, in the same numbering that boxIndex and the index
  // lookups use.
  for (int row = 1; row <= StormGrid::kRows; ++row) rows << StormGrid::intervalLabel(row);
  for (int column = 1; column <= StormGrid::kColumns; ++column) columns << StormGrid::durationLabel(column);
  EXPECT_EQ(rows, (QStringList{"500 yr", "200 yr", "100 yr", "50 yr", "25 yr", "10 yr", "5 yr", "2 yr"}));
  EXPECT_EQ(columns, (QStringList{"6h", "12h", "24h", "36h", "5d", "10d"}));
}

// Runs each test against a freshly written project file in a scratch folder. Settings go to an ini
// file in that folder, so nothing reaches the user's own settings.
class PageRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whatever the project file the template writer produces, the test works on the project at
    // item 1 of the loaded collection.
    projects_->LoadFrom(testing::writeProjectFile(folder_ / "plan.velmo").string());
    project_ = projects_->item(1);
  }

  // A project whose values are stored as texts that are no numbers, dates
  // or Booleans.
  void loadUnreadable() {
    // Each search text must match the template exactly. After the swaps, every member below holds
    // a text that cannot be read as its type, and the storm's Duration is the word six.
    std::string text = testing::templateText();
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"<Method>7</Method>", "<Method>seven</Method>"},
             {"<Date />", "<Date>someday</Date>"},
             {"<UseDesignStorm>true</UseDesignStorm>", "<UseDesignStorm>maybe</UseDesignStorm>"},
             {"<Nolte_Zone />", "<Nolte_Zone>north</Nolte_Zone>"},
             {"<Initial_Loss>0</Initial_Loss>", "<Initial_Loss>about half</Initial_Loss>"},
             {"<LagFreqFactorYear>100</LagFreqFactorYear>", "<LagFreqFactorYear>often</LagFreqFactorYear>"},
             {"<Storm_Area>0</Storm_Area>", "<Storm_Area>large</Storm_Area>"},
             {"<Adjustment>false</Adjustment>", "<Adjustment>yes</Adjustment>"},
             {"<DesignStormSelection />",
              "<DesignStormSelection><StormSelection><Duration>six</Duration><RecInterval>100</RecInterval>"
              "</StormSelection></DesignStormSelection>"},
         }) {
      text = testing::replaced(text, from, to);
    }
    // The file is reloaded, and project_ is taken again from the collection, so the page loaders
    // see only the odd texts.
    core::testing::writeFile(folder_ / "odd.velmo", text);
    projects_->LoadFrom((folder_ / "odd.velmo").string());
    project_ = projects_->item(1);
  }

  // folder_ is declared before settings_ because members are built in declaration order, and
  // settings_ needs the folder's path.
  core::testing::ScratchFolder folder_{"velmora-pages"};
  core::SettingsStore settings_ = core::SettingsStore::inFile(folder_ / "settings.ini");
  std::shared_ptr<model::Projects> projects_ = model::Projects::Create();
  std::shared_ptr<model::BasinProject> project_;
};

// Pages show unreadable dates and numbers as they are stored. Unreadable choices, such as the
// method, zone and Booleans, fall back to nothing chosen or to false.
TEST_F(PageRulesTest, StoredValuesThatAreNoNumbersOrDatesFillEveryPageAsStored) {
  ASSERT_NO_FATAL_FAILURE(loadUnreadable());
  const ProjectPageValues projectPage = ProjectPageValues::load(*project_, settings_);
  EXPECT_EQ(projectPage.date, "someday");
  // A method that cannot be read gives nullopt on the Method page. The Project page still names
  // the Nolte method as the project type.
  EXPECT_EQ(projectPage.projectType, "Nolte method") << "an unreadable method counts as none";

  const MethodPageValues method = MethodPageValues::load(*project_);
  EXPECT_EQ(method.method, std::nullopt);
  EXPECT_EQ(method.zone, "");
  EXPECT_FALSE(method.designStorm);

  const DesignStormValues design = DesignStormValues::load(*project_->PrecipDesign());
  EXPECT_EQ(design.stormArea, "large");
  EXPECT_FALSE(design.specifiedArea);
  // No box is ticked because the only stored storm has Duration six, which has no grid column.
  EXPECT_TRUE(design.boxes.empty());

  const HistoricalStormValues historical = HistoricalStormValues::load(*project_->PrecipHistorical());
  EXPECT_EQ(historical.initialLoss, "about half");
  // The lag year often reads as 0, which the lag list treats as no year.
  EXPECT_EQ(historical.storedLagYear, 0);

  // Writing the Method page with no option chosen keeps the stored method.
  method.save(*project_);
  EXPECT_THROW(project_->Method(), core::ComponentError);
}

// Checks how the Project page stores its values. A readable date is written as typed. An
// unreadable date clears the stored date. The output folder is trimmed before it goes to the
// FileLocation key of the Settings group.
TEST_F(PageRulesTest, TheProjectPageWritesADateAloneOrAnEmptyDateAndTheTrimmedFolder) {
  ProjectPageValues values = ProjectPageValues::load(*project_, settings_);
  EXPECT_EQ(values.outputFolder, "");
  EXPECT_TRUE(values.saveEnabled);
  values.date = "2/3/2004";
  values.title = "Dry Creek";
  values.preparedBy = "A. Engineer";
  values.comments = "Line one\nLine two";
  // A folder of blanks alone is stored as an empty text, not as the blanks.
  values.outputFolder = "   ";
  values.save(*project_, settings_);
  EXPECT_EQ(project_->RevDate(), "2/3/2004");
  EXPECT_EQ(project_->ProjTitle(), "Dry Creek");
  EXPECT_EQ(project_->PreparedBy(), "A. Engineer");
  EXPECT_EQ(project_->Comments(), "Line one\nLine two");
  EXPECT_EQ(settings_.value("Settings", "FileLocation"), std::optional<std::string>(""));

  // The date cannot be read, so the stored date is cleared rather than kept. The folder keeps its
  // inner text without the surrounding blanks.
  values.date = "the third of February";
  values.outputFolder = " /data/runs ";
  values.save(*project_, settings_);
  EXPECT_EQ(project_->RevDate(), "");
  EXPECT_EQ(settings_.value("Settings", "FileLocation"), std::optional<std::string>("/data/runs"));
  EXPECT_EQ(ProjectPageValues::load(*project_, settings_).outputFolder, "/data/runs");

  // A stored date-time of 14:30 is shown as the date alone on the Project page, 2/3/2004.
  project_->RevDate(core::Value(*core::DateTime::fromCivil({2004, 2, 3, 14, 30, 0})));
  EXPECT_EQ(ProjectPageValues::load(*project_, settings_).date, "2/3/2004");
  // With the collection read-only the page offers no saving, even though the values still load.
  projects_->IsReadOnly(true);
  EXPECT_FALSE(ProjectPageValues::load(*project_, settings_).saveEnabled);
}

TEST_F(PageRulesTest, TheMethodPageShowsTheStartDateInItsFormAndWritesItAsTyped) {
  // The template stores no start date, so the page shows the default 1/1/2000 12:00 AM. A stored
  // 14:30 is shown in 12-hour form with a two-digit hour, as 02:30 PM.
  EXPECT_EQ(MethodPageValues::load(*project_).startDate, "1/1/2000 12:00 AM");
  project_->StartDate(core::Value("2/3/2004 14:30"));
  EXPECT_EQ(MethodPageValues::load(*project_).startDate, "2/3/2004 02:30 PM");
  project_->StartDate(core::Value("next Tuesday"));
  // A start date that is no date is shown as stored, not replaced by the default.
  EXPECT_EQ(MethodPageValues::load(*project_).startDate, "next Tuesday");

  MethodPageValues values = MethodPageValues::load(*project_);
  EXPECT_EQ(values.method, model::RunMethod::of(7));
  EXPECT_TRUE(values.designStorm);
  values.method = model::RunMethod::of(2);
  values.zone = "3";
  values.designStorm = false;
  values.startDate = "2/3/2004 02:30 PM";
  values.save(*project_);
  // The chosen method is stored as its number 2. The zone text 3 is stored so that it reads back
  // as the long 3, and the page shows it again as 3.
  EXPECT_EQ(project_->Method(), 2);
  EXPECT_EQ(project_->Nolte_Zone().toLong(), 3);
  EXPECT_FALSE(project_->UseDesignStorm());
  EXPECT_EQ(project_->StartDate(), "2/3/2004 02:30 PM");
  EXPECT_EQ(MethodPageValues::load(*project_).zone, "3");

  // An empty zone clears the stored zone rather than storing 0.
  values.zone = "";
  values.save(*project_);
  EXPECT_TRUE(project_->Nolte_Zone().isEmpty());
}

// Every page written back as it was filled, the way the window writes the
// page it leaves: the lag-frequency year as the list selects it.
void writeBackUnchanged(model::BasinProject& project, core::SettingsStore& settings) {
  // Each page is loaded and saved with no edits in between, in the order Project, Method, Design
  // storm, Historical storm.
  ProjectPageValues::load(project, settings).save(project, settings);
  MethodPageValues::load(project).save(project);
  DesignStormValues::load(*project.PrecipDesign()).save(*project.PrecipDesign());
  HistoricalStormValues historical = HistoricalStormValues::load(*project.PrecipHistorical());
  const QStringList years = HistoricalStormValues::lagYearEntries();
  // Passing -1 as the current selection means a stored year with no matching entry leaves no entry
  // selected, and lagYear is saved empty. For example, a stored 75 gives -1.
  const int selected = HistoricalStormValues::SelectLagFreqYear(years, historical.storedLagYear, -1);
  historical.lagYear = selected >= 0 ? years[selected] : QString();
  historical.save(*project.PrecipHistorical());
}

std::string childText(model::BasinProject& project, const char* parent, const char* name) {
  const xml::Node& root = project.RootNode();
  // With no parent the member is read directly under the root element. Otherwise it is read under
  // the named child, such as Precip_Design.
  return (parent == nullptr ? root : root.childElement(parent)).childElement(name).text();
}

std::string stormsText(model::BasinProject& project) {
  std::string text;
  for (const DesignStormSpec& storm : project.PrecipDesign()->StormSpecs()) {
    // Storms 24 by 100 and 6 by 100 give 24h100yr 6h100yr with a trailing blank. No storms give an
    // empty text.
    text += std::to_string(storm.Duration) + "h" + std::to_string(storm.RecInterval) + "yr ";
  }
  return text;
}

TEST_F(PageRulesTest, APageWrittenBackUnchangedKeepsEveryStoredTextThatReadsAsItsValue) {
  const char* const kTwoStorms =
      "<DesignStormSelection><StormSelection><Duration>24</Duration><RecInterval>100</RecInterval></StormSelection>"
      "<StormSelection><Duration>6</Duration><RecInterval>100</RecInterval></StormSelection></DesignStormSelection>";
  const char* const kUnshowableStorm =
      "<DesignStormSelection><StormSelection><Duration>48</Duration><RecInterval>100</RecInterval></StormSelection>"
      "</DesignStormSelection>";
  struct Case {
    std::string from;  // a text of the template
    std::string to;    // what the stored project holds in its place
    std::function<std::string(model::BasinProject&)> stored;
    std::string expected;  // the stored text after the write-back
  };
  // The template has no StartDate, so a case inserts one just before the Info element and keeps
  // the tab and line break the template has there.
  const auto start = [](const std::string& text) { return "\t<StartDate>" + text + "</StartDate>\n\t<Info>"; };
  const auto root = [](const char* name) {
    return [name](model::BasinProject& project) { return childText(project, nullptr, name); };
  };
  const auto design = [](const char* name) {
    return [name](model::BasinProject& project) { return childText(project, "Precip_Design", name); };
  };
  const auto historical = [](const char* name) {
    return [name](model::BasinProject& project) { return childText(project, "Precip_Historical", name); };
  };
  const auto startDate = [](model::BasinProject& project) { return project.StartDate(); };
  // Each case swaps one template text for another, loads the result and writes every page back
  // unchanged. It then compares the stored text with what it expects.
  const Case cases[] = {
      // The same value in another form stays as stored.
      {"<Method>7</Method>", "<Method>7.0</Method>", root("Method"), "7.0"},
      {"<Date />", "<Date>2005-03-04</Date>", root("Date"), "2005-03-04"},
      {"<Date />", "<Date>3/4/2005 10:00:00 AM</Date>", root("Date"), "3/4/2005 10:00:00 AM"},
      {"<UseDesignStorm>true</UseDesignStorm>", "<UseDesignStorm>TRUE</UseDesignStorm>", root("UseDesignStorm"),
       "TRUE"},
      {"<Nolte_Zone />", "<Nolte_Zone>2.0</Nolte_Zone>", root("Nolte_Zone"), "2.0"},
      {"", "", startDate, ""},  // no start date: the page shows 1/1/2000 12:00 AM
      {"\t<Info>", start("1/1/2000"), startDate, "1/1/2000"},
      {"\t<Info>", start("2000-01-01 00:00"), startDate, "2000-01-01 00:00"},
      {"\t<Info>", start("2/3/2004 14:30:45"), startDate, "2/3/2004 14:30:45"},
      {"<Storm_Area>0</Storm_Area>", "<Storm_Area>+2.50</Storm_Area>", design("Storm_Area"), "+2.50"},
      {"<Adjustment>false</Adjustment>", "<Adjustment>False</Adjustment>", design("Adjustment"), "False"},
      {"<DesignStormSelection />", kTwoStorms, stormsText, "24h100yr 6h100yr "},
      {"<Initial_Loss>0</Initial_Loss>", "<Initial_Loss>0.50</Initial_Loss>", historical("Initial_Loss"), "0.50"},
      {"<LagFreqFactorYear>100</LagFreqFactorYear>", "<LagFreqFactorYear>100.0</LagFreqFactorYear>",
       historical("LagFreqFactorYear"), "100.0"},
      {"<UseFreqFactor>false</UseFreqFactor>", "<UseFreqFactor>0</UseFreqFactor>", historical("UseFreqFactor"), "0"},
      // A text that reads as no value, or a storm the grid cannot show, is
      // written over as before.
      {"<Date />", "<Date>someday</Date>", root("Date"), ""},
      {"<UseDesignStorm>true</UseDesignStorm>", "<UseDesignStorm>maybe</UseDesignStorm>", root("UseDesignStorm"),
       "false"},
      {"\t<Info>", start("next Tuesday"), startDate, "next Tuesday"},
      {"<DesignStormSelection />", kUnshowableStorm, stormsText, ""},
  };
  // Each case writes its own file from the template and reloads it, so no case sees another's
  // edits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    core::testing::writeFile(folder_ / "stored.velmo", testing::replaced(testing::templateText(), c.from, c.to));
    projects_->LoadFrom((folder_ / "stored.velmo").string());
    project_ = projects_->item(1);
    // The text is read before the write-back. Changed must be true exactly when the write-back
    // altered it: 7.0 stays and leaves the collection unchanged, while someday becomes empty and
    // marks it changed.
    const std::string before = c.stored(*project_);
    writeBackUnchanged(*project_, settings_);
    EXPECT_EQ(c.stored(*project_), c.expected);
    EXPECT_EQ(projects_->Changed(), c.expected != before);
  }
}

// A file written by hand may lack any member the pages show: written back
// unchanged, the pages create none of them.
TEST_F(PageRulesTest, APageWrittenBackUnchangedCreatesNoMemberTheFileLacks) {
  // Each pair names a member's parent, where null means the root, and the member removed for that
  // round.
  const std::pair<const char*, const char*> members[] = {
      {nullptr, "Proj_Title"},        {nullptr, "Prepared_by"},
      {nullptr, "Comments"},          {nullptr, "Date"},
      {nullptr, "Nolte_Zone"},        {"Precip_Design", "Storm_Area"},
      {"Precip_Design", "UseFreqFactor"}, {"Precip_Design", "Adjustment"},
      {"Precip_Design", "Comments"},  {"Precip_Design", "DesignStormSelection"},
      {"Precip_Historical", "Storm_File_Location"}, {"Precip_Historical", "Initial_Loss"},
      {"Precip_Historical", "UseFreqFactor"},       {"Precip_Historical", "LagFreqFactorYear"},
      {"Precip_Historical", "Comments"},
  };
  for (const auto& [parent, name] : members) {
    SCOPED_TRACE(name);
    const std::filesystem::path file = folder_ / "stored.velmo";
    // A fresh copy of the template is written each round, so exactly one member is missing at a
    // time.
    core::testing::writeFile(file, testing::templateText());
    xml::Document lacking = xml::Document::loadFile(file);
    const xml::Node root = lacking.documentElement();
    (parent == nullptr ? root : root.childElement(parent)).childElement(name).remove();
    lacking.saveFile(file, core::notRecorded());
    projects_->LoadFrom(file.string());
    project_ = projects_->item(1);
    // The whole document is compared as text, so creating any member, even an empty one, fails the
    // check.
    const std::string before = projects_->ProjectDocument().saveToText();
    writeBackUnchanged(*project_, settings_);
    EXPECT_EQ(projects_->ProjectDocument().saveToText(), before);
    EXPECT_FALSE(projects_->Changed());
  }
}

// The entries run from 500 down to 2, the same order as the grid rows. A year is found by value. A
// positive year with no entry selects nothing, whatever was selected before. A year of 0 or less
// keeps the current selection, index 3 here.
TEST_F(PageRulesTest, TheLagFrequencyYearIsChosenByValueAndClearedWhenNoEntryHasIt) {
  const QStringList entries = HistoricalStormValues::lagYearEntries();
  EXPECT_EQ(entries, (QStringList{"500", "200", "100", "50", "25", "10", "5", "2"}));
  EXPECT_EQ(HistoricalStormValues::SelectLagFreqYear(entries, 500, -1), 0);
  EXPECT_EQ(HistoricalStormValues::SelectLagFreqYear(entries, 2, 0), 7);
  EXPECT_EQ(HistoricalStormValues::SelectLagFreqYear(entries, 75, 3), -1) << "no stale year stays selected";
  EXPECT_EQ(HistoricalStormValues::SelectLagFreqYear(entries, 0, 3), 3);
  EXPECT_EQ(HistoricalStormValues::SelectLagFreqYear(entries, -5, 3), 3);
}

// With the factor ticked and no year chosen, save unticks the page value itself and stores the
// factor as off with year 0. The loss and storm file are still stored.
TEST_F(PageRulesTest, AFactorWithoutAYearIsUntickedAndStoredOffWithYearZero) {
  HistoricalStormValues values = HistoricalStormValues::load(*project_->PrecipHistorical());
  values.useLagFreq = true;
  values.lagYear = "";
  values.initialLoss = "0.35";
  values.stormFile = "/data/storms/june.pre";
  values.save(*project_->PrecipHistorical());
  EXPECT_FALSE(values.useLagFreq);
  EXPECT_FALSE(project_->PrecipHistorical()->UseFreqFactor());
  EXPECT_EQ(project_->PrecipHistorical()->LagFreqFactorYear(), 0);
  EXPECT_EQ(project_->PrecipHistorical()->Initial_Loss(), "0.35");
  EXPECT_EQ(project_->PrecipHistorical()->Storm_File_Location(), "/data/storms/june.pre");

  // With a year chosen, the factor stays on, and 500 is stored and read back as the stored year.
  values.useLagFreq = true;
  values.lagYear = "500";
  values.save(*project_->PrecipHistorical());
  EXPECT_TRUE(project_->PrecipHistorical()->UseFreqFactor());
  EXPECT_EQ(project_->PrecipHistorical()->LagFreqFactorYear(), 500);
  EXPECT_EQ(HistoricalStormValues::load(*project_->PrecipHistorical()).storedLagYear, 500);
}

// Numbers are shown and read with the locale's separators and stored with a point. For example,
// 2.5 is shown as 2,5, and a typed 3,75 is stored as 3.75.
TEST_F(PageRulesTest, NumbersAreShownAndReadInTheUsersLocale) {
  gui::testing::ScopedLocale german(gui::testing::ScopedLocale::germanGermany());
  project_->PrecipDesign()->StormArea(core::Value("2.5"));
  DesignStormValues design = DesignStormValues::load(*project_->PrecipDesign());
  EXPECT_EQ(design.stormArea, "2,5");
  design.stormArea = "3,75";
  design.save(*project_->PrecipDesign());
  EXPECT_EQ(project_->PrecipDesign()->StormArea(), "3.75");

  HistoricalStormValues historical = HistoricalStormValues::load(*project_->PrecipHistorical());
  historical.initialLoss = "0,4";
  historical.save(*project_->PrecipHistorical());
  EXPECT_EQ(project_->PrecipHistorical()->Initial_Loss(), "0.4");
}

// A text that its box refuses is never stored, whatever the number at its
// start: the other convention's separator never disappears, and neither a
// point-number in a comma locale nor a number followed by a word is read.
TEST_F(PageRulesTest, ATextItsBoxRefusesIsNeverStored) {
  // Each case sets a locale and one area and loss text per page, then gives the texts it expects
  // stored. A refused text leaves the value set just before it: 0 for the area and 0.25 for the
  // loss.
  struct Case {
    QLocale locale;
    QString area, loss;
    const char* storedArea;
    const char* storedLoss;
  } cases[] = {
      {gui::testing::ScopedLocale::germanGermany(), "0.6", "0.25", "0", "0.25"},
      {gui::testing::ScopedLocale::germanGermany(), "1.500", "1.234,5", "0", "0.25"},
      {gui::testing::ScopedLocale::englishUs(), "1,5", "0,6", "0", "0.25"},
      {gui::testing::ScopedLocale::englishUs(), "0,7", "0.35 in", "0", "0.25"},
      {gui::testing::ScopedLocale::englishUs(), "", "", "0", "0.25"},
      {gui::testing::ScopedLocale::englishUs(), "1.5", "1.5", "1.5", "1.5"},
      {gui::testing::ScopedLocale::germanGermany(), "2,5", "0,4", "2.5", "0.4"},
  };
  // An empty text is refused too. Only 1.5 under the US locale and 2,5 and 0,4 under the German
  // locale are stored, as 1.5, 2.5 and 0.4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString() + " " + c.area.toStdString() + " " + c.loss.toStdString());
    gui::testing::ScopedLocale scoped(c.locale);
    // Both values are reset before each case, so a refused text shows as these values and not as
    // the previous case's result.
    project_->PrecipDesign()->StormArea(core::Value("0"));
    project_->PrecipHistorical()->Initial_Loss(core::Value("0.25"));
    DesignStormValues design = DesignStormValues::load(*project_->PrecipDesign());
    design.stormArea = c.area;
    design.save(*project_->PrecipDesign());
    EXPECT_EQ(project_->PrecipDesign()->StormArea(), c.storedArea);
    HistoricalStormValues historical = HistoricalStormValues::load(*project_->PrecipHistorical());
    historical.initialLoss = c.loss;
    historical.save(*project_->PrecipHistorical());
    EXPECT_EQ(project_->PrecipHistorical()->Initial_Loss(), c.storedLoss);
  }

  // Nor is a start date that is no date.
  project_->StartDate(core::Value("2/3/2004 02:30 PM"));
  // A start date that is no date is refused on writing, although an unreadable stored start date
  // is still shown as stored.
  MethodPageValues method = MethodPageValues::load(*project_);
  method.startDate = "next Tuesday";
  method.save(*project_);
  EXPECT_EQ(project_->StartDate(), "2/3/2004 02:30 PM");
}

// Empty or blank folders and existing folders pass without a message box. A relative folder is
// resolved against the current folder. A missing folder fails with one critical Invalid Path box
// carrying OK and Help and help context 1001.
TEST(OutputFolderCheck, AMissingFolderGetsTheInvalidPathBoxBlanksAndFoldersPass) {
  core::testing::ScratchFolder folder("velmora-folder-check");
  fs::create_directories(folder / "runs");
  gui::testing::FakeMessages messages;
  const QString runs = QString::fromStdString((folder / "runs").string());
  for (const QString& passing : {QString(), QString("   "), runs}) {
    EXPECT_TRUE(OutputFolder::ValidateOutputFolder(passing, messages)) << passing.toStdString();
  }
  const QString current = QDir::currentPath();
  // The test moves into the scratch folder so that runs resolves as a relative path there. It
  // moves back before going on, so later tests are not affected.
  QDir::setCurrent(QString::fromStdString(folder.path().string()));
  EXPECT_TRUE(OutputFolder::ValidateOutputFolder("runs", messages)) << "relative to the current folder";
  QDir::setCurrent(current);
  // None of the passing folders may have shown a box.
  EXPECT_TRUE(messages.boxes().empty());

  EXPECT_FALSE(OutputFolder::ValidateOutputFolder(runs + "/gone", messages));
  ASSERT_EQ(messages.boxes().size(), 1u);
  const gui::testing::ShownBox& box = messages.boxes()[0];
  EXPECT_EQ(box.icon, gui::MessageIcon::Critical);
  EXPECT_EQ(box.title, "Invalid Path");
  EXPECT_EQ(box.text,
            "The folder entered in the output/export file field is not valid.\nProvide a valid folder name, or clear "
            "the field.");
  EXPECT_EQ(box.buttons, gui::MessageButtons::OkHelp);
  EXPECT_EQ(box.helpContext, 1001);
  // The check does not create the missing folder it rejects.
  EXPECT_FALSE(fs::exists(folder / "runs" / "gone"));
}

}  // namespace
}  // namespace velmora::shell
