#pragma once

// RegularTimeSeries: values at a fixed time step. A start date-time
// (Starting), a step in minutes held as the E part of the series' own
// pathname (Interval), and one 32-bit real per step at positions 0 to
// ValueCount() - 1, with the units and type texts of a regular HEC-DSS
// record. Position i is dated DateTime(i); dates are computed, never stored.
// -901 (MissingValue) marks a missing value; the executor counts a value as
// present when it is at least -900.
//
// The series owns its pathname, its stores and its statistics. It is used
// by one caller at a time. Errors are core::ComponentError with the source
// "RegularTimeSeries" unless a member says otherwise.
//
// Reading a result hydrograph:
//   DSSDatabase db; db.setName(path); db.Connect(false);
//   RegularTimeSeries flow;
//   flow.setStarting(runStart); flow.setValueCount(minutes);
//   flow.Pathname().setName("/PROJ/WS001/FLOW//1MIN/100YR-06HR/");
//   flow.Retrieve(db);   // the whole window; -901 where nothing is stored
//   flow.RefreshStatistics(); float peak = flow.MaxValue();
//   db.Disconnect();

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component_object.h"
#include "platform/core/date_time.h"
#include "serith/dss_types.h"
#include "serith/idss_record.h"
#include "serith/ihtsl_stream.h"
#include "serith/irts_transform.h"
#include "serith/itime_series_direct.h"
#include "serith/pathname.h"

