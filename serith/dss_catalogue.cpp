// The catalogue and the record utilities of DSSDatabase.
#include <filesystem>
#include <fstream>

#include "platform/base/ascii_text.h"
#include "platform/core/runtime_errors.h"
#include "serith/catalogue_file.h"
#include "serith/dss_database.h"
#include "serith/internal/hec_binding.h"
#include "serith/internal/serith_errors.h"

namespace velmora::serith {

using internal::base;
using internal::raiseError;

namespace {

constexpr int kHeaderLines = 10;

// Deletes a catalogue, never the database itself.
void deleteCatalogue(const std::string& catalogue, const std::string& database) {
  std::error_code ignored;
  if (!std::filesystem::exists(catalogue, ignored)) return;
  if (sameFile(catalogue, database)) {
    raiseError(base(dssCatalogIssue), "DSSDatabase", "The catalogue file would be the database file: " + catalogue);
  }
  std::filesystem::remove(catalogue, ignored);
}

std::vector<std::string> splitAtSlashes(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = line.find('/', start);
    fields.push_back(line.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return fields;
}

// The record number of a catalogue line: characters 1 to 8 of field 0, trimmed.
std::int32_t recordNumber(const std::string& field0) {
  const std::string text(base::trimmed(std::string_view(field0).substr(0, 8)));
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
    core::raiseRuntimeError(core::RuntimeError::TypeMismatch);
  }
  const long long number = std::stoll(text);
  if (number > INT32_MAX) core::raiseRuntimeError(core::RuntimeError::Overflow);
  return static_cast<std::int32_t>(number);
}

}  // namespace

std::string DSSDatabase::catalogueBeside() const { return catalogueNameFor(absolutePath()); }

void DSSDatabase::MakeNewCatalog(std::string_view DestFilename) {
  requireConnection();
  const std::string database = absolutePath();
  deleteCatalogue(catalogueBeside(), database);
  if (!DestFilename.empty()) {
    deleteCatalogue(catalogueNameFor(DestFilename), database);
    internal::hecZcat(table_, DestFilename, database);
    return;
  }
  internal::hecZcat(table_, database, database);
}

std::string DSSDatabase::preparedCatalogue(bool MakeNewCat, std::string_view DestFilename) {
  const std::string database = absolutePath();
  const std::string handed = DestFilename.empty() ? database : std::string(DestFilename);
  const std::string catalogue = catalogueNameFor(handed);
  std::error_code ignored;
  if (!std::filesystem::exists(catalogue, ignored) || MakeNewCat) internal::hecZcat(table_, handed, database);
  if (!std::filesystem::exists(catalogue, ignored)) raiseError(base(dssCatalogIssue), "DSSDatabase");
  return catalogue;
}

core::Recordset DSSDatabase::AsRecordset(bool MakeNewCat, std::string_view DestFilename) {
  requireConnection();
  core::Recordset records;
  records.appendField("RecNum", core::FieldType::Long);
  records.appendField("Tag", core::FieldType::Text, 8);
  for (const char* part : {"A", "B", "C", "D", "E", "F"}) {
    records.appendField(part, core::FieldType::Text, longParts_ ? 80 : 32);
  }
  std::ifstream in(preparedCatalogue(MakeNewCat, DestFilename), std::ios::binary);
  if (!in) raiseError(base(dssCatalogIssue), "DSSDatabase");
  if (in.peek() == std::char_traits<char>::eof()) return records;
  std::string line;
  for (int k = 0; k < kHeaderLines; ++k) {
    if (!std::getline(in, line)) core::raiseRuntimeError(core::RuntimeError::InputPastEndOfFile);
  }
  try {
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::vector<std::string> fields = splitAtSlashes(line);
      if (fields.size() < 7) core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange);
      std::vector<core::Value> row = {core::Value(recordNumber(fields[0])),
                                      core::Value(base::trimmed(fields[0].size() > 7 ? fields[0].substr(7) : ""))};
      for (std::size_t k = 1; k <= 6; ++k) row.emplace_back(fields[k]);
      records.addRow(row);
    }
  } catch (const core::ComponentError&) {
    raiseError(base(dssCatalogIssue), "DSSDatabase");
  }
  if (records.recordCount() > 0) records.moveFirst();
  return records;
}

core::KeyedCollection<std::shared_ptr<Pathname>> DSSDatabase::AsCollection(bool MakeNewCat,
                                                                           std::string_view DestFilename) {
  requireConnection();
  core::KeyedCollection<std::shared_ptr<Pathname>> collection;
  std::ifstream in(preparedCatalogue(MakeNewCat, DestFilename), std::ios::binary);
  if (!in) raiseError(base(dssCatalogIssue), "DSSDatabase");
  std::string line;
  for (int k = 0; k < kHeaderLines; ++k) {
    if (!std::getline(in, line)) core::raiseRuntimeError(core::RuntimeError::InputPastEndOfFile);
  }
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> fields = splitAtSlashes(line);
    recordNumber(fields[0]);
    if (fields.size() < 7) core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange);
    auto path = std::make_shared<Pathname>();
    path->setApart(fields[1]);
    path->setBpart(fields[2]);
    path->setCpart(fields[3]);
    path->setDpart(fields[4]);
    path->setEpart(fields[5]);
    path->setFpart(fields[6]);
    collection.add(std::move(path));
  }
  return collection;
}

void DSSDatabase::Rename(const Pathname& FromPathname, const Pathname& ToPathname) {
  requireConnection();
  const std::int32_t found = internal::hecZrenam(table_, FromPathname.Name(), ToPathname.Name());
  if (found >= 1) return;
  if (found == 0) raiseError(base(dssBadPathname), "", "Pathname not found:" + FromPathname.Name());
  if (found == -1) raiseError(base(dssHeclibError), "", "Pathname already exists: " + ToPathname.Name());
  if (found == -2) raiseError(base(dssBadPathname), "", "Bad pathname: " + ToPathname.Name());
  raiseError(base(dssHeclibError), "",
             withStorageReason("Unusual error. Code was " + std::to_string(-found) + ".", -found));
}

void DSSDatabase::Copy(const Pathname& FromPathname, const Pathname& ToPathname, DSSDatabase* DestDB) {
  requireConnection();
  DSSDatabase& destination = DestDB != nullptr ? *DestDB : *this;
  if (!destination.IsConnected()) raiseError(base(dssNotOpen), "", "Destination database not open");
  istat = internal::hecZcorec(table_, destination.FileTableAddress(), FromPathname.Name(), ToPathname.Name());
  if (istat != 0) raiseError(base(dssHeclibError), "");
}

void DSSDatabase::Delete(const Pathname& Pathname) {
  requireConnection();
  const std::int32_t found = internal::hecZdelet(table_, Pathname.Name());
  if (found >= 1) return;
  if (found == 0) raiseError(base(dssBadPathname), "", "Pathname not found:" + Pathname.Name());
  raiseError(base(dssHeclibError), "",
             withStorageReason("Unusual error. Code was " + std::to_string(-found) + ".", -found));
}

void DSSDatabase::Undelete(const Pathname& Pathname) {
  requireConnection();
  istat = internal::hecZundel(table_, Pathname.Name());
  if (istat != 0) raiseError(base(dssHeclibError), "");
}

}  // namespace velmora::serith
