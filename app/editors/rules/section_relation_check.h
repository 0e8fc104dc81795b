#pragma once

// SectionRelationCheck: the routing wizard's Muskingum-Cunge standard and
// kinematic-wave pages refuse on Next or Finish, before anything is
// written, a section the run would refuse for the relation of its shape,
// bottom width and side slope (a pipe's or a rectangle's width that the
// HEC-1 input file carries as 0 or below, a trapezoid's below 0, a
// trapezoid without a side slope above 0, or one that reaches the file
// with neither a width nor a side slope); the eight-point page one whose
// stations fall from one point to the next or end no farther than they
// begin. The verdict and its words are the run's own judgement
// (model/section_relations.h); the message names the box, which takes the
// focus:
//
//   The bottom width or diameter "0" is not above 0; HEC-1 takes a pipe's
//   diameter or a rectangle's width above 0: raise it.
//   The station of point 8 (Right overbank 2) "0" is not above that of
//   point 1 (Left overbank 1) "0"; HEC-1 takes an eight-point section's
//   stations (RX card) with point 8's above point 1's: the section has a
//   width.
//
// As every relation an editor judges (RelationRefusal), a section is
// judged when the page writes its shape, its width or its side slope, the
// stations when it writes one of them; a box that is empty or no number is
// its own rule's and the run's. Under the Nolte method, which reads no
// routing, nothing is judged.

#include <optional>

#include "app/editors/rules/relation_refusal.h"
#include "app/editors/rules/routing_pages.h"

namespace velmora::model {
class Routing;
}

namespace velmora::editors {

class SectionRelationCheck {
 public:
  // The standard page's section (`kinematic` false) or the kinematic-wave
  // page's: the type chosen and the width and side-slope boxes; `written`
  // when the page writes one of them.
  static std::optional<RelationRefusal> section(const model::Routing& routing, bool kinematic,
                                                const ChannelValues& values, bool written);
  // The eight-point page's stations; `written` when the page writes one.
  static std::optional<RelationRefusal> stations(const model::Routing& routing, const EightPointValues& values,
                                                 bool written);
};

}  // namespace velmora::editors
