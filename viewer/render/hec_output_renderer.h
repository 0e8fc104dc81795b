#pragma once
// The HEC-1 output renderer: turns an output listing into one HTML page.
//
// The listing is a printer file whose lines begin with a carriage-control
// character ("1" new page, "0" blank line before, "+" overprint, anything else
// a plain line). The page holds the listing in a preformatted block with page
// breaks drawn as rules and overprinted lines merged; station headings get
// anchors and an index after the block; error lines are red, lines holding an
// asterisk blue (step lines gray), summary and station lines bold; a jump line
// at the top leads to the runoff summary and the index. The block is written
// in parts (one a page of the listing, of at most 100 lines) that the browser
// lays out only when they come into view, so that a listing of any length is
// shown at once; the page looks as one block would.
//
// Every highlighting rule is decided on the listing's own text, column
// positions counted as the listing has them (anchor markup in front
// included); only then are "&", "<" and ">" escaped, so a listing cannot
// inject markup into the page.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

namespace velmora::viewer {

class HecOutputRenderer {
 public:
  HecOutputRenderer() = default;
  HecOutputRenderer(const HecOutputRenderer&) = delete;
  HecOutputRenderer& operator=(const HecOutputRenderer&) = delete;

  // Reads `listing` to its end and writes the page to `page`; `title` (the
  // listing's path) heads the page. Both streams stay the caller's; the
  // renderer raises nothing and leaves write failures in `page`'s state.
  void RenderHecOutput(std::string_view title, std::istream& listing, std::ostream& page);

 private:
  // Numbers repeated station names. It lives as long as the renderer (one per
  // viewer process) and is not reset between renderings, so anchors of a
  // page rendered later never repeat those of an earlier one.
  std::int32_t duplicateCounter_ = 0;
};

}  // namespace velmora::viewer
