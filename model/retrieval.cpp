#include "model/retrieval.h"

#include "model/area_sign.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/internal/node_values.h"
#include "model/mod_util.h"
#include "platform/core/number_text.h"
#include "platform/xml/document.h"

namespace velmora::model {

std::string Retrieval::hydro_name() const { return internal::childText(node_, "hydro_name"); }

void Retrieval::hydro_name(const core::Value& value) { internal::setChildTextOrEmpty(node_, "hydro_name", value); }

std::shared_ptr<Element> Retrieval::SourceElement() const {
  return Parent()->Parent()->FindByDivertedName(hydro_name());
}

bool Retrieval::IsRetrievel() const {
  std::optional<std::string> flag = node_.attribute("isretrieval");
  return !flag || internal::readBoolean(*flag);
}

void Retrieval::IsRetrievel(bool value) { node_.setAttribute("isretrieval", internal::booleanText(value)); }

xml::Node Retrieval::NewHydrographInputNode() const {
  xml::Document document = node_.ownerDocument();
  xml::Node input = document.createElement("HECDSSHydrographInput");
  input.appendChild(modUtil::NewTextElement(document, "Filename", ""));
  input.appendChild(modUtil::NewTextElement(document, "Pathname", ""));
  return input;
}

xml::Node Retrieval::RequireInputNode() {
  xml::Node input = InputNode();
  if (input.isNull()) input = node_.appendChild(NewHydrographInputNode());
  return input;
}

std::string Retrieval::HECDSSFileName() const {
  xml::Node input = InputNode();
  if (input.isNull()) return std::string();
  return modUtil::NodeTextOrEmpty(input.childElement("Filename"));
}

void Retrieval::HECDSSFileName(const std::string& fileName) {
  if (fileName.empty()) return;
  xml::Node input = InputNode();
  if (input.isNull()) {
    input = node_.appendChild(NewHydrographInputNode());
  } else if (input.childElement("Filename").isNull()) {
    input.appendChild(modUtil::NewTextElement(node_.ownerDocument(), "Filename", ""));
  }
  input.childElement("Filename").setText(fileName);
}

core::Value Retrieval::Area() const {
  xml::Node input = InputNode();
  if (input.isNull()) return core::Value();
  std::optional<std::string> area = input.attribute("area");
  return area ? core::Value(*area) : core::Value();
}

void Retrieval::Area(const core::Value& value) {
  std::string text = value.toText();
  xml::Node input = RequireInputNode();
  if (!text.empty()) input.setAttribute("area", text);
}

double Retrieval::StoredArea() const {
  core::NumberReading reading = core::readNumber(Area().toText());
  return reading.status == core::NumberStatus::Ok ? reading.value : 0.0;
}

double Retrieval::AreaInSqMi() const { return squareMilesOfArea(StoredArea()); }

double Retrieval::AreaInAcres() const { return acresOfArea(StoredArea()); }

serith::Pathname Retrieval::PathnameFromXML(const xml::Node& pathname) {
  serith::Pathname result;
  if (pathname.isNull()) return result;
  result.setApart(modUtil::NodeTextOrEmpty(pathname.childElement("Apart")));
  result.setBpart(modUtil::NodeTextOrEmpty(pathname.childElement("Bpart")));
  result.setCpart(modUtil::NodeTextOrEmpty(pathname.childElement("Cpart")));
  result.setEpart(modUtil::NodeTextOrEmpty(pathname.childElement("Epart")));
  result.setFpart(modUtil::NodeTextOrEmpty(pathname.childElement("Fpart")));
  return result;
}

serith::Pathname Retrieval::DSSPathname() const {
  xml::Node input = InputNode();
  return PathnameFromXML(input.isNull() ? xml::Node() : input.childElement("Pathname"));
}

void Retrieval::DSSPathname(const serith::Pathname& pathname) { StorePathname(pathname); }

void Retrieval::StorePathname(const serith::Pathname& pathname) {
  xml::Document document = node_.ownerDocument();
  xml::Node input = InputNode();
  if (input.isNull()) {
    input = node_.appendChild(NewHydrographInputNode());
  } else if (xml::Node old = input.childElement("Pathname"); !old.isNull()) {
    input.replaceChild(document.createElement("Pathname"), old);
  }
  xml::Node parts = input.childElement("Pathname");
  parts.appendChild(modUtil::NewTextElement(document, "Apart", pathname.Apart()));
  parts.appendChild(modUtil::NewTextElement(document, "Bpart", pathname.Bpart()));
  parts.appendChild(modUtil::NewTextElement(document, "Cpart", pathname.Cpart()));
  parts.appendChild(modUtil::NewTextElement(document, "Epart", pathname.Epart()));
  parts.appendChild(modUtil::NewTextElement(document, "Fpart", pathname.Fpart()));
}

}  // namespace velmora::model
