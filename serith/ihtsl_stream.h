#pragma once

// IHTSLStream: an XML stream view of a series. Domain, Location and
// ValueType are the A, B and C parts of the series' pathname. No XML form of
// a series exists in the system: FromDOM and ToDOM always fail.

#include <string>
#include <string_view>

#include "platform/core/value.h"

namespace velmora::serith {

class IHTSLStream {
 public:
  virtual ~IHTSLStream() = default;

  virtual std::string Domain() const = 0;
  virtual void setDomain(std::string_view text) = 0;
  virtual std::string Location() const = 0;
  virtual void setLocation(std::string_view text) = 0;
  virtual std::string ValueType() const = 0;
  virtual void setValueType(std::string_view text) = 0;
  virtual void FromDOM(const core::Value& pHTSL) = 0;
  virtual core::Value ToDOM() = 0;
};

}  // namespace velmora::serith
