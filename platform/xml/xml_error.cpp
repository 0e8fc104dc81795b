#include "platform/xml/xml_error.h"

namespace velmora::xml {

void raiseXmlError(std::int32_t number, const std::string& description) {
  throw core::ComponentError(number, kErrorSource, description);
}

}  // namespace velmora::xml
