#pragma once

// GriddedData: a placeholder for HEC-DSS gridded records. It implements the
// record interface but can neither store nor read anything: Store, Retrieve
// and Pathname fail with 0x80040000 + 16385 (source "GriddedData"), and it
// has no pathname to ask the database about.

#include <cstdint>
#include <string>

#include "platform/core/component_object.h"
#include "serith/idss_record.h"

namespace velmora::serith {

class GriddedData : public core::ComponentObject, public IDSSRecord {
 public:
  void Store(DSSDatabase& pDB) override;
  void Retrieve(DSSDatabase& pDB) override;
  serith::Pathname& Pathname() override;
  // The plan is always 0; a let does nothing.
  void setPlan(std::int32_t) override {}
  std::int32_t Plan() const override { return 0; }
  void setMissingIsError(bool missingIsError) override { missingIsError_ = missingIsError; }
  bool MissingIsError() const override { return missingIsError_; }
  // 0x80040000 + 8193 (source "DSSDatabase") while the database is not
  // connected, else 0x80040000 + 16385 (source "GriddedData").
  bool RecordExists(DSSDatabase& pDB) override;
  std::string RecordDataType(DSSDatabase& pDB) override;

 private:
  bool missingIsError_ = false;
};

}  // namespace velmora::serith
