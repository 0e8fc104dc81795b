#pragma once

// ScriptedWelcome: the welcome dialog of the shell's tests. Each showing is
// recorded (owner, main window, banner) and answered by the next scripted
// choice; Cancel when none is left.

#include <deque>
#include <functional>
#include <vector>

#include "app/shell/projects/welcome_dialog.h"

namespace velmora::shell::testing {

class ScriptedWelcome : public WelcomeDialog {
 public:
  struct Showing {
    QWidget* owner;
    ShownProject* mainWindow;
    bool welcome;
  };

  void answer(std::function<WelcomeChoice()> choice) { choices_.push_back(std::move(choice)); }

  WelcomeChoice showWelcome(QWidget* owner, ShownProject* mainWindow, bool welcome) override {
    showings_.push_back({owner, mainWindow, welcome});
    if (choices_.empty()) return {true, nullptr};
    const std::function<WelcomeChoice()> choice = choices_.front();
    choices_.pop_front();
    return choice();
  }

  const std::vector<Showing>& showings() const { return showings_; }

 private:
  std::deque<std::function<WelcomeChoice()>> choices_;
  std::vector<Showing> showings_;
};

}  // namespace velmora::shell::testing
