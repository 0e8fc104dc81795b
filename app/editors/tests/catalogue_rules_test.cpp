// The catalogue browser's rules without a window: catalogue lines to rows,
// the flow and interval filters, the order and the tree, and the run state
// by state over a work database written by our HEC-DSS library.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <filesystem>
#include <fstream>

#include "app/editors/rules/catalogue_reader.h"
#include "app/editors/rules/catalogue_run.h"
#include "app/editors/rules/catalogue_tree.h"
#include "app/editors/tests/retrieval_test_support.h"
#include "platform/core/component_error.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::editors {
namespace {

namespace fs = std::filesystem;

std::string header() {
  std::string text;
  for (int k = 1; k <= CatalogueReader::kHeaderLines; ++k) text += "header line " + std::to_string(k) + "\n";
  return text;
}

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

CatalogueRow row(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                 const std::string& e, const std::string& f) {
  return CatalogueRow{{a, b, c, d, e, f}};
}

std::string pathnameOf(const CatalogueRow& r) {
  std::string name = "/";
  for (const std::string& part : r.parts) name += part + "/";
  return name;
}

std::vector<std::string> pathnamesOf(const std::vector<CatalogueRow>& rows) {
  std::vector<std::string> names;
  for (const CatalogueRow& r : rows) names.push_back(pathnameOf(r));
  return names;
}

int errorNumberOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const core::ComponentError& error) {
    return error.number();
  }
  return 0;
}

class CatalogueFile : public ::testing::Test {
 protected:
  fs::path file(const std::string& name) const { return folder_.path() / name; }
  core::testing::ScratchFolder folder_{"velmora-catalogue"};
};

TEST_F(CatalogueFile, RowsComeFromTheLinesAfterTheHeaderAndBlankLinesAreSkipped) {
  writeText(file("x.dsc"), header() + "      1 T1        /PROJ/WS001/FLOW//15MIN/RUN/\r\n" + "\n" + "   \r\n" +
                               "      2 T2        /PROJ/WS002/FLOW/01MAR2004/1HOUR/RUN/\n" + "no number/A/B/C/D/E/F\n");
  const std::vector<CatalogueRow> rows = CatalogueReader::read(file("x.dsc"));
  EXPECT_EQ(pathnamesOf(rows), (std::vector<std::string>{"/PROJ/WS001/FLOW//15MIN/RUN/",
                                                         "/PROJ/WS002/FLOW/01MAR2004/1HOUR/RUN/", "/A/B/C/D/E/F/"}));
}

TEST_F(CatalogueFile, ALineWithFewerThanSixSlashesOrAMissingFileFails) {
  writeText(file("short.dsc"), header() + "      1 T1        /A/B/C/D/E\n");
  EXPECT_EQ(errorNumberOf([&] { CatalogueReader::read(file("short.dsc")); }), 9);
  EXPECT_EQ(errorNumberOf([&] { CatalogueReader::read(file("missing.dsc")); }), 53);
  writeText(file("header.dsc"), "only three\nheader\nlines\n");
  EXPECT_TRUE(CatalogueReader::read(file("header.dsc")).empty());
}

TEST_F(CatalogueFile, PartsAreCutToEightyCharacters) {
  const std::string longPart(100, 'B');
  writeText(file("x.dsc"), header() + "1/A/" + longPart + "/FLOW//1DAY/F/\n");
  EXPECT_EQ(CatalogueReader::read(file("x.dsc")).at(0).part('B'), std::string(80, 'B'));
}

TEST_F(CatalogueFile, TheFoundCountShowsEveryHundredthRowThenEveryThousandthAboveFiveThousand) {
  for (const auto& [records, last] : {std::pair{5000, 4900}, std::pair{6000, 6000}, std::pair{250, 200}}) {
    std::string text = header();
    for (int k = 1; k <= records; ++k) text += std::to_string(k) + "/A/B/FLOW//1HOUR/R" + std::to_string(k) + "/\n";
    writeText(file("x.dsc"), text);
    std::vector<int> shown;
    CatalogueReader::read(file("x.dsc"), [&](int count) { shown.push_back(count); });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), last) << records << " records";
  }
  EXPECT_FALSE(CatalogueReader::showsCount(5000));
  EXPECT_FALSE(CatalogueReader::showsCount(5100));
  EXPECT_TRUE(CatalogueReader::showsCount(4900));
  EXPECT_TRUE(CatalogueReader::showsCount(7000));
}

