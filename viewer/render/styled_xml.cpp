#include "viewer/render/styled_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/base/ascii_text.h"
#include "platform/base/c_locale.h"
#include "platform/base/regular_file.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;

// Entities are substituted (style sheets often define &nbsp; and the like in
// their internal subset), but nothing outside the file is ever loaded: the
// entity loader below refuses every external entity and DTD.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOCDATA;

constexpr std::string_view kXhtmlNamespace = "http://www.w3.org/1999/xhtml";

// Messages of libxml2 and libxslt during the running transformation; the
// viewer transforms in its one window thread.
thread_local std::string* collectedMessages = nullptr;

void collectText(const char* text) {
  if (collectedMessages != nullptr && collectedMessages->size() < 4096) *collectedMessages += text;
}

void collectMessage(void*, const char* format, ...) {
  char buffer[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  collectText(buffer);
}

xmlParserInputPtr refuseExternalEntity(const char* url, const char*, xmlParserCtxtPtr) {
  collectText("external entity or DTD not loaded: ");
  collectText(url != nullptr ? url : "(no address)");
  collectText("\n");
  return nullptr;
}

// Far more than any results file or style sheet of ours holds.
constexpr std::uintmax_t kLargestDocument = 64 * 1024 * 1024;

std::optional<std::string> readWholeFile(const fs::path& path) {
  try {
    return base::readRegularFile(path, kLargestDocument, "an XML document");
  } catch (const base::FileReadError& error) {
    collectText(("cannot read " + std::string(error.what()) + "\n").c_str());
    return std::nullopt;
  }
}

// Parses a local file read into memory, so that the parser itself opens
// nothing. `dict` is the dictionary of the style sheet that asks for the
// document (libxslt needs its documents to share it), or null.
xmlDocPtr parseLocalFile(const fs::path& path, xmlDictPtr dict) {
  const std::optional<std::string> content = readWholeFile(path);
  if (!content) return nullptr;
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (parser == nullptr) return nullptr;
  if (dict != nullptr) {
    if (parser->dict != nullptr) xmlDictFree(parser->dict);
    parser->dict = dict;
    xmlDictReference(dict);
  }
  xmlDocPtr document = xmlCtxtReadMemory(parser, content->data(), static_cast<int>(content->size()),
                                         path.string().c_str(), nullptr, kParseOptions);
  const bool wellFormed = parser->wellFormed != 0;
  xmlFreeParserCtxt(parser);
  if (document != nullptr && !wellFormed) {
    xmlFreeDoc(document);
    return nullptr;
  }
  return document;
}

// The local file a URI or path names; none for any other scheme.
std::optional<fs::path> localPathOf(std::string_view reference) {
  const std::string text(reference);
  std::unique_ptr<xmlURI, decltype(&xmlFreeURI)> uri(xmlParseURI(text.c_str()), xmlFreeURI);
  if (uri == nullptr) return fs::path(text);  // not URI syntax (a blank, say): a plain path
  if (uri->scheme == nullptr) {
    if (uri->server != nullptr) return std::nullopt;  // "//host/..."
    std::error_code error;
    if (fs::exists(text, error)) return fs::path(text);
    if (uri->path == nullptr) return std::nullopt;
    return fs::path(uri->path);
  }
  if (std::string_view(uri->scheme) != "file") return std::nullopt;
  if (uri->server != nullptr && std::string_view(uri->server) != "" && std::string_view(uri->server) != "localhost") {
    return std::nullopt;
  }
  if (uri->path == nullptr) return std::nullopt;
  return fs::path(uri->path);
}

xmlDocPtr loadLocalDocument(const xmlChar* uri, xmlDictPtr dict, int, void*, xsltLoadType) {
  const char* reference = reinterpret_cast<const char*>(uri);
  const std::optional<fs::path> path = localPathOf(reference != nullptr ? reference : "");
  if (!path) {
    collectText("only local files are read: ");
    collectText(reference != nullptr ? reference : "(no address)");
    collectText("\n");
    return nullptr;
  }
  return parseLocalFile(*path, dict);
}

// The folders whose files document() may read, resolved as the paths asked
// for are, so that neither ".." nor a link leads out of them.
struct ReadableFolders {
  std::vector<fs::path> folders;

  ReadableFolders(const fs::path& xmlFile, const fs::path& stylesheetFolder) {
    std::error_code error;
    const fs::path xmlFolder = fs::absolute(xmlFile, error).parent_path();
    for (const fs::path& folder : {xmlFolder, stylesheetFolder}) {
      const fs::path resolved = fs::canonical(folder, error);
      if (!error) folders.push_back(resolved);
    }
  }

  bool allows(const fs::path& path) const {
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    if (error) return false;
    return std::find(folders.begin(), folders.end(), resolved.parent_path()) != folders.end();
  }
};

// libxslt's check of every local file the running transformation reads
// (document()); `path` is the file part of the URI asked for. The context
// carries the folders of its transformation.
int checkFileRead(xsltSecurityPrefsPtr, xsltTransformContextPtr context, const char* path) {
  const auto* readable = context != nullptr ? static_cast<const ReadableFolders*>(context->_private) : nullptr;
  if (readable == nullptr || path == nullptr || !readable->allows(path)) {
    collectText("document() reads only files beside the results or among the application's style sheets: ");
    collectText(path != nullptr ? path : "(no path)");
    collectText("\n");
    return 0;
  }
  return 1;
}

// Puts the process-wide hooks of libxml2 and libxslt in place for one
// transformation and restores them afterwards. The thread runs it in the
// "C" locale: XPath writes numbers through the C library, and a page shows
// "1.5", not "1,5", whatever the process locale.
class TransformationScope {
 public:
  explicit TransformationScope(std::string& messages)
      : entityLoader_(xmlGetExternalEntityLoader()),
        documentLoader_(xsltDocDefaultLoader),
        genericError_(xmlGenericError),
        genericErrorContext_(xmlGenericErrorContext),
        structuredError_(xmlStructuredError),
        structuredErrorContext_(xmlStructuredErrorContext),
        xsltError_(xsltGenericError),
        xsltErrorContext_(xsltGenericErrorContext) {
    static std::once_flag initialised;
    std::call_once(initialised, [] {
      xmlInitParser();
      xsltInit();
    });
    collectedMessages = &messages;
    xmlSetExternalEntityLoader(refuseExternalEntity);
    xsltSetLoaderFunc(loadLocalDocument);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSetGenericErrorFunc(nullptr, collectMessage);
    xsltSetGenericErrorFunc(nullptr, collectMessage);
  }
  ~TransformationScope() {
    xmlSetExternalEntityLoader(entityLoader_);
    xsltSetLoaderFunc(documentLoader_);
    xmlSetGenericErrorFunc(genericErrorContext_, genericError_);
    xmlSetStructuredErrorFunc(structuredErrorContext_, structuredError_);
    xsltSetGenericErrorFunc(xsltErrorContext_, xsltError_);
    collectedMessages = nullptr;
  }
  TransformationScope(const TransformationScope&) = delete;
  TransformationScope& operator=(const TransformationScope&) = delete;

 private:
  xmlExternalEntityLoader entityLoader_;
  xsltDocLoaderFunc documentLoader_;
  xmlGenericErrorFunc genericError_;
  void* genericErrorContext_;
  xmlStructuredErrorFunc structuredError_;
  void* structuredErrorContext_;
  xmlGenericErrorFunc xsltError_;
  void* xsltErrorContext_;
  base::CLocaleScope cLocale_;
};

struct DocumentDeleter {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;

// The value of one pseudo-attribute of an xml-stylesheet instruction.
std::optional<std::string> pseudoAttribute(std::string_view content, std::string_view name) {
  std::size_t position = 0;
  while (position < content.size()) {
    position = content.find_first_not_of(base::kWhiteSpace, position);
    if (position == std::string_view::npos) break;
    const std::size_t equals = content.find('=', position);
    if (equals == std::string_view::npos) break;
    const std::string_view key = base::trimmedEnd(content.substr(position, equals - position), base::kWhiteSpace);
    std::size_t quote = content.find_first_not_of(base::kWhiteSpace, equals + 1);
    if (quote == std::string_view::npos || (content[quote] != '"' && content[quote] != '\'')) break;
    const std::size_t closing = content.find(content[quote], quote + 1);
    if (closing == std::string_view::npos) break;
    if (key == name) return std::string(content.substr(quote + 1, closing - quote - 1));
    position = closing + 1;
  }
  return std::nullopt;
}

// The predefined entities an href may hold inside the instruction.
std::string decodeEntities(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}};
  std::string decoded;
  for (std::size_t position = 0; position < text.size();) {
    bool replaced = false;
    for (const auto& [entity, character] : kEntities) {
      if (text.substr(position, entity.size()) == entity) {
        decoded += character;
        position += entity.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) decoded += text[position++];
  }
  return decoded;
}

// The href of the document's first XSL style-sheet instruction before its
// root element.
std::optional<std::string> stylesheetHref(xmlDocPtr document) {
  for (xmlNodePtr node = document->children; node != nullptr; node = node->next) {
    if (node->type == XML_ELEMENT_NODE) break;
    if (node->type != XML_PI_NODE || node->name == nullptr ||
        std::string_view(reinterpret_cast<const char*>(node->name)) != "xml-stylesheet") {
      continue;
    }
    const std::string_view content = node->content != nullptr ? reinterpret_cast<const char*>(node->content) : "";
    const std::optional<std::string> type = pseudoAttribute(content, "type");
    const std::optional<std::string> href = pseudoAttribute(content, "href");
    if (type && href && base::equalsIgnoringCase(*type, "text/xsl")) return decodeEntities(*href);
  }
  return std::nullopt;
}

fs::path resolveStylesheet(const fs::path& xmlFile, const std::string& href) {
  const std::optional<fs::path> path = localPathOf(href);
  if (!path) throw StylesheetError("The style sheet " + href + " is not a local file.");
  if (path->is_absolute()) return *path;
  return xmlFile.parent_path() / *path;
}

// The style sheet that a parsed file names, resolved against the file's
// folder; nullopt when the file could not be parsed or names none.
std::optional<fs::path> namedStylesheet(const fs::path& xmlFile, const Document& document) {
  if (!document) return std::nullopt;
  const std::optional<std::string> href = stylesheetHref(document.get());
  if (!href) return std::nullopt;
  return resolveStylesheet(xmlFile, *href);
}

std::string stylesheetProperty(xsltStylesheetPtr style, xmlChar* xsltStylesheet::*member) {
  for (xsltStylesheetPtr level = style; level != nullptr; level = xsltNextImport(level)) {
    if (level->*member != nullptr) return reinterpret_cast<const char*>(level->*member);
  }
  return {};
}

std::string mediaTypeOf(xsltStylesheetPtr style, xmlDocPtr result) {
  std::string mediaType = stylesheetProperty(style, &xsltStylesheet::mediaType);
  if (!mediaType.empty()) return mediaType;
  if (result->type == XML_HTML_DOCUMENT_NODE) return "text/html";
  if (stylesheetProperty(style, &xsltStylesheet::method) == "text") return "text/plain";
  const xmlNodePtr root = xmlDocGetRootElement(result);
  if (root != nullptr && root->ns != nullptr && root->ns->href != nullptr &&
      std::string_view(reinterpret_cast<const char*>(root->ns->href)) == kXhtmlNamespace) {
    return "application/xhtml+xml";
  }
  return "text/xml";
}

std::string describe(const std::string& what, const std::string& messages) {
  std::string text = what;
  if (!messages.empty()) {
    text += " ";
    text += base::trimmedEnd(messages, " \n");
  }
  return text;
}

}  // namespace

