#pragma once

// How the county computations read a subbasin's land-use amounts (the
// loss-rate and basin-"n" tables): by their total, as percentages,
// fractions, square miles or acres of the subbasin. Header-only, so that
// the executor, which loads the engine at run time and cannot link it,
// checks the amounts by the same rule before the run.

namespace velmora::engine {

enum class LandUseUnit { Percentages, Fractions, SquareMiles, Acres };

// By the total T of the amounts and the subbasin's area A in square miles,
// both 32-bit reals, the first matching case applying: 99 ≤ T ≤ 101
// percentages; 0.99 ≤ T ≤ 1.01 fractions; 0.99 A < T < 1.01 A square
// miles; anything else acres.
inline LandUseUnit landUseUnitOf(float total, float areaSqMi) {
  if (total >= 99.0f && total <= 101.0f) return LandUseUnit::Percentages;
  if (total >= 0.99f && total <= 1.01f) return LandUseUnit::Fractions;
  if (total > 0.99f * areaSqMi && total < 1.01f * areaSqMi) return LandUseUnit::SquareMiles;
  return LandUseUnit::Acres;
}

// The subbasin's whole in that unit: an amount divided by it is the share
// of the subbasin.
inline float landUseWhole(LandUseUnit unit, float areaSqMi) {
  switch (unit) {
    case LandUseUnit::Percentages: return 100.0f;
    case LandUseUnit::Fractions: return 1.0f;
    case LandUseUnit::SquareMiles: return areaSqMi;
    case LandUseUnit::Acres: break;
  }
  return 640.0f * areaSqMi;
}

}  // namespace velmora::engine
