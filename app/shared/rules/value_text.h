#pragma once

// ValueText: the small conversions every editor uses between the project
// model's values and its controls.

#include <QString>
#include <Qt>

#include "platform/core/value.h"

namespace velmora::shared {

class ValueText {
 public:
  // The value as text for a control: "" for a null or empty value; a number
  // in its screen text (NumberText, the user's decimal separator); a text as
  // it is; a Boolean "True" or "False"; a date in the file form. An object
  // raises core::ComponentError 13.
  static QString NullToEmpty(const core::Value& value);

  // A control's text as a value for the model: an empty text gives the
  // empty value, any other text the text.
  static core::Value TextToVariant(const QString& text);

  // True ticks the box; false clears it.
  static Qt::CheckState BoolToCheckState(bool value);
  // Only a ticked box reads true; a clear or greyed one reads false.
  static bool CheckStateToBool(Qt::CheckState state);
};

}  // namespace velmora::shared
