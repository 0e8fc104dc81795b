#pragma once

// IDSSRecord: a record kept in an HEC-DSS file. It names the record by its
// own Pathname and moves its data to and from a connected DSSDatabase.

#include <cstdint>
#include <string>

namespace velmora::serith {

class DSSDatabase;
class Pathname;

class IDSSRecord {
 public:
  virtual ~IDSSRecord() = default;

  // Writes the record named by Pathname() into the connected database, with Plan().
  virtual void Store(DSSDatabase& pDB) = 0;
  // Reads the record named by Pathname() from the connected database.
  virtual void Retrieve(DSSDatabase& pDB) = 0;
  // The record's own pathname object (not a copy), owned by the record.
  virtual serith::Pathname& Pathname() = 0;
  virtual void setPlan(std::int32_t plan) = 0;
  virtual std::int32_t Plan() const = 0;
  // Whether a read the library reports as "no data" (status 5) is an error.
  virtual void setMissingIsError(bool missingIsError) = 0;
  virtual bool MissingIsError() const = 0;
  virtual bool RecordExists(DSSDatabase& pDB) = 0;
  // "RTS", "ITS", "PD" or "" for a record that does not exist.
  virtual std::string RecordDataType(DSSDatabase& pDB) = 0;
};

}  // namespace velmora::serith
