/*
 * Judges the pond, storage-discharge and rating tables, as the save would leave them stored,
 * against the run's rules for their rows and relations, and builds the first refusal with the cell
 * or box that takes the focus. Each public check takes the stored rows from TableRows, pairs them
 * with the grid's cell texts (judged), then judges in turn the row count, the columns' courses and
 * last the start or maximum box. Each step refuses only when the save writes one of the values it
 * relates, as TableRows' writes calls and writesBox decide; otherwise the run's own reading judges
 * it. EditedTable maps the run's column order onto the grid's.
 */
#include "app/editors/rules/table_relation_check.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/editors/rules/detention_save.h"
#include "app/editors/rules/diversion_save.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/rules/routing_pages.h"
#include "app/editors/rules/run_choices.h"
#include "app/shared/rules/read_tolerant.h"
#include "engine/deck_table_rules.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/member_names.h"
#include "model/routing.h"
#include "model/storage_rules.h"
#include "model/table_relations.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

namespace relations = model::relations;

QString quoted(const QString& text) { return RelationRefusal::quoted(text); }

std::string screenNumber(double value) { return gui::NumberText::screenText(value).toStdString(); }

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QString labelOf(const char* holder, const char* member) { return RelationRefusal::label(holder, member); }

// A table of an editor: how messages name it, its grid and tab, and the
// grid column that holds the run's first value of a row (a pond's
// Q_Area_Vol is the grid's column 1).
struct EditedTable {
  TableNames names;
  QString grid;
  int tab;
  std::size_t firstColumn;

  // With firstColumn 1, the pond's case, the run's column 0 is grid column 1 and its column 1 is
  // grid column 0; with firstColumn 0 the columns match.
  std::size_t gridColumn(std::size_t column) const { return column == 0 ? firstColumn : 1 - firstColumn; }
};

// The rows as stored, as the judgement takes them: the run's first value,
// then its last, shown as the grid's cells show them and numbered by the
// grid's rows.
struct JudgedRows {
  std::vector<relations::Row> rows;
  std::vector<int> gridRows;
};
JudgedRows judged(const EditedTable& table, const std::vector<TableRows::StoredRow>& stored, const CellRows& cells) {
  JudgedRows judgedRows;
  for (const TableRows::StoredRow& row : stored) {
    // gridRow is 1-based, so grid row 3 is cells[2]; each stored row must name a row within the
    // grid.
    const CellRow& texts = cells[static_cast<std::size_t>(row.gridRow - 1)];
    const std::array<float, 2> values = {row.values.first, row.values.second};
    relations::Row judgedRow;
    for (std::size_t column = 0; column < 2; ++column) {
      const std::size_t at = table.gridColumn(column);
      // The row's values, like its texts, are in grid order, so both are picked by the grid column
      // that holds the run's column.
      judgedRow.cells[column] = {quoted(texts[at]).toStdString(), values[at]};
    }
    // The row is numbered by its grid row, so a fault's words ("row 2's") name the row the user
    // sees.
    judgedRow.number = std::to_string(row.gridRow);
    judgedRows.rows.push_back(std::move(judgedRow));
    judgedRows.gridRows.push_back(row.gridRow);
  }
  return judgedRows;
}

TableRelationCheck::Refusal refusalOf(const EditedTable& table, const JudgedRows& judgedRows,
                                      const relations::Fault& fault) {
  // The fault counts columns in the run's order and rows in the stored order; both are mapped back
  // to the grid's before the message names them.
  const std::size_t column = table.gridColumn(fault.column);
  const int gridRow = judgedRows.gridRows[fault.row];
  QString message = QStringLiteral("Row %1 of the %2: the %3 %4.")
                        .arg(QString::number(gridRow), table.names.table, table.names.valueName(column),
                             fromStd(fault.words));
  // The row it is compared with stands below it in the grid.
  if (fault.before && judgedRows.gridRows[*fault.before] > gridRow) {
    message += QStringLiteral(" The rows are stored in the order of their %1s.")
                   .arg(table.names.valueName(table.gridColumn(0)));
  }
  // The focus goes to the cell holding the faulty value, in the grid's column.
  return {message, PageVerdict::refusedAtCell(table.grid, gridRow, static_cast<int>(column), table.tab)};
}

