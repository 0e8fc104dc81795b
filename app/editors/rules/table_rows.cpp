#include "app/editors/rules/table_rows.h"

#include <cmath>
#include <limits>

#include "app/shared/rules/read_tolerant.h"
#include "model/two_value_rows.h"
#include "platform/core/component_error.h"
#include "platform/core/number_text.h"
#include "platform/qt/text/number_text.h"
#include "platform/xml/node.h"

namespace velmora::editors {
namespace {

// A stored value as the model writes it ("0.0004", "1.5E-05"), in the
// user's locale.
QString shown(float value) { return gui::NumberText::screenForm(QString::fromStdString(core::numberText(value))); }

CellRow cellsOf(float column0, float column1) { return {shown(column0), shown(column1)}; }

// A stored table read cell by cell as its texts: each row's first and last
// child, empty where the row lacks one.
CellRows storedTexts(const std::vector<model::TableRowTexts>& table, bool firstChildIsColumn0) {
  const auto cell = [](const std::optional<std::string>& text) {
    return text ? gui::NumberText::screenForm(QString::fromStdString(*text)) : QString();
  };
  CellRows rows;
  for (const model::TableRowTexts& row : table) {
    const QString first = cell(row.first);
    const QString last = cell(row.last);
    rows.push_back(firstChildIsColumn0 ? CellRow{first, last} : CellRow{last, first});
  }
  return rows;
}

// A stored rating read cell by cell: each row's Inflow and Rate_of_flow,
// empty where the row lacks one.
CellRows storedRatingTexts(const xml::Node& rating) {
  const auto text = [](const xml::Node& row, const char* name) {
    const xml::Node cell = row.childElement(name);
    return cell.isNull() ? QString() : gui::NumberText::screenForm(QString::fromStdString(cell.text()));
  };
  CellRows rows;
  for (const xml::Node& row : rating.childElements()) rows.push_back({text(row, "Inflow"), text(row, "Rate_of_flow")});
  return rows;
}

template <class Record, class Make>
std::vector<Record> recordsOf(const CellRows& rows, Make make) {
  std::vector<Record> records;
  for (const CellRow& row : rows) {
    if (const auto values = TableRows::completeRow(row)) records.push_back(make(values->first, values->second));
  }
  return records;
}

// A table the file lacks reads as an empty one.
template <class Read>
bool emptyOrMissing(Read read) {
  return shared::ReadTolerant::unlessMissing(read).value_or(true);
}

// The rows without the empty ones the grid has below its last value.
CellRows withoutEmptyRowsBelow(CellRows rows) {
  while (!rows.empty() && rows.back()[0].isEmpty() && rows.back()[1].isEmpty()) rows.pop_back();
  return rows;
}

// Whether a store leaves the stored table as it is, and whether the model
// can read what it then holds.
struct Left {
  bool asItIs;
  bool readable;
};
template <class Record, class Read, class Cells>
Left leftBy(bool empty, Read read, const std::vector<Record>& records, const CellRows& rows, Cells loaded) {
  if (empty) return {records.empty(), true};
  try {
    return {read() == records, true};
  } catch (const core::ComponentError&) {
    return {TableRows::showsAsLoaded(rows, loaded()), false};
  }
}

// Whether the stored table already holds these records, in their order:
// an empty table no records, or the records it reads as. A table the model
// cannot read (a row that lacks a member, a cell that is no number) holds
// what the grid shows when the grid's cells are those loading showed, so
// that it is left as stored until an edit.
template <class Record, class Read, class Cells>
bool holds(bool empty, Read read, const std::vector<Record>& records, const CellRows& rows, Cells loaded) {
  return leftBy(empty, read, records, rows, loaded).asItIs;
}

// The grid's complete rows, in the stored table's order after the store:
// the grid's unless the store writes them, sorted as the model sorts them
// on column `key`.
std::optional<std::vector<TableRows::StoredRow>> asStored(const CellRows& rows, Left left, std::size_t key) {
  if (left.asItIs && !left.readable) return std::nullopt;
  std::vector<TableRows::StoredRow> complete;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (const auto values = TableRows::completeRow(rows[i])) complete.push_back({static_cast<int>(i) + 1, *values});
  }
  if (left.asItIs) return complete;
  std::vector<float> keys;
  for (const TableRows::StoredRow& row : complete) keys.push_back(key == 0 ? row.values.first : row.values.second);
  std::vector<TableRows::StoredRow> sorted;
  for (const std::size_t at : model::StoredRowOrder(keys)) sorted.push_back(complete[at]);
  return sorted;
}

}  // namespace

std::optional<std::vector<TableRows::StoredRow>> TableRows::pondAsStored(const model::Detention& detention,
                                                                         const CellRows& rows) {
  const Left left = leftBy(emptyOrMissing([&] { return detention.PondPropsAreEmpty(); }),
                           [&] { return detention.PondProps(); }, pondRecords(rows), rows,
                           [&] { return pondCells(detention); });
  return asStored(rows, left, 1);
}

std::optional<std::vector<TableRows::StoredRow>> TableRows::storageAsStored(const model::Routing& routing,
                                                                            const CellRows& rows) {
  const Left left = leftBy(emptyOrMissing([&] { return routing.StorageDischargeEmpty(); }),
                           [&] { return routing.StorageDischarge(); }, storageRecords(rows), rows,
                           [&] { return storageCells(routing); });
  return asStored(rows, left, 0);
}

