#pragma once

// DiversionSketchState: which line groups the diversion dialog's sketch
// shows, switched by the focus of its two number boxes.
//   - The maximum-flow box getting the focus shows the maximum-flow pointer
//     lines and the no-action pair and hides the action line; losing it
//     hides the pointer lines.
//   - The volume box getting the focus hides the no-action pair and shows
//     the action line and the constant-diversion lines; losing it hides the
//     constant-diversion lines and shows the no-action pair again. The
//     action line stays until the maximum-flow box gets the focus.
// At opening the sketch shows the diverted hydrograph with the no-action
// pair alone.

namespace velmora::editors {

struct DiversionSketchState {
  bool maxFlowPointer = false;
  bool noAction = true;
  bool action = false;
  bool constantDiversion = false;

  void maximumFlowFocused();
  void maximumFlowLeft();
  void volumeFocused();
  void volumeLeft();

  bool operator==(const DiversionSketchState&) const = default;
};

}  // namespace velmora::editors
