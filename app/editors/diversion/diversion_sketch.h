#pragma once

// DiversionSketch: the picture beside the diversion dialog's maximum-flow
// and volume boxes: a flood hydrograph cut at the maximum flow, with the
// line groups DiversionSketchState switches (the maximum-flow pointer, the
// no-action pair, the action line and the hatching of the constant
// diversion).

#include <QWidget>

#include "app/editors/rules/diversion_sketch_state.h"

namespace velmora::editors {

class DiversionSketch : public QWidget {
  Q_OBJECT

 public:
  explicit DiversionSketch(QWidget* parent = nullptr);

  const DiversionSketchState& state() const { return state_; }
  void setState(const DiversionSketchState& state);

  QSize sizeHint() const override { return {170, 120}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DiversionSketchState state_;
};

}  // namespace velmora::editors
