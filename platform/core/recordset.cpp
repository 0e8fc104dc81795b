#include "platform/core/recordset.h"

#include <algorithm>

#include "platform/base/ascii_text.h"
#include "platform/core/internal/record_filter.h"
#include "platform/core/keyed_collection.h"

namespace velmora::core {

namespace {

using internal::raiseRecordsetError;

constexpr std::int32_t kNoCurrentRecord = 3021;
constexpr std::int32_t kBadArguments = 3001;
constexpr std::int32_t kNotAllowedNow = 3219;
constexpr std::int32_t kNoSuchField = 3265;
constexpr std::int32_t kAlreadyInCollection = 3367;
constexpr std::int32_t kMultipleStepError = static_cast<std::int32_t>(0x80040E21u);

[[noreturn]] void noCurrentRecord() {
  raiseRecordsetError(kNoCurrentRecord,
                      "Either BOF or EOF is True, or the current record has been deleted. "
                      "Requested operation requires a current record.");
}

std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char ch : text) count += (ch & 0xC0) != 0x80;
  return count;
}

}  // namespace

struct Recordset::Table {
  std::vector<FieldInfo> fields;
  std::vector<std::vector<Value>> rows;
};

Recordset::Recordset() : table_(std::make_shared<Table>()) {}

// --- Fields -------------------------------------------------------------

void Recordset::appendField(std::string name, FieldType type, std::int32_t size) {
  if (!table_->rows.empty()) {
    raiseRecordsetError(kNotAllowedNow, "Fields cannot be appended once the recordset holds rows");
  }
  if (name.empty() || size < 0) raiseRecordsetError(kBadArguments, "A field needs a name and a size of 0 or more");
  if (fieldIndexOf(name) >= 0) {
    raiseRecordsetError(kAlreadyInCollection, "The recordset already has a field \"" + name + "\"");
  }
  table_->fields.push_back({std::move(name), type, size});
}

std::int32_t Recordset::fieldCount() const { return static_cast<std::int32_t>(table_->fields.size()); }

const FieldInfo& Recordset::field(std::int32_t index) const {
  checkFieldIndex(index);
  return table_->fields[static_cast<std::size_t>(index)];
}

const FieldInfo& Recordset::field(std::string_view name) const {
  const std::int32_t index = fieldIndexOf(name);
  if (index < 0) raiseRecordsetError(kNoSuchField, "The recordset has no field \"" + std::string(name) + "\"");
  return table_->fields[static_cast<std::size_t>(index)];
}

