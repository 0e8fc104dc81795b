#include "platform/core/value.h"

#include <cmath>
#include <limits>

#include "platform/base/ascii_text.h"
#include "platform/core/number_text.h"
#include "platform/core/runtime_errors.h"

namespace velmora::core {

namespace {

// Serial numbers of 1 January 100 00:00 and the last second of 9999.
constexpr double kFirstDateSerial = -657434.0;
constexpr double kLastDateSerial = 2958465.99999;

[[noreturn]] void raise(RuntimeError error) { raiseRuntimeError(error); }

double textAsNumber(const std::string& text) {
  const NumberReading reading = readNumber(text);
  if (reading.status == NumberStatus::NotANumber) raise(RuntimeError::TypeMismatch);
  if (reading.status == NumberStatus::OutOfRange) raise(RuntimeError::Overflow);
  return reading.value;
}

template <class Integer>
Integer roundedInto(double value) {
  const double rounded = roundHalfEven(value);
  if (!(rounded >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Integer>::max()))) {
    raise(RuntimeError::Overflow);  // also NaN
  }
  return static_cast<Integer>(rounded);
}

}  // namespace

double roundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double floor = std::floor(value);
  const double difference = value - floor;
  if (difference < 0.5) return floor;
  if (difference > 0.5) return floor + 1.0;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

Value Value::null() {
  Value value;
  value.data_ = NullTag{};
  return value;
}

void Value::raiseTypeMismatch() { raise(RuntimeError::TypeMismatch); }

bool Value::isNumber() const {
  switch (type()) {
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double: return true;
    default: return false;
  }
}

std::string Value::toText() const {
  switch (type()) {
    case Type::Empty: return {};
    case Type::Null: raise(RuntimeError::InvalidUseOfNull);
    case Type::Boolean: return std::get<bool>(data_) ? "True" : "False";
    case Type::Integer: return std::to_string(std::get<std::int16_t>(data_));
    case Type::Long: return std::to_string(std::get<std::int32_t>(data_));
    case Type::Single: return numberText(std::get<float>(data_));
    case Type::Double: return numberText(std::get<double>(data_));
    case Type::Text: return std::get<std::string>(data_);
    case Type::Date: return formatDateTime(std::get<DateTime>(data_));
    case Type::Object: raise(RuntimeError::TypeMismatch);
  }
  raise(RuntimeError::TypeMismatch);
}

double Value::toDouble() const {
  switch (type()) {
    case Type::Empty: return 0.0;
    case Type::Null: raise(RuntimeError::InvalidUseOfNull);
    case Type::Boolean: return std::get<bool>(data_) ? -1.0 : 0.0;
    case Type::Integer: return std::get<std::int16_t>(data_);
    case Type::Long: return std::get<std::int32_t>(data_);
    case Type::Single: return std::get<float>(data_);
    case Type::Double: return std::get<double>(data_);
    case Type::Text: return textAsNumber(std::get<std::string>(data_));
    case Type::Date: return std::get<DateTime>(data_).serial();
    case Type::Object: raise(RuntimeError::TypeMismatch);
  }
  raise(RuntimeError::TypeMismatch);
}

bool Value::toBoolean() const {
  if (type() == Type::Boolean) return std::get<bool>(data_);
  if (type() == Type::Text) {
    const std::string_view text = base::trimmed(std::get<std::string>(data_), base::kSpacesAndTabs);
    if (base::equalsIgnoringCase(text, "true")) return true;
    if (base::equalsIgnoringCase(text, "false")) return false;
  }
  return toDouble() != 0.0;
}

std::int16_t Value::toInteger() const { return roundedInto<std::int16_t>(toDouble()); }

std::int32_t Value::toLong() const { return roundedInto<std::int32_t>(toDouble()); }

float Value::toSingle() const {
  if (type() == Type::Single) return std::get<float>(data_);
  const double value = toDouble();
  if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    raise(RuntimeError::Overflow);
  }
  return static_cast<float>(value);
}

DateTime Value::toDate() const {
  switch (type()) {
    case Type::Date: return std::get<DateTime>(data_);
    case Type::Text: {
      const std::optional<DateTime> date = parseDateTime(std::get<std::string>(data_));
      if (!date) raise(RuntimeError::TypeMismatch);
      return *date;
    }
    default: {
      const double serial = toDouble();
      if (!(serial >= kFirstDateSerial && serial <= kLastDateSerial)) raise(RuntimeError::Overflow);
      return DateTime(serial);
    }
  }
}

std::shared_ptr<ComponentObject> Value::toObject() const {
  if (type() != Type::Object) raise(RuntimeError::ObjectRequired);
  return std::get<std::shared_ptr<ComponentObject>>(data_);
}

}  // namespace velmora::core
