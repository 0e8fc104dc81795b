// The paired-data record operations of DSSDatabase.
#include "platform/core/runtime_errors.h"
#include "serith/dss_database.h"
#include "serith/internal/hec_binding.h"
#include "serith/internal/serith_errors.h"
#include "serith/paired_data.h"
#include "serith/pathname.h"

namespace velmora::serith {

using internal::base;
using internal::raiseError;

namespace {

std::string readStatusText(std::int32_t status, std::int32_t highestPosition) {
  switch (status) {
    case -1: return "Record does not exist";
    case 1: return "Insufficient array size: " + std::to_string(highestPosition);
    case 20: return "Record is not paired data";
    default: return "Error number " + std::to_string(status) + " occurred!";
  }
}

}  // namespace

void DSSDatabase::WritePairedData(const Pathname& path, const PairedData& record, const std::vector<float>& values,
                                  const std::vector<std::string>& labels, std::int32_t plan) {
  requireConnection();
  const std::int64_t positions = std::int64_t{record.Nord()} * (std::int64_t{record.Ncurve()} + 1);
  // The library reads Nord * (Ncurve + 1) values; never let it read past the store.
  if (positions > 0 && static_cast<std::uint64_t>(positions) > values.size()) {
    core::raiseRuntimeError(core::RuntimeError::SubscriptOutOfRange);
  }
  const float none = 0.0f;
  std::int32_t status = 0;
  internal::hecZspd(table_, path.Name(), record.Nord(), record.Ncurve(), record.Horizontal(), record.Units(1),
                    record.PdType(1), record.Units(2), record.PdType(2), values.empty() ? &none : values.data(), labels,
                    plan, status);
  istat = status;
  if (status > 10) {
    raiseError(base(dssHeclibError), "DSSDatabase",
               withStorageReason("Unusual error. Code was " + std::to_string(status) + ".", status), 518);
  }
}

void DSSDatabase::ReadPairedData(const Pathname& path, PairedData& record, std::vector<float>& values,
                                 std::vector<std::string>& labels) {
  requireConnection();
  std::vector<float> buffer;
  internal::PairedDataRead read;
  std::int32_t status = 0;
  std::int32_t highestPosition = 0;
  for (const std::int32_t size : {100, 2000, 20000, 50000}) {
    // Positions 0 to size, all of which the library may fill.
    highestPosition = size;
    buffer.assign(static_cast<std::size_t>(size) + 1, 0.0f);
    read = internal::PairedDataRead();
    internal::hecZrpd(table_, path.Name(), buffer.data(), size + 1, read, status);
    istat = status;
    if (status != 1) break;
  }
  if (status != 0) {
    raiseError(base(dssHeclibError), "DSSDatabase", withStorageReason(readStatusText(status, highestPosition), status),
               518);
  }
  if (read.curves < 0 || read.ordinates < 0 || read.curves > INT16_MAX || read.ordinates > INT16_MAX) {
    core::raiseRuntimeError(core::RuntimeError::Overflow);
  }

  // The read succeeded: the object takes the record's content. The values
  // keep the layout SetNcurveNord gives, and a record without labels reads
  // as one empty label per curve, so nothing of an earlier record remains.
  const auto positions = static_cast<std::size_t>(read.ordinates) * (static_cast<std::size_t>(read.curves) + 1);
  buffer.resize(std::min(positions, buffer.size()));
  values = std::move(buffer);
  if (read.hasLabels) {
    labels = std::move(read.labels);
  } else {
    labels.assign(static_cast<std::size_t>(read.curves), std::string());
  }
  labels.resize(static_cast<std::size_t>(read.curves));
  record.setPdType(1, read.types[0]);
  record.setUnits(1, read.units[0]);
  record.setPdType(2, read.types[1]);
  record.setUnits(2, read.units[1]);
  record.SetDimensions(static_cast<std::int16_t>(read.curves), static_cast<std::int16_t>(read.ordinates));
  record.setHorizontal(read.horizontal == 1 ? axFirstAxis : read.horizontal == 2 ? axSecondAxis : axUndefined);
}

}  // namespace velmora::serith
