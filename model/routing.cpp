#include "model/routing.h"

#include "model/internal/node_values.h"
#include "model/internal/two_column_table.h"
#include "model/mod_util.h"

namespace velmora::model {

namespace {

constexpr std::int32_t kMuskCungeBit = 0x10;

// A stored row holds the volume in its first child and the discharge in its
// last.
constexpr internal::FirstLastTable<Route_Arr> kStorageDischargeTable{kStorageDischargeRows, &Route_Arr::Volume,
                                                                      &Route_Arr::Discharge};

}  // namespace

std::string Routing::Get(const char* child) const { return internal::childText(node_, child); }
void Routing::Let(const char* child, const core::Value& value) { internal::setChildText(node_, child, value); }

RouteTypes Routing::ShapeOf(const char* child) const {
  return static_cast<RouteTypes>(internal::readLong(Get(child)) & ~kMuskCungeBit);
}

void Routing::LetShape(const char* child, std::int32_t value) {
  std::int32_t stored = internal::readLong(Get(child));
  node_.childElement(child).setText(std::to_string(value | (stored & kMuskCungeBit)));
}

RouteTypes Routing::RType_standard() const { return ShapeOf("RType_standard"); }
void Routing::RType_standard(std::int32_t value) { LetShape("RType_standard", value); }
RouteTypes Routing::RType_kinematic() const { return ShapeOf("RType_kinematic"); }
void Routing::RType_kinematic(std::int32_t value) { LetShape("RType_kinematic", value); }

bool Routing::UseMuskCunge() const { return (internal::readLong(Get("RType_standard")) & kMuskCungeBit) != 0; }

void Routing::UseMuskCunge(bool value) {
  std::int32_t stored = internal::readLong(Get("RType_standard"));
  std::int32_t updated = value ? (stored | kMuskCungeBit) : (stored & ~kMuskCungeBit);
  node_.childElement("RType_standard").setText(std::to_string(updated));
}

std::string Routing::Side_Slope_standard() const { return Get("Side_Slope_standard"); }
void Routing::Side_Slope_standard(const core::Value& value) {
  std::string ratio = modUtil::NormalizeRatio(value);
  node_.childElement("Side_Slope_standard").setText(ratio);
}
std::string Routing::Side_Slope_kinematic() const { return Get("Side_Slope_kinematic"); }
void Routing::Side_Slope_kinematic(const core::Value& value) {
  std::string ratio = modUtil::NormalizeRatio(value);
  node_.childElement("Side_Slope_kinematic").setText(ratio);
}
float Routing::Side_Slope_Decimal_standard() const {
  return modUtil::RatioToDecimal(core::Value(Side_Slope_standard()));
}
float Routing::Side_Slope_Decimal_kinematic() const {
  return modUtil::RatioToDecimal(core::Value(Side_Slope_kinematic()));
}

std::string Routing::Length_standard() const { return Get("Length_standard"); }
void Routing::Length_standard(const core::Value& value) { Let("Length_standard", value); }
std::string Routing::Length_kinematic() const { return Get("Length_kinematic"); }
void Routing::Length_kinematic(const core::Value& value) { Let("Length_kinematic", value); }
std::string Routing::Slope_standard() const { return Get("Slope_standard"); }
void Routing::Slope_standard(const core::Value& value) { Let("Slope_standard", value); }
std::string Routing::Slope_kinematic() const { return Get("Slope_kinematic"); }
void Routing::Slope_kinematic(const core::Value& value) { Let("Slope_kinematic", value); }
std::string Routing::Width_standard() const { return Get("Width_standard"); }
void Routing::Width_standard(const core::Value& value) { Let("Width_standard", value); }
std::string Routing::Width_kinematic() const { return Get("Width_kinematic"); }
void Routing::Width_kinematic(const core::Value& value) { Let("Width_kinematic", value); }
std::string Routing::Mann_n_standard() const { return Get("Mann_n_standard"); }
void Routing::Mann_n_standard(const core::Value& value) { Let("Mann_n_standard", value); }
std::string Routing::Mann_n_kinematic() const { return Get("Mann_n_kinematic"); }
void Routing::Mann_n_kinematic(const core::Value& value) { Let("Mann_n_kinematic", value); }
std::string Routing::Musk_k() const { return Get("Musk_k"); }
void Routing::Musk_k(const core::Value& value) { Let("Musk_k", value); }
std::string Routing::Musk_x() const { return Get("Musk_x"); }
void Routing::Musk_x(const core::Value& value) { Let("Musk_x", value); }
std::string Routing::Num_steps_Musk() const { return Get("Num_steps_Musk"); }
void Routing::Num_steps_Musk(const core::Value& value) { Let("Num_steps_Musk", value); }
std::string Routing::Num_steps_Puls() const { return Get("Num_steps_Puls"); }
void Routing::Num_steps_Puls(const core::Value& value) { Let("Num_steps_Puls", value); }
std::string Routing::Initial_dn_flow() const { return Get("Initial_dn_flow"); }
void Routing::Initial_dn_flow(const core::Value& value) { Let("Initial_dn_flow", value); }
std::string Routing::Channel_length() const { return Get("Channel_length"); }
void Routing::Channel_length(const core::Value& value) { Let("Channel_length", value); }
std::string Routing::Slope_Musk8() const { return Get("Slope_Musk8"); }
void Routing::Slope_Musk8(const core::Value& value) { Let("Slope_Musk8", value); }
std::string Routing::Routing_Model() const { return Get("Routing_Model"); }
void Routing::Routing_Model(const core::Value& value) { Let("Routing_Model", value); }
// The comments a file may leave out read as empty; their lets create them.
std::string Routing::Comment_musk() const { return internal::optionalChildText(node_, "Comment_musk"); }
void Routing::Comment_musk(const core::Value& value) { internal::setOptionalChildText(node_, "Comment_musk", value); }
std::string Routing::Comment_standard() const { return internal::optionalChildText(node_, "Comment_standard"); }
void Routing::Comment_standard(const core::Value& value) {
  internal::setOptionalChildText(node_, "Comment_standard", value);
}
std::string Routing::Comment_kinematic() const { return internal::optionalChildText(node_, "Comment_kinematic"); }
void Routing::Comment_kinematic(const core::Value& value) {
  internal::setOptionalChildText(node_, "Comment_kinematic", value);
}
std::string Routing::Comment_Puls() const { return internal::optionalChildText(node_, "Comment_Puls"); }
void Routing::Comment_Puls(const core::Value& value) { internal::setOptionalChildText(node_, "Comment_Puls", value); }

void Routing::SetLeftOverbank(const core::Value& value, std::int16_t index) {
  std::string text = value.toText();
  internal::indexedChild(node_, "Left", index).setText(text);
}
std::string Routing::GetLeftOverbank(std::int16_t index) const {
  return internal::indexedChild(node_, "Left", index).text();
}
void Routing::SetChannel(const core::Value& value, std::int16_t index) {
  std::string text = value.toText();
  internal::indexedChild(node_, "Channel", index).setText(text);
}
std::string Routing::GetChannel(std::int16_t index) const {
  return internal::indexedChild(node_, "Channel", index).text();
}
void Routing::SetRightBank(const core::Value& value, std::int16_t index) {
  std::string text = value.toText();
  internal::indexedChild(node_, "Right", index).setText(text);
}
std::string Routing::GetRightBank(std::int16_t index) const {
  return internal::indexedChild(node_, "Right", index).text();
}
void Routing::SetMannings(const core::Value& value, std::int16_t index) {
  std::string text = value.toText();
  internal::indexedChild(node_, "Mannings", index).setText(text);
}
std::string Routing::GetMannings(std::int16_t index) const {
  return internal::indexedChild(node_, "Mannings", index).text();
}

void Routing::Fill8PointGeometry(std::array<float, 8>& x, std::array<float, 8>& y) const {
  // Left holds points 1-3, Channel 4-5, Right 6-8, each as station then
  // elevation.
  auto point = [this](std::size_t i, bool elevation) {
    std::int16_t offset = elevation ? 1 : 0;
    if (i < 3) return GetLeftOverbank(static_cast<std::int16_t>(2 * i + offset));
    if (i < 5) return GetChannel(static_cast<std::int16_t>(2 * (i - 3) + offset));
    return GetRightBank(static_cast<std::int16_t>(2 * (i - 5) + offset));
  };
  for (std::size_t i = 0; i < 8; ++i) x[i] = internal::readSingle(point(i, false));
  for (std::size_t i = 0; i < 8; ++i) y[i] = internal::readSingle(point(i, true));
}

std::vector<Route_Arr> Routing::StorageDischarge() const { return kStorageDischargeTable.Read(node_); }
std::vector<TableRowTexts> Routing::StorageDischargeTexts() const { return kStorageDischargeTable.Texts(node_); }
void Routing::StorageDischarge(std::vector<Route_Arr>& table) { kStorageDischargeTable.Store(node_, table); }
bool Routing::StorageDischargeEmpty() const { return kStorageDischargeTable.IsEmpty(node_); }
void Routing::EmptyStorageDischarge() { kStorageDischargeTable.Empty(node_); }

}  // namespace velmora::model
