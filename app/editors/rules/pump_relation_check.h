#pragma once

// PumpRelationCheck: the detention dialog's OK refuses, before anything is
// written, the pumps the run would refuse for the pond and the pumped
// hydrograph's name: a pump with a discharge (one above 0 as a 32-bit
// real) in a pond described by storage and discharge (V-D), which gives it
// no elevation to pump by, and a pump with a discharge without a name of
// the pumped hydrograph, which HEC-1 names on each pump's card. The words
// are the run's (model/storage_rules.h); the message names the first pump
// with a discharge, as the run does, and the focus goes to its discharge
// or to the name's box on the pump tab:
//
//   Pump 1 has a discharge of "25", and the description of the pond "V-D"
//   gives it no elevations; HEC-1 pumps by the pond's elevation: describe
//   the pond by E-A or E-V, or give no pump a discharge.
//   The name of the pumped hydrograph is empty; pump 1 has a discharge of
//   "25", so HEC-1 names the pumped hydrograph by it (WP card): give it a
//   name in printable ASCII.
//
// As every relation an editor judges (RelationRefusal), the pumps are
// judged when OK writes a pump's discharge, or the description (the
// first) or the name (the second). Under the Nolte method, which pumps
// nothing, nothing is judged.

#include <optional>

#include "app/editors/rules/detention_save.h"
#include "app/editors/rules/relation_refusal.h"

namespace velmora::model {
class Detention;
}

namespace velmora::editors {

class PumpRelationCheck {
 public:
  // The pumps, the description method and the pumped hydrograph's name of
  // the dialog's values; the focus on the tab `pumpTab`.
  static std::optional<RelationRefusal> pumps(const model::Detention& detention, const DetentionValues& values,
                                              int pumpTab);
};

}  // namespace velmora::editors
