#include "app/shared/rules/stored_value.h"

#include "app/shared/rules/read_tolerant.h"
#include "platform/core/number_text.h"
#include "platform/core/value.h"

namespace velmora::shared {

bool StoredValue::readsAsNumber(const std::string& stored, double value) {
  const core::NumberReading number = core::readNumber(stored);
  return number.status == core::NumberStatus::Ok && number.value == value;
}

bool StoredValue::readsAsText(const std::string& stored, const std::string& toStore) {
  const core::NumberReading number = core::readNumber(toStore);
  return number.status == core::NumberStatus::Ok ? readsAsNumber(stored, number.value) : stored == toStore;
}

bool StoredValue::readsAsFlag(const std::string& stored, bool flag) {
  return ReadTolerant::readsAs([&] { return core::Value(stored).toBoolean(); }, flag);
}

}  // namespace velmora::shared