// The first fault of the columns' courses, as the run judges them in turn.
std::optional<relations::Fault> columnFault(const std::vector<relations::Row>& rows, std::size_t count,
                                            const relations::TableRelation& relation) {
  // The run's first column is judged before its last, so a fault in the first wins even when the
  // last holds one higher up.
  for (std::size_t at = 0; at < 2; ++at) {
    const std::vector<relations::Fault> faults =
        relations::columnFaults(rows, count, at, at == 0 ? relation.first : relation.last, "");
    if (!faults.empty()) return faults.front();
  }
  return std::nullopt;
}

// A box's number, as the box reads it, that a 32-bit real holds; nothing
// for any other text, which the box's own rule refuses.
std::optional<relations::Cell> boxValueOf(const QString& text) {
  const std::optional<double> value = gui::NumberText::read(text);
  // A number beyond the 32-bit range, such as 1e39, is left to the box's rule, so the cast below
  // never overflows.
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return relations::Cell{quoted(text).toStdString(), static_cast<float>(*value)};
}

std::optional<TableRelationCheck::Refusal> startRefusal(const EditedTable& table, const JudgedRows& judgedRows,
                                                        std::size_t count, std::size_t at,
                                                        const relations::Column& column, bool fromInflow,
                                                        const QString& label, const QString& text, const QString& box,
                                                        int tab) {
  const std::optional<relations::Cell> start = boxValueOf(text);
  if (!start) return std::nullopt;
  // Names the column as "(Elevation, ft) of the pond table", its grid heading and the table.
  const std::string columnNamed =
      "(" + table.names.headings[table.gridColumn(at)].toStdString() + ") of the " + table.names.table.toStdString();
  const std::optional<std::string> fault =
      relations::startFault(*start, judgedRows.rows, count, at, column, fromInflow, {columnNamed, "", screenNumber});
  if (!fault) return std::nullopt;
  // The refusal puts the focus on the start's box, its text selected, on the given tab.
  return TableRelationCheck::Refusal{label + " " + fromStd(*fault) + ".",
                                     PageVerdict::refused(box, PageVerdict::Mark::SelectAll, tab)};
}

// The grid's row in which to add a row: the first that holds no complete
// row, else the last.
int rowToAdd(const CellRows& cells) {
  for (std::size_t row = 0; row < cells.size(); ++row) {
    // Rows are 1-based: with three rows of which the second is half filled, this gives 2; with all
    // complete, the last row; an empty grid gives 0.
    if (!TableRows::completeRow(cells[row])) return static_cast<int>(row) + 1;
  }
  return static_cast<int>(cells.size());
}

// The grid's row of the last complete row.
int lastRow(const JudgedRows& judgedRows) {
  // Starts at 1, so a table with no stored row points at the first row.
  int last = 1;
  for (const int row : judgedRows.gridRows) last = std::max(last, row);
  return last;
}

// A table of fewer rows than HEC-1 takes (`counted` of them count, which
// `which` says) or more than 20, which the run refuses before it judges the
// values' relations.
struct RowCount {
  std::optional<TableRelationCheck::Refusal> refusal;
  bool holds = true;
};
RowCount rowCountOf(const EditedTable& table, const JudgedRows& judgedRows, const CellRows& cells,
                    std::size_t counted, std::size_t fewest, std::string_view which) {
  const std::optional<std::string> fault =
      relations::rowCountFault(judgedRows.rows.size(), counted, fewest, which);
  if (!fault) return {};
  const bool tooMany = judgedRows.rows.size() > static_cast<std::size_t>(model::kMostTableRows);
  // Too many rows points at the last complete row, for the user to remove; too few points at the
  // row to fill in.
  const int row = tooMany ? lastRow(judgedRows) : rowToAdd(cells);
  // holds false stops the caller's later steps; the caller drops the refusal when the table is not
  // written.
  return {TableRelationCheck::Refusal{QStringLiteral("The %1 %2.").arg(table.names.table, fromStd(*fault)),
                                      PageVerdict::refusedAtCell(table.grid, row, 0, table.tab)},
          false};
}