std::optional<std::vector<TableRows::StoredRow>> TableRows::ratingAsStored(const model::Diversion& diversion,
                                                                           const CellRows& rows) {
  const Left left = leftBy(emptyOrMissing([&] { return diversion.RatingPropsAreEmpty(); }),
                           [&] { return diversion.DivRating(); }, ratingRecords(rows), rows,
                           [&] { return ratingCells(diversion); });
  return asStored(rows, left, 0);
}

bool TableRows::writesPond(const model::Detention& detention, const CellRows& rows) {
  return !holds(emptyOrMissing([&] { return detention.PondPropsAreEmpty(); }), [&] { return detention.PondProps(); },
                pondRecords(rows), rows, [&] { return pondCells(detention); });
}

bool TableRows::writesStorage(const model::Routing& routing, const CellRows& rows) {
  return !holds(emptyOrMissing([&] { return routing.StorageDischargeEmpty(); }),
                [&] { return routing.StorageDischarge(); }, storageRecords(rows), rows,
                [&] { return storageCells(routing); });
}

bool TableRows::writesRating(const model::Diversion& diversion, const CellRows& rows) {
  return !holds(emptyOrMissing([&] { return diversion.RatingPropsAreEmpty(); }), [&] { return diversion.DivRating(); },
                ratingRecords(rows), rows, [&] { return ratingCells(diversion); });
}

std::optional<float> TableRows::cellValue(const QString& text) {
  const std::optional<double> value = gui::NumberText::read(text);
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*value);
}

bool TableRows::showsAsLoaded(const CellRows& rows, const CellRows& loaded) {
  return withoutEmptyRowsBelow(rows) == withoutEmptyRowsBelow(loaded);
}

std::optional<std::pair<float, float>> TableRows::completeRow(const CellRow& row) {
  const std::optional<float> column0 = cellValue(row[0]);
  const std::optional<float> column1 = cellValue(row[1]);
  if (!column0 || !column1) return std::nullopt;
  return std::make_pair(*column0, *column1);
}

std::vector<model::Det_Arr> TableRows::pondRecords(const CellRows& rows) {
  return recordsOf<model::Det_Arr>(rows, [](float c0, float c1) { return model::Det_Arr{c0, c1}; });
}

std::vector<model::Route_Arr> TableRows::storageRecords(const CellRows& rows) {
  return recordsOf<model::Route_Arr>(rows, [](float c0, float c1) { return model::Route_Arr{c0, c1}; });
}

std::vector<model::Div_Arr> TableRows::ratingRecords(const CellRows& rows) {
  return recordsOf<model::Div_Arr>(rows, [](float c0, float c1) { return model::Div_Arr{c0, c1}; });
}

void TableRows::storePond(model::Detention& detention, const CellRows& rows) {
  if (!writesPond(detention, rows)) return;
  std::vector<model::Det_Arr> records = pondRecords(rows);
  if (records.empty()) {
    detention.EmptyPondProps();
  } else {
    detention.PondProps(records);
  }
}

void TableRows::storeStorage(model::Routing& routing, const CellRows& rows) {
  if (!writesStorage(routing, rows)) return;
  std::vector<model::Route_Arr> records = storageRecords(rows);
  if (records.empty()) {
    routing.EmptyStorageDischarge();
  } else {
    routing.StorageDischarge(records);
  }
}

void TableRows::storeRating(model::Diversion& diversion, const CellRows& rows) {
  if (!writesRating(diversion, rows)) return;
  std::vector<model::Div_Arr> records = ratingRecords(rows);
  if (records.empty()) {
    diversion.EmptyRatingProps();
  } else {
    diversion.DivRating(records);
  }
}

CellRows TableRows::pondCells(const model::Detention& detention) {
  if (emptyOrMissing([&] { return detention.PondPropsAreEmpty(); })) return {};
  try {
    CellRows rows;
    for (const model::Det_Arr& record : detention.PondProps())
      rows.push_back(cellsOf(record.Vol_or_Elev, record.Q_Area_Vol));
    return rows;
  } catch (const core::ComponentError&) {
    // A stored row holds Q_Area_Vol (column 1) first.
    return storedTexts(detention.PondTexts(), false);
  }
}

CellRows TableRows::storageCells(const model::Routing& routing) {
  if (emptyOrMissing([&] { return routing.StorageDischargeEmpty(); })) return {};
  try {
    CellRows rows;
    for (const model::Route_Arr& record : routing.StorageDischarge())
      rows.push_back(cellsOf(record.Volume, record.Discharge));
    return rows;
  } catch (const core::ComponentError&) {
    return storedTexts(routing.StorageDischargeTexts(), true);
  }
}

CellRows TableRows::ratingCells(const model::Diversion& diversion) {
  if (emptyOrMissing([&] { return diversion.RatingPropsAreEmpty(); })) return {};
  try {
    CellRows rows;
    for (const model::Div_Arr& record : diversion.DivRating())
      rows.push_back(cellsOf(record.Inflow, record.Rate_of_Flow));
    return rows;
  } catch (const core::ComponentError&) {
    return storedRatingTexts(diversion.PartNode().childElement("Div"));
  }
}

}  // namespace velmora::editors
