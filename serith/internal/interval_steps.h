#pragma once

// The calendar steps of a regular series, in minutes, as their E parts
// name them: 1DAY, 1WEEK, TRI-MONTH, SEMI-MONTH, 1MON and 1YEAR. Steps of a
// month or more follow the calendar, not the nominal number of minutes.

#include <cstdint>

namespace velmora::serith::internal {

inline constexpr std::int32_t kDayStep = 1440;
inline constexpr std::int32_t kWeekStep = 10080;
inline constexpr std::int32_t kTriMonthStep = 14400;
inline constexpr std::int32_t kSemiMonthStep = 21600;
inline constexpr std::int32_t kMonthStep = 43200;
inline constexpr std::int32_t kYearStep = 525600;

}  // namespace velmora::serith::internal
