#pragma once

// FakeWatershedHost: the main window as the Watershed page sees it, in
// tests: a field gate that answers as the test says and counts its calls.

#include "app/shell/watershed/watershed_page_host.h"

namespace velmora::shell::testing {

class FakeWatershedHost : public WatershedPageHost {
 public:
  bool checkFocused() override {
    ++gateRuns;
    return gateOpen;
  }

  bool gateOpen = true;
  int gateRuns = 0;
};

}  // namespace velmora::shell::testing