// Whether a box's stored text does not read as its text: the save writes it.
template <class Read>
bool writesBox(Read read, const QString& text, TextForm form = TextForm::Number) {
  // True when the stored value does not read as the box's text in the given form, so the save
  // changes it.
  return !FieldText::heldReadsAs(form, FieldText::held(read), text);
}

std::vector<float> columnValues(const std::vector<relations::Row>& rows, std::size_t at) {
  std::vector<float> values;
  for (const relations::Row& row : rows) values.push_back(row.cells[at].value);
  return values;
}

}  // namespace

std::optional<TableRelationCheck::Refusal> TableRelationCheck::pond(const model::Detention& detention,
                                                                    const QString& method, const QString& type,
                                                                    const CellRows& rows,
                                                                    const QString& initialCondition, int pondTab,
                                                                    int generalTab) {
  if (RunChoices::nolteMethod(*detention.Parent())) return std::nullopt;
  const relations::PondDescription* description = relations::pondDescriptionOf(method.toStdString());
  // A description the run does not know is left to the run.
  if (description == nullptr) return std::nullopt;
  // The pond grid's column 0 is Vol_or_Elev, while the run's first value is in grid column 1.
  const EditedTable table{DetentionSave::pondTable(method), QStringLiteral("flexPondProps"), pondTab, 1};
  const std::optional<std::vector<TableRows::StoredRow>> stored = TableRows::pondAsStored(detention, rows);
  // A table left as stored that is no table of numbers is the run's reads' to refuse.
  if (!stored) return std::nullopt;
  const bool tableWritten = TableRows::writesPond(detention, rows);
  // The written flags widen step by step: the columns count as written with the table or DType,
  // the start with the columns, its kind or its box.
  const bool columnsWritten =
      tableWritten || writesBox([&] { return detention.DType(); }, method, TextForm::Plain);
  const bool startWritten = columnsWritten ||
                            writesBox([&] { return detention.Init_Cond_Type(); }, type, TextForm::Plain) ||
                            writesBox([&] { return detention.Init_Cond(); }, initialCondition);
  const JudgedRows judgedRows = judged(table, *stored, rows);
  // Only the rows the engine counts in the two columns are judged; the rest of the stored rows are
  // not.
  const std::size_t count =
      engine::pondTableLength(columnValues(judgedRows.rows, 0), columnValues(judgedRows.rows, 1));
  const relations::TableRelation& relation = description->relation;
  const RowCount rowCount =
      rowCountOf(table, judgedRows, rows, count, relation.fewest, " up to its last with a value other than 0");
  // The row count is refused only when the table itself is written; a pond whose DType alone
  // changed is left to the run for it.
  if (!rowCount.holds) return tableWritten ? rowCount.refusal : std::nullopt;
  std::optional<relations::Fault> fault = columnFault(judgedRows.rows, count, relation);
  // Two areas of 0 in a row are judged only when the run's first column is the pond areas' card,
  // and only after the courses hold.
  if (!fault && std::string_view(relation.first.card) == relations::kPondAreas.card) {
    fault = relations::areaFault(judgedRows.rows, count);
  }
  // Column faults refuse when the table or DType is written, since a new DType reads the same rows
  // as other columns.
  if (fault) return columnsWritten ? std::optional(refusalOf(table, judgedRows, *fault)) : std::nullopt;
  const engine::PondStart* start = engine::pondStartOf(type.toStdString());
  // The start is judged only when it is written, its kind is known, and the pond's layout takes a
  // start of that kind.
  if (!startWritten || start == nullptr || !engine::takesStart(description->layout, *start)) return std::nullopt;
  // The start is judged in the column of its own card; a start of kind 'Q' is judged as an inflow.
  const std::size_t at = start->card == relation.first.card ? 0 : 1;
  return startRefusal(table, judgedRows, count, at, at == 0 ? relation.first : relation.last, start->letter == 'Q',
                      labelOf("Det_Table", "Init_Cond"), initialCondition, QStringLiteral("txtInitialCondition"),
                      generalTab);
}

