#include "serith/dss_database.h"

#include <filesystem>
#include <optional>

#include "platform/base/ascii_text.h"
#include "platform/core/number_text.h"
#include "platform/core/runtime_errors.h"
#include "serith/internal/hec_binding.h"
#include "serith/internal/serith_errors.h"

namespace velmora::serith {

using internal::base;
using internal::raiseError;

DSSDatabase::DSSDatabase() {
  internal::hecZset("PROG", "KWELT", 0);
  internal::hecZset("MLEV", "", 1);
}

DSSDatabase::~DSSDatabase() {
  try {
    Disconnect();
  } catch (...) {
  }
}

void DSSDatabase::setName(std::string_view filename) {
  if (IsConnected()) raiseError(base(dssIsOpen), "DSSDatabase");
  name_ = std::string(filename);
}

std::string DSSDatabase::absolutePath() const {
  std::error_code ignored;
  return std::filesystem::absolute(std::filesystem::path(name_), ignored).lexically_normal().string();
}

void DSSDatabase::requireConnection() const {
  if (!IsConnected()) raiseError(base(dssNotOpen), "DSSDatabase", "No DSS file connected", 521);
}

std::string DSSDatabase::Version() {
  if (IsConnected()) return internal::hecZinqir(table_, "VERS");
  if (name_.size() > 64) raiseError(base(6), "DSSDatabase", "Filename too long for HECLIB");
  const std::string version = internal::hecZfver(name_, istat);
  if (istat < 0) raiseError(base(dssHeclibError), "DSSDatabase");
  return version;
}

void DSSDatabase::PurgeMessageFile() { internal::CloseMessageFile(); }

std::string DSSDatabase::libraryReason() { return std::string(base::trimmedEnd(internal::hecZinqir(table_, "ERRO"))); }

std::string DSSDatabase::withStorageReason(std::string text, std::int32_t status) {
  if (status != 40 && status != 41) return text;
  const std::string reason = libraryReason();
  return text + " (" + absolutePath() + (reason.empty() ? "" : ": " + reason) + ")";
}

void DSSDatabase::Connect(bool CreateNew) {
  if (IsConnected()) {
    raiseError(base(dssIsOpen), std::string(kSerithProductName) + ".DSSDatabase",
               "The HEC-DSS file " + name_ + " is already open.");
  }
  // A Linux path has no drive part: the absolute path is always handed over
  // and the current folder never changes.
  // A blank name goes to the library as it is, which reports it; made
  // absolute it would name the current folder instead.
  const bool blank = base::trimmed(name_).empty();
  const std::string path = blank ? std::string() : absolutePath();
  std::error_code ignored;
  // The library's reason for a failed open, when a storage error caused it.
  std::string reason;
  if (!blank && !CreateNew && !std::filesystem::exists(path, ignored)) {
    istat = -2;
  } else {
    istat = internal::hecZopen(table_, path);
    if (istat == 0) return;
    reason = libraryReason();
  }
  std::string description;
  switch (istat) {
    case -10: description = "No file name was provided."; break;
    case -3: description = "Can't open " + path + ": incompatible DSS versions."; break;
    case -2: description = "Unable to connect to the DSS file: " + path; break;
    case -1: description = "Unable to create the DSS file: " + path; break;
    default:
      description = istat > 0 ? "Fortran error code " + std::to_string(istat)
                              : "Unusual error. ISTAT is " + std::to_string(istat);
  }
  // "Unable to create the DSS file: /x/tessel.dss (disk I/O error: File too large)".
  if ((istat == -1 || istat == -2) && !reason.empty()) description += " (" + reason + ")";
  raiseError(base(dssHeclibError), "DSSDatabase", description, 518);
}

void DSSDatabase::Disconnect() {
  if (IsConnected()) internal::hecZclose(table_);
}

void DSSDatabase::setSetting(std::string_view Item, const core::Value& value) {
  std::optional<double> number;
  switch (value.type()) {
    case core::Value::Type::Empty:
    case core::Value::Type::Boolean:
    case core::Value::Type::Integer:
    case core::Value::Type::Long:
    case core::Value::Type::Single:
    case core::Value::Type::Double: number = value.toDouble(); break;
    case core::Value::Type::Text: {
      const core::NumberReading reading = core::readNumber(base::trimmed(value.toText()));
      if (reading.status == core::NumberStatus::OutOfRange) core::raiseRuntimeError(core::RuntimeError::Overflow);
      if (reading.status == core::NumberStatus::Ok) number = reading.value;
      break;
    }
    default: break;
  }
  if (number) {
    const double rounded = core::roundHalfEven(*number);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) core::raiseRuntimeError(core::RuntimeError::Overflow);
    internal::hecZset(Item, "", static_cast<std::int32_t>(rounded));
  } else {
    internal::hecZset(Item, value.toText(), 0);
  }
}

Dictionary DSSDatabase::DictSettings() const {
  Dictionary dictionary;
  for (const auto& entry : internal::settingsTable()) dictionary.Add(entry.key, entry.description);
  return dictionary;
}

std::string DSSDatabase::Inquire(std::string_view Item) {
  if (!IsConnected()) raiseError(base(dssNotOpen), "DSSDatabase");
  return internal::hecZinqir(table_, Item);
}

Dictionary DSSDatabase::DictInQuire() const {
  Dictionary dictionary;
  for (const auto& entry : internal::inquiryTable()) dictionary.Add(entry.key, entry.description);
  return dictionary;
}

}  // namespace velmora::serith
