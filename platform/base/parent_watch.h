#pragma once

// A program started for a run (our HEC-1 program, started by the executor)
// ends with the run that started it. The starter names itself in the
// environment variable VELMORA_PARENT_PID when it starts the program; the
// program then asks the system to kill it (SIGKILL) the moment its parent
// ends, and ends at once when its parent has already gone (then it has a
// new parent, which started nothing). A program started by hand, without
// the variable, runs as long as it takes.
//
// The system watches the thread that started the program, not the whole
// process: the starter starts and waits for the program in one thread.

namespace velmora::base {

// The variable, set by the starter and read by the program.
inline constexpr const char* kParentPidVariable = "VELMORA_PARENT_PID";

// The exit code of a program whose parent had gone before it started: the
// run cannot be served.
inline constexpr int kParentGoneExitCode = 1;

// Call first in main. Returns only while the parent that started the
// program lives (or when the variable names none).
void endWithParent();

}  // namespace velmora::base
