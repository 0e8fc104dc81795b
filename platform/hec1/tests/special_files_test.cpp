// Deck, listing and work-database paths that are not regular files: a FIFO
// would block the program until some other process opened its other end,
// and a folder cannot be read as a deck. They are refused at once, with the
// exit codes of a deck that cannot be read (2), a listing that cannot be
// created (1) and a work database that cannot be opened (3), and the
// message says what stands at the path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/testing/program_run.h"
#include "platform/hec1/tests/test_support.h"

namespace velmora::hec1 {
namespace {

using test::DeckRun;
using test::RunOutcome;

// Ends the test process instead of letting a blocked open hang the suite.
struct Watchdog {
  Watchdog() { alarm(60); }
  ~Watchdog() { alarm(0); }
};

bool holds(const RunOutcome& outcome, const std::string& text) {
  for (const std::string& line : outcome.lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string fifoIn(const DeckRun& run, const std::string& name) {
  const std::string path = (run.dir() / name).string();
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
  return path;
}

std::vector<std::string> arguments(const std::string& deck, const std::string& listing) {
  return {"I=" + deck, "O=" + listing, "DSS=x.dss"};
}

TEST(SpecialFiles, ADeckThatIsAFolderIsADeckError) {
  DeckRun run;
  std::filesystem::create_directory(run.dir() / "deck");
  const std::string deck = (run.dir() / "deck").string();
  const RunOutcome outcome = run.runArguments(arguments(deck, (run.dir() / "vm.hecout").string()));
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_TRUE(holds(outcome, " *** ERROR *** CANNOT READ INPUT DECK " + deck + ": A FOLDER, NOT A REGULAR FILE"))
      << outcome.listing;
  EXPECT_FALSE(holds(outcome, "INTERNAL ERROR"));
  EXPECT_EQ(outcome.errors, "HEC1L: CANNOT READ INPUT DECK " + deck + ": A FOLDER, NOT A REGULAR FILE\n");
}

TEST(SpecialFiles, ADeckThatIsAFifoIsADeckErrorWithoutWaitingForAWriter) {
  const Watchdog watchdog;
  DeckRun run;
  const std::string deck = fifoIn(run, "deck.fifo");
  const RunOutcome outcome = run.runArguments(arguments(deck, (run.dir() / "vm.hecout").string()));
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_TRUE(holds(outcome, "CANNOT READ INPUT DECK " + deck + ": A FIFO (NAMED PIPE), NOT A REGULAR FILE"))
      << outcome.listing;
}

TEST(SpecialFiles, AListingThatIsAFifoOrAFolderIsAUsageErrorWithoutWaitingForAReader) {
  const Watchdog watchdog;
  DeckRun run;
  test::writeFile(run.dir() / "vm.dat", test::deckHead(10) + "ZZ\r\n");
  const std::string deck = (run.dir() / "vm.dat").string();
  const std::string fifo = fifoIn(run, "listing.fifo");
  std::ostringstream errors;
  EXPECT_EQ(runHec1(arguments(deck, fifo), errors), 1);
  EXPECT_EQ(errors.str(), "HEC1L: CANNOT CREATE LISTING " + fifo + ": A FIFO (NAMED PIPE), NOT A REGULAR FILE\n");

  const std::string folder = run.dir().path().string();
  errors.str("");
  EXPECT_EQ(runHec1(arguments(deck, folder), errors), 1);
  EXPECT_EQ(errors.str(), "HEC1L: CANNOT CREATE LISTING " + folder + ": A FOLDER, NOT A REGULAR FILE\n");
}

TEST(SpecialFiles, AWorkDatabaseThatCannotBeOpenedSaysWhy) {
  const Watchdog watchdog;
  DeckRun run;
  std::filesystem::create_directory(run.dir() / "folder.dss");
  std::filesystem::create_symlink(run.dir() / "b.dss", run.dir() / "a.dss");
  std::filesystem::create_symlink(run.dir() / "a.dss", run.dir() / "b.dss");
  test::writeFile(run.dir() / "notes.txt", "a text file of another program, not a database\n");
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {(run.dir() / "folder.dss").string(), "(STATUS -2): A FOLDER, NOT A REGULAR FILE"},
      {fifoIn(run, "pipe.dss"), "(STATUS -2): A FIFO (NAMED PIPE), NOT A REGULAR FILE"},
      {"/dev/null", "(STATUS -2): A DEVICE, NOT A REGULAR FILE"},
      {(run.dir() / "a.dss").string(), "(STATUS -2): TOO MANY LEVELS OF SYMBOLIC LINKS"},
      {(run.dir() / "notes.txt").string(),
       "(STATUS -3): NOT A WORK DATABASE (A FILE OF ANOTHER PROGRAM, A DAMAGED FILE OR A NEWER FORMAT)"},
      {(run.dir() / "missing" / "w.dss").string(),
       "(STATUS -1): NO FILE CAN BE CREATED IN ITS FOLDER: NO SUCH FILE OR DIRECTORY"},
  };
  test::writeFile(run.dir() / "vm.dat", test::deckHead(10) +
                                            "KKW1\r\nIN     1\r\nPI   0.1\r\nBA     1\r\nLU\r\nUI     1\r\n"
                                            "ZW C=FLOW A=P F=R\r\nZZ\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::ostringstream errors;
    const std::string listing = (run.dir() / "vm.hecout").string();
    EXPECT_EQ(runHec1({"I=" + (run.dir() / "vm.dat").string(), "O=" + listing, "DSS=" + c.path}, errors), 3);
    const std::string message = "CANNOT OPEN WORK DATABASE " + c.path + " " + c.message;
    EXPECT_NE(test::readFile(listing).find(" *** ERROR *** " + message + "\r\n"), std::string::npos)
        << test::readFile(listing);
    EXPECT_EQ(errors.str(), "HEC1L: " + message + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(run.dir() / "missing"));
  EXPECT_EQ(test::readFile(run.dir() / "notes.txt"), "a text file of another program, not a database\n");
}

// The program itself, as the executor starts it: a FIFO deck ends the run
// with exit code 2 instead of blocking it.
TEST(SpecialFiles, TheProgramEndsAtOnceOnAFifoDeck) {
  DeckRun run;
  const std::string deck = fifoIn(run, "deck.fifo");
  base::testing::ProgramRun program(std::string(VELMORA_BIN_DIR) + "/HEC1L",
                                    {"I=" + deck, "O=vm.hecout", "DSS=tessel.dss"}, run.dir().path(), "hec1l-streams",
                                    {{}, run.dir().path()});
  // A program blocked on the FIFO is killed after the wait, which fails.
  EXPECT_EQ(program.wait(), 2);
  EXPECT_NE(test::readFile(run.dir() / "vm.hecout").find("A FIFO (NAMED PIPE), NOT A REGULAR FILE"), std::string::npos);
}

}  // namespace
}  // namespace velmora::hec1
