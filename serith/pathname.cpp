#include "serith/pathname.h"

#include <utility>

#include "platform/base/ascii_text.h"
#include "serith/internal/hec_binding.h"
#include "serith/internal/serith_errors.h"

namespace velmora::serith {
namespace {

struct EPart {
  std::string_view text;
  std::int32_t minutes;
};

constexpr EPart kEParts[] = {
    {"1YEAR", 525600}, {"1MON", 43200}, {"SEMI-MONTH", 21600}, {"TRI-MONTH", 14400}, {"1WEEK", 10080},  {"1DAY", 1440},
    {"12HOUR", 720},   {"8HOUR", 480},  {"6HOUR", 360},        {"4HOUR", 240},       {"3HOUR", 180},    {"2HOUR", 120},
    {"1HOUR", 60},     {"30MIN", 30},   {"20MIN", 20},         {"15MIN", 15},        {"10MIN", 10},     {"5MIN", 5},
    {"4MIN", 4},       {"3MIN", 3},     {"2MIN", 2},           {"1MIN", 1},          {"IR-DECADE", -5}, {"IR-YEAR", -4},
    {"IR-MONTH", -3},  {"IR-DAY", -2}};

}  // namespace

std::int32_t minutesOfEPart(std::string_view ePart) {
  for (const auto& entry : kEParts) {
    if (entry.text == ePart) return entry.minutes;
  }
  return 0;
}

std::string ePartOfMinutes(std::int32_t minutes) {
  for (const auto& entry : kEParts) {
    if (entry.minutes == minutes) return std::string(entry.text);
  }
  return {};
}

void Pathname::setPart(std::size_t index, std::string_view text) {
  parts_[index] = base::upperAscii(text);
  if (index == 4) keptInterval_ = 0;
}

std::string Pathname::Name() const {
  return internal::MakePathname(parts_[0], parts_[1], parts_[2], parts_[3], parts_[4], parts_[5]);
}

void Pathname::setName(std::string_view text) {
  std::array<std::string, 6> parts;
  keptInterval_ = 0;
  try {
    internal::hecZupath(text, parts);
  } catch (...) {
    for (auto& part : parts_) part.clear();
    throw;
  }
  parts_ = std::move(parts);
}

bool Pathname::IsValid() const {
  std::int32_t status = -1;
  internal::hecZchkpn(Name(), status);
  return status == 0;
}

bool Pathname::IsBlank() const {
  for (const auto& part : parts_) {
    if (!part.empty()) return false;
  }
  return true;
}

void Pathname::Clear() {
  for (auto& part : parts_) part.clear();
  keptInterval_ = 0;
}

std::int32_t Pathname::Interval() {
  if (keptInterval_ != 0) return keptInterval_;
  keptInterval_ = minutesOfEPart(base::trimmed(parts_[4]));
  return keptInterval_;
}

void Pathname::setInterval(std::int32_t minutes) {
  const std::string ePart = ePartOfMinutes(minutes);
  if (ePart.empty()) {
    internal::raiseError(128, "Pathname", "Nonstandard time interval specified: " + std::to_string(minutes));
  }
  parts_[4] = ePart;
  keptInterval_ = 0;
}

std::shared_ptr<Pathname> Pathname::Clone() const {
  auto clone = std::make_shared<Pathname>();
  clone->setApart(parts_[0]);
  clone->setBpart(parts_[1]);
  clone->setCpart(parts_[2]);
  clone->setDpart(parts_[3]);
  clone->setEpart(parts_[4]);
  clone->setFpart(parts_[5]);
  return clone;
}

void Pathname::SetPartsFromString(std::string_view parts) {
  internal::hecZgpnp(parts, parts_);
  keptInterval_ = 0;
}

}  // namespace velmora::serith
