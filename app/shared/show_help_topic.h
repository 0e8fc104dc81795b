#pragma once

// ShowHelpTopic: opens help at a context number (HelpContexts). Only the
// welcome dialog passes an owner, which only places the help window above
// it. Nothing is reported.

#include "platform/qt/services/help_service.h"

namespace velmora::shared {

inline void ShowHelpTopic(gui::HelpService& help, int context, QWidget* owner = nullptr) { help.show(context, owner); }

}  // namespace velmora::shared