std::optional<fs::path> findXmlStylesheet(const fs::path& xmlFile) {
  std::string messages;
  TransformationScope scope(messages);
  const Document document(parseLocalFile(xmlFile, nullptr));
  return namedStylesheet(xmlFile, document);
}

std::optional<StyledPage> applyXmlStylesheet(const fs::path& xmlFile, const fs::path& stylesheetFolder) {
  std::string messages;
  TransformationScope scope(messages);
  Document document(parseLocalFile(xmlFile, nullptr));
  const std::optional<fs::path> named = namedStylesheet(xmlFile, document);
  if (!named) return std::nullopt;
  const fs::path& stylesheetPath = *named;

  Document stylesheetDocument(parseLocalFile(stylesheetPath, nullptr));
  if (!stylesheetDocument) {
    throw StylesheetError(describe("The style sheet " + stylesheetPath.string() + " cannot be read as XML.", messages));
  }
  std::unique_ptr<xsltStylesheet, decltype(&xsltFreeStylesheet)> style(xsltParseStylesheetDoc(stylesheetDocument.get()),
                                                                       xsltFreeStylesheet);
  if (!style) {
    throw StylesheetError(
        describe("The style sheet " + stylesheetPath.string() + " is not a valid XSL style sheet.", messages));
  }
  stylesheetDocument.release();  // the compiled style sheet owns it now
  if (style->errors > 0) {
    throw StylesheetError(
        describe("The style sheet " + stylesheetPath.string() + " is not a valid XSL style sheet.", messages));
  }

  std::unique_ptr<xsltTransformContext, decltype(&xsltFreeTransformContext)> context(
      xsltNewTransformContext(style.get(), document.get()), xsltFreeTransformContext);
  std::unique_ptr<xsltSecurityPrefs, decltype(&xsltFreeSecurityPrefs)> security(xsltNewSecurityPrefs(),
                                                                                xsltFreeSecurityPrefs);
  if (!context || !security) throw StylesheetError("Out of memory applying " + stylesheetPath.string());
  xsltSetSecurityPrefs(security.get(), XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
  xsltSetSecurityPrefs(security.get(), XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
  xsltSetSecurityPrefs(security.get(), XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
  xsltSetSecurityPrefs(security.get(), XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
  xsltSetSecurityPrefs(security.get(), XSLT_SECPREF_READ_FILE, checkFileRead);
  xsltSetCtxtSecurityPrefs(security.get(), context.get());
  ReadableFolders readable(xmlFile, stylesheetFolder);
  context->_private = &readable;
  xsltSetTransformErrorFunc(context.get(), nullptr, collectMessage);

  Document result(xsltApplyStylesheetUser(style.get(), document.get(), nullptr, nullptr, nullptr, context.get()));
  if (!result || context->state != XSLT_STATE_OK) {
    throw StylesheetError(describe(
        "The style sheet " + stylesheetPath.string() + " could not be applied to " + xmlFile.string() + ".", messages));
  }

  xmlChar* text = nullptr;
  int length = 0;
  if (xsltSaveResultToString(&text, &length, result.get(), style.get()) != 0) {
    throw StylesheetError("The result of " + stylesheetPath.string() + " could not be written.");
  }
  StyledPage page;
  if (text != nullptr) {
    page.content.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    xmlFree(text);
  }
  page.mediaType = mediaTypeOf(style.get(), result.get());
  page.encoding = stylesheetProperty(style.get(), &xsltStylesheet::encoding);
  if (page.encoding.empty()) page.encoding = "UTF-8";
  return page;
}

}  // namespace velmora::viewer
