#include "app/editors/rules/diversion_sketch_state.h"

namespace velmora::editors {

void DiversionSketchState::maximumFlowFocused() {
  maxFlowPointer = true;
  noAction = true;
  action = false;
}

void DiversionSketchState::maximumFlowLeft() { maxFlowPointer = false; }

void DiversionSketchState::volumeFocused() {
  noAction = false;
  action = true;
  constantDiversion = true;
}

void DiversionSketchState::volumeLeft() {
  constantDiversion = false;
  noAction = true;
}

}  // namespace velmora::editors
