#pragma once

// EditorFrame: the frame every element editor's window has, the same for
// each: its content above a row of buttons, the fixed dialog border, the
// field rules with the buttons that run none, the help context that Help
// and F1 open, Escape, and the end of a save. The window builds its
// content, then its frame, so that the tab order runs through the content
// before the buttons.
//
// The row of a dialog, at its right: "&OK" cmdOK, "&Cancel" cmdCancel,
// "&Help" cmdHelp. OK is the default button: Enter presses it unless
// another button has the focus. Cancel, Escape and the title-bar button
// close the dialog without writing.
//
// The row of a wizard: "&Undo" cmdCancel at the left, then "< &Back"
// cmdBack, "&Next >" cmdNext, "&Finish" cmdFinish and "&Help" cmdHelp at
// the right. No button is a default one, so Enter presses none. Escape
// presses Undo while it is enabled; the title-bar button closes the wizard
// without saving the page on screen.
//
// Cancel (or Undo) and Help run no field rule, unless the window has every
// focus move run them (Exempt::None), and then Help asks the gate first.
//
// The save path, the same in every editor: the window copies its controls
// into page values, the save rule checks them and writes through
// ModelWrite::guarded, and showVerdict() puts the verdict on screen; OK
// (Finish) closes the window when it was saved.

#include <QObject>
#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmora::gui {
class FieldRules;
struct GuiServices;
}  // namespace velmora::gui

namespace velmora::editors {

struct PageVerdict;

class EditorFrame : public QObject {
 public:
  enum class Row { Dialog, Wizard };
  enum class Exempt { CancelAndHelp, None };

  // Null where the row has no such button.
  struct Buttons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;  // "&Cancel", or a wizard's "&Undo"
    QPushButton* back = nullptr;
    QPushButton* next = nullptr;
    QPushButton* finish = nullptr;
    QPushButton* help = nullptr;
  };

  // Lays out `content` and the row in `window` and becomes its child.
  // `idBox` is the window's element ID box.
  EditorFrame(QDialog& window, gui::GuiServices& services, QWidget& content, QLineEdit& idBox, Row row,
              Exempt exempt = Exempt::CancelAndHelp);

  const Buttons& buttons() const { return buttons_; }
  // The row's layout, for a window that spaces its buttons apart.
  QHBoxLayout& buttonRow() const { return *row_; }
  gui::FieldRules& rules() const { return *rules_; }

  // The help context of the window, or of its page or tab on screen.
  void setHelpContext(int context);

  // What OK (a wizard's Finish) does after the gate: `save` gives true
  // when the page was saved, and the window closes, accepted.
  void onSave(std::function<bool()> save);

  // The end of a save: the ID box shows `id` as the save rule left it
  // (trimmed, in upper case); saved, true; refused, the control the
  // verdict names takes the focus when it can, with its text selected as
  // asked (a red background is the window's own to give) or, in a grid,
  // on the verdict's cell, and false.
  bool showVerdict(const PageVerdict& verdict, const QString& id);
  // The same for a page that does not hold the ID.
  bool showVerdict(const PageVerdict& verdict);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* button(const char* text, const char* name);
  void pressHelp();

  QDialog& window_;
  gui::GuiServices& services_;
  QLineEdit& idBox_;
  Exempt exempt_;
  Buttons buttons_;
  QHBoxLayout* row_ = nullptr;
  gui::FieldRules* rules_ = nullptr;
};

}  // namespace velmora::editors
