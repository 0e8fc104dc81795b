/*
 * Judges a channel section and an eight-point section's stations by what HEC-1 accepts, comparing
 * each value as its card would carry it (carriedOnCard with that card's field width and decimals),
 * not as it was entered. sectionFault checks the width by shape, then a trapezoid's side slope and
 * the two together; stationFault checks the stations in order. Each returns the first fault it
 * finds with its message words, or nothing when the values pass.
 */
#include "model/section_relations.h"

#include <vector>

#include "engine/card_decimals.h"
#include "model/storage_rules.h"
#include "platform/base/card_layout.h"

namespace velmora::model::relations {
namespace {

constexpr int kWidthDecimals = engine::kSectionWidthDecimals;
constexpr int kSideSlopeDecimals = engine::kSideSlopeDecimals;
constexpr int kStationDecimals = engine::kSectionStationDecimals;

// The width and the side slope are single values of their cards.
constexpr int kFieldWidth = base::card::kFieldWidth;

}  // namespace

std::optional<SectionFault> sectionFault(const ChannelSection& section, const SectionNames& names) {
  const Cell& width = section.width;
  const double widthOnCard = carriedOnCard(width.value, kFieldWidth, kWidthDecimals);
  if (section.shape != kTrapezoid) {
    // A pipe or rectangle needs a width above 0 on the card, so a positive value that the card's
    // decimals bring to 0 faults too, and the message then says how the card carries it.
    if (widthOnCard > 0) return std::nullopt;
    const std::string carried =
        " as the HEC-1 input file carries it, with " + std::to_string(kWidthDecimals) + " decimal";
    return SectionFault{SectionPart::Width,
                        width.shown + " is not above 0" + (width.value > 0 ? carried : "") +
                            "; HEC-1 takes a pipe's diameter or a rectangle's width above 0: raise it"};
  }
  // A trapezoid may have a bottom width of 0, since its sides can give it width; only a negative
  // width is refused here.
  if (widthOnCard < 0) {
    return SectionFault{SectionPart::Width, width.shown +
                                                " is below 0; HEC-1 takes a trapezoid's bottom width not below 0: "
                                                "make it at least 0"};
  }
  if (!section.sideSlope) return std::nullopt;
  const Cell& slope = *section.sideSlope;
  const std::string trapezoid(names.trapezoid);
  // The negated test refuses NaN as well as values at or below 0.
  if (!(slope.value > 0.0f)) {
    return SectionFault{SectionPart::SideSlope, (slope.shown.empty() ? "is empty" : slope.shown + " is not above 0") +
                                                    "; " + trapezoid +
                                                    " has a side slope: give it as horizontal:vertical (2:1)"};
  }
  // The stored value is rise per foot of run, so its inverse is the run per rise that the card
  // carries: 2:1 reads 0.5 and carries 2. There is a fault only when both this run and the width
  // come to 0 on their cards.
  const double runPerRise = carriedOnCard(1.0f / slope.value, kFieldWidth, kSideSlopeDecimals);
  if (widthOnCard > 0 || runPerRise > 0) return std::nullopt;
  return SectionFault{SectionPart::Width, width.shown + " and " + std::string(names.sideSlope) + " " + slope.shown +
                                              " leave the trapezoid no width on the HEC-1 input file (the width "
                                              "with " +
                                              std::to_string(kWidthDecimals) + " decimal, the run per foot of rise with " +
                                              std::to_string(kSideSlopeDecimals) + "); HEC-1 takes " + trapezoid +
                                              " with a width or a side slope above 0: widen the bottom or flatten "
                                              "the sides"};
}

std::optional<StationFault> stationFault(std::span<const SectionStation> stations) {
  if (stations.empty()) return std::nullopt;
  std::vector<double> onCard;
  for (std::size_t k = 0; k < stations.size(); ++k) {
    onCard.push_back(carriedOnCard(stations[k].cell.value, base::card::listFieldWidth(k), kStationDecimals));
  }
  const auto of = [&](std::size_t k) {
    return " that of point " + std::to_string(k + 1) + " (" + std::string(stations[k].part) + ") " +
           stations[k].cell.shown;
  };
  const std::string rule = "; HEC-1 takes an eight-point section's stations (RX card) with ";
  // The first drop is named at its later point: for stations 10 then 0, k is 1, point 2 is at
  // fault and the message offers lowering point 1's.
  for (std::size_t k = 1; k < stations.size(); ++k) {
    if (onCard[k] < onCard[k - 1]) {
      return StationFault{k, stations[k].cell.shown + " is below" + of(k - 1) + rule + kStationsWords +
                                 ": raise it, or lower point " + std::to_string(k) + "'s"};
    }
  }
  // Past the loop no station drops, so this fails only when the last equals the first, which means
  // every station is alike on the card.
  if (onCard.back() > onCard.front()) return std::nullopt;
  const std::size_t last = stations.size() - 1;
  return StationFault{last, stations[last].cell.shown + " is not above" + of(0) + rule +
                                "point 8's above point 1's: the section has a width"};
}

}  // namespace velmora::model::relations
