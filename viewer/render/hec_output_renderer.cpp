#include "viewer/render/hec_output_renderer.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/base/ascii_text.h"
#include "platform/base/fortran_format.h"
#include "viewer/render/internal/listing_lines.h"
#include "viewer/render/program_identity.h"

namespace velmora::viewer {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The preformatted block is written in parts: a new part begins at every
// page of the listing and after 100 lines of a page. Each part is a <div>
// that the browser lays out only once it comes into view, sized until then
// from its count of lines and its longest line, so that a listing of any
// size is shown as fast as a short one. A part is as wide as its longest
// line (and at least as wide as the block), so that nothing of a line is
// cut off. Page rules stand between the parts, as wide as the block.
constexpr int kPartLines = 100;
constexpr std::string_view kPartStyle =
    "<style>pre>div{content-visibility:auto;width:max-content;min-width:100%}</style>";
// The height of a line of the block's font, in em, as the browser's default
// monospace fonts have it.
constexpr double kLineHeightEm = 1.15;

// Positions below are 1-based, as the listing's columns are counted.
bool occursFrom(std::string_view text, std::string_view what, std::size_t position) {
  return text.find(what, position - 1) != std::string_view::npos;
}

bool holds(std::string_view text, std::string_view what) { return occursFrom(text, what, 1); }

std::string_view middle(std::string_view text, std::size_t position, std::size_t length = std::string_view::npos) {
  if (position > text.size()) return {};
  return text.substr(position - 1, length);
}

std::string escapeText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char character : text) {
    switch (character) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += character;
    }
  }
  return escaped;
}

