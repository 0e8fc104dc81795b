#include "exec/element_cards.h"

#include "exec/executor_errors.h"

namespace velmora::exec {

void WriteElementCards(model::BasinProject&, const LagDictionary&, const std::string&, const model::DesignStormSpec&,
                       const ExecutorContext&) {
  raiseNotBuiltYet("Writing the element cards");
}

}  // namespace velmora::exec
