#include "app/editors/rules/table_relation_check.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/editors/rules/detention_save.h"
#include "app/editors/rules/routing_pages.h"
#include "app/editors/rules/run_bound_rule.h"
#include "app/editors/rules/run_choices.h"
#include "engine/deck_table_rules.h"
#include "model/detention.h"
#include "model/member_names.h"
#include "model/routing.h"
#include "model/table_relations.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

namespace relations = model::relations;

QString quoted(const QString& text) { return "\"" + text.trimmed() + "\""; }

std::string screenNumber(double value) { return gui::NumberText::screenText(value).toStdString(); }

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QString labelOf(const char* holder, const char* member) {
  const std::string_view label = model::MemberLabel(holder, member);
  QString named = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
  if (!named.isEmpty()) named[0] = named[0].toUpper();
  return named;
}

// A table of an editor: how messages name it, its grid and tab, and the
// grid column that holds the run's first value of a row (a pond's
// Q_Area_Vol is the grid's column 1).
struct EditedTable {
  TableNames names;
  QString grid;
  int tab;
  std::size_t firstColumn;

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
    const CellRow& texts = cells[static_cast<std::size_t>(row.gridRow - 1)];
    const std::array<float, 2> values = {row.values.first, row.values.second};
    relations::Row judgedRow;
    for (std::size_t column = 0; column < 2; ++column) {
      const std::size_t at = table.gridColumn(column);
      judgedRow.cells[column] = {quoted(texts[at]).toStdString(), values[at]};
    }
    judgedRow.number = std::to_string(row.gridRow);
    judgedRows.rows.push_back(std::move(judgedRow));
    judgedRows.gridRows.push_back(row.gridRow);
  }
  return judgedRows;
}

TableRelationCheck::Refusal refusalOf(const EditedTable& table, const JudgedRows& judgedRows,
                                      const relations::Fault& fault) {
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
  return {message, PageVerdict::refusedAtCell(table.grid, gridRow, static_cast<int>(column), table.tab)};
}

// The first fault of the columns' courses, as the run judges them in turn.
std::optional<relations::Fault> columnFault(const std::vector<relations::Row>& rows, std::size_t count,
                                            const relations::TableRelation& relation) {
  for (std::size_t at = 0; at < 2; ++at) {
    const std::vector<relations::Fault> faults =
        relations::columnFaults(rows, count, at, at == 0 ? relation.first : relation.last, "");
    if (!faults.empty()) return faults.front();
  }
  return std::nullopt;
}

// A start the box reads as a number a 32-bit real holds; nothing for any
// other text, which the box's own rule refuses.
std::optional<relations::Cell> startOf(const QString& text) {
  const std::optional<double> value = gui::NumberText::read(text);
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return relations::Cell{quoted(text).toStdString(), static_cast<float>(*value)};
}

std::optional<TableRelationCheck::Refusal> startRefusal(const EditedTable& table, const JudgedRows& judgedRows,
                                                        std::size_t count, std::size_t at,
                                                        const relations::Column& column, bool fromInflow,
                                                        const QString& label, const QString& text, const QString& box,
                                                        int tab) {
  const std::optional<relations::Cell> start = startOf(text);
  if (!start) return std::nullopt;
  const std::string columnNamed =
      "(" + table.names.headings[table.gridColumn(at)].toStdString() + ") of the " + table.names.table.toStdString();
  const std::optional<std::string> fault =
      relations::startFault(*start, judgedRows.rows, count, at, column, fromInflow, {columnNamed, "", screenNumber});
  if (!fault) return std::nullopt;
  return TableRelationCheck::Refusal{label + " " + fromStd(*fault) + ".",
                                     PageVerdict::refused(box, PageVerdict::Mark::SelectAll, tab)};
}

// Whether the run judges the relations of the rows: it names a table of
// too few or too many rows first.
bool judgesRelations(const std::vector<relations::Row>& rows, std::size_t count,
                     const relations::TableRelation& relation) {
  return count >= relation.fewest && rows.size() <= relation.most;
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
  if (description == nullptr) return std::nullopt;
  const EditedTable table{DetentionSave::pondTable(method), QStringLiteral("flexPondProps"), pondTab, 1};
  const std::optional<std::vector<TableRows::StoredRow>> stored = TableRows::pondAsStored(detention, rows);
  // A table left as stored that is no table of numbers is the run's reads' to refuse.
  if (!stored) return std::nullopt;
  const JudgedRows judgedRows = judged(table, *stored, rows);
  const std::size_t count =
      engine::pondTableLength(columnValues(judgedRows.rows, 0), columnValues(judgedRows.rows, 1));
  const relations::TableRelation& relation = description->relation;
  if (!judgesRelations(judgedRows.rows, count, relation)) return std::nullopt;
  if (const std::optional<relations::Fault> fault = columnFault(judgedRows.rows, count, relation)) {
    return refusalOf(table, judgedRows, *fault);
  }
  if (std::string_view(relation.first.card) == relations::kPondAreas.card) {
    if (const std::optional<relations::Fault> fault = relations::areaFault(judgedRows.rows, count)) {
      return refusalOf(table, judgedRows, *fault);
    }
  }
  const engine::PondStart* start = engine::pondStartOf(type.toStdString());
  if (start == nullptr || !engine::takesStart(description->layout, *start)) return std::nullopt;
  const std::size_t at = start->card == relation.first.card ? 0 : 1;
  return startRefusal(table, judgedRows, count, at, at == 0 ? relation.first : relation.last, start->letter == 'Q',
                      labelOf("Det_Table", "Init_Cond"), initialCondition, QStringLiteral("txtInitialCondition"),
                      generalTab);
}

std::optional<TableRelationCheck::Refusal> TableRelationCheck::storage(const model::Routing& routing,
                                                                       const CellRows& rows,
                                                                       const QString& initialOutflow) {
  if (RunChoices::nolteMethod(*routing.Parent())) return std::nullopt;
  const EditedTable table{RoutingPages::storageTable(), QStringLiteral("flexmodifiedPulsProps"), -1, 0};
  const std::optional<std::vector<TableRows::StoredRow>> stored = TableRows::storageAsStored(routing, rows);
  if (!stored) return std::nullopt;
  const JudgedRows judgedRows = judged(table, *stored, rows);
  const relations::TableRelation& relation = relations::kStorageRelation;
  const std::size_t count = judgedRows.rows.size();
  if (!judgesRelations(judgedRows.rows, count, relation)) return std::nullopt;
  if (const std::optional<relations::Fault> fault = columnFault(judgedRows.rows, count, relation)) {
    return refusalOf(table, judgedRows, *fault);
  }
  return startRefusal(table, judgedRows, count, 1, relation.last, true, labelOf("Channel_Routing", "Initial_dn_flow"),
                      initialOutflow, QStringLiteral("txtinitdownstreamflow"), -1);
}

PageVerdict TableRelationCheck::check(const std::optional<Refusal>& refusal, gui::Messages& messages, QWidget* owner) {
  if (!refusal) return PageVerdict::ok();
  messages.show(owner, gui::MessageIcon::Exclamation, RunBoundRule::title(), refusal->message);
  return refusal->verdict;
}

}  // namespace velmora::editors
