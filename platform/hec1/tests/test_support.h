#pragma once
// Helpers shared by the HEC1L tests: temporary folders, cards laid out in
// their columns, an in-memory work database and an in-process run.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/ascii_text.h"
#include "platform/base/testing/scratch_folder.h"
#include "platform/base/testing/test_files.h"
#include "platform/hec1/src/app/run.h"
#include "platform/hec1/src/dss/work_database.h"
#include "platform/hec1/src/model/routing_spec.h"

namespace velmora::hec1::test {

// A scratch folder removed with what it holds at the end of the test.
using TempDir = base::testing::ScratchFolder;
using base::testing::readFile;
using base::testing::writeFile;

// A card with its fields right-justified in their columns: field 1 in
// columns 3-8, fields 2..10 in 8 columns each.
inline std::string card(const std::string& code, const std::vector<std::string>& fields) {
  std::string text = code;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const std::size_t width = k == 0 ? 6 : 8;
    std::string field = fields[k];
    if (field.size() < width) field.insert(0, width - field.size(), ' ');
    text += field;
  }
  return std::string(base::trimmedEnd(text));
}

// A number in at most 6 characters, so that it fits every field.
inline std::string num(double value) {
  for (int precision = 6; precision > 0; --precision) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr;
    if (end - text <= 6) return std::string(text, end);
  }
  return "******";
}

// A list card (or cards, ten values each).
inline std::string listCards(const std::string& code, const std::vector<double>& values) {
  std::string text;
  for (std::size_t start = 0; start < values.size(); start += 10) {
    std::vector<std::string> fields;
    for (std::size_t k = start; k < std::min(values.size(), start + 10); ++k) fields.push_back(num(values[k]));
    text += card(code, fields) + "\r\n";
  }
  return text;
}

struct StoredSeries {
  Minutes start = 0;
  std::vector<float> values;
  std::string units, type;
};

// An in-memory database with the library's statuses: 0, or 5 when no value
// of the window is stored.
class FakeDatabase final : public WorkDatabase {
 public:
  explicit FakeDatabase(std::map<std::string, StoredSeries>& records) : records_(records) {}
  int open(const std::string& path) override {
    opened = path;
    return openStatus;
  }
  int readRegular(const std::string& pathname, Minutes start, int count, std::vector<float>& values,
                  std::string& units) override {
    values.assign(static_cast<std::size_t>(count), -901.0f);
    auto record = records_.find(pathname);
    if (record == records_.end()) return 5;
    bool any = false;
    const int step = stepOf(pathname);
    for (int k = 0; k < count; ++k) {
      const Minutes at = start + static_cast<Minutes>(k) * step;
      const Minutes offset = at - record->second.start;
      if (offset < 0 || offset % step != 0) continue;
      const auto index = static_cast<std::size_t>(offset / step);
      if (index >= record->second.values.size()) continue;
      values[static_cast<std::size_t>(k)] = record->second.values[index];
      any = any || record->second.values[index] >= -900.0f;
    }
    units = record->second.units;
    return any ? 0 : 5;
  }
  int storeRegular(const std::string& pathname, Minutes start, const std::vector<float>& values,
                   const std::string& units, const std::string& type) override {
    if (failStoresOf == pathname) return 41;
    records_[pathname] = StoredSeries{start, values, units, type};
    return 0;
  }
  void close() override { closed = true; }

  static int stepOf(const std::string& pathname) {
    // The E part: the fifth part of /A/B/C/D/E/F/.
    std::size_t slash = 0;
    for (int k = 0; k < 4; ++k) slash = pathname.find('/', slash + 1);
    const std::size_t end = pathname.find('/', slash + 1);
    const std::string e = pathname.substr(slash + 1, end - slash - 1);
    const int number = std::stoi(e);
    if (e.find("HOUR") != std::string::npos) return number * 60;
    if (e.find("DAY") != std::string::npos) return number * 1440;
    return number;
  }

  std::string opened;
  int openStatus = 0;
  std::string failStoresOf;
  bool closed = false;

 private:
  std::map<std::string, StoredSeries>& records_;
};

struct RunOutcome {
  int exitCode = -1;
  std::string listing;
  std::string errors;
  std::vector<std::string> lines;  // listing lines without CR LF
};

inline std::vector<std::string> splitListing(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Runs a deck in process against an in-memory database.
class DeckRun {
 public:
  std::map<std::string, StoredSeries> records;
  int openStatus = 0;
  std::string failStoresOf;

  RunOutcome run(const std::string& deckText) {
    writeFile(dir_ / "vm.dat", deckText);
    return runArguments({"I=" + (dir_ / "vm.dat").string(), "O=" + (dir_ / "vm.hecout").string(),
                         "DSS=" + (dir_ / "tessel.dss").string()});
  }

  RunOutcome runArguments(const std::vector<std::string>& arguments) {
    std::ostringstream errors;
    RunOutcome outcome;
    outcome.exitCode = runHec1(arguments, errors, [this]() {
      auto database = std::make_unique<FakeDatabase>(records);
      database->openStatus = openStatus;
      database->failStoresOf = failStoresOf;
      databaseOpened = true;
      return database;
    });
    outcome.errors = errors.str();
    outcome.listing = readFile(dir_ / "vm.hecout");
    outcome.lines = splitListing(outcome.listing);
    return outcome;
  }

  const TempDir& dir() const { return dir_; }
  bool databaseOpened = false;

 private:
  TempDir dir_;
};

// The framing of a deck as the engine writes it: product line, date line,
// ID, IT and IO cards.
inline std::string deckHead(int nq, const std::string& date = "01JAN00", int time = 0, int century = 2000) {
  char it[128];
  std::snprintf(it, sizeof it, "IT%6d %7s    %4d%8d                    %4d", 1, date.c_str(), time, nq, century);
  return "* Velmora HEC-1 input file, engine 0.1.0\r\n"
         "* File generated 12/15/2025 07:50:12\r\n"
         "*\r\n"
         "ID Test watershed\r\n"
         "*   NMIN  JXDATE  JXTIME      NQ            CENT\r\n" +
         std::string(it) +
         "\r\n"
         "*   IPRT    IPLT\r\n"
         "IO     3       0\r\n";
}

// A channel of eight-point section (a main channel between two
// overbanks), as the routing tests route it.
inline ChannelSpec eightPointChannel(double lengthFt = 5000) {
  ChannelSpec spec;
  spec.shape = ChannelShape::EightPoint;
  spec.section.x = {0, 100, 200, 210, 230, 240, 340, 440};
  spec.section.y = {110, 105, 104, 100, 100, 104, 105, 110};
  spec.section.nLeft = 0.06;
  spec.section.nChannel = 0.035;
  spec.section.nRight = 0.06;
  spec.slope = 0.004;
  spec.lengthFt = lengthFt;
  return spec;
}

// The time step of a hydrograph's centroid, the flow above `base` weighing
// each step: a routed wave's centroid lies its travel time later.
inline double centroidAbove(const std::vector<double>& q, double base) {
  double mass = 0, moment = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    mass += q[i] - base;
    moment += (q[i] - base) * static_cast<double>(i);
  }
  return moment / mass;
}

}  // namespace velmora::hec1::test
