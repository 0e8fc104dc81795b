#pragma once

// FieldRules: the rules a window runs when the user leaves a field, one
// object per window. A rule judges its field and shows its own message (or
// beep) when it refuses.
//
// 1. When the user moves the focus from an attached field to another
//    control of the same window that is not exempt (a mouse click, Tab,
//    Shift+Tab, an access key), the field's rule runs first. A refusal
//    keeps the focus in the field and drops the action the move would have
//    started: the click on the button, option, check box or tab that took
//    the focus does nothing. Window activation, popups, menus and focus
//    moves made by the program run no rule.
// 2. Every handler of an action that a button, a tab, a menu entry or a
//    key starts begins with checkFocused() and stops when it gives false.
//    That covers the moves that never leave the field: Enter on a default
//    button, shortcuts, controls that take no focus when clicked.
// 3. One refusal shows its message once: until the focus has come back to
//    the refused field, checkFocused() gives false without running the
//    rule again.
// 4. Moving to an exempt control (Cancel, Undo, Help) runs no rule.
//
// An EditorGrid with an open cell editor counts as a field whose rule is
// the grid's edit validator: a refused edit keeps its editor open, and the
// click that tried to leave it does nothing.
//
// The object watches the application's events while it lives; make it a
// child of the window. Fields and exempt controls may be deleted before it.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace velmora::gui {

class EditorGrid;

class FieldRules : public QObject {
  Q_OBJECT

 public:
  // True when the field passes; a refusing rule shows its own message.
  using Rule = std::function<bool()>;

  // `window` is the window whose fields these are; the object becomes its
  // child.
  explicit FieldRules(QWidget& window);

  // Attaches the rule to the field (a box, a drop-down, a grid; its child
  // widgets count as the field). A second rule for the field replaces it.
  void attach(QWidget* field, Rule rule);

  // Moving the focus to this control (or into it) runs no rule.
  void exempt(QWidget* control);

  // The gate: runs the rule of the field that holds the focus, or asks an
  // open grid editor; false when it refuses (the focus stays there).
  bool checkFocused();

  // Forgets a refusal still waiting for the focus to come back to its
  // field, so the gate judges afresh: for a window that has just put back
  // the stored values of the refused field (a wizard's Undo).
  void forgetRefusal() { refused_ = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Field {
    QPointer<QWidget> widget;
    Rule rule;
  };

  QWidget* fieldContaining(QWidget* widget) const;
  EditorGrid* editingGridContaining(QWidget* widget) const;
  bool isExempt(QWidget* widget) const;
  bool inWindow(const QWidget* widget) const;
  // Whether a move from `from` (a field or a grid) to `target` runs a rule.
  bool movesAway(QWidget* from, QWidget* target) const;
  bool runRule(QWidget* field);
  void refuse(QWidget* field);

  void focusLeft(QWidget* widget, Qt::FocusReason reason);
  bool pressRefused();
  bool keyMoveRefused(QWidget* receiver, QEvent* event);
  bool shortcutRefused(QWidget* receiver);
  void judgeLeftField();

  QWidget& window_;
  std::vector<Field> fields_;
  std::vector<QPointer<QWidget>> exempt_;
  QPointer<QWidget> refused_;
  // Left by a mouse press: judged when the press reaches its widget.
  QPointer<QWidget> pendingField_;
  QPointer<EditorGrid> pendingGrid_;
  bool eatRelease_ = false;
  bool movingByKey_ = false;
  bool running_ = false;
};

}  // namespace velmora::gui
