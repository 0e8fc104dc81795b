#pragma once

// PairedData: an HEC-DSS paired-data record, a set of curves over one list
// of abscissas ("ordinates" in HEC-DSS terms). Nord abscissas, Ncurve
// curves of Nord values each with a label, the units and type of each axis
// (axis 1 the abscissas, axis 2 the curve values), which axis is horizontal,
// and the record's pathname.
//
// Values are kept in one list in the layout the HEC-DSS library takes:
// position i (0 <= i < Nord) holds abscissa i, position (c + 1) * Nord + i
// the value of curve c at abscissa i. Curves and abscissas count from 0.
// The lets check only that a position lies inside its list.
//
// Fill one by SetNcurveNord and the lets, or by Retrieve. The object owns
// its pathname and lists. Errors are core::ComponentError; a position
// outside a list fails with 9 "Subscript out of range".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component_object.h"
#include "serith/idss_record.h"
#include "serith/pathname.h"

namespace velmora::serith {

enum PDAxes : std::int32_t { axUndefined = 0, axFirstAxis = 1, axSecondAxis = 2 };

class PairedData : public core::ComponentObject, public IDSSRecord {
 public:
  PairedData() = default;
  PairedData(const PairedData&) = delete;
  PairedData& operator=(const PairedData&) = delete;

  // Which axis is horizontal: a plain field, no check.
  std::int32_t Horizontal() const { return horizontal_; }
  void setHorizontal(std::int32_t axis) { horizontal_ = axis; }
  std::int16_t Nord() const { return nord_; }
  std::int16_t Ncurve() const { return ncurve_; }
  // Sets the counts and gives the values Nord * (Ncurve + 1) positions and
  // the labels Ncurve positions, all 0 and empty. A product above 32767
  // fails with 6 "Overflow", a negative count with 9; both change nothing.
  void SetNcurveNord(std::int16_t NewNcurve, std::int16_t NewNord);
  // Units and type of axis 1 or 2, stored unchanged; any other axis fails
  // with 0x80040000 + 5.
  std::string Units(std::int32_t Axis) const;
  void setUnits(std::int32_t Axis, std::string_view text);
  std::string PdType(std::int32_t Axis) const;
  void setPdType(std::int32_t Axis, std::string_view text);
  std::string LABEL(std::int32_t CurveNo) const;
  void setLABEL(std::int32_t CurveNo, std::string_view text);
  // -902 while Nord or Ncurve is 0; OrdNo of Nord or more fails with
  // 0x80040000 + 5.
  float XValue(std::int32_t OrdNo) const;
  void setXValue(std::int32_t OrdNo, float value);
  // -902 while Nord or Ncurve is 0.
  float YValue(std::int32_t CurveNo, std::int32_t OrdNo) const;
  void setYValue(std::int32_t CurveNo, std::int32_t OrdNo, float value);
  // <pd typeAbs=".." typeOrd=".." unitsAbs=".." unitsOrd=".."><abs value="x"><ord>y</ord>...</abs>...</pd>
  // on one line; texts are escaped, numbers written with ".".
  std::string AsXmlString() const;

  // IDSSRecord
  void Store(DSSDatabase& pDB) override;
  // Replaces counts, axis, texts, values and labels by the record's; a
  // failed read leaves the object as it was.
  void Retrieve(DSSDatabase& pDB) override;
  serith::Pathname& Pathname() override { return pathname_; }
  // Plans 0, 1 and 2; any other fails with 0x80040000 + 5, source "PairedData".
  void setPlan(std::int32_t plan) override;
  std::int32_t Plan() const override { return plan_; }
  // Always fails with 0x80040000 + 16385; the get is always true.
  void setMissingIsError(bool missingIsError) override;
  bool MissingIsError() const override { return true; }
  bool RecordExists(DSSDatabase& pDB) override;
  std::string RecordDataType(DSSDatabase& pDB) override;

  // For the database's paired-data read: the counts, lists untouched.
  void SetDimensions(std::int16_t NewNcurve, std::int16_t NewNord);

 private:
  std::int32_t horizontal_ = axUndefined;
  std::string units_[2];
  std::string types_[2] = {"UNT", "UNT"};
  std::int32_t plan_ = 0;
  std::int16_t nord_ = 0;
  std::int16_t ncurve_ = 0;
  std::vector<float> values_ = {0.0f};
  std::vector<std::string> labels_ = {std::string()};
  serith::Pathname pathname_;
};

}  // namespace velmora::serith
