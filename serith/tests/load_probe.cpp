// Creates one DSSDatabase and prints the error it raises, if any: "ok", or
// the error number in hexadecimal and its description. The loading test runs
// it against a copy of the time-series library in a folder of its own.
#include <cstdio>

#include "platform/core/component_error.h"
#include "serith/dss_database.h"

int main() {
  try {
    velmora::serith::DSSDatabase db;
    std::printf("ok\n");
  } catch (const velmora::core::ComponentError& error) {
    std::printf("%08X %s|%s\n", static_cast<unsigned>(error.number()), error.source().c_str(),
                error.description().c_str());
  }
  return 0;
}
