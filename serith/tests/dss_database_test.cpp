// DSSDatabase: connection statuses, names, settings, inquiries and versions.
#include "serith/dss_database.h"

#include <cerrno>
#include <cstring>

#include "platform/core/testing/file_size_limit.h"
#include "serith/tests/serith_test_support.h"

namespace velmora::serith::testing {
namespace {

using Database = SerithTest;

TEST_F(Database, ANewDatabaseIsDisconnected) {
  DSSDatabase db;
  EXPECT_FALSE(db.IsConnected());
  EXPECT_EQ(db.Name(), "");
  EXPECT_EQ(db.istat, 0);
  db.Disconnect();
}

TEST_F(Database, ConnectingToAMissingFileWithoutCreateNewFailsWithoutTheLibrary) {
  DSSDatabase db;
  db.setName(file("missing.dss"));
  const core::ComponentError error = errorOf([&] { db.Connect(false); });
  EXPECT_EQ(error.number(), core::interfaceError(8192));
  EXPECT_EQ(error.source(), "DSSDatabase");
  EXPECT_EQ(error.description(), "Unable to connect to the DSS file: " + file("missing.dss"));
  EXPECT_EQ(error.helpFile(), "Serith.chm");
  EXPECT_EQ(error.helpContext(), 518);
  EXPECT_EQ(db.istat, -2);
  EXPECT_FALSE(db.IsConnected());
  EXPECT_FALSE(std::filesystem::exists(file("missing.dss")));
}

TEST_F(Database, CreateNewMakesTheFileAndASecondConnectFails) {
  DSSDatabase db;
  db.setName(file("work.dss"));
  db.Connect(true);
  EXPECT_TRUE(db.IsConnected());
  EXPECT_EQ(db.istat, 0);
  EXPECT_TRUE(std::filesystem::exists(file("work.dss")));
  const core::ComponentError again = errorOf([&] { db.Connect(true); });
  EXPECT_EQ(again.number(), core::interfaceError(8194));
  EXPECT_EQ(again.source(), "Serith 2.3.DSSDatabase");
  EXPECT_EQ(again.description(), "The HEC-DSS file " + file("work.dss") + " is already open.");
  EXPECT_TRUE(db.IsConnected());
  const core::ComponentError rename = errorOf([&] { db.setName("other.dss"); });
  EXPECT_EQ(rename.number(), core::interfaceError(8194));
  EXPECT_EQ(rename.description(), "");
  EXPECT_EQ(db.Name(), file("work.dss"));
  db.Disconnect();
  EXPECT_FALSE(db.IsConnected());
  db.setName("relative/name.dss");
  EXPECT_EQ(db.Name(), "relative/name.dss");
}

TEST_F(Database, ConnectReportsTheLibraryStatus) {
  { std::ofstream(file("foreign.dss")) << "not an HEC-DSS file of ours\n"; }
  std::filesystem::create_directory(file("folder.dss"));
  struct Case {
    std::string name;
    bool createNew;
    std::int32_t status;
    std::string description;
  };
  for (const Case& c :
       {Case{"", false, -10, "No file name was provided."},
        Case{file("foreign.dss"), false, -3, "Can't open " + file("foreign.dss") + ": incompatible DSS versions."},
        Case{file("folder.dss"), true, -2, "Unable to connect to the DSS file: " + file("folder.dss")},
        Case{file("no/such/folder.dss"), true, -1, "Unable to create the DSS file: " + file("no/such/folder.dss")}}) {
    DSSDatabase db;
    db.setName(c.name);
    const core::ComponentError error = errorOf([&] { db.Connect(c.createNew); });
    EXPECT_EQ(db.istat, c.status) << c.name;
    EXPECT_EQ(error.number(), core::interfaceError(8192)) << c.name;
    EXPECT_EQ(error.description(), c.description);
    EXPECT_FALSE(db.IsConnected());
  }
  EXPECT_EQ(fileText(file("foreign.dss")), "not an HEC-DSS file of ours\n");
}

TEST_F(Database, ADatabaseThatCannotBeCreatedForLackOfRoomNamesTheFileAndTheSystemsReason) {
  std::filesystem::create_directory(file("work"));
  const std::string path = file("work/tessel.dss");
  // Room for part of a new file's first pages only, as on a nearly full disk.
  const bool ran = core::testing::runWithFileSizeLimit(16384, [&] {
    DSSDatabase db;
    db.setName(path);
    const core::ComponentError error = errorOf([&] { db.Connect(true); });
    EXPECT_EQ(db.istat, -1);
    EXPECT_EQ(error.description(),
              "Unable to create the DSS file: " + path + " (disk I/O error: " + std::strerror(EFBIG) + ")");
  });
  if (!ran) return;
  EXPECT_TRUE(std::filesystem::is_empty(file("work")));
}

TEST_F(Database, ReleasingAConnectedDatabaseClosesTheFile) {
  {
    DSSDatabase db;
    db.setName(file("closed.dss"));
    db.Connect(true);
  }
  DSSDatabase again;
  again.setName(file("closed.dss"));
  again.Connect(false);
  EXPECT_TRUE(again.IsConnected());
}

TEST_F(Database, InquiriesNeedAConnectionAndAKnownKey) {
  DSSDatabase db;
  const core::ComponentError closed = errorOf([&] { db.Inquire("VERS"); });
  EXPECT_EQ(closed.number(), core::interfaceError(8193));
  EXPECT_EQ(closed.source(), "DSSDatabase");
  db.setName(file("q.dss"));
  db.Connect(true);
  EXPECT_EQ(db.Inquire(" vers "), padded("SQ-2.0", 512));
  EXPECT_EQ(db.Inquire("NREC"), "0");
  EXPECT_EQ(db.Inquire("MUNI"), "6");
  const core::ComponentError unknown = errorOf([&] { db.Inquire("VERSION"); });
  EXPECT_EQ(unknown.number(), 5009);
  EXPECT_EQ(unknown.description(), "Error: Invalid Inqir -- VERSION");
  EXPECT_EQ(db.Version(), padded("SQ-2.0", 512));
}

TEST_F(Database, VersionOfADisconnectedDatabaseAsksTheFile) {
  {
    DSSDatabase db;
    db.setName(file("v.dss"));
    db.Connect(true);
  }
  DSSDatabase db;
  db.setName(file("v.dss"));
  EXPECT_EQ(db.Version(), "SQ02");
  EXPECT_EQ(db.istat, 2);
  db.setName(file("none.dss"));
  const core::ComponentError missing = errorOf([&] { db.Version(); });
  EXPECT_EQ(missing.number(), core::interfaceError(8192));
  EXPECT_EQ(db.istat, -1);
  db.setName("/" + std::string(70, 'x'));
  const core::ComponentError tooLong = errorOf([&] { db.Version(); });
  EXPECT_EQ(tooLong.number(), core::interfaceError(6));
  EXPECT_EQ(tooLong.description(), "Filename too long for HECLIB");
}

TEST_F(Database, SettingsPassNumbersAsSixteenBitIntegers) {
  DSSDatabase db;
  db.setSetting("prog", core::Value("ABC"));
  db.setSetting("SIZE", core::Value("4000"));
  db.setSetting("MLEV", core::Value(2.5));  // rounds half to even: 2
  const core::ComponentError overflow = errorOf([&] { db.setSetting("SIZE", core::Value(40000)); });
  EXPECT_EQ(overflow.number(), 6);
  const core::ComponentError textOverflow = errorOf([&] { db.setSetting("SIZE", core::Value("1e6")); });
  EXPECT_EQ(textOverflow.number(), 6);
  db.setName(file("s.dss"));
  db.Connect(true);
  EXPECT_EQ(db.Inquire("MLEV"), "1");  // every open sets the message level back to 1
  db.setSetting("MLEV", core::Value("3"));
  EXPECT_EQ(db.Inquire("MLEV"), "3");
}

TEST_F(Database, TheKeywordTablesKeepTheirOrder) {
  DSSDatabase db;
  const Dictionary settings = db.DictSettings();
  EXPECT_EQ(settings.Count(), 41);
  EXPECT_EQ(settings.Keys()[10], "MAP ");
  EXPECT_EQ(settings.Item("MAP "), " Turn the catalog map option on");
  const Dictionary inquiries = db.DictInQuire();
  EXPECT_EQ(inquiries.Count(), 35);
  EXPECT_EQ(inquiries.Keys()[24], "TAG");
  EXPECT_EQ(inquiries.Item("PREC"), " Data precision of last record read");
}

TEST_F(Database, PurgeMessageFileRemovesOurMessageFile) {
  DSSDatabase db;
  db.setName(file("m.dss"));
  db.Connect(true);
  const std::filesystem::path message = messageFolder() / "~HECDSS_messages_0.txt";
  EXPECT_TRUE(std::filesystem::exists(message));
  db.PurgeMessageFile();
  EXPECT_FALSE(std::filesystem::exists(message));
  db.Disconnect();
}

}  // namespace
}  // namespace velmora::serith::testing
