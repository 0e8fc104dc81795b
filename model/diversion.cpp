/*
 * Reads and writes a diversion element's part: Max, Const and Diversion_hydro_name as child texts,
 * and an optional Div child holding the blnuserating flag and the Div_Arr rating rows. Reads treat
 * a missing Div as no rating: UseRating is false, DivRating empty and the table empty.
 * UseRating(bool) and DivRating(table) create Div through RatingNode, appended last, while
 * EmptyRatingProps leaves a missing Div missing.
 */
#include "model/diversion.h"

#include "model/internal/node_values.h"
#include "model/internal/two_column_table.h"
#include "model/mod_util.h"
#include "platform/core/number_text.h"
#include "platform/xml/document.h"

namespace velmora::model {

namespace {

float numberOrZero(const std::string& text) {
  core::NumberReading reading = core::readNumber(text);
  // A cell that is not a number reads as 0 instead of failing, so a rating row with bad text still
  // loads; a good number is narrowed to a float through core::Value.
  return reading.status == core::NumberStatus::Ok ? core::Value(reading.value).toSingle() : 0.0f;
}

}  // namespace

void Diversion::AttachNode(const xml::Node& elementNode) {
  BindTo(elementNode);
  node_.name();  // raises for an element without its Diversion
}

xml::Node Diversion::RatingNode() {
  xml::Node div = node_.childElement("Div");
  if (!div.isNull()) return div;
  // Div is the last member of the part.
  return node_.appendChild(node_.ownerDocument().createElement("Div"));
}

std::string Diversion::Maximum() const { return internal::childText(node_, "Max"); }
void Diversion::Maximum(const core::Value& value) { internal::setChildText(node_, "Max", value); }
std::string Diversion::Constant() const { return internal::childText(node_, "Const"); }
void Diversion::Constant(const core::Value& value) { internal::setChildText(node_, "Const", value); }
std::string Diversion::Diversion_hydro_name() const { return internal::childText(node_, "Diversion_hydro_name"); }
void Diversion::Diversion_hydro_name(const core::Value& value) {
  internal::setChildText(node_, "Diversion_hydro_name", value);
}

bool Diversion::UseRating() const {
  xml::Node div = node_.childElement("Div");
  if (div.isNull()) return false;
  std::optional<std::string> flag = div.attribute("blnuserating");
  // A missing attribute reads as false, as a missing Div does; otherwise readBoolean decides from
  // its text.
  return flag && internal::readBoolean(*flag);
}

void Diversion::UseRating(bool value) { RatingNode().setAttribute("blnuserating", internal::booleanText(value)); }

std::vector<Div_Arr> Diversion::DivRating() const {
  const xml::Node div = node_.childElement("Div");
  if (div.isNull()) return {};
  // Each row is read by child name; a row lacking Inflow or Rate_of_flow reads that cell from its
  // empty text, which gives 0.
  return internal::ReadTableRows<Div_Arr>(div, [](const xml::Node& row) {
    Div_Arr entry;
    entry.Inflow = numberOrZero(row.childElement("Inflow").text());
    entry.Rate_of_Flow = numberOrZero(row.childElement("Rate_of_flow").text());
    return entry;
  });
}

void Diversion::DivRating(std::vector<Div_Arr>& table) {
  // RatingNode makes Div before any row is written, so storing to a part without one works.
  xml::Node div = RatingNode();
  xml::Document document = div.ownerDocument();
  // The first lambda gives ReplaceTableRows the key of a row, its Inflow; the second builds one
  // Div_Arr with Inflow then Rate_of_flow and appends it to div.
  internal::ReplaceTableRows(
      div, "Div_Arr", table, [](const Div_Arr& row) { return row.Inflow; },
      [&](const Div_Arr& entry) {
        xml::Node row = document.createElement("Div_Arr");
        row.appendChild(modUtil::NewTextElement(document, "Inflow", core::numberText(entry.Inflow)));
        row.appendChild(modUtil::NewTextElement(document, "Rate_of_flow", core::numberText(entry.Rate_of_Flow)));
        div.appendChild(row);
      });
}

bool Diversion::RatingPropsAreEmpty() const {
  const xml::Node div = node_.childElement("Div");
  // Any child node counts, text included, so a Div holding only text is not empty.
  return div.isNull() || !div.hasChildNodes();
}

void Diversion::EmptyRatingProps() {
  const xml::Node div = node_.childElement("Div");
  // A missing Div is left missing rather than created.
  if (!div.isNull()) internal::RemoveTableRows(div, "Div_Arr");
}

}  // namespace velmora::model
