#include "viewer/render/listing_page.h"

#include <exception>
#include <fstream>
#include <system_error>

#include "platform/core/file_changes.h"
#include "platform/core/file_replacement.h"
#include "platform/core/temp_folder.h"

namespace velmora::viewer {

std::optional<std::filesystem::path> renderListingPage(HecOutputRenderer& renderer,
                                                       const std::filesystem::path& listing,
                                                       const std::filesystem::path& page) {
  std::ifstream in(listing, std::ios::binary);
  if (!in) return std::nullopt;
  try {
    // The page lives in the private temporary folder: a link planted there
    // is replaced, never followed.
    core::replaceFileWith(
        page,
        [&](std::ostream& out) {
          renderer.RenderHecOutput(listing.string(), in, out);
          if (in.bad()) out.setstate(std::ios::badbit);
        },
        core::notRecorded(), core::LinkHandling::ReplaceLink);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return page;
}

std::optional<std::filesystem::path> renderListingPage(HecOutputRenderer& renderer,
                                                       const std::filesystem::path& listing) {
  std::error_code error;
  const std::filesystem::path folder = core::userTempFolder(error);
  if (error) return std::nullopt;
  return renderListingPage(renderer, listing, folder / kRenderedListingName);
}

}  // namespace velmora::viewer
