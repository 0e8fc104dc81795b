#pragma once

// The element cards of a storm's deck: between the time card and the end
// card the engine writes the cards of every element in computation order,
// each kind through its own engine functions, with the element's values
// converted to the engine's arguments and its tables shaped into the fixed
// arrays the engine takes (element_tables.h). Nothing here writes into the
// deck directly.
//
// Failures: an element of no known kind is tqErrUnknownComponent, a
// retrieval of a name that no diversion or detention offers
// tqErrUndefHydrograph, a routing model outside 0 to 4 tqErrInvalidOption;
// a value that is not a number fails with 13, a table too long or empty
// with 9, an engine failure status as EngineStatusError; each failure names
// the element whose cards failed. The first failure ends the deck; what
// was written stays.

#include <cstdint>
#include <string>

#include "exec/executor_context.h"
#include "exec/run_context.h"
#include "platform/core/keyed_collection.h"

namespace velmora::model {
class BasinProject;
class Detention;
class Element;
class Routing;
struct DesignStormSpec;
struct HydroNames;
}  // namespace velmora::model

namespace velmora::exec {

// Element ID → basin lag in minutes (0 for elements that are not
// subbasins), as the deck builder computed them for the storm.
using LagDictionary = core::KeyedCollection<float>;

// Every element's station and element cards, in computation order, with
// the run's context (part A, the folder of the project file). The storm is
// a design storm of the project, or for a historical-storm project the deck
// builder's own descriptor.
void WriteElementCards(model::BasinProject& project, const LagDictionary& lags, const model::DesignStormSpec& storm,
                       const RunContext& run, const ExecutorContext& context);

// The source type (1 diverted, 2 pumped) of the first saved hydrograph
// whose name equals `name` ignoring case; tqErrUndefHydrograph
// "Hydrograph retrieval: <name> is undefined" when none does.
std::int32_t FindHydrographIndex(const core::KeyedCollection<model::HydroNames>& names, const std::string& name);

void WriteDiversion(const model::Element& element, const EngineBinding& engine);
void WriteDetention(const model::Detention& detention, const EngineBinding& engine);
void WriteRouting(const model::Routing& routing, const EngineBinding& engine);

// The station name of a routing: its ID padded with blanks to six
// characters.
std::string routingStationName(const std::string& id);

}  // namespace velmora::exec
