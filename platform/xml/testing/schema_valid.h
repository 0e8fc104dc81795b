#pragma once

// Test helper: what an XML schema (XSD) says of a document, as xmllint
// --schema checks it (libxml2's validator). Link libxml-2.0 to use it.

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::xml::testing {

namespace internal {

inline void collectSchemaError(void* errors, const xmlError* error) {
  std::string& text = *static_cast<std::string*>(errors);
  if (error == nullptr || error->message == nullptr) return;
  if (!text.empty()) text += "\n";
  text += "line " + std::to_string(error->line) + ": " + error->message;
  while (!text.empty() && text.back() == '\n') text.pop_back();
}

}  // namespace internal

// "" when the document is valid against the schema; otherwise every
// complaint, a line each ("line 12: Element 'x_loc': This element is not
// expected.").
inline std::string schemaErrors(const std::filesystem::path& schema, std::string_view document) {
  std::string errors;
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schema.c_str());
  xmlSchemaPtr compiled = parser != nullptr ? xmlSchemaParse(parser) : nullptr;
  xmlSchemaFreeParserCtxt(parser);
  if (compiled == nullptr) return "the schema " + schema.string() + " does not compile";
  xmlDocPtr parsed = xmlReadMemory(document.data(), static_cast<int>(document.size()), "document.xml", nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (parsed == nullptr) {
    errors = "the document does not parse";
  } else {
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(compiled);
    xmlSchemaSetValidStructuredErrors(validator, reinterpret_cast<xmlStructuredErrorFunc>(internal::collectSchemaError),
                                      &errors);
    const int result = xmlSchemaValidateDoc(validator, parsed);
    if (result != 0 && errors.empty()) errors = "the document is not valid";
    xmlSchemaFreeValidCtxt(validator);
    xmlFreeDoc(parsed);
  }
  xmlSchemaFree(compiled);
  return errors;
}

}  // namespace velmora::xml::testing
