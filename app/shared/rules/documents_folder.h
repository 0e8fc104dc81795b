#pragma once

// The user's Documents folder, where file dialogs start that have no
// better place: $HOME/Documents when it exists, else $HOME.

#include <QString>

namespace velmora::shared {

QString documentsFolder();

}  // namespace velmora::shared