namespace velmora::serith {

namespace internal {
class clsStatistics;
}

enum AggregationTypes : std::int32_t { atUseHighest = 0, atUseLast = 1, atUseAverage = 2 };
enum PadMethods : std::int32_t { intPadWatch = 0, intPadEDMSpolled = 1, intPadEDMSmixed = 2 };

class RegularTimeSeries : public core::ComponentObject,
                          public IDSSRecord,
                          public IHTSLStream,
                          public IRTSTransform,
                          public ITimeSeriesDirect,
                          public std::enable_shared_from_this<RegularTimeSeries> {
 public:
  RegularTimeSeries();
  ~RegularTimeSeries() override;
  RegularTimeSeries(const RegularTimeSeries&) = delete;
  RegularTimeSeries& operator=(const RegularTimeSeries&) = delete;

  // Any number is accepted; the operations that aggregate reject unknown ones.
  void setAggregation(std::int32_t aggregation) { aggregation_ = aggregation; }
  // Dates are derived, never stored: always fails with 0x80040000 + 5.
  void setDateTime(std::int32_t lngIndex, core::DateTime value);
  void setTsUnits(std::string_view text);  // stored upper-cased
  void setTsType(std::string_view text);   // stored upper-cased
  const std::string& TsUnits() const { return units_; }
  const std::string& TsType() const { return type_; }
  std::int32_t TsOffset() const { return offset_; }
  // The pathname's interval in minutes (0 none, negative irregular).
  std::int32_t Interval();
  // Sets the pathname's E part; an irregular step is refused after it is set.
  void setInterval(std::int32_t lngInterval);
  // Exactly as given unless IntervalSnap is true.
  void setStarting(core::DateTime datNew);
  core::DateTime Starting() const;
  // Resizes, keeping values; new positions are 0. Negative: subscript error.
  void setValueCount(std::int32_t lngN);
  std::int32_t ValueCount() const { return static_cast<std::int32_t>(values_.size()); }
  // The date of any position (also outside 0 .. ValueCount() - 1).
  core::DateTime DateTime(std::int32_t lngIndex);
  // The last second of the month before the month of datDate plus one unit.
  core::DateTime LastDateTime(core::DateTime datDate, std::string_view strInterval) const;
  void SetAllMissing();
  std::int32_t Flag(std::int32_t lngIndex) const;
  void setFlag(std::int32_t lngIndex, std::int32_t lngNew);
  float Value(std::int32_t lngIndex) const;
  void setValue(std::int32_t lngIndex, float dblNew);
  core::DateTime Ending();
  // Sets the count from Starting, or Starting from the count when unset.
  void setEnding(core::DateTime datNew);
  // The series seen through the named interface, or null; never raises.
  std::shared_ptr<core::ComponentObject> ScriptQueryInterface(std::string_view InterfaceType);
  void setWindowStart(core::DateTime datNew) { windowStart_ = datNew; }
  core::DateTime WindowStart() const;
  void setWindowEnd(core::DateTime datNew) { windowEnd_ = datNew; }
  core::DateTime WindowEnd() const;
  void setIntervalSnap(bool SnapOn) { intervalSnap_ = SnapOn; }
  bool IntervalSnap() const { return intervalSnap_; }
  void setUserWindow(bool UseWindow) { userWindow_ = UseWindow; }
  bool UserWindow() const { return userWindow_; }
  void setPadding(std::int32_t padding) { padding_ = padding; }
  std::int32_t Padding() const { return padding_; }

  // IDSSRecord
  void Store(DSSDatabase& pDB) override;
  // Reads ValueCount() values from Starting(): the whole window, -901 where
  // the record holds nothing. A failed read leaves the series as it was.
  void Retrieve(DSSDatabase& pDB) override;
  serith::Pathname& Pathname() override { return pathname_; }
  // Plans 3 and 4 fail with 0x80040000 + 5.
  void setPlan(std::int32_t plan) override;
  std::int32_t Plan() const override { return plan_; }
  void setMissingIsError(bool missingIsError) override { missingIsError_ = missingIsError; }
  bool MissingIsError() const override { return missingIsError_; }
  bool RecordExists(DSSDatabase& pDB) override;
  std::string RecordDataType(DSSDatabase& pDB) override;

  // IHTSLStream
  std::string Domain() const override { return pathname_.Apart(); }
  void setDomain(std::string_view text) override { pathname_.setApart(text); }
  std::string Location() const override { return pathname_.Bpart(); }
  void setLocation(std::string_view text) override { pathname_.setBpart(text); }
  std::string ValueType() const override { return pathname_.Cpart(); }
  void setValueType(std::string_view text) override { pathname_.setCpart(text); }
  void FromDOM(const core::Value& pHTSL) override;
  core::Value ToDOM() override;

  // IRTSTransform
  void FromITS(const IrregTimeSeries& pITS, std::string_view Funct) override;
  void ChangeInterval(std::int32_t NewInterval) override;
  void AsITS() override;
  void SetAsPeakSince() override;
  void SetMaximumFrom(const RegularTimeSeries& pRTS) override;
  void RefreshStatistics() override;
  float MaxValue() override;
  float MinValue() override;
  float MeanValue() override;
  std::int32_t MissingCount() override;
  void RunningMax() override;
  void RunningMin() override;
  std::shared_ptr<RegularTimeSeries> Clone() const override;

  // ITimeSeriesDirect
  void FillChannel(PlotChannel& pChannel) override;
  void FillExcelRange(const core::CellRange& pRange, bool IncludeDates) override;
  void FillArray(ValueArray& pArr, bool IncludeDates) override;
  // Position k receives the rows dated after DateTime(k - 1) and up to
  // DateTime(k), combined by TsType and the aggregation; rows at or before
  // the window start only set the value carried in. The caller's recordset
  // keeps its position.
  void FromRecordset(core::Recordset& pRS, std::string_view DateTimeField, std::string_view DataField) override;
  void setStepping(std::int32_t stepping) override { stepping_ = stepping; }
  std::int32_t Stepping() const override { return stepping_; }

  // For the library's own fillers of a series from dated values: store the
  // accumulator at position k (k then advances) and reset it by TsType and
  // Padding; fold one value (null: -901) into the accumulator by TsType and
  // the aggregation (errors 1002 and 1005, source "Serith23").
  void StoreAccumulated(std::int32_t& position, float& accumulator);
  void AccumulateValue(float& accumulator, const core::Value& value) const;

 private:
  void CheckStartAndCount() const;
  static void CheckInterval(std::int32_t interval);
  static core::DateTime NextIntervalBoundary(core::DateTime date, std::int32_t step);
  void resize(std::size_t count);
  // Interval change: combine old values into the output store (positions
  // from 1; position 0 becomes -902) by fixed groups or by calendar months
  // (unit 30) and years (unit 365) of daily values.
  void AggregateByFactor(std::int32_t factor, std::int32_t count, const std::vector<float>& old,
                         std::vector<float>& output) const;
  void AggregateByCalendar(core::DateTime startDay, std::int32_t unit, std::int32_t count,
                           const std::vector<float>& old, std::vector<float>& output) const;
  internal::clsStatistics& statistics();

  std::optional<core::DateTime> starting_;
  serith::Pathname pathname_;
  std::vector<float> values_;
  std::vector<std::int32_t> flags_;
  std::string units_;
  std::string type_;
  std::int32_t offset_ = 0;
  std::int32_t plan_ = plnAlwaysWrite;
  bool missingIsError_ = false;
  std::int32_t aggregation_ = atUseLast;
  std::int32_t padding_ = intPadWatch;
  bool intervalSnap_ = false;
  bool userWindow_ = false;
  std::optional<core::DateTime> windowStart_;
  std::optional<core::DateTime> windowEnd_;
  std::int32_t stepping_ = intrpStepEnding;
  std::unique_ptr<internal::clsStatistics> statistics_;
};

}  // namespace velmora::serith