std::optional<TableRelationCheck::Refusal> TableRelationCheck::storage(const model::Routing& routing,
                                                                       const CellRows& rows,
                                                                       const QString& initialOutflow) {
  if (RunChoices::nolteMethod(*routing.Parent())) return std::nullopt;
  // No tab, and the grid's columns are in the run's order.
  const EditedTable table{RoutingPages::storageTable(), QStringLiteral("flexmodifiedPulsProps"), -1, 0};
  const std::optional<std::vector<TableRows::StoredRow>> stored = TableRows::storageAsStored(routing, rows);
  if (!stored) return std::nullopt;
  const bool tableWritten = TableRows::writesStorage(routing, rows);
  const bool startWritten = tableWritten || writesBox([&] { return routing.Initial_dn_flow(); }, initialOutflow);
  const JudgedRows judgedRows = judged(table, *stored, rows);
  const relations::TableRelation& relation = relations::kStorageRelation;
  // Every stored row counts here, unlike the pond's count.
  const std::size_t count = judgedRows.rows.size();
  const RowCount rowCount = rowCountOf(table, judgedRows, rows, count, relation.fewest, "");
  if (!rowCount.holds) return tableWritten ? rowCount.refusal : std::nullopt;
  if (const std::optional<relations::Fault> fault = columnFault(judgedRows.rows, count, relation)) {
    // With no DType to rewrite, column faults refuse only when the table itself is written.
    return tableWritten ? std::optional(refusalOf(table, judgedRows, *fault)) : std::nullopt;
  }
  if (!startWritten) return std::nullopt;
  // The initial outflow is judged against the discharges, the run's last column, as a flow.
  return startRefusal(table, judgedRows, count, 1, relation.last, true, labelOf("Channel_Routing", "Initial_dn_flow"),
                      initialOutflow, QStringLiteral("txtinitdownstreamflow"), -1);
}

std::optional<TableRelationCheck::Refusal> TableRelationCheck::rating(const model::Diversion& diversion,
                                                                      bool useRating, const CellRows& rows,
                                                                      const QString& maximumFlow) {
  // The run reads the rating of a diversion that diverts by it, under the county method.
  if (!useRating || RunChoices::nolteMethod(*diversion.Parent())) return std::nullopt;
  const EditedTable table{DiversionSave::ratingTable(), QStringLiteral("flexInflowRateofFlow"), -1, 0};
  const std::optional<std::vector<TableRows::StoredRow>> stored = TableRows::ratingAsStored(diversion, rows);
  if (!stored) return std::nullopt;
  // The rows count as written also when the rating's use is ticked otherwise than stored, as that
  // makes the run read them.
  const bool rowsWritten = TableRows::writesRating(diversion, rows) ||
                           !shared::ReadTolerant::readsAs([&] { return diversion.UseRating(); }, useRating);
  const bool maximumWritten = rowsWritten || writesBox([&] { return diversion.Maximum(); }, maximumFlow);
  const JudgedRows judgedRows = judged(table, *stored, rows);
  const std::size_t count = judgedRows.rows.size();
  const RowCount rowCount = rowCountOf(table, judgedRows, rows, count, relations::kRatingRelation.fewest, "");
  if (!rowCount.holds) return rowsWritten ? rowCount.refusal : std::nullopt;
  // The rating has its own column rules, so columnFault is not used.
  const std::vector<relations::Fault> faults = relations::ratingColumnFaults(judgedRows.rows);
  if (!faults.empty()) {
    return rowsWritten ? std::optional(refusalOf(table, judgedRows, faults.front())) : std::nullopt;
  }
  const std::optional<relations::Cell> maximum = boxValueOf(maximumFlow);
  // The maximum is judged only when it is written and reads as a number in range.
  if (!maximumWritten || !maximum) return std::nullopt;
  // Names the maximum by its member label followed by the box's quoted text.
  const std::string maximumNamed = std::string(model::MemberLabel("Diversion", "Max")) + " " + maximum->shown;
  const std::optional<relations::RatingFault> fault = relations::ratingMaximumFault(
      judgedRows.rows, maximum->value,
      {table.names.headings[0].toStdString(), "the maximum", maximumNamed});
  if (!fault) return std::nullopt;
  const int row =
      fault->kind == relations::RatingFaultKind::NoRangeOfInflows ? rowToAdd(rows) : lastRow(judgedRows);
  return Refusal{QStringLiteral("The %1 %2.").arg(table.names.table, fromStd(fault->words)),
                 PageVerdict::refusedAtCell(table.grid, row, 0, table.tab)};
}

}  // namespace velmora::editors
