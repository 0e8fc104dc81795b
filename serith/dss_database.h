#pragma once

// DSSDatabase: the library's handle on one HEC-DSS file. It holds the file's
// name, the HEC-DSS library's file table and the status of the last library
// call (istat), opens and closes the file, passes library-wide settings and
// inquiries through, and offers the catalogue and the record utilities.
//
// The object owns its file table and cannot be copied (a copy would be a
// second owner of one open file). It stays connected until Disconnect or its
// destruction, which closes the file. Record classes read and write through
// the record operations at the end, which need a connected database.
//
// Errors are core::ComponentError: 0x80040000 + a DSSErrors code with the
// sources and descriptions of each member.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component_object.h"
#include "platform/core/date_time.h"
#include "platform/core/value.h"
#include "serith/dictionary.h"
#include "serith/idss_catalog.h"
#include "serith/idss_utilities.h"

namespace velmora::serith {

class PairedData;
class Pathname;

class DSSDatabase : public core::ComponentObject, public IDSSCatalog, public IDSSUtilities {
 public:
  // Sets the library's program name ("KWELT") and message level (1).
  DSSDatabase();
  ~DSSDatabase() override;
  DSSDatabase(const DSSDatabase&) = delete;
  DSSDatabase& operator=(const DSSDatabase&) = delete;

  // Status of the last library call that reports one through this object.
  std::int32_t istat = 0;

  // The name exactly as set.
  const std::string& Name() const { return name_; }
  // Fails with 0x80040000 + 8194 while connected.
  void setName(std::string_view filename);

  // Connected: the library's answer for "VERS" (512 characters). Otherwise
  // the version text of the named file, its number left in istat.
  std::string Version();
  // Closes the library's message output and deletes its message file.
  void PurgeMessageFile();
  // Opens the file named by Name; CreateNew lets the library create a
  // missing file. Failures leave the database disconnected.
  void Connect(bool CreateNew);
  void Disconnect();
  // A library-wide option: numbers (and numeric texts) as a 16-bit integer,
  // rounded half to even (overflow error 6 outside its range), else the text.
  void setSetting(std::string_view Item, const core::Value& value);
  Dictionary DictSettings() const;
  // The library's answer for an inquiry keyword, as text; needs a connection.
  std::string Inquire(std::string_view Item);
  Dictionary DictInQuire() const;
  bool IsConnected() const { return table_[0] == 6; }

  // IDSSCatalog
  void MakeNewCatalog(std::string_view DestFilename) override;
  core::Recordset AsRecordset(bool MakeNewCat, std::string_view DestFilename) override;
  core::KeyedCollection<std::shared_ptr<Pathname>> AsCollection(bool MakeNewCat,
                                                                std::string_view DestFilename) override;
  void setLongParts(bool longParts) override { longParts_ = longParts; }
  bool LongParts() const override { return longParts_; }

  // IDSSUtilities
  void Rename(const Pathname& FromPathname, const Pathname& ToPathname) override;
  void Copy(const Pathname& FromPathname, const Pathname& ToPathname, DSSDatabase* DestDB) override;
  void Delete(const Pathname& Pathname) override;
  void Undelete(const Pathname& Pathname) override;

  // Record operations for the record classes. Value stores hold their data
  // from position 1 (position 0 holds no value). Each leaves the library's
  // status in istat; a status above 10 fails with 0x80040000 + 8192.

  // Blanks the D part of path. Asks for store.size() - 1 values; the store
  // is resized to positions 0 .. the count read.
  void ReadRegularSeries(Pathname& path, std::string_view date, std::string_view time, std::vector<float>& store,
                         std::string& units, std::string& type, std::int32_t& offset);
  // Blanks the D part of path and stores positions 1 .. store.size() - 1.
  void WriteRegularSeries(Pathname& path, std::string_view date, std::string_view time, const std::vector<float>& store,
                          std::int32_t plan, std::string_view units, std::string_view type);
  // Points within [windowStart, windowEnd]; stores resized to 0 .. count.
  void ReadIrregularSeries(const Pathname& path, core::DateTime windowStart, core::DateTime windowEnd,
                           std::vector<float>& values, std::vector<core::DateTime>& dates, std::string& units,
                           std::string& type);
  void WriteIrregularSeries(const Pathname& path, const std::vector<float>& values,
                            const std::vector<core::DateTime>& dates, std::int32_t mergeOption, std::string_view units,
                            std::string_view type);
  // Hands the record's counts, horizontal axis and axis texts with the
  // stores (values from position 0, one label per curve) to the library. A
  // status above 10 fails; 6 (skipped by the plan) stays silent.
  void WritePairedData(const Pathname& path, const PairedData& record, const std::vector<float>& values,
                       const std::vector<std::string>& labels, std::int32_t plan);
  // Reads the record: values (Nord * (Ncurve + 1) of them), one label per
  // curve, and the record's axis texts, counts and horizontal axis, all set
  // only when the read succeeds. Any status but 0 fails.
  void ReadPairedData(const Pathname& path, PairedData& record, std::vector<float>& values,
                      std::vector<std::string>& labels);
  bool RecordExistsIn(const Pathname& path);
  std::string RecordTypeText(const Pathname& path);
  std::int32_t* FileTableAddress() { return table_.data(); }

 private:
  void requireConnection() const;
  std::string absolutePath() const;
  // The text of a failure with status 40 (the file cannot be written) or 41
  // (a storage failure), which say nothing of the cause by themselves, with
  // the file and the library's reason, which carries the system's: "Unusual
  // error. Code was 41. (/x/tessel.dss: disk I/O error: File too large)".
  // Any other status keeps its text.
  std::string withStorageReason(std::string text, std::int32_t status);
  // The library's text of the storage error behind the last failure on the
  // table (also of a failed open), or "".
  std::string libraryReason();
  std::string catalogueBeside() const;
  // The catalogue file to read: that of DestFilename when given, else the one
  // beside the database; written first when asked or missing.
  std::string preparedCatalogue(bool MakeNewCat, std::string_view DestFilename);

  std::array<std::int32_t, 600> table_{};  // the HEC-DSS library's file table
  std::string name_;
  bool longParts_ = false;
};

}  // namespace velmora::serith
