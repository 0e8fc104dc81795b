// Cards of the stations that bring hydrographs together or into the model
// without computing runoff: a junction (COMBINE), the retrieval of a
// diverted or pumped hydrograph (RETRIEVAL) and an input hydrograph read
// from the work database (HYDROINPUT).

#include <array>
#include <string>

#include "engine/internal/card_writers.h"
#include "engine/internal/deck_text.h"
#include "engine/internal/export_support.h"
#include "engine/internal/finite_values.h"
#include "engine/velmora_engine.h"
#include "platform/base/ascii_text.h"

namespace velmora::engine {
namespace {

constexpr std::int32_t kInvalidValue = engineStatus(EngineError::General);
constexpr std::int32_t kFlowCode = 1;  // ZW C=FLOW

// Source types of a retrieved hydrograph (the ElemTypes of its source).
constexpr std::int32_t kDivertedHydrograph = 1;
constexpr std::int32_t kPumpedHydrograph = 2;

// Kinds of record an input hydrograph reads: an inflow or an observed
// hydrograph.
constexpr std::int32_t kInflowRecord = 1;
constexpr std::int32_t kObservedRecord = 2;

// A pathname part reaches the ZR card whole: the executor stores the input
// record under the full part, which HEC-DSS limits to 32 characters.
constexpr std::size_t kPathnamePartCharacters = 32;
constexpr std::size_t kZrTextCharacters = 150;

struct PathnamePart {
  char letter;
  std::string_view text;
};

// "A=... B=... C=... E=... F=...": every part that is not blank, without
// its trailing blanks, joined by single blanks.
std::string zrPathname(const std::array<PathnamePart, 5>& parts) {
  std::string joined;
  for (const PathnamePart& part : parts) {
    if (base::isBlank(part.text)) continue;
    if (!joined.empty()) joined += ' ';
    joined += part.letter;
    joined += '=';
    joined += base::trimmedEnd(part.text).substr(0, kPathnamePartCharacters);
  }
  if (joined.size() > kZrTextCharacters) joined.resize(kZrTextCharacters);
  return joined;
}

}  // namespace
}  // namespace velmora::engine

using namespace velmora::engine;

extern "C" {

std::int32_t COMBINE(const char* comment, std::int32_t commentLength, const std::int32_t* inflowCount) {
  return guardedExport(kInvalidValue, [&] {
    KMCARD(textArgument(comment, commentLength));
    writeDeckLine(CardLine("HC").integer(numberArgument(inflowCount), 6));
    ZWCARD(kFlowCode);
    return kEngineOk;
  });
}

std::int32_t RETRIEVAL(const char* comment, std::int32_t commentLength, const char* name, std::int32_t nameLength,
                       const std::int32_t* sourceType) {
  return guardedExport(kInvalidValue, [&] {
    const std::int32_t source = numberArgument(sourceType);
    if (source != kDivertedHydrograph && source != kPumpedHydrograph) {
      return engineStatus(EngineError::InvalidRetrievalSource);
    }
    KMCARD(textArgument(comment, commentLength));
    // The name as the diversion's DT card or the detention's WP cards carry it.
    writeDeckLine(CardLine(source == kDivertedHydrograph ? "DR" : "WR").text(textArgument(name, nameLength), 6));
    ZWCARD(kFlowCode);
    return kEngineOk;
  });
}

std::int32_t HYDROINPUT(const char* comment, std::int32_t commentLength, const std::int32_t* kind, const float* area,
                        const char* a, std::int32_t aLength, const char* b, std::int32_t bLength, const char* c,
                        std::int32_t cLength, const char* e, std::int32_t eLength, const char* f,
                        std::int32_t fLength) {
  return guardedExport(kInvalidValue, [&] {
    const std::int32_t recordKind = numberArgument(kind);
    if (recordKind != kInflowRecord && recordKind != kObservedRecord) {
      return engineStatus(EngineError::InvalidRetrievalSource);
    }
    const float squareMiles = numberArgument(area);
    if (!allFinite({squareMiles})) return kInvalidValue;

    // The D part (the record's dates) is empty in the work database.
    std::string pathname = zrPathname({{{'A', textArgument(a, aLength)},
                                        {'B', textArgument(b, bLength)},
                                        {'C', textArgument(c, cLength)},
                                        {'E', textArgument(e, eLength)},
                                        {'F', textArgument(f, fLength)}}});
    KMCARD(textArgument(comment, commentLength));
    BACARD(squareMiles);
    // The ZR card is the one card that may run past column 80.
    CardLine zr("ZR=");
    zr.text(recordKind == kInflowRecord ? "QI" : "QO");
    if (!pathname.empty()) zr.text(" ").text(pathname);
    writeDeckLine(zr);
    ZWCARD(kFlowCode);
    return kEngineOk;
  });
}

}  // extern "C"