TEST(CatalogueFilters, KeepFlowRecordsOfTheSeventeenIntervalsInTreeOrder) {
  const std::vector<CatalogueRow> rows = {
      row("P", "WS1", "FLOW", "", "1DAY", "RUN"),       row("P", "WS1", "STAGE", "", "1HOUR", "RUN"),
      row("P", "WS1", "FLOW-OBS", "", "1HOUR", "G"),    row("P", "WS1", "flow", "", "1hour", "RUN"),
      row("P", "WS1", "FLOW", "", "1WEEK", "RUN"),      row("P", "WS1", "FLOW", "", "1MON", "RUN"),
      row("P", "WS1", "FLOW", "", "IR-DAY", "RUN"),     row("P", "WS1", "FLOW", "", "10MIN", "RUN"),
      row("A", "WS2", "FLOW", "02JAN", "1HOUR", "RUN"), row("A", "WS2", "FLOW", "01JAN", "1HOUR", "RUN"),
      row("P", "WS1", "PRECIP", "", "1HOUR", "RUN"),
  };
  const std::vector<CatalogueRow> flow = CatalogueTree::flowRows(rows);
  EXPECT_EQ(flow.size(), 9u);
  // Plain text order on E, A, B, C, F: "10MIN" before "1DAY"; rows equal
  // but for D keep their order.
  EXPECT_EQ(pathnamesOf(CatalogueTree::sortedIntervalRows(flow)),
            (std::vector<std::string>{"/P/WS1/FLOW//10MIN/RUN/", "/P/WS1/FLOW//1DAY/RUN/",
                                      "/A/WS2/FLOW/02JAN/1HOUR/RUN/", "/A/WS2/FLOW/01JAN/1HOUR/RUN/",
                                      "/P/WS1/FLOW-OBS//1HOUR/G/", "/P/WS1/flow//1hour/RUN/"}));
  EXPECT_EQ(CatalogueTree::intervalFilter(),
            "E='1MIN' OR E='2MIN' OR E='3MIN' OR E='4MIN' OR E='5MIN' OR E='10MIN' OR E='15MIN' OR E='20MIN' OR "
            "E='30MIN' OR E='1HOUR' OR E='2HOUR' OR E='3HOUR' OR E='4HOUR' OR E='6HOUR' OR E='8HOUR' OR "
            "E='12HOUR' OR E='1DAY'");
}

// The view of a run, as a record: statuses, the tree as indented lines,
// and the states of the tree and the buttons.
class RecordingView : public CatalogueView {
 public:
  struct Node {
    int parent;
    QString text, tag, picture;
  };

  void showStatus(const QString& text) override { statuses << text; }
  void showTree(bool shown) override { treeShown = shown; }
  void clearTree() override { nodes.clear(); }
  int addNode(int parent, const QString& text, const QString& tag, const QString& picture) override {
    nodes.push_back({parent, text, tag, picture});
    return static_cast<int>(nodes.size()) - 1;
  }
  void showFirstChildOfRoot() override { rootOpened = true; }
  void enableIdleButtons(bool enabled) override { idleButtons = enabled; }
  void enableSelect(bool enabled) override { select = enabled; }

  // "text [tag]" per node, indented two blanks per level, children in the
  // order they were added.
  QStringList tree() const {
    QStringList lines;
    appendChildren(-1, 0, lines);
    return lines;
  }

  QStringList statuses;
  std::vector<Node> nodes;
  bool treeShown = true, rootOpened = false, idleButtons = true, select = true;

 private:
  void appendChildren(int parent, int depth, QStringList& lines) const {
    for (int k = 0; k < static_cast<int>(nodes.size()); ++k) {
      if (nodes[k].parent != parent) continue;
      lines << QString(depth * 2, ' ') + nodes[k].text + " [" + nodes[k].picture + "]";
      appendChildren(k, depth + 1, lines);
    }
  }
};

