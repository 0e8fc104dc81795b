#pragma once

// IDSSCatalog: the catalogue of a connected HEC-DSS file, written by the
// HEC-DSS library as a text file and read back as a collection of pathnames.
// Implemented by DSSDatabase.

#include <memory>
#include <string_view>

#include "platform/core/keyed_collection.h"
#include "platform/core/recordset.h"
#include "serith/pathname.h"

namespace velmora::serith {

class IDSSCatalog {
 public:
  virtual ~IDSSCatalog() = default;

  // Writes a fresh catalogue: beside the database when DestFilename is
  // empty, else to the catalogue file of DestFilename (catalogueNameFor).
  virtual void MakeNewCatalog(std::string_view DestFilename) = 0;
  // Fields RecNum, Tag and A to F (32 characters, 80 with LongParts), one
  // record per catalogue line, positioned on the first. The catalogue is
  // written first when MakeNewCat is true or it does not exist yet.
  virtual core::Recordset AsRecordset(bool MakeNewCat, std::string_view DestFilename) = 0;
  // One new Pathname per catalogue line, in file order, positions from 1.
  virtual core::KeyedCollection<std::shared_ptr<Pathname>> AsCollection(bool MakeNewCat,
                                                                        std::string_view DestFilename) = 0;
  virtual void setLongParts(bool longParts) = 0;
  virtual bool LongParts() const = 0;
};

}  // namespace velmora::serith
