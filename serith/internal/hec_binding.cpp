#include "serith/internal/hec_binding.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/ascii_text.h"
#include "platform/base/calendar.h"
#include "platform/core/temp_folder.h"
#include "serith/catalogue_file.h"
#include "serith/internal/hec_library.h"
#include "serith/internal/serith_errors.h"

namespace velmora::serith::internal {
namespace {

constexpr std::int32_t kMessageUnit = 6;
constexpr std::int32_t kCatalogueUnit = 13;
constexpr std::size_t kPathnameWidth = 80;
constexpr std::size_t kPartWidth = 32;
constexpr std::size_t kLabelWidth = 12;
constexpr std::size_t kReadLabelsWidth = 600;

struct MessageFile {
  std::string name;
  bool openedHere = false;
};

MessageFile& messageFile() {
  static MessageFile file;
  return file;
}

std::int32_t length(const std::string& text) { return static_cast<std::int32_t>(text.size()); }

}  // namespace

std::int32_t hecFortranOpen(std::string_view fileName, std::int32_t unit) {
  const std::string name(fileName);
  return hecLibrary().FORTRANOPEN(name.data(), length(name), &unit);
}

std::int32_t hecFortranClose(std::int32_t unit) { return hecLibrary().FORTRANCLOSE(&unit); }

std::int32_t hecZopen(FileTable& table, std::string_view fileName) {
  const HecFunctions& library = hecLibrary();
  OpenMessageFile();
  hecZset("MLEV", "", 1);
  const std::string name(base::trimmed(fileName));
  std::int32_t status = 0;
  library.ZOPEN(table.data(), name.data(), length(name), &status);
  return status;
}

void hecZclose(FileTable& table) { hecLibrary().ZCLOSE(table.data()); }

void hecZset(std::string_view keyword, std::string_view text, std::int32_t number) {
  const std::string key = base::fixedField(base::upperAscii(keyword), 4);
  const std::string value = base::fixedField(text, 6);
  hecLibrary().ZSET(key.data(), 4, value.data(), 6, &number);
}

std::string hecZinqir(FileTable& table, std::string_view keyword) {
  const std::string key = base::fixedField(ValidateInquiryItem(keyword), 4);
  const HecFunctions& library = hecLibrary();
  std::string answer(512, ' ');
  std::int32_t number = -903;
  library.ZINQIR(table.data(), key.data(), 4, answer.data(), 512, &number);
  if (number == -903) return answer;
  return std::to_string(number);
}

std::string hecZfver(std::string_view fileName, std::int32_t& versionNumber) {
  const std::string name(fileName);
  std::string version(4, ' ');
  versionNumber = 0;
  hecLibrary().ZFVER(name.data(), length(name), version.data(), 4, &versionNumber);
  return versionNumber > 0 ? std::string(base::trimmedEnd(version)) : std::string();
}

void hecZdtype(FileTable& table, std::string_view pathname, bool& found, std::string& dataType) {
  const std::string path(pathname);
  std::int32_t count = 0, foundFlag = 0, typeNumber = 0;
  std::string type(3, ' ');
  hecLibrary().ZDTYPE(table.data(), path.data(), length(path), &count, &foundFlag, type.data(), 3, &typeNumber);
  if (typeNumber < 0) {
    raiseError(base(dssHeclibError), "DSSDatabase", "Unusual error. Code was " + std::to_string(-typeNumber) + ".",
               518);
  }
  found = foundFlag != 0;
  dataType = base::trimmedEnd(type);
}

std::int32_t hecZrrts(FileTable& table, std::string_view pathname, std::string_view date, std::string_view time,
                      float* values, std::int32_t count, std::string& units, std::string& type, std::int32_t& offset,
                      std::int32_t& status) {
  const HecFunctions& library = hecLibrary();
  const std::string path = base::fixedField(pathname, kPathnameWidth);
  const std::string dateField = base::fixedField(date, 20);
  const std::string timeField = base::fixedField(time, 4);
  std::string unitsField(8, ' '), typeField(8, ' ');
  status = 0;
  offset = 0;
  library.ZRRTS(table.data(), path.data(), 80, dateField.data(), 20, timeField.data(), 4, &count, values,
                unitsField.data(), 8, typeField.data(), 8, &offset, &status);
  units = unitsField;
  type = typeField;
  return count;
}

void hecZsrts(FileTable& table, std::string_view pathname, std::string_view date, std::string_view time,
              const float* values, std::int32_t count, std::string_view units, std::string_view type, std::int32_t plan,
              std::int32_t& status) {
  const HecFunctions& library = hecLibrary();
  const std::string path = base::fixedField(pathname, kPathnameWidth);
  const std::string dateField = base::fixedField(date, 20);
  const std::string timeField = base::fixedField(time, 4);
  const std::string unitsField = base::fixedField(units, 8), typeField = base::fixedField(type, 8);
  status = 0;
  library.ZSRTS(table.data(), path.data(), 80, dateField.data(), 20, timeField.data(), 4, &count, values,
                unitsField.data(), 8, typeField.data(), 8, &plan, &status);
}

std::int32_t hecZrits(FileTable& table, std::string_view pathname, std::int32_t startDay, std::int32_t startMinute,
                      std::int32_t endDay, std::int32_t endMinute, std::int32_t* times, float* values,
                      std::int32_t capacity, std::int32_t& baseDay, std::string& units, std::string& type,
                      std::int32_t& status) {
  const HecFunctions& library = hecLibrary();
  const std::string path = base::fixedField(pathname, kPathnameWidth);
  std::string unitsField(8, ' '), typeField(8, ' ');
  std::int32_t count = 0;
  status = 0;
  library.ZRITS(table.data(), path.data(), 80, &startDay, &startMinute, &endDay, &endMinute, times, values, &capacity,
                &count, &baseDay, unitsField.data(), 8, typeField.data(), 8, &status);
  units = unitsField;
  type = typeField;
  return count;
}

void hecZsits(FileTable& table, std::string_view pathname, const std::int32_t* times, const float* values,
              std::int32_t count, std::int32_t baseDay, std::string_view units, std::string_view type,
              std::int32_t mergeFlag, std::int32_t& status) {
  const HecFunctions& library = hecLibrary();
  const std::string path = base::fixedField(pathname, kPathnameWidth);
  const std::string unitsField = base::fixedField(units, 8), typeField = base::fixedField(type, 8);
  status = 0;
  library.ZSITS(table.data(), path.data(), 80, times, values, &count, &baseDay, unitsField.data(), 8, typeField.data(),
                8, &mergeFlag, &status);
}

void hecZspd(FileTable& table, std::string_view pathname, std::int32_t ordinates, std::int32_t curves,
             std::int32_t horizontal, std::string_view units1, std::string_view type1, std::string_view units2,
             std::string_view type2, const float* values, const std::vector<std::string>& labels, std::int32_t plan,
             std::int32_t& status) {
  const HecFunctions& library = hecLibrary();
  const std::string path(pathname);
  const std::string u1(units1), t1(type1), u2(units2), t2(type2);
  // Labels go over whenever one of them is not blank; missing ones are blank.
  std::string labelText;
  bool anyLabel = false;
  for (std::int32_t c = 0; c < curves; ++c) {
    const std::string label = static_cast<std::size_t>(c) < labels.size() ? labels[c] : std::string();
    if (!base::trimmed(label).empty()) anyLabel = true;
    labelText += base::fixedField(label, kLabelWidth);
  }
  std::int32_t labelFlag = 1;
  if (!anyLabel) {
    labelText = std::string(kLabelWidth, ' ');
    labelFlag = 0;
  }
  std::int32_t header = 0, headerCount = 0;
  status = 0;
  library.ZSPD(table.data(), path.data(), length(path), &ordinates, &curves, &horizontal, u1.data(), length(u1),
               t1.data(), length(t1), u2.data(), length(u2), t2.data(), length(t2), values, labelText.data(),
               length(labelText), &labelFlag, &header, &headerCount, &plan, &status);
}

void hecZrpd(FileTable& table, std::string_view pathname, float* values, std::int32_t capacity, PairedDataRead& read,
             std::int32_t& status) {
  const HecFunctions& library = hecLibrary();
  const std::string path(pathname);
  std::string u1(8, ' '), t1(8, ' '), u2(8, ' '), t2(8, ' ');
  std::string labelText(kReadLabelsWidth, ' ');
  std::int32_t labelCapacity = 50, labelFlag = 0, header = 0, headerCapacity = 0, headerCount = 0;
  read.valueCount = 0;
  status = 0;
  library.ZRPD(table.data(), path.data(), length(path), &read.ordinates, &read.curves, &read.horizontal, u1.data(), 8,
               t1.data(), 8, u2.data(), 8, t2.data(), 8, values, &capacity, &read.valueCount, labelText.data(),
               length(labelText), &labelCapacity, &labelFlag, &header, &headerCapacity, &headerCount, &status);
  read.units[0] = base::trimmedEnd(u1);
  read.units[1] = base::trimmedEnd(u2);
  read.types[0] = base::trimmedEnd(t1);
  read.types[1] = base::trimmedEnd(t2);
  if (read.valueCount == 0 || status != 0) return;
  if (labelFlag < 1) {
    read.hasLabels = false;
    return;
  }
  read.hasLabels = true;
  read.labels.assign(static_cast<std::size_t>(std::max(read.curves, 0)), std::string());
  for (std::size_t c = 0; c < read.labels.size(); ++c) {
    const std::size_t begin = c * kLabelWidth;
    if (begin < labelText.size()) read.labels[c] = base::trimmedEnd(labelText.substr(begin, kLabelWidth));
  }
}

std::int32_t hecZcorec(FileTable& source, std::int32_t* destinationTable, std::string_view fromPathname,
                       std::string_view toPathname) {
  const HecFunctions& library = hecLibrary();
  const std::string from(fromPathname), to(toPathname);
  std::vector<std::int32_t> buffer1(8192), buffer2(100);
  std::int32_t size1 = 8192, size2 = 100, status = 0;
  library.ZCOREC(source.data(), destinationTable, from.data(), length(from), to.data(), length(to), buffer1.data(),
                 &size1, buffer2.data(), &size2, &status);
  return status;
}

std::int32_t hecZdelet(FileTable& table, std::string_view pathname) {
  const std::string path(pathname);
  std::int32_t count = length(path), found = 0;
  hecLibrary().ZDELET(table.data(), path.data(), length(path), &count, &found);
  return found;
}

std::int32_t hecZundel(FileTable& table, std::string_view pathname) {
  const std::string path(pathname);
  std::int32_t count = length(path), status = 0;
  hecLibrary().ZUNDEL(table.data(), path.data(), length(path), &count, &status);
  return status;
}

std::int32_t hecZrenam(FileTable& table, std::string_view oldPathname, std::string_view newPathname) {
  const std::string from(oldPathname), to(newPathname);
  std::int32_t fromCount = length(from), toCount = length(to), found = 0;
  hecLibrary().ZRENAM(table.data(), from.data(), fromCount, &fromCount, to.data(), toCount, &toCount, &found);
  return found;
}

void hecZcat(FileTable& table, std::string_view catalogueOf, std::string_view databaseName) {
  const HecFunctions& library = hecLibrary();
  hecFortranClose(kCatalogueUnit);
  const std::string catalogue = catalogueNameFor(catalogueOf);
  if (sameFile(catalogue, std::string(databaseName))) {
    raiseError(base(dssCatalogIssue), "DSSDatabase", "The catalogue file would be the database file: " + catalogue);
  }
  const std::int32_t openStatus = hecFortranOpen(catalogue, kCatalogueUnit);
  if (openStatus != 0) raiseError(16384 + openStatus, "");
  std::int32_t unit = kCatalogueUnit, zero = 0, one = 1, records = 0;
  library.ZCAT(table.data(), &unit, &zero, &zero, " ", 1, &one, &zero, &zero, &records);
  hecFortranClose(kCatalogueUnit);
  if (records < 0) {
    raiseError(base(dssCatalogIssue), "hecZcat",
               "The catalogue could not be written (status " + std::to_string(records) + ").");
  }
}

void hecZchkpn(std::string_view pathname, std::int32_t& status) {
  const std::string path = base::fixedField(pathname, kPathnameWidth);
  std::int32_t count = static_cast<std::int32_t>(pathname.size());
  status = 0;
  hecLibrary().ZCHKPN(path.data(), 80, &count, &status);
}

void hecZupath(std::string_view pathname, std::array<std::string, 6>& parts) {
  const std::string field =
      base::fixedField(base::upperAscii(pathname.substr(0, std::min<std::size_t>(80, pathname.size()))), 80);
  std::int32_t begin[6] = {}, end[6] = {}, lengths[6] = {}, status = 0;
  hecLibrary().ZUPATH(field.data(), 80, begin, end, lengths, &status);
  if (status != 0) {
    for (auto& part : parts) part.clear();
    raiseError(dssBadPathname, "hecZupath", "Bad pathname: " + field, 514);
  }
  for (std::size_t k = 0; k < 6; ++k) {
    const auto from = static_cast<std::size_t>(std::max(begin[k] - 1, 0));
    parts[k] = from < field.size() ? field.substr(from, static_cast<std::size_t>(std::max(lengths[k], 0))) : "";
  }
}

void hecZgpnp(std::string_view line, std::array<std::string, 6>& parts) {
  const std::string field = base::fixedField(line, 80);
  std::array<std::string, 6> fields;
  for (auto& f : fields) f = std::string(kPartWidth, ' ');
  std::int32_t lengths[6] = {};
  hecLibrary().ZGPNP(field.data(), 80, fields[0].data(), 32, fields[1].data(), 32, fields[2].data(), 32,
                     fields[3].data(), 32, fields[4].data(), 32, fields[5].data(), 32, lengths);
  if (lengths[0] == -10) return;
  for (std::size_t k = 0; k < 6; ++k) {
    if (lengths[k] == -1) continue;
    parts[k] = base::upperAscii(fields[k].substr(0, static_cast<std::size_t>(std::clamp(lengths[k], 0, 32))));
  }
}

std::int32_t hecDatJul(std::string_view dateText) {
  const std::string field = base::fixedField(dateText, 20);
  std::int32_t julian = 0, error = 0;
  hecLibrary().DATJUL(field.data(), 20, &julian, &error);
  if (error != 0) {
    raiseError(dssDateError, "hecDatJul", "Bad date: " + std::string(dateText.substr(0, 30)), 517);
  }
  return julian;
}

std::string hecJulDat(std::int32_t julianDay, std::int32_t style) {
  std::string field(20, ' ');
  std::int32_t written = 0;
  hecLibrary().JULDAT(&julianDay, &style, field.data(), 20, &written);
  return std::string(
      base::trimmed(std::string_view(field).substr(0, static_cast<std::size_t>(std::clamp(written, 0, 20)))));
}

void hecDatCll(std::int32_t julianDay, std::int32_t minutes, std::int32_t& dayOut, std::int32_t& minutesOut) {
  hecLibrary().DATCLL(&julianDay, &minutes, &dayOut, &minutesOut);
}

void OpenMessageFile() {
  MessageFile& file = messageFile();
  if (!file.name.empty()) return;
  std::error_code error;
  const std::filesystem::path folder = core::userTempFolder(error);
  for (int n = 0; n < 20; ++n) {
    const std::string fileName = "~HECDSS_messages_" + std::to_string(n) + ".txt";
    file.name = error ? fileName : (folder / fileName).string();
    // Without a usable private folder no message file can be opened.
    if (!error && hecFortranOpen(file.name, kMessageUnit) == 0) {
      file.openedHere = true;
      return;
    }
  }
  file.openedHere = false;
}

void CloseMessageFile() {
  hecLibrary().closedssoutput();
  MessageFile& file = messageFile();
  // Only a file this process opened is deleted: the last name tried when
  // every name failed may be another process's message file.
  if (file.openedHere) {
    std::error_code ignored;
    std::filesystem::remove(file.name, ignored);
  }
  file.name.clear();
  file.openedHere = false;
}

std::string messageFileName() { return messageFile().name; }

std::string MakePathname(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                         std::string_view e, std::string_view f) {
  std::string joined = "/";
  for (std::string_view part : {a, b, c, d, e, f}) {
    joined += base::trimmed(base::fixedField(part, kPartWidth));
    joined += '/';
  }
  return base::fixedField(joined, kPathnameWidth);
}

std::string ValidateInquiryItem(std::string_view keyword) {
  const std::string key = base::upperAscii(base::trimmed(keyword));
  for (const auto& entry : inquiryTable()) {
    if (key == entry.key) return key;
  }
  raiseError(5009, "", "Error: Invalid Inqir -- " + std::string(keyword));
}

void SplitDateTime(core::DateTime value, std::string& dateText, std::string& timeText) {
  const core::CivilDateTime parts = value.civil();
  dateText = std::to_string(parts.month) + "/" + std::to_string(parts.day) + "/" + std::to_string(parts.year);
  char time[8];
  std::snprintf(time, sizeof time, "%02d%02d", parts.hour, parts.minute);
  timeText = time;
}

bool IsLeapYear(std::int32_t year) { return base::isLeapYear(year); }

std::int16_t DaysInMonth(std::int16_t month, std::int16_t year) {
  return static_cast<std::int16_t>(base::daysInMonth(year, month));
}

std::int16_t DaysInYear(std::int32_t year) { return IsLeapYear(year) ? 366 : 365; }

const std::vector<KeyDescription>& inquiryTable() {
  static const std::vector<KeyDescription> table = {
      {"UNIT", "UNIT NUMBER OF DSS FILE"},
      {"MLEV", "MESSAGE Level"},
      {"MLVL", "MESSAGE Level"},
      {"PREC", " Data precision of last record read"},
      {"MUNI", "MESSAGE UNIT"},
      {"MLFN", "MESSAGE UNIT"},
      {"NAME", "NAME OF DSS FILE"},
      {"RDAT", "RECORD Date"},
      {"RTIM", "RECORD Time"},
      {"PROG", "PROGRAM"},
      {"RVER", "RECORD VERSION"},
      {"ZONE", "Get the time zone offset for the last record read"},
      {"FLAG", "RECORD DATA FLAGS STORED"},
      {"QUAL", "RECORD DATA FLAGS STORED"},
      {"FDAT", "FILE DATE (CREATION DATE)"},
      {"FVER", "file VERSION"},
      {"TABL", "Dynamic or Stable Hash Table"},
      {"HSIZ", "HSIZ"},
      {"NREC", "NUMBER OF RECORDS"},
      {"SIZE", "FILE SIZE (IN KBYTES)"},
      {"DEAD", "PRECENTAGE DEAD SPACE"},
      {"VERS", "DSS SOFTWARE VERSION"},
      {"TYPE", "DATA TYPE (E.G. PARIED DATA)"},
      {"80CO", "80 COLUMN OUTPUT ON OR OFF (VS. 132 COL)"},
      {"TAG", "TAG OF LAST RECORD ACCESSED"},
      {"READ", "Read Only Access"},
      {"ABOR", "Abort on fatal error (should be yes!)"},
      {"MULT", "Multi user state"},
      {"STAT", "Status of operation"},
      {"CLEA", "Clear error / status flags"},
      {"ERRO", "If a system error occurred the system error message and number associated with that error"},
      {"KSTA", "System error index location in IFLTAB"},
      {"QPRO", "Should we observe the Quality Protect bit in flags when storing time series data"},
      {"REMO", "Remote file"},
      {"DELE", "Number of deleted records in file"},
  };
  return table;
}

const std::vector<KeyDescription>& settingsTable() {
  static const std::vector<KeyDescription> table = {
      {"PRGN", "Set Program Name"},
      {"PROG", "Set Program Name"},
      {"MLEV", "Set trace level (10 and above is an internal trace)"},
      {"MLVL", "Set trace level (10 and above is an internal trace)"},
      {"MUNI", "Set the message unit"},
      {"MLFN", "Set the message unit"},
      {"PREC", "Set the data's precision"},
      {"TOL", "Set a tolerance for replacing data"},
      {"UNIT", "Set the unit number to use for the next file to open"},
      {"FILN", "Set the unit number to use for the next file to open"},
      {"MAP ", " Turn the catalog map option on"},
      {"CCDA", "Should we exclude missing periods from the condensed catalog"},
      {"MAPU", "Set the unit number to write the catalog map to"},
      {"TYPE", "Set the data type"},
      {"80CO", "Set the output line length to 80 columns"},
      {"EXCL", "Set this file in an exclusive assign mode (Harris only)"},
      {"MULT", "Force this file to a multi-user mode (do not go into an advisory mode!)"},
      {"WLOC", "Set this file in an (exclusive) write lock mode"},
      {"FDAT", "Set the file creation date (for squeeze only)"},
      {"SIZE", "Set the estimated size of the file (e.g... LARGE or 4000) to use for next call to ZOPEN"},
      {"HSIZ", "Set the hash table size code if squeezing the file"},
      {"TABL", "Set the file to use a Dynamic or Stable Hash table"},
      {"TAG ", "Set the tag for the next record to be written"},
      {"RVER", "Set the version number for the next record to be written"},
      {"RDAT", "Set the date for the next record to be written"},
      {"RTIM", "Set the time for the next record to be written"},
      {"ZONE",
       "Set the time zone offset and name for the next record to be written (The time zone identifier can contain "
       "up to 12 characters. Example Examples include 'PST' and 'GMT+0800')"},
      {"QUAL", "Is the quality flag set on?"},
      {"FLAG", "Is the quality flag set on?"},
      {"TWCA", "Set the time window flag for the catalog on or off"},
      {"PROT", "Set the Protect mode on (don't write over existing records)"},
      {"READ", "Set the Read Access Only mode on"},
      {"COMP", "Compress time-series data when copying records or squeezing the file"},
      {"CAST", "Should status be shown when squeezing the file?"},
      {"SQST", "Should status be shown when squeezing the file?"},
      {"DCDB", "Should data compression debug be set on?"},
      {"ABOR", "Should we abort on a fatal error? (Better know what we are doing - can ruin a recoverable file!)"},
      {"LONG",
       "Allow the writing of Long Pathnames Max 392 characters and 64 character per part (default of 80 char "
       "pathnames and 32 char parts)6 x 64 + 7 slashes = 391 + 1 for 'c' null string ender = 392"},
      {"UPRT",
       "Should the record time be updated at write time instead of the time that the file was opened (only for "
       "programs that run a very long time -- eg...days"},
      {"QPRO", "Should we observe the Quality Protect bit in flags when storing time series data"},
      {"HAND", "Should we show the handle instead of the unit number"},
  };
  return table;
}

}  // namespace velmora::serith::internal
