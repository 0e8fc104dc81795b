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
// RunMethod always holds one of the eight. Every decision that depends on
// the run method asks one of the predicates here, so that the meaning of
// the codes lives in this one place.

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

  // Whether a stored code, one of the eight or not, counts as the Nolte
  // method where a window or a check must decide before the run refuses a
  // code: codes below 3 do (0, the code of an unreadable Method, among
  // them); every other code, 9 and above too, counts as the county HEC-1
  // method.
  static constexpr bool countsAsNolte(std::int32_t code) { return code < kFirstCountyHec1; }

  constexpr std::int32_t code() const { return code_; }

  // Methods 1 and 2: the Nolte peak flows, no HEC-1 run.
  constexpr bool isNolte() const { return countsAsNolte(code_); }
  // Methods 3 to 8: the county HEC-1 method.
  constexpr bool isCountyHec1() const { return !isNolte(); }
  // Method 8: the HEC-1 input files are written and HEC-1 is not run.
  constexpr bool writesDecksOnly() const { return code_ == 8; }

  // The export files a run writes after it has computed: method 1 the
  // Nolte peaks workbook, 3 a peaks workbook per storm, 4 PondPack files,
  // 5 an XP-SWMM file per storm, 6 one hydrograph workbook. Methods 2, 7
  // and 8 write none.
  constexpr bool writesNoltePeaksWorkbook() const { return code_ == 1; }
  constexpr bool writesPeaksWorkbooks() const { return code_ == 3; }
  constexpr bool writesPondPack() const { return code_ == 4; }
  constexpr bool writesXpswmm() const { return code_ == 5; }
  constexpr bool writesHydrographWorkbook() const { return code_ == 6; }
  constexpr bool writesExportFiles() const {
    return writesNoltePeaksWorkbook() || writesPeaksWorkbooks() || writesPondPack() || writesXpswmm() ||
           writesHydrographWorkbook();
  }
  // Every method but 8 totals the drainage area above each element: the
  // Nolte peaks and the county method's results read it.
  constexpr bool totalsUpstreamAreas() const { return !writesDecksOnly(); }
  // Methods 1, 3 and 6 write workbooks, so they need the workbook back end.
  constexpr bool writesWorkbook() const {
    return writesNoltePeaksWorkbook() || writesPeaksWorkbooks() || writesHydrographWorkbook();
  }

  friend constexpr bool operator==(RunMethod, RunMethod) = default;

 private:
  static constexpr std::int32_t kFirstCountyHec1 = 3;

  explicit constexpr RunMethod(std::int32_t code) : code_(code) {}

  std::int32_t code_;
};

}  // namespace velmora::model
