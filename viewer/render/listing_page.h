#pragma once
// The rendered page of a listing: "HecOutput.html" in the user's private
// temporary folder, replaced by every rendering.

#include <filesystem>
#include <optional>

#include "viewer/render/hec_output_renderer.h"

namespace velmora::viewer {

inline constexpr const char* kRenderedListingName = "HecOutput.html";

// Renders `listing` with `renderer` (the listing's path as title) into
// `page`, written in full beside it and renamed into place, so that a
// failed rendering leaves the previous page whole. Returns `page`, or none
// when the listing cannot be read or the page cannot be written; the caller
// then shows the listing as it is. Never raises.
std::optional<std::filesystem::path> renderListingPage(HecOutputRenderer& renderer,
                                                       const std::filesystem::path& listing,
                                                       const std::filesystem::path& page);

// The same into "HecOutput.html" of the user's temporary folder; none also
// when that folder cannot be had or fails its ownership check.
std::optional<std::filesystem::path> renderListingPage(HecOutputRenderer& renderer,
                                                       const std::filesystem::path& listing);

}  // namespace velmora::viewer
