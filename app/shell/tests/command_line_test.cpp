// What the program's arguments ask for: the batch switch and the project
// path, as the shell or the desktop hands the words over.

#include "app/shell/rules/command_line.h"

#include <gtest/gtest.h>

#include <QDir>

#include "platform/qt/testing/qt_printers.h"

namespace velmora::shell {
namespace {

struct Case {
  const char* what;
  QStringList arguments;
  bool batch;
  QString path;
};

TEST(CommandLine, TheSwitchAndThePathFromTheArguments) {
  const QString here = QDir::currentPath();
  const Case cases[] = {
      {"no arguments", {}, false, ""},
      {"/R and a quoted path holding a blank, one argument",
       {"/R", "/data/Dry Creek/plan.velmo"},
       true,
       "/data/Dry Creek/plan.velmo"},
      {"an unquoted path split by the shell into words",
       {"/data/Dry", "Creek/plan.velmo"},
       false,
       "/data/Dry Creek/plan.velmo"},
      {"/r alone", {"/r"}, true, ""},
      {"/r/x.velmo is an absolute path, not the switch", {"/r/x.velmo"}, false, "/r/x.velmo"},
      {"an unknown switch becomes part of the path", {"/x", "/data/plan.velmo"}, false, "/x /data/plan.velmo"},
      {"so does an option", {"--frobnicate", "plan.velmo"}, false, here + "/--frobnicate plan.velmo"},
      {"double quotes are removed", {"/r", "\"/data/plan.velmo\""}, true, "/data/plan.velmo"},
      {"nothing is trimmed", {"/r", "", "/data/plan.velmo"}, true, here + "/ /data/plan.velmo"},
      {"a relative path lies in the current folder", {"plans/a.velmo"}, false, here + "/plans/a.velmo"},
      {"the switch only as the first argument", {"a.velmo", "/r"}, false, here + "/a.velmo /r"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.what);
    const CommandLineRequest request = CommandLine::ParseCommandLine(testCase.arguments);
    EXPECT_EQ(request.batch, testCase.batch);
    EXPECT_EQ(request.path, testCase.path);
  }
}

}  // namespace
}  // namespace velmora::shell
