#pragma once

// The decimals of the card fields the engine writes and the executor
// checks as HEC-1 will take them. Header-only and free of everything else,
// so that the executor, the project model (model/value_bounds.h) and the
// desktop program's editors hold a value to the very field that carries it.

namespace velmora::engine {

// The fields HEC-1 requires above 0: the slope of an RD or RK card, the
// reach slope of an RC card, Manning's n on each of them and a pump's
// discharge on its WP card. A value the field rounds to 0 is 0 to HEC-1.
inline constexpr int kChannelSlopeDecimals = 6;
inline constexpr int kSectionSlopeDecimals = 5;
inline constexpr int kRoughnessDecimals = 3;
inline constexpr int kPumpDischargeDecimals = 2;

// The fields whose course and bounds the executor checks: the storages of
// a reach (SV), the flows and elevations of every table (SQ, SE, DI, DQ),
// the initial condition of a storage routing (RS), a section's width (WD),
// its side slope as the run per foot of rise (Z) and an eight-point
// section's stations (RX). A pond's storages and areas:
// storageListDecimals (engine/deck_table_rules.h).
inline constexpr int kReachStorageDecimals = 2;
inline constexpr int kTableDecimals = 1;
inline constexpr int kInitialConditionDecimals = 2;
inline constexpr int kSectionWidthDecimals = 1;
inline constexpr int kSideSlopeDecimals = 3;
inline constexpr int kSectionStationDecimals = 1;

// A subbasin's area in square miles on its BA card, in the card's first
// field: 4 decimals below 9.5 square miles and 2 from there. An area the
// field carries as 0 is none to HEC-1, which refuses it.
constexpr int areaCardDecimals(float squareMiles) { return squareMiles < 9.5f ? 4 : 2; }

}  // namespace velmora::engine
