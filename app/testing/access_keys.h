#pragma once

// AccessKeys: the access keys ("&" letters) a window offers at one moment,
// for tests that find two controls answering the same Alt+letter. Qt gives
// such a key to none of them at once: the first press only moves the focus
// to one, and a button sharing it is never pressed.
//
// Counted are the controls shown in the window now (hidden tab pages and
// wizard pages are not), disabled ones too, since they may be enabled
// while the others show: buttons, check boxes and options, labels with a
// buddy, group box titles, the tabs of a tab bar and the entries of a menu
// bar. A label without a buddy has no access key; a child window's
// controls are its own window's.

#include <QString>
#include <QStringList>

class QWidget;

namespace velmora::shared::testing {

class AccessKeys {
 public:
  // One line for each letter that two or more controls of `window` share:
  // the key and each control's caption and object name, as in
  //   Alt+O: "V&olume, ac-ft" (optVol), "&OK" (cmdOK)
  // Empty when every letter is one control's.
  static QStringList clashes(QWidget& window);
};

}  // namespace velmora::shared::testing
