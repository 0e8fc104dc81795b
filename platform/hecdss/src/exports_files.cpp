// Exported functions for units, files, options and inquiries.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "platform/base/ascii_text.h"
#include "platform/hecdss/include/heclib60.h"
#include "platform/hecdss/src/calendar.h"
#include "platform/hecdss/src/export_support.h"
#include "platform/hecdss/src/file_format.h"
#include "platform/hecdss/src/records.h"
#include "platform/hecdss/src/text_fields.h"

using namespace velmora::hecdss;
namespace base = velmora::base;

namespace {

constexpr unsigned char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                            'o', 'r', 'm', 'a', 't', ' ', '3', 0};

void closeUnit(int32_t unit, int* closeError = nullptr) {
  auto& units = state().units;
  const auto found = units.find(unit);
  if (found == units.end()) return;
  if (::close(found->second) != 0 && closeError != nullptr) *closeError = errno;
  units.erase(found);
}

bool startsWithSqliteMagic(int fd) {
  unsigned char bytes[16];
  const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
  return n == static_cast<ssize_t>(sizeof bytes) && std::memcmp(bytes, kSqliteMagic, sizeof bytes) == 0;
}

int32_t openUnit(std::string_view name, int32_t unit) {
  name = base::trimmed(name);
  if (name.empty() || unit < 1 || unit > 99) return EINVAL;
  closeUnit(unit);
  int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY;
  // The message file lives in a shared temporary folder: never follow a link there.
  if (unit == 6) flags |= O_NOFOLLOW;
  const std::string path(name);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return errno;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  // The last guard that keeps a catalogue or message file from overwriting a database.
  if (isOpenDatabase(status.st_dev, status.st_ino) || startsWithSqliteMagic(fd)) {
    ::close(fd);
    return EEXIST;
  }
  if (unit == 6 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno == EWOULDBLOCK ? EWOULDBLOCK : errno;
    ::close(fd);
    return error;
  }
  if (::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  state().units[unit] = fd;
  return 0;
}

enum class Answer { Number, Text, Unknown };

Answer answerKind(const std::string& key) {
  static const std::set<std::string> kNumbers = {"UNIT", "MLEV", "MLVL", "PREC", "MUNI", "MLFN", "RVER",
                                                 "NREC", "SIZE", "DEAD", "HSIZ", "KSTA", "STAT", "DELE"};
  static const std::set<std::string> kTexts = {"NAME", "RDAT", "RTIM", "PROG", "ZONE", "FLAG", "QUAL",
                                               "FDAT", "FVER", "TABL", "VERS", "TYPE", "80CO", "TAG",
                                               "READ", "ABOR", "MULT", "CLEA", "ERRO", "REMO", "QPRO"};
  if (kNumbers.count(key) != 0) return Answer::Number;
  if (kTexts.count(key) != 0) return Answer::Text;
  return Answer::Unknown;
}

// "M/D/YYYY" of a stored "YYYY-MM-DD HH:MM:SS".
std::string dateOfTimestamp(const std::string& stamp) {
  if (stamp.size() < 10) return {};
  const int year = std::atoi(stamp.substr(0, 4).c_str());
  const int month = std::atoi(stamp.substr(5, 2).c_str());
  const int day = std::atoi(stamp.substr(8, 2).c_str());
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

std::string timeOfTimestamp(const std::string& stamp) {
  if (stamp.size() < 16) return {};
  return stamp.substr(11, 2) + stamp.substr(14, 2);
}

struct Inquiry {
  bool numeric = false;
  int32_t number = 0;
  std::string text;
};

Inquiry inquire(OpenFile& file, const std::string& key) {
  Inquiry answer;
  auto number = [&](int64_t value) {
    answer.numeric = true;
    answer.number = static_cast<int32_t>(value);
  };
  if (key == "UNIT") {
    for (size_t k = 0; k < state().files.size(); ++k) {
      if (state().files[k].get() == &file) number(70 + static_cast<int64_t>(k) + 1);
    }
  } else if (key == "MLEV" || key == "MLVL") {
    number(state().messageLevel);
  } else if (key == "PREC" || key == "DEAD" || key == "HSIZ" || key == "KSTA") {
    number(0);
  } else if (key == "MUNI" || key == "MLFN") {
    number(6);
  } else if (key == "STAT") {
    number(file.lastStatus);
  } else if (key == "SIZE") {
    struct stat status {};
    number(::stat(file.path.c_str(), &status) == 0 ? (status.st_size + 1023) / 1024 : 0);
  } else if (key == "NREC" || key == "DELE") {
    Transaction transaction(*file.connection, false);
    number(key == "NREC" ? liveRecordCount(*file.connection) : deletedRecordCount(*file.connection));
    transaction.commit();
  } else if (key == "RVER" || key == "RDAT" || key == "RTIM" || key == "PROG" || key == "TYPE" || key == "TAG") {
    std::optional<RecordRow> record;
    if (file.lastRecord != 0) {
      Transaction transaction(*file.connection, false);
      Query query(*file.connection,
                  "SELECT id, pathname, kind, step, units, type, tag, program, written, version "
                  "FROM record WHERE id = ?");
      query.bind(1, file.lastRecord);
      if (query.step()) {
        record = RecordRow{query.integer(0),
                           query.text(1),
                           static_cast<RecordKind>(query.integer(2)),
                           static_cast<int32_t>(query.integer(3)),
                           query.text(4),
                           query.text(5),
                           query.text(6),
                           query.text(7),
                           query.text(8),
                           query.integer(9)};
      }
    }
    if (key == "RVER") {
      number(record ? record->version : 0);
    } else if (record) {
      if (key == "RDAT") answer.text = dateOfTimestamp(record->written);
      if (key == "RTIM") answer.text = timeOfTimestamp(record->written);
      if (key == "PROG") answer.text = record->program;
      if (key == "TAG") answer.text = record->tag;
      if (key == "TYPE") {
        answer.text = record->kind == RecordKind::Regular     ? "RTS"
                      : record->kind == RecordKind::Irregular ? "ITS"
                                                              : "PD";
      }
    }
  } else if (key == "NAME") {
    answer.text = file.name;
  } else if (key == "FDAT") {
    Transaction transaction(*file.connection, false);
    Query query(*file.connection, "SELECT value FROM meta WHERE key = 'created'");
    if (query.step()) answer.text = dateOfTimestamp(query.text(0));
  } else if (key == "FVER") {
    answer.text = formatText(file.format);
  } else if (key == "VERS") {
    answer.text = kLibraryVersionText;
  } else if (key == "TABL") {
    answer.text = "DYNAMIC";
  } else if (key == "READ") {
    answer.text = file.readOnly ? "ON" : "OFF";
  } else if (key == "MULT") {
    answer.text = "ON";
  } else if (key == "FLAG" || key == "QUAL" || key == "80CO" || key == "ABOR" || key == "REMO" || key == "QPRO") {
    answer.text = "OFF";
  } else if (key == "ERRO") {
    answer.text = file.lastError;
  } else if (key == "CLEA") {
    file.lastStatus = 0;
    file.lastError.clear();
  }
  return answer;
}

}  // namespace

extern "C" {

int32_t FORTRANOPEN_(const char* name, int32_t name_len, int32_t* unit) {
  try {
    CallLock lock(state().mutex);
    if (unit == nullptr || unreadable(name, name_len)) return kStatusStorage;
    return openUnit(argumentText(name, name_len), *unit);
  } catch (...) {
    return kStatusStorage;
  }
}

int32_t FORTRANCLOSE_(int32_t* unit) {
  try {
    CallLock lock(state().mutex);
    if (unit == nullptr) return kStatusStorage;
    int error = 0;
    closeUnit(*unit, &error);
    return error;
  } catch (...) {
    return kStatusStorage;
  }
}

void closedssoutput_(void) {
  try {
    CallLock lock(state().mutex);
    closeUnit(6);
  } catch (...) {
  }
}

void ZOPEN_(int32_t* ifltab, const char* name, int32_t name_len, int32_t* istat) {
  if (istat == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (ifltab == nullptr || unreadable(name, name_len)) {
      *istat = kStatusStorage;
      return;
    }
    if (ifltab[0] == kTableMarker) {
      *istat = -4;
      return;
    }
    std::unique_ptr<OpenFile> file;
    std::string failure;
    const int32_t status = openDssFile(argumentText(name, name_len), file, failure);
    LibraryState& s = state();
    s.failedOpenTable = status == 0 ? nullptr : ifltab;
    s.openFailure = status == 0 ? std::string() : std::move(failure);
    if (status == 0) registerOpenFile(std::move(file), ifltab);
    *istat = status;
  } catch (...) {
    *istat = kStatusStorage;
  }
}

void ZCLOSE_(int32_t* ifltab) {
  if (ifltab == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (ifltab[0] != kTableMarker) return;
    if (openFileOf(ifltab) != nullptr) {
      std::unique_ptr<OpenFile> file = unregisterOpenFile(ifltab);
      closeDssFile(*file);
    }
    for (int32_t k = 0; k < kTableSize; ++k) ifltab[k] = 0;
  } catch (...) {
  }
}

void ZSET_(const char* key, int32_t key_len, const char* text, int32_t text_len, int32_t* number) {
  try {
    CallLock lock(state().mutex);
    if (unreadable(key, key_len) || unreadable(text, text_len)) return;
    const std::string name = base::upperAscii(base::trimmed(argumentText(key, key_len)));
    const std::string value(base::trimmed(argumentText(text, text_len)));
    const int32_t count = number != nullptr ? *number : 0;
    LibraryState& s = state();
    s.options[name] = {value, count};
    if (name == "PROG" || name == "PRGN") {
      s.programName = value.substr(0, 8);
    } else if (name == "MLEV" || name == "MLVL") {
      s.messageLevel = count;
    } else if (name == "TAG") {
      if (!value.empty() && value.size() <= 8 && value.find_first_of("/ ") == std::string::npos) {
        s.pendingTag = value;
      }
    } else if (name == "BUSY") {
      if (count >= 0 && count <= 600000) s.busyTimeoutMs = count;
    }
  } catch (...) {
  }
}

void ZINQIR_(int32_t* ifltab, const char* key, int32_t key_len, char* answer, int32_t answer_len, int32_t* number) {
  try {
    CallLock lock(state().mutex);
    if (number == nullptr || unreadable(key, key_len)) return;
    const std::string name = base::upperAscii(base::trimmed(argumentText(key, key_len)));
    const Answer kind = answerKind(name);
    OpenFile* file = openFileOf(ifltab);
    if (kind == Answer::Unknown || file == nullptr) {
      if (kind == Answer::Number) {
        *number = 0;
      } else {
        // The table of a failed open tells why it failed.
        const bool failedOpen = name == "ERRO" && ifltab != nullptr && ifltab == state().failedOpenTable;
        writeField(answer, answer_len, failedOpen ? state().openFailure : "");
      }
      return;
    }
    Inquiry result;
    try {
      result = inquire(*file, name);
    } catch (const std::exception& error) {
      file->lastError = error.what();
      result = Inquiry{kind == Answer::Number, 0, ""};
    }
    if (kind == Answer::Number) {
      *number = result.number;
    } else {
      writeField(answer, answer_len, result.text);
    }
  } catch (...) {
  }
}

void ZFVER_(const char* fname, int32_t fname_len, char* vers, int32_t vers_len, int32_t* number) {
  if (number == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (unreadable(fname, fname_len)) {
      *number = -2;
      return;
    }
    writeField(vers, vers_len, "");
    const std::string name(base::trimmed(argumentText(fname, fname_len)));
    if (name.empty()) {
      *number = -1;
      return;
    }
    const FileInspection inspection = inspectFile(name);
    switch (inspection.kind) {
      // An empty file holds no format yet; ZOPEN_ would initialise it.
      case FileKind::Missing:
      case FileKind::Empty: *number = -1; break;
      case FileKind::Ours:
        if (!schemaLooksOurs(name)) {
          *number = -3;
          break;
        }
        *number = inspection.version;
        writeField(vers, vers_len, formatText(inspection.version));
        break;
      case FileKind::Foreign: *number = -3; break;
      default: *number = -2; break;
    }
  } catch (...) {
    *number = -2;
  }
}

}  // extern "C"
