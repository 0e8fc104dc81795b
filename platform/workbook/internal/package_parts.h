#pragma once

// The XML of the parts of an .xlsx package around the sheets' rows: the
// content types, the relationships, the workbook with its sheet names, the
// styles (one cell style per number format), the shared-string table, and
// each sheet's head and tail. Names and format codes are escaped here;
// texts come as the <t> elements the writer made of them.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::workbook::internal {

std::string contentTypesPart(std::size_t sheets, bool sharedTexts);
std::string packageRelationshipsPart();
// Sheet k (from 1) is worksheets/sheetk.xml, relationship rIdk.
std::string workbookPart(const std::vector<std::string>& sheetNames);
std::string workbookRelationshipsPart(std::size_t sheets, bool sharedTexts);
// Style 0 is the general format; style k + 1 has formats[k].
std::string stylesPart(const std::vector<std::string>& formats);
// `uses` counts the cells that refer to a text.
std::string sharedStringsPart(const std::vector<std::string>& textElements, std::uint64_t uses);

// A sheet's XML up to its first row: `dimension` is the range of its cells
// ("A1" for none), `widths` the columns' widths in characters.
std::string sheetHead(bool selected, const std::string& dimension, const std::map<std::uint16_t, double>& widths);
// After its last row.
extern const std::string_view kSheetTail;

}  // namespace velmora::workbook::internal
