#pragma once

// ITimeSeriesDirect: moves a series' values straight between the series and
// an outside object: a plot channel (the series drawn as a line, with steps
// and gaps), a worksheet range (date-times and values down the rows), an
// array of the caller (regular series only) and a recordset (a series
// imported from table rows). Stepping says how a value extends in time when
// it is drawn; it affects nothing but FillChannel.
//
// A failure of the channel, the range or the recordset ends the operation
// with that error.

#include <cstdint>
#include <string_view>

#include "platform/core/cell_range.h"
#include "platform/core/recordset.h"
#include "serith/plot_channel.h"
#include "serith/value_array.h"

namespace velmora::serith {

// How a value v at time t is drawn.
enum StepMethods : std::int32_t {
  intrpStepEnding = 0,  // a level over the step that ends at t
  intrpStepStart = 1,   // a level over the step that begins at t
  intrpContinuous = 2,  // a single point at t
};

class ITimeSeriesDirect {
 public:
  virtual ~ITimeSeriesDirect() = default;

  // Clears the channel and draws the series. A value is left out (an empty
  // point) when it lies beyond +-1e38 or within 0.00001 of -901 or -902.
  virtual void FillChannel(PlotChannel& pChannel) = 0;
  // Writes one row per value from pRange down: with IncludeDates the
  // date-time in pRange's column and the value in the next one, else the
  // value in pRange's column. A value beyond +-1e38, or exactly -901 or
  // -902, is written as the empty text "".
  virtual void FillExcelRange(const core::CellRange& pRange, bool IncludeDates) = 0;
  // Replaces pArr by the values (1 .. n), or with IncludeDates by the
  // date-times in row 1 and the values in row 2 (1 .. 2 by 1 .. n).
  virtual void FillArray(ValueArray& pArr, bool IncludeDates) = 0;
  // Replaces the values by those of the recordset's rows, the date-time of
  // each row in the field named DateTimeField and its value in DataField.
  virtual void FromRecordset(core::Recordset& pRS, std::string_view DateTimeField, std::string_view DataField) = 0;
  virtual void setStepping(std::int32_t stepping) = 0;  // stored without a check
  virtual std::int32_t Stepping() const = 0;
};

}  // namespace velmora::serith
