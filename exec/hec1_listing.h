#pragma once

// What the executor reads of the HEC-1 program's output listing: its
// warning and error lines, each a line that holds the mark
// "*** WARNING *** " or "*** ERROR *** " followed by the message, which
// names the station or the deck line it concerns.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::exec {

// The text after "*** WARNING *** " of each warning line, in order; none
// when the listing cannot be read.
std::vector<std::string> hec1ListingWarnings(const std::filesystem::path& listing);

// The text after "*** ERROR *** " of each error line, in order, without the
// closing line that repeats the exit code ("RUN ENDED, EXIT CODE 2"); none
// when the listing cannot be read.
std::vector<std::string> hec1ListingErrors(const std::filesystem::path& listing);

}  // namespace velmora::exec
