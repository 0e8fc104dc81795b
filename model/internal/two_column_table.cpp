#include "model/internal/two_column_table.h"

#include "model/mod_util.h"

namespace velmora::model::internal {

void RemoveTableRows(const xml::Node& table, std::string_view rowName) {
  for (const xml::Node& row : table.childElements()) {
    if (row.name() == rowName) row.remove();
  }
}

xml::Node TemplateTableRow(xml::Document& templateHolder, std::string_view partName, std::string_view tableName) {
  templateHolder = modUtil::LoadTemplate();
  xml::Node modelRow = templateHolder.documentElement()
                           .childElement("Element")
                           .firstChild()
                           .childElement(partName)
                           .childElement(tableName)
                           .firstChild();
  modelRow.name();
  return modelRow;
}

}  // namespace velmora::model::internal
