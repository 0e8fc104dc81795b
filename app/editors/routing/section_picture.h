#pragma once

// SectionPicture: the eight-point cross section of the routing wizard,
// drawn from the stations and elevations typed (the number at the start of
// each box; 0 when none). The marker of one point and one of the three
// segments a Manning's n belongs to (left overbank, channel, right
// overbank) can be shown, following the focus of the boxes.

#include <QWidget>
#include <array>

namespace velmora::editors {

class SectionPicture : public QWidget {
  Q_OBJECT

 public:
  explicit SectionPicture(QWidget* parent = nullptr);

  void setPoints(const std::array<double, 8>& stations, const std::array<double, 8>& elevations);
  // The point 0 to 7 whose marker shows; -1 for none.
  void setMarker(int point);
  int marker() const { return marker_; }
  // The segment 0 to 2 drawn red; -1 for none.
  void setRedSegment(int segment);
  int redSegment() const { return redSegment_; }

  QSize sizeHint() const override { return {200, 130}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<double, 8> stations_{};
  std::array<double, 8> elevations_{};
  int marker_ = -1;
  int redSegment_ = -1;
};

}  // namespace velmora::editors
