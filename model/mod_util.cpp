#include "model/mod_util.h"

#include "platform/core/account_name.h"
#include "platform/core/component_error.h"
#include "platform/core/number_text.h"
#include "platform/core/own_folder.h"
#include "platform/core/runtime_errors.h"

namespace velmora::model::modUtil {

namespace {

// Shared by every Projects object in the process, as the template is.
std::filesystem::path& templatePath() {
  static std::filesystem::path path;
  return path;
}

float leadingSingle(std::string_view text) { return core::Value(core::leadingNumber(text)).toSingle(); }

}  // namespace

void SetTemplatePath(const std::filesystem::path& path) { templatePath() = path; }

std::filesystem::path TemplatePath() { return templatePath(); }

xml::Document LoadTemplate() {
  const std::filesystem::path& path = templatePath();
  if (path.empty()) {
    throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::ObjectNotSet), "TesselProj",
                               "The element template is not known until a project has been loaded");
  }
  try {
    return xml::Document::loadFile(path);
  } catch (const core::ComponentError& error) {
    throw core::ComponentError(error.number(), "TesselProj",
                               "Unable to load the element template " + path.string() + ": " + error.description());
  }
}

std::filesystem::path LibraryFolder() {
  return core::folderOfBinaryContaining(reinterpret_cast<const void*>(&LibraryFolder));
}

void ParseRatio(std::string_view text, float& a, float& b) {
  std::string compact;
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  std::size_t colon = compact.find(':');
  if (colon == std::string::npos) {
    float v = leadingSingle(compact);
    if (v > 0) {
      a = v;
      b = 1;
    } else {
      a = 1;
      b = v;
    }
  } else if (colon == 0) {
    a = 1;
    b = leadingSingle(std::string_view(compact).substr(1));
  } else if (colon + 1 == compact.size()) {
    a = leadingSingle(std::string_view(compact).substr(0, colon));
    b = 1;
  } else {
    a = leadingSingle(std::string_view(compact).substr(0, colon));
    b = leadingSingle(std::string_view(compact).substr(colon + 1));
  }
}

std::string NormalizeRatio(const core::Value& value) {
  std::string text = value.toText();
  if (text.empty()) return text;
  float a = 0;
  float b = 0;
  ParseRatio(text, a, b);
  return core::numberText(a) + ":" + core::numberText(b);
}

float RatioToDecimal(const core::Value& value) {
  std::string text = value.toText();
  if (text.empty()) return -1.0f;
  float a = 0;
  float b = 0;
  ParseRatio(text, a, b);
  if (a == 0) core::raiseRuntimeError(core::RuntimeError::DivisionByZero, "TesselProj");
  return b / a;
}

std::string GetLoginName() { return core::accountName(); }

xml::Node NewTextElement(const xml::Document& document, std::string_view name, std::string_view value) {
  xml::Node element = document.createElement(name);
  if (!value.empty()) element.setText(value);
  return element;
}

std::string NodeTextOrEmpty(const xml::Node& node) { return node.isNull() ? std::string() : node.text(); }

}  // namespace velmora::model::modUtil
