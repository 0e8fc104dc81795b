#pragma once

// How HEC-1 takes the section of a Muskingum-Cunge or kinematic-wave reach
// and the stations of an eight-point section, as the cards that carry them
// hold them, and the judgement of them, with its words. The run's checks
// (exec/relation_checks.h) and the routing wizard ask this one judgement
// and put its words into their messages:
//
//   Channel routing CHA001: the bottom width or diameter (Width_standard)
//   "0.04" is not above 0 as the HEC-1 input file carries it, with 1
//   decimal; HEC-1 takes a pipe's diameter or a rectangle's width above 0:
//   raise it
//   The station of point 2 (Left overbank 2) "0" is below that of point 1
//   (Left overbank 1) "10"; HEC-1 takes an eight-point section's stations
//   (RX card) with no station below the one of the point before it: raise
//   it, or lower point 1's.
//
// The words follow the name of the member at fault and a blank; they begin
// with its value as the message shows it.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/table_relations.h"

namespace velmora::model::relations {

// A section's shape (RType without the Muskingum-Cunge choice).
inline constexpr int kPipe = 1;
inline constexpr int kRectangle = 2;
inline constexpr int kTrapezoid = 3;

// A pipe's diameter or a rectangle's width above 0 and a trapezoid's bottom
// width not below 0, on its card with 1 decimal; a trapezoid with a side
// slope above 0, and with a width or a side slope that the card (Z, 3
// decimals, the run per foot of rise) carries above 0.
struct ChannelSection {
  int shape;  // 1 to 3
  Cell width;
  // As the message shows it ("" for an empty text) and as the model reads
  // it (modUtil::RatioToDecimal: rise per foot of run, not above 0 for
  // none); nothing for a text the model reads no ratio from, which is
  // refused for its form.
  std::optional<Cell> sideSlope;
};
// How the words name the side slope after the width ("the side slope
// (Side_Slope_standard)") and the shape ("a trapezoid (RType_standard
// \"19\")").
struct SectionNames {
  std::string_view sideSlope;
  std::string_view trapezoid;
};
enum class SectionPart { Width, SideSlope };
struct SectionFault {
  SectionPart part;  // the member the message names
  std::string words;
};
std::optional<SectionFault> sectionFault(const ChannelSection& section, const SectionNames& names);

// A station of points 1 to 8 (RX card, 1 decimal), and how the words name
// where the point is ("Left", "Left overbank 2"): no station below the one
// of the point before it, point 8's above point 1's.
struct SectionStation {
  Cell cell;
  std::string_view part;
};
struct StationFault {
  std::size_t point;  // 0 for point 1: the station the message names
  std::string words;
};
std::optional<StationFault> stationFault(std::span<const SectionStation> stations);

}  // namespace velmora::model::relations
