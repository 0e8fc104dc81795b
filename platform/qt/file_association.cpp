#include "platform/qt/file_association.h"

#include <QBuffer>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <chrono>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/child_process.h"
#include "platform/core/file_changes.h"
#include "platform/core/file_replacement.h"
#include "platform/qt/icon_set.h"

namespace velmora::gui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMimeType = "application/x-velmora-project";
// The type's icon: its name with "-" for "/", as icon themes name them.
constexpr const char* kMimeIcon = "application-x-velmora-project";
constexpr auto kUpdateTimeLimit = std::chrono::seconds(10);

fs::path pathOf(const QString& text) { return fs::path(text.toStdString()); }

void writeFile(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  core::replaceFileContent(file, content, core::notRecorded());
}

std::string mimePackage() {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"") +
         kMimeType +
         "\">\n"
         "    <comment>Velmora project file</comment>\n"
         "    <sub-class-of type=\"application/xml\"/>\n"
         "    <icon name=\"" +
         kMimeIcon +
         "\"/>\n"
         "    <glob pattern=\"*.velmo\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

std::string desktopEntry(const QString& programPath) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Velmora\n"
         "Exec=" +
         FileAssociation::execValue(programPath).toStdString() +
         "\n"
         "Icon=velmora\n"
         "MimeType=" +
         kMimeType +
         ";\n"
         "Terminal=false\n"
         "Categories=Science;Engineering;\n";
}

std::string pngOf(const QString& pictureKey) {
  const QImage image = IconSet::picture(pictureKey).pixmap(48, 48).toImage();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    throw std::runtime_error("cannot encode the icon " + pictureKey.toStdString());
  }
  return bytes.toStdString();
}

void runQuietly(const QString& name, const std::vector<std::string>& arguments) {
  const QString program = QStandardPaths::findExecutable(name);
  if (program.isEmpty()) return;
  try {
    core::ChildProcess::start(pathOf(program), arguments).wait(kUpdateTimeLimit);
  } catch (const std::exception&) {
    // Nothing is reported: the association works without the databases on
    // most desktops, and the user was promised no confirmation.
  }
}

}  // namespace

QString FileAssociation::dataHome() {
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (!data.isEmpty() && QDir::isAbsolutePath(data)) return data;
  return QDir(qEnvironmentVariable("HOME")).filePath(".local/share");
}

QString FileAssociation::execValue(const QString& programPath) {
  QString quoted = "\"";
  for (QChar ch : programPath) {
    if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\') quoted += u'\\';
    quoted += ch;
  }
  quoted += u'"';
  QString value;
  for (QChar ch : quoted) {
    switch (ch.unicode()) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\t': value += "\\t"; break;
      case '\r': value += "\\r"; break;
      case '%': value += "%%"; break;
      default: value += ch;
    }
  }
  return value + " %f";
}

void FileAssociation::writeFiles(const QString& programPath, const QString& dataHome) {
  const fs::path data = pathOf(dataHome);
  writeFile(data / "mime" / "packages" / "velmora.xml", mimePackage());
  writeFile(data / "applications" / "velmora.desktop", desktopEntry(programPath));
  writeFile(data / "icons" / "hicolor" / "48x48" / "apps" / "velmora.png", pngOf("Program"));
  writeFile(data / "icons" / "hicolor" / "48x48" / "mimetypes" / (std::string(kMimeIcon) + ".png"), pngOf("Document"));
}

void FileAssociation::runUpdatePrograms(const QString& dataHome) {
  const std::string data = dataHome.toStdString();
  runQuietly("update-mime-database", {data + "/mime"});
  runQuietly("update-desktop-database", {data + "/applications"});
  runQuietly("xdg-mime", {"default", "velmora.desktop", kMimeType});
}

void FileAssociation::registerProgram(const QString& programPath) {
  try {
    const QString data = dataHome();
    writeFiles(programPath, data);
    runUpdatePrograms(data);
  } catch (const std::exception&) {
    // As the About box promises: nothing confirms and nothing complains.
  }
}

}  // namespace velmora::gui
