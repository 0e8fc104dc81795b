#include "platform/workbook/internal/package_parts.h"

#include <charconv>
#include <cmath>

#include "platform/xml/xml_escape.h"

namespace velmora::workbook::internal {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kSheetNamespaces =
    " xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
constexpr std::string_view kMainNamespace = " xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
constexpr std::string_view kRelationshipsRoot =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
constexpr std::string_view kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr std::string_view kSpreadsheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
// Formats of our own are numbered from 164, above the built-in ones.
constexpr std::size_t kFirstFormatId = 164;

// A part's text from its declaration to `opening`, the start of its root.
std::string part(std::string_view opening) {
  std::string xml(kDeclaration);
  xml += opening;
  return xml;
}

std::string sheetFile(std::size_t number) { return "worksheets/sheet" + std::to_string(number) + ".xml"; }

void addRelationship(std::string& xml, std::size_t id, std::string_view type, const std::string& target) {
  xml += "<Relationship Id=\"rId" + std::to_string(id) + "\" Type=\"";
  xml += kRelationshipType;
  xml += type;
  xml += "\" Target=\"" + target + "\"/>";
}

// Whole pixels of the default font's 7-pixel digits with 5 pixels of
// margin, in 1/256ths of a digit.
double storedWidth(double characters) {
  constexpr double kDigitPixels = 7.0;
  constexpr double kMarginPixels = 5.0;
  const double pixels = std::round(characters * kDigitPixels) + kMarginPixels;
  return std::floor(pixels / kDigitPixels * 256.0) / 256.0;
}

std::string shortestText(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

const std::string_view kSheetTail =
    "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
    "footer=\"0.3\"/></worksheet>";

std::string contentTypesPart(std::size_t sheets, bool sharedTexts) {
  std::string xml = part(
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>");
  const auto addOverride = [&](const std::string& name, std::string_view type) {
    xml += "<Override PartName=\"/xl/" + name + "\" ContentType=\"";
    xml += kSpreadsheetType;
    xml += type;
    xml += "\"/>";
  };
  addOverride("workbook.xml", "sheet.main+xml");
  for (std::size_t k = 1; k <= sheets; ++k) addOverride(sheetFile(k), "worksheet+xml");
  addOverride("styles.xml", "styles+xml");
  if (sharedTexts) addOverride("sharedStrings.xml", "sharedStrings+xml");
  return xml + "</Types>";
}

std::string packageRelationshipsPart() {
  std::string xml = part(kRelationshipsRoot);
  addRelationship(xml, 1, "officeDocument", "xl/workbook.xml");
  return xml + "</Relationships>";
}

std::string workbookPart(const std::vector<std::string>& sheetNames) {
  std::string xml = part("<workbook");
  xml += kSheetNamespaces;
  xml += "><bookViews><workbookView/></bookViews><sheets>";
  for (std::size_t k = 0; k < sheetNames.size(); ++k) {
    const std::string id = std::to_string(k + 1);
    xml += "<sheet name=\"" + xml::escapeText(sheetNames[k]) + "\" sheetId=\"" + id + "\" r:id=\"rId" + id + "\"/>";
  }
  return xml + "</sheets></workbook>";
}

std::string workbookRelationshipsPart(std::size_t sheets, bool sharedTexts) {
  std::string xml = part(kRelationshipsRoot);
  for (std::size_t k = 1; k <= sheets; ++k) addRelationship(xml, k, "worksheet", sheetFile(k));
  addRelationship(xml, sheets + 1, "styles", "styles.xml");
  if (sharedTexts) addRelationship(xml, sheets + 2, "sharedStrings", "sharedStrings.xml");
  return xml + "</Relationships>";
}

std::string stylesPart(const std::vector<std::string>& formats) {
  std::string xml = part("<styleSheet");
  xml += kMainNamespace;
  xml += ">";
  if (!formats.empty()) {
    xml += "<numFmts count=\"" + std::to_string(formats.size()) + "\">";
    for (std::size_t k = 0; k < formats.size(); ++k) {
      xml += "<numFmt numFmtId=\"" + std::to_string(kFirstFormatId + k) + "\" formatCode=\"" +
             xml::escapeText(formats[k]) + "\"/>";
    }
    xml += "</numFmts>";
  }
  xml +=
      "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
      "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
      "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
  xml += "<cellXfs count=\"" + std::to_string(formats.size() + 1) + "\">";
  xml += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
  for (std::size_t k = 0; k < formats.size(); ++k) {
    xml += "<xf numFmtId=\"" + std::to_string(kFirstFormatId + k) +
           "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
  }
  xml += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
  return xml + "</styleSheet>";
}

std::string sharedStringsPart(const std::vector<std::string>& textElements, std::uint64_t uses) {
  std::string xml = part("<sst");
  xml += kMainNamespace;
  xml += " count=\"" + std::to_string(uses) + "\" uniqueCount=\"" + std::to_string(textElements.size()) + "\">";
  for (const std::string& text : textElements) xml += "<si>" + text + "</si>";
  return xml + "</sst>";
}

std::string sheetHead(bool selected, const std::string& dimension, const std::map<std::uint16_t, double>& widths) {
  std::string xml = part("<worksheet");
  xml += kSheetNamespaces;
  xml += "><dimension ref=\"" + dimension + "\"/><sheetViews><sheetView ";
  if (selected) xml += "tabSelected=\"1\" ";
  xml += "workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
  if (!widths.empty()) {
    xml += "<cols>";
    for (const auto& [column, width] : widths) {
      const std::string number = std::to_string(column + 1u);
      xml += "<col min=\"" + number + "\" max=\"" + number + "\" width=\"" + shortestText(storedWidth(width)) +
             "\" customWidth=\"1\"/>";
    }
    xml += "</cols>";
  }
  return xml + "<sheetData>";
}

}  // namespace velmora::workbook::internal
