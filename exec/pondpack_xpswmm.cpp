#include "exec/pondpack_xpswmm.h"

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "exec/executor_errors.h"
#include "exec/export_state.h"
#include "exec/internal/run_reads.h"
#include "exec/run_environment.h"
#include "exec/value_checks.h"
#include "exec/work_database.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/element_id.h"
#include "model/elements.h"
#include "model/member_names.h"
#include "model/projects.h"
#include "platform/base/ascii_text.h"
#include "platform/core/file_replacement.h"
#include "platform/core/file_replacement_batch.h"
#include "platform/core/number_pattern.h"
#include "platform/core/value.h"
#include "serith/dss_database.h"
#include "serith/pathname.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

constexpr const char* kLineBreak = "\r\n";
// Each row of the XPSWMM file opens a new line, with its day comment, every
// this many values.
constexpr std::int32_t kValuesPerLine = 60;

bool isExported(const model::Element& element) { return core::Value(element.SaveHydrograph()).toBoolean(); }

std::string twoDigits(int value) { return core::formatWithPattern(value, "00"); }

// "hh:mm" of a date-time.
std::string hoursAndMinutes(core::DateTime date) {
  const core::CivilDateTime parts = date.civil();
  return twoDigits(parts.hour) + ":" + twoDigits(parts.minute);
}

core::DateTime plusMinutes(core::DateTime date, std::int64_t minutes) {
  return core::addToDate(core::DateUnit::Minute, minutes, date);
}

// Six characters: cut, or padded with blanks.
std::string sixColumns(std::string_view name) {
  std::string field(name.substr(0, 6));
  field.resize(6, ' ');
  return field;
}

void endLine(std::string& out) { out += kLineBreak; }

// The elements whose hydrographs go to the storm's files, their IDs checked
// before anything is written: an ID is part of a file name, and one from a
// hand-edited project could lead outside the output folder.
std::vector<std::shared_ptr<model::Element>> exportedElementsWithFileSafeIds(const model::Elements& elements) {
  std::vector<std::shared_ptr<model::Element>> exported;
  for (const std::shared_ptr<model::Element>& element : elements) {
    if (!isExported(*element)) continue;
    const std::string id = element->Elem_ID();
    const run_reads::Read& rule = run_reads::kPondPackIdRead;
    const FormReading reading = readInForm(rule, id);
    if (!reading.fault.empty()) {
      raiseExecutorError(rule.code, refusalOf(model::ElementName(*element), run_reads::labelOf("", rule),
                                              rule.attribute, id, reading.fault, rule));
    }
    exported.push_back(element);
  }
  return exported;
}

std::string pondPackText(serith::RegularTimeSeries& flow, core::DateTime start, std::int32_t intervalMinutes,
                         std::int32_t steps) {
  std::string out;
  out += "MIN";
  endLine(out);
  out += hoursAndMinutes(start);
  endLine(out);
  out += integerItem(intervalMinutes);
  endLine(out);
  out += integerItem(steps);
  endLine(out);
  out += flow.TsUnits();
  endLine(out);
  for (std::int32_t index = 0; index < flow.ValueCount(); ++index) {
    core::appendWithPattern(out, flow.Value(index), "0.#");
    endLine(out);
  }
  return out;
}

void appendIntegerItem(std::string& out, std::int32_t value) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  if (value >= 0) out += ' ';
  out.append(digits, static_cast<std::size_t>(end - digits));
  out += ' ';
}

// What the rows of every exported element of a storm share: the day
// comments that open their lines of 60 values, and the times of the TEO
// row after its head.
class StormRows {
 public:
  StormRows(core::DateTime start, std::int32_t intervalMinutes, std::int32_t steps) : steps_(steps) {
    for (std::int32_t index = 0; index < steps; index += kValuesPerLine) {
      std::string comment(kLineBreak);
      WriteXpxDayComment(comment, start, intervalMinutes, index);
      dayComments_.push_back(std::move(comment));
    }
  }

  // One row after its head: the values with a day comment opening every
  // line of 60, and the line's end.
  template <class AppendValue>
  void appendValues(std::string& out, AppendValue appendValue) const {
    for (std::int32_t index = 0; index < steps_; ++index) {
      if (index % kValuesPerLine == 0) out += dayComments_[static_cast<std::size_t>(index / kValuesPerLine)];
      out += ' ';
      appendValue(out, index);
    }
    endLine(out);
  }

  // The times of a TEO row in hours, for series of that interval in
  // minutes: the same for every element.
  const std::string& times(std::int32_t seriesInterval) {
    if (!timesInterval_ || *timesInterval_ != seriesInterval) {
      times_.clear();
      appendValues(times_, [&](std::string& out, std::int32_t index) {
        core::appendWithPattern(out, static_cast<double>(index) * seriesInterval / 60.0, "##.0####");
      });
      timesInterval_ = seriesInterval;
    }
    return times_;
  }

 private:
  std::int32_t steps_;
  std::vector<std::string> dayComments_;
  std::optional<std::int32_t> timesInterval_;
  std::string times_;
};

