#include "platform/hec1/src/listing/listing.h"

#include <map>

#include "platform/base/ascii_text.h"
#include "platform/base/fortran_format.h"
#include "platform/hec1/src/text/ascii_text.h"
#include "platform/hec1/src/time/time_base.h"

namespace velmora::hec1 {
namespace {

constexpr int kMaxEchoedErrors = 200;

std::string boxText(std::string_view text) { return "     *    " + padRight(text, 39) + "*"; }

std::string hours(std::size_t ordinate) { return base::formatFixed(static_cast<double>(ordinate) / 60.0, 8, 2); }

}  // namespace

void Listing::line(std::string_view text) {
  const std::string shown = printable(text);
  out_ << base::trimmedEnd(shown) << "\r\n";
}

void Listing::banner(std::string_view version, std::string_view runDate, std::string_view runTime) {
  const std::string stars(45, '*');
  line("1    " + stars);
  line(boxText(""));
  line(boxText("FLOOD HYDROGRAPH PACKAGE  (HEC-1)"));
  line(boxText("HEC-1-COMPATIBLE PROGRAM  HEC1L"));
  line(boxText("VERSION " + std::string(version)));
  line(boxText("RUN DATE " + std::string(runDate) + "   TIME " + std::string(runTime)));
  line(boxText(""));
  line("     " + stars);
  line("0");
  static const char* const kLetters[] = {
      "X     X  XXXXXXX   XXXXX           X",  "X     X  X        X     X         XX",
      "X     X  X        X                X",  "XXXXXXX  XXXX     X        XXXXX   X",
      "X     X  X        X                X",  "X     X  X        X     X          X",
      "X     X  XXXXXXX   XXXXX          XXX",
  };
  for (const char* row : kLetters) line(std::string(11, ' ') + row);
  line("0");
}

void Listing::inputEcho(const std::vector<SourceLine>& lines, const Diagnostics& diagnostics) {
  line("1    HEC-1 INPUT");
  line("0  LINE  ID.....1.......2.......3.......4.......5.......6.......7.......8.......9......10");
  std::multimap<int, const Diagnostic*> byLine;
  for (const Diagnostic& record : diagnostics.records()) byLine.emplace(record.line, &record);
  int shownErrors = 0;
  int hiddenErrors = 0;
  auto show = [&](int number) {
    auto [first, last] = byLine.equal_range(number);
    for (auto it = first; it != last; ++it) {
      const Diagnostic& record = *it->second;
      if (record.isWarning) {
        warning(record.text);
      } else if (shownErrors < kMaxEchoedErrors) {
        error(record.text);
        ++shownErrors;
      } else {
        ++hiddenErrors;
      }
    }
  };
  show(0);
  for (const SourceLine& source : lines) {
    line(" " + base::formatInteger(source.number, 6) + "  " + source.text);
    show(source.number);
  }
  if (hiddenErrors > 0) error(std::to_string(hiddenErrors) + " FURTHER ERRORS NOT SHOWN");
}

void Listing::deckErrorTotal(int errors) {
  line("0*** ERROR *** " + std::to_string(errors) + " ERRORS IN THE INPUT; NOTHING COMPUTED");
}

void Listing::computationHeader(const std::vector<std::string>& titles, const TimeWindow& window,
                                std::string_view databaseName) {
  if (titles.empty()) {
    line("1");
  } else {
    for (std::size_t k = 0; k < titles.size(); ++k) line((k == 0 ? "1    " : "     ") + titles[k]);
  }
  line("0    TIME INTERVAL      1 MINUTE      NUMBER OF ORDINATES" + base::formatInteger(window.count, 6));
  line("     FIRST ORDINATE     " + listingDateTime(window.start));
  line("     LAST ORDINATE      " + listingDateTime(window.start + window.count - 1));
  line("     WORK DATABASE      " + std::string(databaseName));
}

void Listing::stationHeading(int kkLine, std::string_view name, std::string_view operation) {
  const std::string indent(12, ' ');
  line("0" + indent + std::string(14, '*'));
  line(" " + indent + "*            *");
  const std::string number = kkLine > 99999 ? std::string("*****") : base::formatInteger(kkLine, 5);
  line(" " + number + " KK    *   " + padRight(name.substr(0, 9), 9) + "*  " + std::string(operation.substr(0, 20)));
  line(" " + indent + "*            *");
  line(" " + indent + std::string(14, '*'));
  if (kkLine > 99999) detail("KK CARD AT LINE " + std::to_string(kkLine));
}

void Listing::stationNote(std::string_view text) { line("         *  " + std::string(text)); }

void Listing::detail(std::string_view text) { line("     " + std::string(text)); }

void Listing::error(std::string_view message) { line(" *** ERROR *** " + std::string(message)); }

void Listing::warning(std::string_view message) { line(" *** WARNING *** " + std::string(message)); }

void Listing::hydrographBlock(const HydrographBlock& block, Minutes start) {
  auto at = [&](const PeakLine& peak) {
    return " AT" + hours(peak.ordinate) + " HR  (" + listingDateTime(start + static_cast<Minutes>(peak.ordinate)) + ")";
  };
  line("0    HYDROGRAPH AT STATION " + block.station);
  line("       PEAK FLOW     " + base::formatFixed(block.flow.value, 12, 1) + " CFS  " + at(block.flow));
  std::string volume = "       VOLUME        " + base::formatFixed(block.volumeAcreFeet, 12, 2) + " AC-FT";
  if (block.areaSqMi > 0) {
    volume += base::formatFixed(block.volumeAcreFeet / (640.0 / 12.0 * block.areaSqMi), 9, 3) + " IN  OVER" +
              base::formatFixed(block.areaSqMi, 9, 4) + " SQ MI";
  }
  line(volume);
  if (block.storage) {
    line("       PEAK STORAGE  " + base::formatFixed(block.storage->value, 12, 3) + " AC-FT" + at(*block.storage));
  }
  if (block.stage)
    line("       PEAK STAGE    " + base::formatFixed(block.stage->value, 12, 3) + " FEET " + at(*block.stage));
}

void Listing::continuity(const ContinuityFigures& figures) {
  line(" CONTINUITY SUMMARY (AC-FT) - INFLOW=" + base::formatFixed(figures.inflow, 12, 3) +
       " OUTFLOW=" + base::formatFixed(figures.outflow, 12, 3) + " PUMPED=" + base::formatFixed(figures.pumped, 12, 3) +
       " STORAGE CHANGE=" + base::formatFixed(figures.storageChange, 12, 3) +
       " PERCENT ERROR=" + base::formatFixed(figures.percentError(), 8, 2));
}

void Listing::runoffSummary(const std::vector<SummaryRow>& rows) {
  for (const std::string& text : summaryLines(rows)) line(text);
}

void Listing::normalEnd(int warnings) {
  std::string text = "0*** NORMAL END ***";
  if (warnings > 0) text += " (" + std::to_string(warnings) + (warnings == 1 ? " WARNING)" : " WARNINGS)");
  line(text);
}

void Listing::errorEnd(int exitCode) { line("0*** ERROR *** RUN ENDED, EXIT CODE " + std::to_string(exitCode)); }

}  // namespace velmora::hec1
