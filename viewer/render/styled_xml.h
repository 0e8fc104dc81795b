#pragma once
// Showing an XML file through the XSL style sheet that it names.
//
// An XML file may name its style sheet in an xml-stylesheet instruction
// before its root element (type "text/xsl"); the viewer applies that style
// sheet itself and shows the result. The transformation reads local files
// only: no network access, no file writes, no external entities or DTDs,
// and a style sheet's document() reads only files that lie directly in the
// XML file's own folder or in the application's style-sheet folder.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmora::viewer {

// The result of a transformation: the bytes of the page, their media type
// ("text/html" for the html output method) and character encoding.
struct StyledPage {
  std::string content;
  std::string mediaType;
  std::string encoding;
};

// The style sheet could not be found, read, compiled or applied; what() says
// which file and why.
class StylesheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The style sheet that `xmlFile` names, its href resolved against the file's
// folder; none when the file cannot be read as XML or names no XSL style
// sheet. Throws StylesheetError for an href that is not a local file.
std::optional<std::filesystem::path> findXmlStylesheet(const std::filesystem::path& xmlFile);

// Applies the style sheet that `xmlFile` names. None when the file names no
// XSL style sheet (or is not well-formed XML: the browser then shows it as it
// is); StylesheetError when the style sheet cannot be applied.
//
// document() in the style sheet reads a file only when, with its links and
// ".." resolved, it lies directly in the folder of `xmlFile` or in
// `stylesheetFolder` (where the application's style sheets are installed);
// reading any other file stops the transformation with a StylesheetError
// that names the file.
std::optional<StyledPage> applyXmlStylesheet(const std::filesystem::path& xmlFile,
                                             const std::filesystem::path& stylesheetFolder);

}  // namespace velmora::viewer