std::int32_t Recordset::fieldIndexOf(std::string_view name) const {
  const std::string folded = foldKey(name);
  for (std::size_t i = 0; i < table_->fields.size(); ++i) {
    if (foldKey(table_->fields[i].name) == folded) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void Recordset::checkFieldIndex(std::int32_t index) const {
  if (index < 0 || index >= fieldCount()) {
    raiseRecordsetError(kNoSuchField, "The recordset has no field at position " + std::to_string(index));
  }
}

// --- Rows ---------------------------------------------------------------

void Recordset::addNew() {
  table_->rows.emplace_back(table_->fields.size(), Value::null());
  view_.push_back(table_->rows.size() - 1);
  position_ = static_cast<std::ptrdiff_t>(view_.size()) - 1;
}

void Recordset::addRow(const std::vector<Value>& values) {
  if (values.size() > table_->fields.size()) {
    raiseRecordsetError(kBadArguments, "More values than the recordset has fields");
  }
  // Converted first, so that a value that does not fit adds no row.
  std::vector<Value> row(table_->fields.size(), Value::null());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const FieldInfo& info = table_->fields[i];
    row[i] = internal::convertToFieldType(values[i], info.type);
    if (info.type == FieldType::Text && info.size > 0 && !row[i].isNull() &&
        characterCount(row[i].toText()) > static_cast<std::size_t>(info.size)) {
      raiseRecordsetError(kMultipleStepError, "The text is too long for the field \"" + info.name + "\" of " +
                                                  std::to_string(info.size) + " characters");
    }
  }
  addNew();
  table_->rows.back() = std::move(row);
}

std::size_t Recordset::currentRow() const {
  if (position_ < 0 || position_ >= static_cast<std::ptrdiff_t>(view_.size())) noCurrentRecord();
  return view_[static_cast<std::size_t>(position_)];
}

Value Recordset::value(std::string_view fieldName) const {
  const FieldInfo& info = field(fieldName);
  return value(static_cast<std::int32_t>(&info - table_->fields.data()));
}

Value Recordset::value(std::int32_t fieldIndex) const {
  checkFieldIndex(fieldIndex);
  return table_->rows[currentRow()][static_cast<std::size_t>(fieldIndex)];
}

void Recordset::setValue(std::string_view fieldName, const Value& value) {
  const FieldInfo& info = field(fieldName);
  setValue(static_cast<std::int32_t>(&info - table_->fields.data()), value);
}

void Recordset::setValue(std::int32_t fieldIndex, const Value& value) {
  checkFieldIndex(fieldIndex);
  const std::size_t row = currentRow();
  const FieldInfo& info = table_->fields[static_cast<std::size_t>(fieldIndex)];
  Value stored = internal::convertToFieldType(value, info.type);
  if (info.type == FieldType::Text && info.size > 0 && !stored.isNull() &&
      characterCount(stored.toText()) > static_cast<std::size_t>(info.size)) {
    raiseRecordsetError(kMultipleStepError, "The text is too long for the field \"" + info.name + "\" of " +
                                                std::to_string(info.size) + " characters");
  }
  table_->rows[row][static_cast<std::size_t>(fieldIndex)] = std::move(stored);
}

// --- Movement -----------------------------------------------------------

void Recordset::moveFirst() {
  if (view_.empty()) noCurrentRecord();
  position_ = 0;
}

void Recordset::moveLast() {
  if (view_.empty()) noCurrentRecord();
  position_ = static_cast<std::ptrdiff_t>(view_.size()) - 1;
}

void Recordset::moveNext() {
  if (eof()) noCurrentRecord();
  ++position_;
}

void Recordset::movePrevious() {
  if (bof()) noCurrentRecord();
  --position_;
}

bool Recordset::bof() const { return view_.empty() || position_ < 0; }

bool Recordset::eof() const { return view_.empty() || position_ >= static_cast<std::ptrdiff_t>(view_.size()); }

std::int32_t Recordset::recordCount() const { return static_cast<std::int32_t>(view_.size()); }

std::int32_t Recordset::absolutePosition() const {
  if (bof()) return kPositionBof;
  if (eof()) return kPositionEof;
  return static_cast<std::int32_t>(position_) + 1;
}

void Recordset::setAbsolutePosition(std::int32_t position) {
  if (position < 1 || position > recordCount()) {
    raiseRecordsetError(kBadArguments, "No record at position " + std::to_string(position));
  }
  position_ = position - 1;
}

// --- Filter, sort, clone ------------------------------------------------

void Recordset::setFilter(std::string_view criteria) {
  // Read first: criteria that cannot be read change nothing.
  internal::RecordFilter::parse(criteria, table_->fields);
  filter_ = std::string(criteria);
  rebuildView();
}

void Recordset::setSort(std::string_view fields) {
  std::vector<SortKey> keys;
  std::string_view rest = fields;
  while (!base::isBlank(rest, base::kSpacesAndTabs)) {
    const std::size_t comma = rest.find(',');
    std::string_view item = base::trimmed(rest.substr(0, comma), base::kSpacesAndTabs);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    bool descending = false;
    const std::size_t blank = item.find_last_of(" \t");
    if (blank != std::string_view::npos && (item.empty() || item.back() != ']')) {
      const std::string direction = foldKey(item.substr(blank + 1));
      if (direction == "desc" || direction == "asc") {
        descending = direction == "desc";
        item = base::trimmed(item.substr(0, blank), base::kSpacesAndTabs);
      }
    }
    if (item.size() >= 2 && item.front() == '[' && item.back() == ']') item = item.substr(1, item.size() - 2);
    if (item.empty()) raiseRecordsetError(kBadArguments, "The sort \"" + std::string(fields) + "\" cannot be read");
    const std::int32_t index = fieldIndexOf(item);
    if (index < 0) raiseRecordsetError(kNoSuchField, "The sort names no field \"" + std::string(item) + "\"");
    keys.push_back({index, descending});
  }
  sortKeys_ = std::move(keys);
  sort_ = std::string(fields);
  rebuildView();
}

void Recordset::rebuildView() {
  const internal::RecordFilter filter = internal::RecordFilter::parse(filter_, table_->fields);
  view_.clear();
  for (std::size_t row = 0; row < table_->rows.size(); ++row) {
    if (filter.matches(table_->rows[row])) view_.push_back(row);
  }
  if (!sortKeys_.empty()) {
    std::stable_sort(view_.begin(), view_.end(), [this](std::size_t left, std::size_t right) {
      for (const SortKey& key : sortKeys_) {
        const Value& a = table_->rows[left][static_cast<std::size_t>(key.field)];
        const Value& b = table_->rows[right][static_cast<std::size_t>(key.field)];
        int order = 0;
        if (a.isNull() || b.isNull()) {
          order = a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
        } else {
          order = internal::compareFieldValues(table_->fields[static_cast<std::size_t>(key.field)].type, a, b);
        }
        if (order != 0) return key.descending ? order > 0 : order < 0;
      }
      return false;
    });
  }
  position_ = 0;
}

Recordset Recordset::clone() const {
  Recordset copy;
  copy.table_ = table_;
  copy.rebuildView();
  return copy;
}

}  // namespace velmora::core
