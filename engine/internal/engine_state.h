#pragma once

// The engine's process-wide state: everything that lives from one exported
// call to the next. The exported interface demands such state (the table
// folder is set once, a deck is written across many calls); it lives here
// and nowhere else. A file that needs state of its own between calls adds a
// member to EngineState rather than a global of its own.
//
// Not guarded: the engine is called by one caller, one call at a time.

#include <optional>
#include <string>

#include "engine/internal/deck_file.h"
#include "engine/internal/nolte_table.h"

namespace velmora::engine {

struct EngineState {
  // Folder of the county table files, without trailing blanks (SETPATH).
  std::string tableFolder;

  // The one HEC-1 input deck: opened by ID, closed by ZZ or the next ID.
  DeckFile deck;

  // Levels of the network walk now open; 0 between calls.
  int modelOrderDepth = 0;
  int upstreamAreasDepth = 0;

  // The Nolte zone table of the last successful NOLTEINIT; none before.
  std::optional<NolteTable> nolteTable;

  // What the last export that failed knows of the cause, in the engineer's
  // terms (the input, its value, what is allowed); "" when it knows no more
  // than its status. Cleared when an export starts; FAILUREDETAIL reads it.
  std::string failureDetail;

  // The last county table or storm file of this export that could not be
  // read, and the system's reason ("Too many open files"): a failure that
  // knows no more of its cause names this one. Cleared when an export
  // starts.
  struct UnreadableFile {
    std::string path;
    std::string reason;
  };
  std::optional<UnreadableFile> unreadableFile;
};

// The state of this process, created on first use.
EngineState& engineState();

}  // namespace velmora::engine