class CatalogueRunOverAWorkDatabase : public ::testing::Test {
 protected:
  void SetUp() override { testing::writeWorkDatabase(database_); }

  // Steps until the run has finished; the number of steps taken.
  static int runToEnd(CatalogueRun& run) {
    int steps = 1;
    while (run.step()) ++steps;
    return steps;
  }

  core::testing::ScratchFolder folder_{"velmora-catalogue"};
  const std::string database_ = (folder_.path() / "work.dss").string();
  RecordingView view_;
};

TEST_F(CatalogueRunOverAWorkDatabase, BuildsTheTreeOfTheFlowRecordsOfStandardIntervals) {
  CatalogueRun run(view_, database_);
  EXPECT_EQ(runToEnd(run), 6);
  EXPECT_EQ(
      view_.tree(),
      (QStringList{
          "work.dss [FILE]",   "  10MIN [E]",       "    PROJ [A]",         "      WS001 [B]",    "        FLOW [C]",
          "          RUN [F]", "  15MIN [E]",       "    PROJ [A]",         "      JN001 [B]",    "        FLOW [C]",
          "          RUN [F]", "      WS001 [B]",   "        FLOW [C]",     "          RUN [F]",  "  1DAY [E]",
          "    PROJ [A]",      "      WS001 [B]",   "        FLOW-OBS [C]", "          GAGE [F]", "  1HOUR [E]",
          "    PROJ [A]",
          "      DV001 [B]",  // the two date blocks of DV001 give one leaf
          "        FLOW [C]",  "          RUN [F]", "      WS001 [B]",      "        FLOW [C]",   "          RUN [F]",
      }));
  for (const RecordingView::Node& node : view_.nodes) EXPECT_EQ(node.tag, node.parent < 0 ? "" : node.picture);
  EXPECT_TRUE(view_.statuses.contains("Cataloging..."));
  EXPECT_TRUE(view_.statuses.contains("Grouping..."));
  EXPECT_TRUE(view_.statuses.contains("Sorting 10 pathnames..."));
  EXPECT_TRUE(view_.statuses.contains("Setting up tree...100%"));
  EXPECT_EQ(view_.statuses.back(), "Done");
  EXPECT_TRUE(view_.treeShown);
  EXPECT_TRUE(view_.rootOpened);
  EXPECT_TRUE(view_.idleButtons);
  EXPECT_FALSE(view_.select);
  EXPECT_TRUE(run.isIdle());
}

TEST_F(CatalogueRunOverAWorkDatabase, TheCatalogueFileLivesInThePrivateFolderOnlyUntilItIsRead) {
  CatalogueRun run(view_, database_);
  run.step();  // 0: starting
  run.step();  // 1: the catalogue written
  const fs::path catalogue = run.catalogueFile();
  ASSERT_FALSE(catalogue.empty());
  EXPECT_TRUE(fs::exists(catalogue));
  EXPECT_EQ(QString::fromStdString(catalogue.parent_path().filename().string()), QString("velmora-%1").arg(::getuid()));
  EXPECT_FALSE(fs::exists(folder_.path() / "work.dsc"));  // nothing beside the HEC-DSS file
  run.step();                                             // 2: read
  EXPECT_FALSE(fs::exists(catalogue));
  EXPECT_TRUE(run.catalogueFile().empty());
  runToEnd(run);
  EXPECT_TRUE(testing::catalogueFilesLeft().isEmpty());
  EXPECT_FALSE(fs::exists(folder_.path() / "work.dsc"));
}

