#pragma once

// Enumerations and value markers shared by every record class of the
// time-series library.

#include <cstdint>

namespace velmora::serith {

// A value store's marker for a missing value, and for one that could not be
// defined (an empty paired-data record, an aggregation over nothing).
inline constexpr float MissingValue = -901.0f;
inline constexpr float UndefinedValue = -902.0f;

// The write plan a store hands to the HEC-DSS library.
enum DSSPlans : std::int32_t {
  plnAlwaysWrite = 0,
  plnDontReplaceExisting = 1,
  plnWriteOnlyIfExisting = 2,
  plnReserved3 = 3,
  plnPreserveMissing = 4,
};

// The library's own error codes; raised as the interface error base plus the
// code unless an operation says it raises the plain code.
enum DSSErrors : std::int32_t {
  dssHeclibError = 8192,
  dssNotOpen = 8193,
  dssIsOpen = 8194,
  dssDateError = 8196,
  dssBadPathname = 8197,
  dssCatalogIssue = 8198,
};

// The help file the library's errors name.
inline constexpr const char* kSerithHelpFile = "Serith.chm";

// The library's product name, as the source of some errors shows it.
inline constexpr const char* kSerithProductName = "Serith 2.3";

}  // namespace velmora::serith
