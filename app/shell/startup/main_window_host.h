#pragma once

// MainWindowHost: how the start-up hands its project to the main window.
// The program's host builds frmMain the first time a project is to be
// shown (a batch run builds none); tests give one that records.

#include <memory>

namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

class MainWindowHost {
 public:
  virtual ~MainWindowHost() = default;

  // Hands the project to the main window, building the window when there
  // is none, and shows it modeless. Throws (core::ComponentError or another
  // std::exception) when the window cannot take or show the project; the
  // window is then gone.
  virtual void showProject(const std::shared_ptr<model::BasinProject>& project) = 0;
};

}  // namespace velmora::shell