// The head of a row: its name, the element ID and the number of values.
void appendRowHead(std::string& out, std::string_view head, const std::string& id, std::int32_t steps) {
  out += head;
  out += '"';
  out += id;
  out += "\"  0 ";
  appendIntegerItem(out, steps);
  out += ' ';
}

}  // namespace

std::string integerItem(std::int32_t value) {
  std::string item;
  appendIntegerItem(item, value);
  return item;
}

std::string pondPackFileName(const std::string& partA, const std::string& id, const std::string& fPart) {
  return partA + ".Velmora PondPack " + id + " " + fPart + ".txt";
}

std::string xpswmmFileName(const std::string& partA, const std::string& fPart) {
  return partA + ".Velmora Hydrographs " + fPart + ".xpx";
}

void WriteXpxDataLine(std::string& out, std::string_view name, std::int32_t value) {
  out += "DATA  ";
  out += sixColumns(name);
  out += " \"\" 0 1 ";
  appendIntegerItem(out, value);
  endLine(out);
}

void WriteXpxTimeLimits(std::string& out, core::DateTime date, std::string_view suffix) {
  const core::CivilDateTime parts = date.civil();
  const std::string tail(suffix);
  WriteXpxDataLine(out, "Y" + tail, parts.year);
  WriteXpxDataLine(out, "MO" + tail, parts.month);
  WriteXpxDataLine(out, "D" + tail, parts.day);
  WriteXpxDataLine(out, "H" + tail, parts.hour);
  WriteXpxDataLine(out, "M" + tail, parts.minute);
  WriteXpxDataLine(out, "S" + tail, parts.second);
}

void WriteXpxDayComment(std::string& out, core::DateTime start, std::int32_t intervalMinutes, std::int32_t index) {
  const core::DateTime date = plusMinutes(start, std::int64_t{index} * intervalMinutes);
  out += "    /* Day " + twoDigits(date.civil().day) + " " + hoursAndMinutes(date) + " */";
}

void ExportPondPack(const ExportState& state, std::int32_t steps) {
  const WorkDatabaseConnection connection(state.database);
  const std::int32_t interval = state.storm.Interval();
  // The storm's files are flushed to disk together and renamed into place
  // at the end.
  core::FileReplacementBatch files(state.files);
  for (const std::shared_ptr<model::Element>& element : exportedElementsWithFileSafeIds(*state.elements)) {
    const std::string id = element->Elem_ID();
    const std::unique_ptr<serith::RegularTimeSeries> flow = readStormSeries(
        state.database, state.storm, id, CpartForElementType(element->ElementType()), state.start, steps);
    files.add(state.folder / pondPackFileName(state.storm.Apart(), id, state.storm.Fpart()),
              pondPackText(*flow, state.start, interval, steps));
  }
  files.commit();
}

void ExportXpswmm(const ExportState& state, std::int32_t steps) {
  const WorkDatabaseConnection connection(state.database);
  const std::int32_t interval = state.storm.Interval();
  core::FileReplacement file(state.folder / xpswmmFileName(state.storm.Apart(), state.storm.Fpart()), state.files);

  // The text goes to the file in blocks of about this size.
  constexpr std::size_t kBlock = 1 << 20;
  std::string out;
  out.reserve(kBlock + kBlock / 4);
  const auto lineOf = [&out](std::string_view text) {
    out += text;
    endLine(out);
  };
  lineOf("/*");
  lineOf("  Generated by Velmora at " + core::formatDateTime(currentLocalDateTime()));
  lineOf("");
  lineOf("  Project title:   " + state.project.ProjTitle());
  lineOf("  Prepared by:     " + state.project.PreparedBy());
  lineOf("  Velmora project: " + state.project.Parent()->LastPathnameLoaded());
  lineOf("  Source database: " + state.database.Name());
  lineOf("  Base pathname:   " + state.storm.Name());
  lineOf("*/");
  lineOf("");
  lineOf("/* Time limits */");
  WriteXpxTimeLimits(out, state.start, "ZERO");
  WriteXpxTimeLimits(out, plusMinutes(state.start, std::int64_t{steps} * interval), "SL");
  lineOf("");
  lineOf("/* Hydrographs */");

  StormRows rows(state.start, interval, steps);
  for (const std::shared_ptr<model::Element>& element : *state.elements) {
    const std::string id = element->Elem_ID();
    if (!isExported(*element)) {
      out += "/* Skipping hydrograph for ";
      out += id;
      lineOf(" */");
      lineOf("");
      continue;
    }
    const std::unique_ptr<serith::RegularTimeSeries> flow = readStormSeries(
        state.database, state.storm, id, CpartForElementType(element->ElementType()), state.start, steps);
    appendRowHead(out, "DATA TEO   ", id, steps);
    out += rows.times(flow->Interval());
    appendRowHead(out, "DATA QCARD ", id, steps);
    rows.appendValues(out, [&](std::string& text, std::int32_t index) {
      core::appendWithPattern(text, flow->Value(index), "#.0#");
    });
    out += "/* End of hydrograph from ";
    out += id;
    lineOf(" */");
    lineOf("");
    if (out.size() >= kBlock) {
      file.write(out);
      out.clear();
    }
  }
  file.write(out);
  file.commit();
}

}  // namespace velmora::exec
