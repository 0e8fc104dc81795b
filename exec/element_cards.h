#pragma once

// The element cards of a storm's deck: between the time card and the end
// card the engine writes the cards of every element in computation order,
// each kind through its own engine functions, with the element's tables
// shaped into the fixed arrays the engine takes.

#include <string>

#include "exec/executor_context.h"
#include "platform/core/keyed_collection.h"

namespace velmora::model {
class BasinProject;
struct DesignStormSpec;
}  // namespace velmora::model

namespace velmora::exec {

// Element ID → basin lag in minutes (0 for elements that are not
// subbasins), as the deck builder computed them for the storm.
using LagDictionary = core::KeyedCollection<float>;

void WriteElementCards(model::BasinProject& project, const LagDictionary& lags, const std::string& databaseName,
                       const model::DesignStormSpec& storm, const ExecutorContext& context);

}  // namespace velmora::exec
