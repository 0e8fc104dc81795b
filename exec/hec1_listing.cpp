#include "exec/hec1_listing.h"

#include <fstream>
#include <string_view>

namespace velmora::exec {
namespace {

std::vector<std::string> markedLines(const std::filesystem::path& listing, std::string_view mark) {
  std::vector<std::string> texts;
  std::ifstream in(listing, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t at = line.find(mark);
    if (at != std::string::npos) texts.push_back(line.substr(at + mark.size()));
  }
  return texts;
}

}  // namespace

std::vector<std::string> hec1ListingWarnings(const std::filesystem::path& listing) {
  return markedLines(listing, "*** WARNING *** ");
}

std::vector<std::string> hec1ListingErrors(const std::filesystem::path& listing) {
  std::vector<std::string> errors = markedLines(listing, "*** ERROR *** ");
  if (!errors.empty() && errors.back().rfind("RUN ENDED, EXIT CODE ", 0) == 0) errors.pop_back();
  return errors;
}

}  // namespace velmora::exec
