// make_example_inflow: writes the example project's input hydrograph into
// an HEC-DSS file through our own time-series library, from a small text
// table (sample-inflow.txt):
//
//   # comment
//   pathname /A/B/C//E/F/     the record's pathname (E: the time step)
//   start M/D/YYYY h:mm       the date and time of the first value
//   units CFS
//   type INST-VAL
//   values                    then the values, any number to a line
//
// Usage: make_example_inflow <table.txt> <file.dss>
// The HEC-DSS file is written beside its final name and renamed into place,
// so a failed run never leaves half a file under that name.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/ascii_text.h"
#include "platform/core/component_error.h"
#include "platform/core/date_time.h"
#include "platform/core/number_text.h"
#include "serith/dss_database.h"
#include "serith/regular_time_series.h"

namespace {

namespace fs = std::filesystem;
using velmora::core::DateTime;

struct InflowTable {
  std::string pathname;
  std::optional<DateTime> start;
  std::string units;
  std::string type;
  std::vector<float> values;
};

InflowTable readTable(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  InflowTable table;
  bool inValues = false;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    line = std::string(velmora::base::trimmed(line, velmora::base::kLineBlanks));
    if (line.empty() || line.front() == '#') continue;
    const std::string where = path.string() + ":" + std::to_string(lineNumber) + ": ";
    if (inValues) {
      std::istringstream words(line);
      std::string word;
      while (words >> word) {
        const velmora::core::NumberReading number = velmora::core::readNumber(word);
        if (number.status != velmora::core::NumberStatus::Ok) throw std::runtime_error(where + "not a number: " + word);
        table.values.push_back(static_cast<float>(number.value));
      }
      continue;
    }
    const std::size_t blank = line.find(' ');
    const std::string keyword = line.substr(0, blank);
    const std::string value = blank == std::string::npos
                                  ? std::string()
                                  : std::string(velmora::base::trimmed(line.substr(blank), velmora::base::kLineBlanks));
    if (keyword == "pathname") {
      table.pathname = value;
    } else if (keyword == "start") {
      table.start = velmora::core::parseDateTime(value);
      if (!table.start) throw std::runtime_error(where + "not a date and time: " + value);
    } else if (keyword == "units") {
      table.units = value;
    } else if (keyword == "type") {
      table.type = value;
    } else if (keyword == "values") {
      inValues = true;
    } else {
      throw std::runtime_error(where + "unknown keyword: " + keyword);
    }
  }
  if (table.pathname.empty() || !table.start || table.values.empty()) {
    throw std::runtime_error(path.string() + ": needs a pathname, a start and values");
  }
  return table;
}

void writeRecord(const InflowTable& table, const fs::path& target) {
  const fs::path temporary = target.parent_path() / ("~" + target.filename().string());
  fs::remove(temporary);
  try {
    velmora::serith::RegularTimeSeries series;
    series.Pathname().setName(table.pathname);
    series.setStarting(*table.start);
    series.setValueCount(static_cast<std::int32_t>(table.values.size()));
    for (std::size_t i = 0; i < table.values.size(); ++i) {
      series.setValue(static_cast<std::int32_t>(i), table.values[i]);
    }
    series.setTsUnits(table.units);
    series.setTsType(table.type);

    velmora::serith::DSSDatabase database;
    database.setName(temporary.string());
    database.Connect(true);
    series.Store(database);
    database.Disconnect();
    fs::rename(temporary, target);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_example_inflow <table.txt> <file.dss>\n";
    return 1;
  }
  try {
    writeRecord(readTable(argv[1]), argv[2]);
  } catch (const velmora::core::ComponentError& error) {
    std::cerr << "make_example_inflow: " << error.description() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "make_example_inflow: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
