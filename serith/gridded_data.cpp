#include "serith/gridded_data.h"

#include "serith/dss_database.h"
#include "serith/internal/serith_errors.h"

namespace velmora::serith {

using internal::base;
using internal::raiseError;

namespace {

constexpr const char* kSource = "GriddedData";

// The record never has a pathname, so there is nothing to ask about.
[[noreturn]] void noPathname(const DSSDatabase& database) {
  if (!database.IsConnected()) raiseError(base(dssNotOpen), "DSSDatabase");
  raiseError(base(16385), kSource);
}

}  // namespace

void GriddedData::Store(DSSDatabase&) { raiseError(base(16385), kSource); }
void GriddedData::Retrieve(DSSDatabase&) { raiseError(base(16385), kSource); }
serith::Pathname& GriddedData::Pathname() { raiseError(base(16385), kSource); }
bool GriddedData::RecordExists(DSSDatabase& pDB) { noPathname(pDB); }
std::string GriddedData::RecordDataType(DSSDatabase& pDB) { noPathname(pDB); }

}  // namespace velmora::serith
