#pragma once

// The user's Documents folder, where file dialogs start that have no
// better place: $HOME/Documents when it exists, else $HOME.

#include <QString>

namespace velmora::shell {

QString DocumentsFolder();

}  // namespace velmora::shell
