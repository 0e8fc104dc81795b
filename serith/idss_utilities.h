#pragma once

// IDSSUtilities: rename, copy, delete and undelete single records of a
// connected HEC-DSS file. Implemented by DSSDatabase.

namespace velmora::serith {

class DSSDatabase;
class Pathname;

class IDSSUtilities {
 public:
  virtual ~IDSSUtilities() = default;

  // A record under ToPathname is never replaced: the rename is refused.
  virtual void Rename(const Pathname& FromPathname, const Pathname& ToPathname) = 0;
  // DestDB null: copy within this database. A record under ToPathname in the
  // destination is replaced.
  virtual void Copy(const Pathname& FromPathname, const Pathname& ToPathname, DSSDatabase* DestDB) = 0;
  virtual void Delete(const Pathname& Pathname) = 0;
  virtual void Undelete(const Pathname& Pathname) = 0;
};

}  // namespace velmora::serith
