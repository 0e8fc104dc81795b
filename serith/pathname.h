#pragma once

// Pathname: the six-part name of one record in an HEC-DSS file,
// "/A/B/C/D/E/F/". Each part is stored upper-cased (ASCII letters only) and
// otherwise as given: no trimming and no length limit. Name builds the
// 80-character blank-padded text the HEC-DSS library takes, cutting each
// part at 32 characters and trimming it. The E part is the record's time
// step, which Interval translates to and from minutes (negative for
// irregular series). Parts and widths count bytes.
//
// A Pathname is a plain value object: copying it copies the six parts.
// Record objects own theirs; callers share one through std::shared_ptr.
// The part lets and gets never need the HEC-DSS library; Name let, IsValid
// and SetPartsFromString use it and raise its load error when it is missing.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component_object.h"

namespace velmora::serith {

class Pathname : public core::ComponentObject {
 public:
  Pathname() = default;

  const std::string& Apart() const { return parts_[0]; }
  const std::string& Bpart() const { return parts_[1]; }
  const std::string& Cpart() const { return parts_[2]; }
  const std::string& Dpart() const { return parts_[3]; }
  const std::string& Epart() const { return parts_[4]; }
  const std::string& Fpart() const { return parts_[5]; }
  void setApart(std::string_view text) { setPart(0, text); }
  void setBpart(std::string_view text) { setPart(1, text); }
  void setCpart(std::string_view text) { setPart(2, text); }
  void setDpart(std::string_view text) { setPart(3, text); }
  void setEpart(std::string_view text) { setPart(4, text); }
  void setFpart(std::string_view text) { setPart(5, text); }

  // Exactly 80 characters, trailing blanks included.
  std::string Name() const;
  // Parses the first 80 characters, upper-cased. A text the HEC-DSS library
  // rejects leaves six empty parts and fails with 8197, source "hecZupath",
  // "Bad pathname: " + the 80-character upper-cased text, Serith.chm 514.
  void setName(std::string_view text);

  // The HEC-DSS library's check of Name (with length 80); never raises for a
  // rejected pathname.
  bool IsValid() const;
  // All six parts are empty texts (a blank part is not empty).
  bool IsBlank() const;
  void Clear();

  // Minutes per step of the E part (table of E parts); 0 for any other E part.
  std::int32_t Interval();
  // Sets the E part of the table for these minutes; any other number fails
  // with 128 (plain), source "Pathname", "Nonstandard time interval
  // specified: " + the number, and changes nothing.
  void setInterval(std::int32_t minutes);

  std::shared_ptr<Pathname> Clone() const;
  // Sets the parts that a text such as "A=PROJ, F=100YR" names.
  void SetPartsFromString(std::string_view parts);

 private:
  void setPart(std::size_t index, std::string_view text);

  std::array<std::string, 6> parts_;
  std::int32_t keptInterval_ = 0;  // 0: not yet worked out
};

// Minutes of an E part of the table (the text exactly as stored); 0 otherwise.
std::int32_t minutesOfEPart(std::string_view ePart);
// The E part of a number of minutes; empty when the table has none.
std::string ePartOfMinutes(std::int32_t minutes);

}  // namespace velmora::serith
