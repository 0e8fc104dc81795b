// The association of project files: the freedesktop files under the user's
// data folder, the quoting of the program path in the desktop entry (a
// blank, a quote and a "%" reach the program as one argument), files
// written whole, and the update programs run without a shell.

#include "platform/qt/file_association.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QStringList>
#include <filesystem>
#include <fstream>

#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::gui {
namespace {

namespace fs = std::filesystem;
using core::testing::readFile;
using core::testing::ScopedEnvironment;
using core::testing::ScratchFolder;

// Reads an Exec value back as a desktop would: the string escapes of a
// desktop file first, then the quoting of the Exec key, "%%" as "%".
QStringList execArguments(const QString& value) {
  QString text;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size()) {
      const QChar next = value[++i];
      text += next == u's'   ? QChar(u' ')
              : next == u'n' ? QChar(u'\n')
              : next == u't' ? QChar(u'\t')
              : next == u'r' ? QChar(u'\r')
                             : next;
    } else {
      text += value[i];
    }
  }
  QStringList arguments;
  QString current;
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (quoted) {
      if (ch == u'\\' && i + 1 < text.size()) {
        current += text[++i];
      } else if (ch == u'"') {
        quoted = false;
      } else if (ch == u'%' && i + 1 < text.size() && text[i + 1] == u'%') {
        current += u'%';
        ++i;
      } else {
        current += ch;
      }
    } else if (ch == u'"') {
      quoted = any = true;
    } else if (ch == u' ') {
      if (any) arguments << current;
      current.clear();
      any = false;
    } else {
      current += ch;
      any = true;
    }
  }
  if (any) arguments << current;
  return arguments;
}

std::string line(const std::string& content, const std::string& key) {
  const auto at = content.find("\n" + key + "=");
  if (at == std::string::npos) return {};
  const auto start = at + key.size() + 2;
  return content.substr(start, content.find('\n', start) - start);
}

TEST(FileAssociation, APathWithABlankAQuoteAndAPercentStaysOneArgument) {
  const QStringList paths = {
      "/opt/Velmora 1/bin/velmora", "/home/ann/\"quoted\"/velmora",
      "/srv/100%/velmora",          "/srv/a b \"c\" 50% $HOME `id` back\\slash/velmora",
      "/tmp/new\nline/velmora",
  };
  for (const QString& path : paths) {
    const QString value = FileAssociation::execValue(path);
    EXPECT_EQ(execArguments(value), (QStringList{path, "%f"})) << value.toStdString();
    EXPECT_FALSE(value.contains(u'\n'));
  }
  EXPECT_EQ(FileAssociation::execValue("/srv/100%/velmora"), "\"/srv/100%%/velmora\" %f");
  EXPECT_EQ(FileAssociation::execValue("/a\"b/velmora"), "\"/a\\\\\"b/velmora\" %f");
}

TEST(FileAssociation, WritesTheMimeTypeTheDesktopEntryAndTheIconsUnderTheDataFolder) {
  ScratchFolder scratch("velmora-association");
  const fs::path data = scratch.path() / "share";
  ScopedEnvironment xdg("XDG_DATA_HOME", data.string());
  ASSERT_EQ(FileAssociation::dataHome(), QString::fromStdString(data.string()));
  const QString program = "/opt/Velmora \"1\" 100%/velmora";

  FileAssociation::writeFiles(program, FileAssociation::dataHome());

  const std::string mime = readFile(data / "mime/packages/velmora.xml");
  EXPECT_NE(mime.find("<mime-type type=\"application/x-velmora-project\">"), std::string::npos);
  EXPECT_NE(mime.find("<comment>Velmora project file</comment>"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.velmo\"/>"), std::string::npos);
  EXPECT_NE(mime.find("<sub-class-of type=\"application/xml\"/>"), std::string::npos);
  EXPECT_NE(mime.find("<icon name=\"application-x-velmora-project\"/>"), std::string::npos);

  const std::string entry = readFile(data / "applications/velmora.desktop");
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_EQ(line(entry, "Type"), "Application");
  EXPECT_EQ(line(entry, "Name"), "Velmora");
  EXPECT_EQ(line(entry, "Icon"), "velmora");
  EXPECT_EQ(line(entry, "MimeType"), "application/x-velmora-project;");
  EXPECT_EQ(line(entry, "Terminal"), "false");
  EXPECT_EQ(line(entry, "Categories"), "Science;Engineering;");
  EXPECT_EQ(execArguments(QString::fromStdString(line(entry, "Exec"))), (QStringList{program, "%f"}));

  for (const char* icon :
       {"icons/hicolor/48x48/apps/velmora.png", "icons/hicolor/48x48/mimetypes/application-x-velmora-project.png"}) {
    const QImage image(QString::fromStdString((data / icon).string()));
    EXPECT_EQ(image.size(), QSize(48, 48)) << icon;
  }

  // Every file was written whole and renamed into place: no temporary file
  // is left beside any of them.
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "velmora.xml" || name == "velmora.desktop" || name == "velmora.png" ||
                name == "application-x-velmora-project.png")
        << name;
  }
  EXPECT_EQ(files, 4);
}

TEST(FileAssociation, TheDataFolderDefaultsToTheHomeFolder) {
  ScopedEnvironment xdg("XDG_DATA_HOME", std::string("relative/share"));
  ScopedEnvironment home("HOME", std::string("/home/ann"));
  EXPECT_EQ(FileAssociation::dataHome(), "/home/ann/.local/share");
}

TEST(FileAssociation, TheUpdateProgramsRunWithTheirArgumentsAndNoShell) {
  ScratchFolder scratch("velmora-association");
  const fs::path bin = scratch.path() / "bin";
  const fs::path log = scratch.path() / "calls.log";
  fs::create_directories(bin);
  for (const char* program : {"update-mime-database", "update-desktop-database", "xdg-mime"}) {
    const fs::path script = bin / program;
    core::testing::writeFile(script, "#!/bin/sh\nprintf '%s|' \"${0##*/}\" \"$@\" >> '" + log.string() +
                                         "'\necho >> '" + log.string() + "'\n");
    ::chmod(script.c_str(), 0755);
  }
  ScopedEnvironment path("PATH", bin.string());
  const QString data = QString::fromStdString((scratch.path() / "my data;$(id)").string());

  FileAssociation::runUpdatePrograms(data);

  const std::string d = data.toStdString();
  EXPECT_EQ(readFile(log), "update-mime-database|" + d + "/mime|\n" + "update-desktop-database|" + d +
                               "/applications|\n" +
                               "xdg-mime|default|velmora.desktop|application/x-velmora-project|\n");
}

TEST(FileAssociation, MissingUpdateProgramsAreIgnored) {
  ScratchFolder scratch("velmora-association");
  ScopedEnvironment path("PATH", (scratch.path() / "nothing").string());
  EXPECT_NO_THROW(FileAssociation::runUpdatePrograms(QString::fromStdString(scratch.path().string())));
}

}  // namespace
}  // namespace velmora::gui
