#pragma once
// Builds one station of the model from its cards: the KK card's name and
// description, KM notes, ZW record requests, and the operation assembled
// from the cards its operation card allows.

#include <vector>

#include "platform/hec1/src/deck/fields.h"
#include "platform/hec1/src/deck/job_context.h"
#include "platform/hec1/src/diagnostics/diagnostics.h"
#include "platform/hec1/src/model/station.h"

namespace velmora::hec1 {

// The KK card first. Problems are deck errors; the returned station is
// meaningful only when station.valid is true: no card of it was refused for
// its characters when the deck was read (Card::usable) and no problem was
// reported here. Only then does station.spec hold its operation's values.
StationSpec buildStation(const std::vector<Card>& cards, const JobContext& job, Diagnostics& diagnostics);

}  // namespace velmora::hec1
