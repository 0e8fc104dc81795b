#include "model/detention.h"

#include "model/internal/node_values.h"
#include "model/internal/two_column_table.h"
#include "model/mod_util.h"
#include "platform/core/number_text.h"
#include "platform/xml/document.h"

namespace velmora::model {

std::string Detention::Get(const char* child) const { return internal::childText(node_, child); }
void Detention::Let(const char* child, const core::Value& value) { internal::setChildText(node_, child, value); }

std::string Detention::DType() const { return Get("DType"); }
void Detention::DType(const core::Value& value) { Let("DType", value); }
std::string Detention::Init_Cond() const { return Get("Init_Cond"); }
void Detention::Init_Cond(const core::Value& value) { Let("Init_Cond", value); }
std::string Detention::Init_Cond_Type() const { return Get("Init_Cond_Type"); }
void Detention::Init_Cond_Type(const core::Value& value) { Let("Init_Cond_Type", value); }
std::string Detention::O_elev() const { return Get("O_elev"); }
void Detention::O_elev(const core::Value& value) { Let("O_elev", value); }
std::string Detention::O_area() const { return Get("O_area"); }
void Detention::O_area(const core::Value& value) { Let("O_area", value); }
std::string Detention::O_Qcoeff() const { return Get("O_Qcoeff"); }
void Detention::O_Qcoeff(const core::Value& value) { Let("O_Qcoeff", value); }
std::string Detention::O_exp() const { return Get("O_exp"); }
void Detention::O_exp(const core::Value& value) { Let("O_exp", value); }
std::string Detention::S_elev() const { return Get("S_elev"); }
void Detention::S_elev(const core::Value& value) { Let("S_elev", value); }
std::string Detention::S_area() const { return Get("S_area"); }
void Detention::S_area(const core::Value& value) { Let("S_area", value); }
std::string Detention::S_Qcoeff() const { return Get("S_Qcoeff"); }
void Detention::S_Qcoeff(const core::Value& value) { Let("S_Qcoeff", value); }
std::string Detention::S_exp() const { return Get("S_exp"); }
void Detention::S_exp(const core::Value& value) { Let("S_exp", value); }
std::string Detention::CommentPump() const { return Get("CommentPump"); }
void Detention::CommentPump(const core::Value& value) { Let("CommentPump", value); }

std::string Detention::Pumped_hydrograph_name() const { return Get("Pumped_hydrograph_name"); }
void Detention::Pumped_hydrograph_name(const core::Value& value) {
  internal::setChildTextOrEmpty(node_, "Pumped_hydrograph_name", value);
}

void Detention::SetPump(const char* group, const core::Value& value, std::int16_t index) {
  std::string text = value.toText();
  internal::indexedChild(node_, group, index).setText(text);
}

std::string Detention::GetPump(const char* group, std::int16_t index) const {
  return internal::indexedChild(node_, group, index).text();
}

void Detention::SetPumpDischarge(const core::Value& value, std::int16_t index) { SetPump("PumpDis", value, index); }
std::string Detention::GetPumpDischarge(std::int16_t index) const { return GetPump("PumpDis", index); }
void Detention::SetPumpTurnOn(const core::Value& value, std::int16_t index) { SetPump("PumpOn", value, index); }
std::string Detention::GetPumpTurnOn(std::int16_t index) const { return GetPump("PumpOn", index); }
void Detention::SetPumpTurnOff(const core::Value& value, std::int16_t index) { SetPump("PumpOff", value, index); }
std::string Detention::GetPumpTurnOff(std::int16_t index) const { return GetPump("PumpOff", index); }

std::vector<Det_Arr> Detention::PondProps() const {
  std::vector<Det_Arr> table;
  for (const xml::Node& row : node_.childElement("Det").childNodes()) {
    Det_Arr entry;
    entry.Q_Area_Vol = internal::readSingle(row.firstChild().text());
    entry.Vol_or_Elev = internal::readSingle(row.lastChild().text());
    table.push_back(entry);
  }
  return table;
}

void Detention::PondProps(std::vector<Det_Arr>& table) {
  xml::Node det = node_.childElement("Det");
  det.name();  // raises for a missing table before anything changes
  // The template is read before the table is emptied, so that a missing
  // template cannot cost the stored rows.
  xml::Document elementTemplate;
  xml::Node modelRow;
  if (!table.empty()) {
    elementTemplate = modUtil::LoadTemplate();
    modelRow = elementTemplate.documentElement()
                   .childElement("Element")
                   .firstChild()
                   .childElement("Det_Table")
                   .childElement("Det")
                   .firstChild();
    modelRow.name();
  }
  EmptyPondProps();
  internal::SortTable(table, [](const Det_Arr& row) { return row.Q_Area_Vol; });
  for (const Det_Arr& entry : table) {
    xml::Node row = det.appendChild(modelRow);
    row.firstChild().setText(core::numberText(entry.Q_Area_Vol));
    row.lastChild().setText(core::numberText(entry.Vol_or_Elev));
  }
}

bool Detention::PondPropsAreEmpty() const { return !node_.childElement("Det").hasChildNodes(); }

void Detention::EmptyPondProps() {
  for (const xml::Node& row : node_.childElement("Det").childElements()) {
    if (row.name() == "Det_Arr") row.remove();
  }
}

}  // namespace velmora::model
