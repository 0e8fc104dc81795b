#include "platform/workbook/testing/xlsx_contents.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "platform/core/utf_text.h"
#include "platform/workbook/testing/xlsx_reader.h"

namespace velmora::workbook::testing {
namespace {

pugi::xml_document parsed(const std::filesystem::path& file, const std::string& part) {
  const std::string text = xlsxPart(file, part);
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) throw std::runtime_error("bad XML in " + part);
  return document;
}

// Built-in number formats a writer may use instead of a custom one.
std::string builtInFormat(int id) {
  switch (id) {
    case 0: return "General";
    case 1: return "0";
    case 2: return "0.00";
    case 14: return "m/d/yyyy";
    case 22: return "m/d/yyyy h:mm";
    default: return "builtin " + std::to_string(id);
  }
}

// A cell text as shown: "_xHHHH_" stands for the UTF-16 code unit HHHH.
std::string decodedText(const std::string& text) {
  std::string shown;
  std::u16string units;  // escapes in a row, which may pair up
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool escape = i + 7 <= text.size() && text.compare(i, 2, "_x") == 0 && text[i + 6] == '_' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", i + 2) == i + 6;
    if (escape) {
      units += static_cast<char16_t>(std::stoul(text.substr(i + 2, 4), nullptr, 16));
      i += 6;
      continue;
    }
    shown += core::utf16ToUtf8(units);
    units.clear();
    shown += text[i];
  }
  return shown + core::utf16ToUtf8(units);
}

std::string columnLetters(unsigned column) {
  std::string letters;
  for (++column; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), char('A' + (column - 1) % 26));
  return letters;
}

}  // namespace

XlsxCell XlsxSheet::at(const std::string& reference) const {
  const auto it = cells.find(reference);
  return it == cells.end() ? XlsxCell{} : it->second;
}

std::vector<XlsxSheet> readXlsx(const std::filesystem::path& file) {
  std::vector<std::string> strings;
  try {
    const pugi::xml_document shared = parsed(file, "xl/sharedStrings.xml");
    for (const pugi::xml_node item : shared.child("sst").children("si"))
      strings.push_back(decodedText(item.child("t").text().get()));
  } catch (const std::runtime_error&) {
    // A workbook without texts has no shared strings.
  }

  const pugi::xml_document styles = parsed(file, "xl/styles.xml");
  std::map<int, std::string> formats;
  for (const pugi::xml_node format : styles.child("styleSheet").child("numFmts").children("numFmt")) {
    formats[format.attribute("numFmtId").as_int()] = format.attribute("formatCode").value();
  }
  std::vector<std::string> cellFormats;
  for (const pugi::xml_node xf : styles.child("styleSheet").child("cellXfs").children("xf")) {
    const int id = xf.attribute("numFmtId").as_int();
    cellFormats.push_back(formats.count(id) ? formats[id] : builtInFormat(id));
  }

  const pugi::xml_document relations = parsed(file, "xl/_rels/workbook.xml.rels");
  std::map<std::string, std::string> targets;
  for (const pugi::xml_node relation : relations.child("Relationships").children("Relationship")) {
    targets[relation.attribute("Id").value()] = relation.attribute("Target").value();
  }

  std::vector<XlsxSheet> sheets;
  const pugi::xml_document book = parsed(file, "xl/workbook.xml");
  for (const pugi::xml_node entry : book.child("workbook").child("sheets").children("sheet")) {
    XlsxSheet sheet;
    sheet.name = entry.attribute("name").value();
    const pugi::xml_document content = parsed(file, "xl/" + targets.at(entry.attribute("r:id").value()));
    const pugi::xml_node worksheet = content.child("worksheet");
    for (const pugi::xml_node column : worksheet.child("cols").children("col")) {
      for (unsigned k = column.attribute("min").as_uint(); k <= column.attribute("max").as_uint(); ++k) {
        sheet.columnWidths[columnLetters(k - 1)] = column.attribute("width").as_double();
      }
    }
    for (const pugi::xml_node row : worksheet.child("sheetData").children("row")) {
      for (const pugi::xml_node cell : row.children("c")) {
        XlsxCell value;
        const std::string type = cell.attribute("t").value();
        const std::size_t style = cell.attribute("s").as_uint();
        value.format = style < cellFormats.size() ? cellFormats[style] : "General";
        if (type == "s") {
          value.isText = true;
          value.value = strings.at(cell.child("v").text().as_uint());
        } else if (type == "inlineStr" || type == "str") {
          value.isText = true;
          value.value =
              decodedText(type == "str" ? cell.child("v").text().get() : cell.child("is").child("t").text().get());
        } else if (type == "e") {
          value.isError = true;
          value.value = cell.child("v").text().get();
        } else {
          value.value = cell.child("v").text().get();
        }
        sheet.cells[cell.attribute("r").value()] = value;
      }
    }
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

}  // namespace velmora::workbook::testing