// Anchor names go into unquoted attributes and URL fragments: letters,
// digits, "_" and "-" stay, every other byte is percent-encoded.
std::string encodeAnchorName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char character : name) {
    const auto byte = static_cast<unsigned char>(character);
    const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                      byte == '_' || byte == '-';
    if (kept) {
      encoded += character;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

// One line of the page while it is being marked up. The highlighting rules
// look at `raw()`: the listing text with the markup put around it, in the
// form the listing's column positions count. What is written is `written()`:
// the same markup (anchor names encoded) around the escaped listing text.
class MarkedLine {
 public:
  explicit MarkedLine(std::string text) : text_(std::move(text)) {}

  std::string_view text() const { return text_; }

  std::string raw() const {
    std::string whole = prefixRaw_;
    whole += text_;
    whole += suffix_;
    return whole;
  }

  std::string written() const {
    std::string whole = prefixWritten_;
    whole += escapeText(text_);
    whole += suffix_;
    return whole;
  }

  void putInFront(std::string_view rawMarkup, std::string_view writtenMarkup) {
    prefixRaw_.insert(0, rawMarkup);
    prefixWritten_.insert(0, writtenMarkup);
  }
  void putInFront(std::string_view markup) { putInFront(markup, markup); }

  void enclose(std::string_view opening, std::string_view closing) {
    putInFront(opening);
    suffix_ += closing;
  }

  void replaceWith(std::string_view markup) {
    prefixRaw_ = markup;
    prefixWritten_ = markup;
    text_.clear();
    suffix_.clear();
  }

  // Markup is only ever put in front before this runs, so the line's
  // trailing blanks are those of its text.
  void removeTrailingBlanks() { text_.resize(base::trimmedEnd(text_).size()); }

 private:
  std::string prefixRaw_;
  std::string prefixWritten_;
  std::string text_;
  std::string suffix_;
};

// Anchor name -> description, in the order the stations appear.
class StationDictionary {
 public:
  bool contains(const std::string& anchorName) const { return keys_.count(anchorName) != 0; }
  void add(std::string anchorName, std::string description) {
    keys_.insert(anchorName);
    entries_.emplace_back(std::move(anchorName), std::move(description));
  }
  bool empty() const { return entries_.empty(); }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::unordered_set<std::string> keys_;
  std::vector<std::pair<std::string, std::string>> entries_;
};

class Rendering {
 public:
  Rendering(std::ostream& page, std::int32_t& duplicateCounter) : page_(page), duplicateCounter_(duplicateCounter) {}

  void writeLine(std::string_view text) { page_ << text << kLineEnd; }

  // The line break comes first and the text stays open, so that a rule, a
  // blank line or the end of the block follows the listing line directly.
  // A part that is full ends after the line break.
  void WriteRenderedLine(std::string text) {
    MarkedLine line(std::move(text));
    AddStationAnchor(line);
    HighlightLine(line);
    lineBreak();
    if (partLines_ >= kPartLines) endPart();
    part_ += line.written();
    partWidth_ = std::max(partWidth_, line.text().size());
  }

  // A line break in the block; alone, the blank line of a "0" line.
  void lineBreak() {
    part_ += kLineEnd;
    ++partLines_;
  }

  // The rule of a "1" line, after the listing line before it: between two
  // parts, the line break that ends its line beginning the next part.
  void pageRule() {
    endPart();
    page_ << "<hr>";
    lineBreak();
  }

  void endBlock() {
    endPart();
    writeLine("</pre>");
  }

  void WriteStationIndex() {
    if (stations_.empty()) return;
    writeLine("<br>");
    writeLine("<strong><a name=INDEX>Index to station computation sections</a></strong><br>");
    int column = 0;
    for (const auto& [anchorName, description] : stations_.entries()) {
      if (column > 4) {
        writeLine("<br>");
        column = 0;
      }
      if (column > 0) page_ << " | ";
      const std::string_view shownName = std::string_view(anchorName).substr(0, anchorName.find('_'));
      page_ << "<a href=#KK" << encodeAnchorName(anchorName) << ">" << escapeText(shownName) << "</a>  "
            << escapeText(description);
      column = description.size() > 20 ? 5 : column + 1;
    }
    writeLine("<br>");
  }

 private:
  // A station heading has "KK" alone in columns 7-9 and its box's "*" in
  // column 14 or later; the name stands in columns 15-26, the operation from 28.
  void AddStationAnchor(MarkedLine& line) {
    const std::string_view text = line.text();
    const bool heading =
        occursFrom(text, "*", 14) && occursFrom(text, "KK", 7) && base::trimmed(middle(text, 7, 3)) == "KK";
    if (!heading) return;
    const std::string name(base::trimmed(middle(text, 15, 12)));
    std::string description(base::trimmed(middle(text, 28)));
    std::string anchorName = name;
    // A numbered name could itself be a station's name; keep counting until
    // the anchor is free, so that no two stations share one.
    while (stations_.contains(anchorName)) {
      anchorName = name + "_" + std::to_string(duplicateCounter_);
      ++duplicateCounter_;
    }
    line.putInFront("<a name=KK" + anchorName + "></a>", "<a name=KK" + encodeAnchorName(anchorName) + "></a>");
    stations_.add(std::move(anchorName), std::move(description));
  }

  static void HighlightLine(MarkedLine& line) {
    line.removeTrailingBlanks();
    const std::string raw = line.raw();
    if (holds(raw, "ERROR") && holds(raw, "CONTINUITY SUMMARY")) {
      line.replaceWith("<font color=red>.</font>");
    } else if (holds(raw, "ERROR")) {
      line.enclose("<font color=red><b>", "</b></font>");
    } else if (occursFrom(raw, "Starting", 3) && occursFrom(raw, "operation", 21)) {
      line.enclose("<font color=gray>", "</font>");
    } else if (holds(raw, "*")) {
      line.enclose("<font color=blue>", "</font>");
    } else if (holds(raw, "SUMMARY")) {
      line.enclose("<b>", "</b>");
      if (holds(line.raw(), "RUNOFF")) line.putInFront("<a name=RSUM></a>");
    } else if (holds(raw, "HYDROGRAPH AT STATION")) {
      line.enclose("<b>", "</b>");
    }
    if (occursFrom(line.raw(), " KK ", 26)) line.enclose("<b>", "</b>");
  }

  // Writes the part gathered so far. Its lines: every line break ends one,
  // and text after the last line break is one more.
  void endPart() {
    if (part_.empty()) return;
    const int lines = partLines_ + (part_.back() == '\n' ? 0 : 1);
    page_ << "<div style=\"contain-intrinsic-size:auto " << std::to_string(std::max<std::size_t>(partWidth_, 1))
          << "ch auto " << base::formatDecimals(lines * kLineHeightEm, 2) << "em\">" << part_ << "</div>";
    part_.clear();
    partLines_ = 0;
    partWidth_ = 0;
  }

  std::ostream& page_;
  std::int32_t& duplicateCounter_;
  StationDictionary stations_;
  // The part of the block being gathered: its text, its line breaks and the
  // length of its longest line in characters.
  std::string part_;
  int partLines_ = 0;
  std::size_t partWidth_ = 0;
};

// The line after a "1" or "0" carriage control: its control replaced by a blank.
std::string withoutCarriageControl(const std::string& line) {
  if (line.size() < 2) return {};
  std::string text = line;
  text.front() = ' ';
  return text;
}

void mergeOverprint(std::string& pending, const std::string& overprint) {
  if (pending.size() < overprint.size()) pending.resize(overprint.size(), ' ');
  for (std::size_t index = 1; index < overprint.size(); ++index) {
    if (overprint[index] != ' ') pending[index] = overprint[index];
  }
}

}  // namespace

void HecOutputRenderer::RenderHecOutput(std::string_view title, std::istream& listing, std::ostream& page) {
  Rendering rendering(page, duplicateCounter_);
  rendering.writeLine("<strong>" + escapeText(title) + "</strong><br>");
  rendering.writeLine("Jump to: <a href=#RSUM>runoff summary</a> | <a href=#INDEX>index</a>");
  rendering.writeLine(kPartStyle);
  rendering.writeLine("<pre>");

  std::string pending;
  std::string line;
  while (internal::readListingLine(listing, line)) {
    const char control = line.empty() ? '\0' : line.front();
    switch (control) {
      case '1':
        rendering.WriteRenderedLine(std::move(pending));
        rendering.pageRule();
        pending = withoutCarriageControl(line);
        break;
      case '0':
        rendering.WriteRenderedLine(std::move(pending));
        rendering.lineBreak();
        pending = withoutCarriageControl(line);
        break;
      case '+': mergeOverprint(pending, line); break;
      default: rendering.WriteRenderedLine(std::move(pending)); pending = line;
    }
  }
  rendering.WriteRenderedLine(std::move(pending));
  rendering.endBlock();
  rendering.WriteStationIndex();
  rendering.writeLine(std::string("<br><i>") + escapeText(kViewerLegalNotice) + "</i>");
}

}  // namespace velmora::viewer
