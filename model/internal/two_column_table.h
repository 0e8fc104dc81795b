#pragma once

// The two-column tables of the kind parts (storage-discharge, pond,
// diversion rating): one way to read them as a 1-based array, empty them,
// sort the caller's array in place and append its rows.
//
// The sort is one exchange sort on the field the caller names. For i from
// the first entry to the last but one and j from i to the last, the entries
// are exchanged when key(j) < key(i). The result is ascending; entries with
// equal keys can change their order, and callers see the sorted array
// afterwards.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/internal/node_values.h"
#include "model/table_row_texts.h"
#include "model/two_value_rows.h"
#include "platform/core/number_text.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"
#include "platform/xml/xml_error.h"

namespace velmora::model::internal {

template <class Row, class Key>
void SortTable(std::vector<Row>& rows, Key key) {
  if (rows.size() < 2) return;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    for (std::size_t j = i; j < rows.size(); ++j) {
      if (key(rows[j]) < key(rows[i])) std::swap(rows[i], rows[j]);
    }
  }
}

// Every child node of the table read as one entry, in stored order (entry i
// is row i + 1).
template <class Row, class ReadRow>
std::vector<Row> ReadTableRows(const xml::Node& table, ReadRow readRow) {
  std::vector<Row> rows;
  for (const xml::Node& row : table.childNodes()) rows.push_back(readRow(row));
  return rows;
}

// Removes the child elements of the table named rowName; other children
// stay.
void RemoveTableRows(const xml::Node& table, std::string_view rowName);

// Empties the table, sorts the caller's entries ascending on key in place
// and stores each with appendRow, in the sorted order.
template <class Row, class Key, class AppendRow>
void ReplaceTableRows(const xml::Node& table, std::string_view rowName, std::vector<Row>& rows, Key key,
                      AppendRow appendRow) {
  RemoveTableRows(table, rowName);
  SortTable(rows, key);
  for (const Row& row : rows) appendRow(row);
}

// The first row of a table as the element template holds it, checked to
// exist; templateHolder keeps the template document alive for it.
xml::Node TemplateTableRow(xml::Document& templateHolder, std::string_view partName, std::string_view tableName);

// A table whose rows hold their two values by position (model/
// two_value_rows.h). The table is sorted on the first column; a cell that
// is no number fails with a type mismatch; a new row is a copy of the
// element template's first row of the table. Reading as numbers a row that
// lacks a value fails with a "no such node" error naming the member it
// lacks.
template <class Row>
struct FirstLastTable {
  const TwoValueTable& names;
  float Row::*first;  // the field stored in a row's first child
  float Row::*last;   // the field stored in a row's last child

  // Each child element of the table as the texts of its two values, in
  // stored order.
  std::vector<TableRowTexts> Texts(const xml::Node& part) const {
    std::vector<TableRowTexts> rows;
    for (const xml::Node& row : part.childElement(names.table).childElements()) rows.push_back(RowTexts(row));
    return rows;
  }

  std::vector<Row> Read(const xml::Node& part) const {
    return ReadTableRows<Row>(part.childElement(names.table), [this](const xml::Node& row) {
      const TableRowTexts texts = RowTexts(row);
      Row entry;
      entry.*first = readSingle(RequireValue(row, texts.first, names.first));
      entry.*last = readSingle(RequireValue(row, texts.last, names.last));
      return entry;
    });
  }

  void Store(const xml::Node& part, std::vector<Row>& rows) const {
    xml::Node table = part.childElement(names.table);
    table.name();  // raises for a missing table before anything changes
    // The template is read before the table is emptied, so that a missing
    // template cannot cost the stored rows.
    xml::Document elementTemplate;
    xml::Node modelRow;
    if (!rows.empty()) modelRow = TemplateTableRow(elementTemplate, names.part, names.table);
    ReplaceTableRows(
        table, names.row, rows, [this](const Row& entry) { return entry.*first; },
        [&](const Row& entry) {
          xml::Node row = table.appendChild(modelRow);
          row.firstChild().setText(core::numberText(entry.*first));
          row.lastChild().setText(core::numberText(entry.*last));
        });
  }

  // The text of a value; a value the row lacks fails naming its member.
  static const std::string& RequireValue(const xml::Node& row, const std::optional<std::string>& text,
                                         const char* member) {
    if (!text) {
      row.childElement(member).text();  // raises: the row has no such child
      xml::raiseXmlError(xml::kNoSuchNodeError,
                         "No such node: element <" + std::string(member) + "> under " + row.path());
    }
    return *text;
  }

  TableRowTexts RowTexts(const xml::Node& row) const {
    // Any node but an element (a comment, a text) is read by position as
    // it always was.
    if (!row.isElement()) return {row.firstChild().text(), row.lastChild().text()};
    const TwoValueRow values = TwoValuesOf(row, names);
    const auto text = [](const xml::Node& node) {
      return node.isNull() ? std::optional<std::string>() : std::optional<std::string>(node.text());
    };
    if (values.first.isNull() && values.last.isNull()) return {};
    return {text(values.first), text(values.last)};
  }

  // True when the table has no child nodes of any kind.
  bool IsEmpty(const xml::Node& part) const { return !part.childElement(names.table).hasChildNodes(); }

  void Empty(const xml::Node& part) const { RemoveTableRows(part.childElement(names.table), names.row); }
};

}  // namespace velmora::model::internal
