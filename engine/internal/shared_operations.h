#pragma once

// Operations shared by the engine's computations: table-file paths, recurrence
// interval positions, interpolation in a table and the storm F part.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {

// The path of a county table file: the table folder, "/" and the name.
std::string TABLEPATH(std::string_view name);

// Position 1 to 8 of a recurrence interval in the list 2, 5, 10, 25, 50,
// 100, 200, 500 years (the column of a county table), 0 when not listed.
int FREQINDEX(std::int32_t recInterval);

// What a failure for a recurrence interval that no county table has a
// column for says of it: "the recurrence interval 20 years is none of the
// recurrence intervals of the county tables: 2, 5, 10, 25, 50, 100, 200 and
// 500 years".
std::string recurrenceIntervalDetail(std::int32_t recInterval);

// Items as a sentence lists them: "1", "1 and 2", "1, 2 and 3".
std::string listedText(const std::vector<std::string>& items);

// The value at x of the broken line through (xs[k], ys[k]), extended
// beyond its ends along its first and last segments; 32-bit arithmetic.
// The points are the first min(xs.size(), ys.size()); no points give 0.
// Callers pass ascending xs without repeated values.
float INTERPOLATE(std::span<const float> xs, std::span<const float> ys, float x);

// The storm F part in a field of the given width (blank-padded; never cut):
// "HIST-STORM" when either value is 0, else the recurrence interval in three
// digits, "YR-", the duration in two digits and "DY" (5 or 10) or "HR".
// Digits that do not fit become "***" or "**".
std::string FPARTTEXT(std::int32_t recInterval, std::int32_t duration, int width);

}  // namespace velmora::engine
