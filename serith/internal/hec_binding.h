#pragma once

// The binding to the HEC-DSS library: one wrapper per library function, the
// message file, the pathname texts and the date conversions. Wrappers put
// texts into the fixed-width, blank-padded fields the library expects and
// hand the library's statuses back unexamined unless a wrapper says
// otherwise. Nothing here is part of a component interface.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"

namespace velmora::serith::internal {

// The HEC-DSS library's file table; position 1 is element 0.
using FileTable = std::array<std::int32_t, 600>;

std::int32_t hecFortranOpen(std::string_view fileName, std::int32_t unit);
std::int32_t hecFortranClose(std::int32_t unit);

// Opens the message file first and sets the message level to 1; the name is
// trimmed of blanks before the call.
std::int32_t hecZopen(FileTable& table, std::string_view fileName);
void hecZclose(FileTable& table);
void hecZset(std::string_view keyword, std::string_view text, std::int32_t number);
// The keyword goes through ValidateInquiryItem first. A text answer is the
// whole 512-character field; a numeric one its decimal text.
std::string hecZinqir(FileTable& table, std::string_view keyword);
// The version text (trailing blanks removed) when the number is above 0, else "".
std::string hecZfver(std::string_view fileName, std::int32_t& versionNumber);
// found: the library's found flag is not 0. A type number below 0 raises
// 0x80040000 + 8192 "Unusual error. Code was n." (source "DSSDatabase", context 518).
void hecZdtype(FileTable& table, std::string_view pathname, bool& found, std::string& dataType);

// Regular series; values are handed from their position 1 (values[0] is the
// first value). Returns the count the library leaves.
std::int32_t hecZrrts(FileTable& table, std::string_view pathname, std::string_view date, std::string_view time,
                      float* values, std::int32_t count, std::string& units, std::string& type, std::int32_t& offset,
                      std::int32_t& status);
void hecZsrts(FileTable& table, std::string_view pathname, std::string_view date, std::string_view time,
              const float* values, std::int32_t count, std::string_view units, std::string_view type, std::int32_t plan,
              std::int32_t& status);

// Irregular series; times in minutes after the base day.
std::int32_t hecZrits(FileTable& table, std::string_view pathname, std::int32_t startDay, std::int32_t startMinute,
                      std::int32_t endDay, std::int32_t endMinute, std::int32_t* times, float* values,
                      std::int32_t capacity, std::int32_t& baseDay, std::string& units, std::string& type,
                      std::int32_t& status);
void hecZsits(FileTable& table, std::string_view pathname, const std::int32_t* times, const float* values,
              std::int32_t count, std::int32_t baseDay, std::string_view units, std::string_view type,
              std::int32_t mergeFlag, std::int32_t& status);

// Paired data: values from position 0, labels as texts from position 0.
void hecZspd(FileTable& table, std::string_view pathname, std::int32_t ordinates, std::int32_t curves,
             std::int32_t horizontal, std::string_view units1, std::string_view type1, std::string_view units2,
             std::string_view type2, const float* values, const std::vector<std::string>& labels, std::int32_t plan,
             std::int32_t& status);
struct PairedDataRead {
  std::int32_t ordinates = 0;
  std::int32_t curves = 0;
  std::int32_t horizontal = 0;
  std::string units[2];
  std::string types[2];
  bool hasLabels = false;
  std::vector<std::string> labels;
  std::int32_t valueCount = 0;
};
// capacity: number of values room (positions 0 .. capacity - 1 of values).
void hecZrpd(FileTable& table, std::string_view pathname, float* values, std::int32_t capacity, PairedDataRead& read,
             std::int32_t& status);

std::int32_t hecZcorec(FileTable& source, std::int32_t* destinationTable, std::string_view fromPathname,
                       std::string_view toPathname);
std::int32_t hecZdelet(FileTable& table, std::string_view pathname);
std::int32_t hecZundel(FileTable& table, std::string_view pathname);
std::int32_t hecZrenam(FileTable& table, std::string_view oldPathname, std::string_view newPathname);

// Writes the catalogue of the open file into catalogueNameFor(catalogueOf),
// refusing a catalogue that would be the database file itself.
void hecZcat(FileTable& table, std::string_view catalogueOf, std::string_view databaseName);

void hecZchkpn(std::string_view pathname, std::int32_t& status);
// Fails with 8197 (plain), source "hecZupath", leaving the six parts empty.
void hecZupath(std::string_view pathname, std::array<std::string, 6>& parts);
void hecZgpnp(std::string_view line, std::array<std::string, 6>& parts);

// Fails with 8196 (plain), source "hecDatJul", "Bad date: " + the first 30 characters.
std::int32_t hecDatJul(std::string_view dateText);
std::string hecJulDat(std::int32_t julianDay, std::int32_t style);
void hecDatCll(std::int32_t julianDay, std::int32_t minutes, std::int32_t& dayOut, std::int32_t& minutesOut);

// The message file in the user's temporary folder, shared by the process.
void OpenMessageFile();
void CloseMessageFile();
// The current message-file name ("" when none).
std::string messageFileName();

std::string MakePathname(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                         std::string_view e, std::string_view f);

// The keyword trimmed and upper-cased when it is one of the 35 inquiry keys;
// else fails with 5009 "Error: Invalid Inqir -- " + the keyword as given.
std::string ValidateInquiryItem(std::string_view keyword);

// "M/D/YYYY" and "hhmm" of a date-time.
void SplitDateTime(core::DateTime value, std::string& dateText, std::string& timeText);
bool IsLeapYear(std::int32_t year);
std::int16_t DaysInMonth(std::int16_t month, std::int16_t year);
std::int16_t DaysInYear(std::int32_t year);

// The 35 inquiry keys, in table order, with their descriptions.
struct KeyDescription {
  const char* key;
  const char* description;
};
const std::vector<KeyDescription>& inquiryTable();
const std::vector<KeyDescription>& settingsTable();

}  // namespace velmora::serith::internal
