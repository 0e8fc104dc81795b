#pragma once

// RunMethod: the run method of a project (BasinProject.Method), one of the
// codes 1 to 8. It decides the road of a run and the files it writes:
//
//   1  Nolte method, peaks exported to a StormCAD workbook
//   2  Nolte method, calculate only
//   3  county HEC-1 method, peaks exported to a StormCAD workbook
//   4  hydrographs exported to PondPack
//   5  hydrographs exported to XP-SWMM
//   6  hydrographs exported to a workbook
//   7  HEC-1 run without export
//   8  only the HEC-1 input files are written
//
// Any other code is no run method: RunMethod::of gives nothing for it, so a
// RunMethod always holds one of the eight.

#include <cstdint>
#include <optional>

namespace velmora::model {

class RunMethod {
 public:
  static constexpr std::int32_t kFirst = 1;
  static constexpr std::int32_t kLast = 8;

  // The eight methods as a message that refuses another code lists them.
  static constexpr const char* kMethodsText =
      "1 and 2 the Nolte method (1 also writes a peaks workbook), 3 to 8 the county HEC-1 method (3 peaks "
      "workbooks, 4 PondPack files, 5 XP-SWMM files, 6 a hydrograph workbook, 7 no export files, 8 only the HEC-1 "
      "input files)";

  static constexpr bool isValid(std::int32_t code) { return code >= kFirst && code <= kLast; }
  static constexpr std::optional<RunMethod> of(std::int32_t code) {
    if (!isValid(code)) return std::nullopt;
    return RunMethod(code);
  }

  constexpr std::int32_t code() const { return code_; }
  // Methods 1 and 2: the Nolte peak flows, no HEC-1 run.
  constexpr bool isNolte() const { return code_ <= 2; }
  // Methods 3 to 8: the county HEC-1 method.
  constexpr bool isCountyHec1() const { return code_ >= 3; }
  // Method 8: the HEC-1 input files are written and HEC-1 is not run.
  constexpr bool writesDecksOnly() const { return code_ == 8; }

  friend constexpr bool operator==(RunMethod, RunMethod) = default;

 private:
  explicit constexpr RunMethod(std::int32_t code) : code_(code) {}

  std::int32_t code_;
};

}  // namespace velmora::model
