#pragma once
// Qt and its browser engine report on standard error what they find of the
// machine (graphics back ends, platform plugin limits, the sandbox). The
// viewer prints only its own messages: Qt's debug, info and warning
// messages are switched off, in this process and in the browser processes it
// starts, unless the user has chosen Qt's logging rules (QT_LOGGING_RULES,
// QT_LOGGING_CONF or a QtProject/qtlogging.ini configuration file), which
// then stand unchanged. Qt's critical and fatal messages always show.

namespace velmora::viewer {

// Call before the application object exists.
void keepQtMessagesQuietUnlessConfigured();

}  // namespace velmora::viewer
