#pragma once

// Writing into the open deck: any line, value lists spread over cards, and
// the shared card writers that recur in many stations. None of them can
// fail; with no deck open they write nothing.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/internal/card_line.h"

namespace velmora::engine {

// One card or comment line (a comment begins with "*").
void writeDeckLine(std::string_view line);
inline void writeDeckLine(const CardLine& line) { writeDeckLine(line.str()); }

// A list of values in the fields of its cards (platform/base/card_layout.h),
// ten per card, each with `decimals` decimals: code, the first value in
// F6.d, then up to nine in F8.d ("PI" F6.3 9(F8.3) is code "PI", 3). Each
// further card repeats the code and the layout. An empty list writes the
// code alone. Values must be finite.
void writeValueCards(std::string_view code, std::span<const float> values, int decimals);

// The comment and the IN card of a precipitation series: jxmin in minutes;
// a date that is not blank (and its time, hhmm) is shown in the comment.
void INCARD(std::int32_t jxmin, std::string_view date, std::int32_t time);

// One KM card: the comment without leading blanks, its first 77 characters,
// every character that is not printable ASCII blanked, trailing blanks
// removed. A blank comment gives "KM ".
void KMCARD(std::string_view text);

// The comment and the BA card: square miles, 4 decimals below 9.5 and 2
// from there on. area must be finite.
void BACARD(float area);

// ZW C part of a code: 1 "FLOW", 2 "STORAGE", 3 "STAGE", 4 "ELEV", else "".
std::string_view zwCPart(std::int32_t code);

// "ZW C=" and the C part of the code.
void ZWCARD(std::int32_t code);

// A ZW card with C, F and A parts: no F part when fpart is blank, the F
// part as passed (trailing blanks included) when apart is blank, else both
// without trailing blanks.
void ZWCARDA(std::int32_t code, std::string_view fpart, std::string_view apart);

// The comment and the IO card (print level 3, no plots); written by IT.
void IOCARD();

}  // namespace velmora::engine
