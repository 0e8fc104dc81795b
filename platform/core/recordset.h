#pragma once

// Recordset: a table built in memory, as the catalogue and the series
// import use it. Fields are appended at run time with a name, a type and a
// size; rows are added and read through a current record; Filter and Sort
// choose and order the rows a recordset shows; Clone gives a second
// recordset over the same rows with a position of its own.
//
// Ownership: the rows belong to the recordset and all its clones together
// and live as long as any of them. A value written through one is seen by
// all. A row added through one shows in that one at once and in the others
// the next time their Filter or Sort is set.
//
// Criteria of Filter, one comparison or several joined by AND and OR (AND
// binds first), with parentheses:
//   [Field name] op literal        or  FieldName op literal
//   op: =  <>  <  >  <=  >=  LIKE
//   literal: 'text' ('' inside for a quote), #date# (any form parseDateTime
//   reads, e.g. #03/05/2004 19:05:00#), a number, or NULL (with = and <>)
// Texts compare without regard to ASCII letter case; LIKE takes "*" or "%"
// for any run of characters, on text fields only. Date-times compare to the
// second. A null field matches only "= NULL". Keywords are case-blind.
// Sort: "Field [ASC|DESC], ..." (nulls first when ascending; rows that
// compare equal keep their order).
//
// Errors (ComponentError, source "Recordset"):
//   3021 no current record (at BOF or EOF, or moving past either end)
//   3265 no field of that name or position
//   3001 criteria or a sort text that cannot be read, a position out of range
//   3219 a field appended once rows exist
//   3367 a field name used twice
//   0x80040E21 a text longer than its field's size
// and the value conversion errors (13, 6, ...) of a value that does not
// convert to its field's type.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace velmora::core {

enum class FieldType { Boolean, Integer, Long, Single, Double, Text, Date };

struct FieldInfo {
  std::string name;
  FieldType type = FieldType::Text;
  std::int32_t size = 0;  // most characters of a text field; 0 for no limit
};

inline constexpr std::int32_t kPositionBof = -2;
inline constexpr std::int32_t kPositionEof = -3;

class Recordset {
 public:
  Recordset();

  // --- Fields (0-based positions) ---
  void appendField(std::string name, FieldType type, std::int32_t size = 0);
  std::int32_t fieldCount() const;
  const FieldInfo& field(std::int32_t index) const;
  const FieldInfo& field(std::string_view name) const;  // any letter case

  // --- Rows ---
  // Appends a row of nulls and makes it the current record.
  void addNew();
  // addNew, then one value per field in field order (fewer values leave the
  // rest null).
  void addRow(const std::vector<Value>& values);

  // Values of the current record. A value is stored converted to its
  // field's type; empty and null store null.
  Value value(std::string_view fieldName) const;
  Value value(std::int32_t fieldIndex) const;
  void setValue(std::string_view fieldName, const Value& value);
  void setValue(std::int32_t fieldIndex, const Value& value);

  // --- Movement ---
  void moveFirst();     // 3021 when there are no records
  void moveLast();      // 3021 when there are no records
  void moveNext();      // 3021 at EOF
  void movePrevious();  // 3021 at BOF
  bool bof() const;     // before the first record (or no records)
  bool eof() const;     // after the last record (or no records)
  std::int32_t recordCount() const;
  // 1-based position of the current record; kPositionBof or kPositionEof.
  std::int32_t absolutePosition() const;
  void setAbsolutePosition(std::int32_t position);  // 1..recordCount()

  // --- Filter, sort, clone ---
  // "" shows every row. Moves to the first record shown.
  void setFilter(std::string_view criteria);
  const std::string& filter() const { return filter_; }
  // "" keeps the order in which rows were added. Moves to the first record.
  void setSort(std::string_view fields);
  const std::string& sort() const { return sort_; }
  // A recordset over the same rows and fields, showing every row in the
  // order added, on its first record; neither filter nor sort is copied.
  Recordset clone() const;

 private:
  struct Table;
  struct SortKey {
    std::int32_t field;
    bool descending;
  };

  void rebuildView();
  std::size_t currentRow() const;
  std::int32_t fieldIndexOf(std::string_view name) const;
  void checkFieldIndex(std::int32_t index) const;

  std::shared_ptr<Table> table_;
  std::vector<std::size_t> view_;  // row numbers in the order shown
  std::ptrdiff_t position_ = -1;   // -1 BOF, view_.size() EOF
  std::string filter_;
  std::string sort_;
  std::vector<SortKey> sortKeys_;
};

}  // namespace velmora::core