TEST_F(CatalogueRunOverAWorkDatabase, CancelDuringARunStopsItAfterTheCurrentStateAndRemovesTheCatalogue) {
  CatalogueRun run(view_, database_);
  EXPECT_TRUE(run.step());
  EXPECT_TRUE(run.step());
  const fs::path catalogue = run.catalogueFile();
  ASSERT_TRUE(fs::exists(catalogue));
  EXPECT_FALSE(run.cancel());  // during a run Cancel does not close
  EXPECT_EQ(view_.statuses.back(), "Cancelled");
  EXPECT_EQ(run.state(), CatalogueRun::kStopped);
  EXPECT_FALSE(view_.treeShown);
  EXPECT_FALSE(run.step());  // the next tick finishes the run
  EXPECT_TRUE(view_.treeShown);
  EXPECT_TRUE(view_.idleButtons);
  EXPECT_TRUE(run.isIdle());
  EXPECT_FALSE(fs::exists(catalogue));
  EXPECT_TRUE(view_.nodes.empty());  // the tree as far as it was built: nothing
  EXPECT_TRUE(run.cancel());         // idle: Cancel closes
}

TEST_F(CatalogueRunOverAWorkDatabase, EndingARunAtCloseRemovesTheCatalogue) {
  fs::path catalogue;
  {
    CatalogueRun run(view_, database_);
    run.step();
    run.step();
    catalogue = run.catalogueFile();
    ASSERT_TRUE(fs::exists(catalogue));
  }
  EXPECT_FALSE(fs::exists(catalogue));
  EXPECT_TRUE(testing::catalogueFilesLeft().isEmpty());
}

TEST_F(CatalogueRunOverAWorkDatabase, AFileThatCannotBeConnectedShowsTheStateAndTheErrorAndEndsTheRun) {
  const std::string missing = (folder_.path() / "missing.dss").string();
  CatalogueRun run(view_, missing);
  run.step();
  run.step();
  EXPECT_EQ(view_.statuses.back(),
            "State 1, error code 80042000\nUnable to connect to the DSS file: " + QString::fromStdString(missing));
  EXPECT_EQ(run.state(), CatalogueRun::kStopped);
  EXPECT_FALSE(run.step());
  EXPECT_TRUE(view_.treeShown);
  EXPECT_TRUE(view_.idleButtons);
  EXPECT_FALSE(fs::exists(missing));  // never created
  EXPECT_TRUE(testing::catalogueFilesLeft().isEmpty());
}

TEST_F(CatalogueRunOverAWorkDatabase, AShortCatalogueLineFailsTheReadAndTheCatalogueGoesAtOnce) {
  CatalogueRun run(view_, database_);
  run.step();
  run.step();
  const fs::path catalogue = run.catalogueFile();
  writeText(catalogue, header() + "      1 T1        /PROJ/WS001/FLOW//15MIN/RUN/\n      2 T2        /A/B/C\n");
  run.step();
  EXPECT_EQ(view_.statuses.back(), "State 2, error code 9\nSubscript out of range");
  EXPECT_EQ(run.state(), CatalogueRun::kStopped);
  EXPECT_FALSE(fs::exists(catalogue));
  EXPECT_FALSE(run.step());
  EXPECT_TRUE(view_.treeShown);
  EXPECT_TRUE(view_.nodes.empty());
}

TEST_F(CatalogueRunOverAWorkDatabase, AnEmptyDatabaseGivesTheRootAlone) {
  const std::string empty = (folder_.path() / "empty.dss").string();
  {
    serith::DSSDatabase database;
    database.setName(empty);
    database.Connect(true);
  }
  CatalogueRun run(view_, empty);
  runToEnd(run);
  EXPECT_TRUE(view_.statuses.contains("Catalog is empty"));
  EXPECT_EQ(view_.tree(), QStringList{"empty.dss [FILE]"});
  EXPECT_FALSE(view_.rootOpened);
}

TEST(CataloguePathname, ALeafGivesItsPathnameWithAnEmptyDPart) {
  using Walk = std::vector<std::pair<QString, QString>>;
  const Walk leaf = {{"F", "F1"}, {"C", "FLOW"}, {"B", "B1"}, {"A", "A1"}, {"E", "15MIN"}, {"", "x.dss"}};
  EXPECT_EQ(CatalogueTree::pathnameOf(leaf), std::optional<QString>("/A1/B1/FLOW//15MIN/F1/"));
  const Walk inner(leaf.begin() + 1, leaf.end());
  EXPECT_FALSE(CatalogueTree::pathnameOf(inner).has_value());
}

}  // namespace
}  // namespace velmora::editors
