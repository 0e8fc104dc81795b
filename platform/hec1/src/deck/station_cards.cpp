#include "platform/hec1/src/deck/station_cards.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/ascii_text.h"
#include "platform/hec1/src/deck/keyword_card.h"
#include "platform/hec1/src/time/time_base.h"

namespace velmora::hec1 {
namespace {

std::optional<ChannelSpec> readChannelCard(CardFields& fields, bool allowAllBlank, bool& allBlank) {
  allBlank = true;
  for (int field = 1; field <= kFieldCount; ++field) allBlank = allBlank && fields.isBlank(field);
  if (allBlank) {
    if (!allowAllBlank) fields.error("L, S, N, SHAPE AND WD MUST BE GIVEN");
    return std::nullopt;
  }
  fields.requireBlankExcept({1, 2, 3, 4, 5, 6, 7});
  ChannelSpec spec;
  bool ok = true;
  const std::optional<double> length = fields.requiredReal(1, "L");
  const std::optional<double> slope = fields.requiredReal(2, "S");
  const std::optional<double> n = fields.requiredReal(3, "N");
  const std::optional<double> lateral = fields.real(4, 0.0);
  const std::string shape = base::upperAscii(fields.text(5));
  const std::optional<double> width = fields.requiredReal(6, "WD");
  const std::optional<double> z = fields.real(7, 0.0);
  if (!length || !slope || !n || !lateral || !width || !z) return std::nullopt;
  if (*length < 1) fields.rangeError("L", *length, "AT LEAST 1 FT"), ok = false;
  if (*slope <= 0) fields.rangeError("S", *slope, "ABOVE 0"), ok = false;
  if (*n <= 0) fields.rangeError("N", *n, "ABOVE 0"), ok = false;
  if (*lateral != 0) fields.error("CA (FIELD 4) MUST BE 0 OR BLANK; LATERAL INFLOW IS NOT SUPPORTED"), ok = false;
  if (shape == "TRAP") {
    spec.shape = ChannelShape::Trapezoid;
    if (*width < 0) fields.rangeError("WD", *width, "AT LEAST 0 FOR TRAP"), ok = false;
    if (*z < 0) fields.rangeError("Z", *z, "AT LEAST 0"), ok = false;
    if (ok && *width + *z <= 0) fields.error("A TRAP CHANNEL NEEDS WD OR Z ABOVE 0"), ok = false;
  } else if (shape == "DEEP" || shape == "CIRC") {
    spec.shape = shape == "DEEP" ? ChannelShape::Deep : ChannelShape::Circular;
    if (*width <= 0) fields.rangeError("WD", *width, "ABOVE 0"), ok = false;
    if (*z != 0) fields.error("Z MUST BE 0 OR BLANK FOR " + shape), ok = false;
  } else {
    fields.error("SHAPE (FIELD 5) '" + shape + "' MUST BE TRAP, DEEP OR CIRC");
    ok = false;
  }
  if (!ok) return std::nullopt;
  spec.lengthFt = *length;
  spec.slope = *slope;
  spec.manningN = *n;
  spec.widthFt = *width;
  spec.sideSlope = *z;
  return spec;
}

std::optional<OutletSpec> readOutletCard(CardFields& fields, const char* sizeName, const char* coefficientName,
                                         const char* exponentName) {
  fields.requireBlankExcept({1, 2, 3, 4});
  const std::optional<double> elevation = fields.real(1, 0.0);
  const std::optional<double> size = fields.real(2, 0.0);
  const std::optional<double> coefficient = fields.real(3, 0.0);
  const std::optional<double> exponent = fields.real(4, 0.0);
  if (!elevation || !size || !coefficient || !exponent) return std::nullopt;
  bool ok = true;
  if (*size < 0) fields.rangeError(sizeName, *size, "AT LEAST 0"), ok = false;
  if (*coefficient < 0) fields.rangeError(coefficientName, *coefficient, "AT LEAST 0"), ok = false;
  if (*exponent < 0) fields.rangeError(exponentName, *exponent, "AT LEAST 0"), ok = false;
  if (!ok) return std::nullopt;
  return OutletSpec{true, *elevation, *size, *coefficient, *exponent};
}

// Each reader takes one card's fields into the station's collected values.
using CardReader = void (*)(CardFields& fields, const JobContext& job, StationCards& cards);

void readArea(CardFields& fields, const JobContext&, StationCards& cards) {
  fields.requireBlankExcept({1});
  const std::optional<double> area = fields.real(1, 0.0);
  if (area && *area < 0) fields.rangeError("TAREA", *area, "AT LEAST 0");
  if (area && *area >= 0) cards.ba = *area;
}

// IN: the interval of the precipitation values and the instant their first
// interval begins (the IT start when no date is given).
void readPrecipitationTiming(CardFields& fields, const JobContext& job, StationCards& cards) {
  fields.requireBlankExcept({1, 2, 3});
  const std::optional<long> interval = fields.requiredWhole(1, "JXMIN");
  if (interval && (*interval < 1 || *interval > 1440)) {
    fields.rangeError("JXMIN", static_cast<double>(*interval), "1 TO 1440");
  } else if (interval) {
    cards.inInterval = static_cast<int>(*interval);
  }
  bool failed = false;
  const std::optional<long> time = fields.optionalWhole(3, failed);
  if (time && !isValidHhmm(*time)) {
    fields.error("JXTIME " + std::to_string(*time) + " IS NOT A TIME (HHMM)");
    failed = true;
  }
  const std::string dateText = fields.text(2);
  std::optional<Minutes> start;
  if (!dateText.empty()) {
    const std::optional<CardDate> date = parseCardDate(dateText);
    if (!date) {
      fields.error("JXDATE '" + dateText + "' IS NOT A DATE (DDMMMYY)");
    } else if (!failed && job.valid) {
      start = instantOf(*date, job.century, time.value_or(0));
      if (!start) fields.error("JXDATE '" + dateText + "' DOES NOT EXIST");
    }
  } else if (!failed && job.valid) {
    start = time ? *instantOf(job.startDate, job.century, *time) : job.start;
  }
  if (start) cards.inStart = *start;
}

void readStormTotal(CardFields& fields, const JobContext&, StationCards& cards) {
  fields.requireBlankExcept({1});
  const std::optional<double> storm = fields.real(1, 0.0);
  if (storm && *storm < 0) fields.rangeError("STORM", *storm, "AT LEAST 0");
  if (storm && *storm >= 0) cards.pb = *storm;
}

void readLoss(CardFields& fields, const JobContext&, StationCards& cards) {
  fields.requireBlankExcept({1, 2, 3});
  const std::optional<double> initial = fields.real(1, 0.0);
  const std::optional<double> rate = fields.real(2, 0.0);
  const std::optional<double> impervious = fields.real(3, 0.0);
  if (!initial || !rate || !impervious) return;
  bool ok = true;
  if (*initial < 0) fields.rangeError("STRTL", *initial, "AT LEAST 0"), ok = false;
  if (*rate < 0) fields.rangeError("CNSTL", *rate, "AT LEAST 0"), ok = false;
  if (*impervious < 0 || *impervious > 100) fields.rangeError("RTIMP", *impervious, "0 TO 100"), ok = false;
  if (ok) cards.lu = LossRates{*initial, *rate, *impervious};
}

void readInputRecord(CardFields& fields, const JobContext&, StationCards& cards) {
  const Card& card = fields.card();
  InputHydrographSpec spec;
  if (!parseZrCard(card, spec.parts, spec.intervalMinutes, fields.diagnostics())) return;
  spec.line = card.line;
  spec.recordName = pathname(spec.parts[0].value_or(""), *spec.parts[1], *spec.parts[2], "",
                             canonicalEPart(spec.intervalMinutes), spec.parts[5].value_or(""));
  cards.zr = spec;
}

void readCombine(CardFields& fields, const JobContext&, StationCards& cards) {
  fields.requireBlankExcept({1});
  const std::optional<long> count = fields.requiredWhole(1, "NCMP");
  if (count && *count < 2) fields.rangeError("NCMP", static_cast<double>(*count), "AT LEAST 2");
  if (count && *count >= 2) cards.hc = static_cast<int>(std::min<long>(*count, 1000000));
}

// DR and WR: the name of the diverted or pumped hydrograph to retrieve.
void readRetrieval(CardFields& fields, const JobContext&, StationCards& cards) {
  fields.requireBlankExcept({1});
  const std::string name = fields.text(1);
  if (name.empty()) {
    fields.error("NAME (COLUMNS 3-8) MUST BE GIVEN");
  } else {
    (fields.card().code == "DR" ? cards.drName : cards.wrName) = name;
  }
}

void readDiversion(CardFields& fields, const JobContext&, StationCards& cards) {
  fields.requireBlankExcept({1, 2, 3});
  const std::string name = fields.text(1);
  const std::optional<double> volume = fields.real(2, 0.0);
  const std::optional<double> rate = fields.real(3, 0.0);
  bool ok = volume && rate;
  if (name.empty()) fields.error("ISTAD NAME (COLUMNS 3-8) MUST BE GIVEN"), ok = false;
  if (volume && *volume < 0) fields.rangeError("DSTRMX", *volume, "AT LEAST 0"), ok = false;
  if (rate && *rate < 0) fields.rangeError("DVRSMX", *rate, "AT LEAST 0"), ok = false;
  if (!ok) return;
  cards.dtName = name;
  cards.dtVolume = *volume;
  cards.dtRate = *rate;
}

// NSTPS of RM and RS: 1 when blank, at most 1000 sub-reaches.
bool validSteps(CardFields& fields, long steps) {
  if (steps >= 1 && steps <= 1000) return true;
  fields.rangeError("NSTPS", static_cast<double>(steps), "1 TO 1000");
  return false;
}

void readMuskingum(CardFields& fields, const JobContext&, StationCards& cards) {
  fields.requireBlankExcept({1, 2, 3});
  const std::optional<long> steps = fields.whole(1, 1);
  const std::optional<double> k = fields.real(2, 0.0);
  const std::optional<double> x = fields.real(3, 0.0);
  if (!steps || !k || !x) return;
  bool ok = validSteps(fields, *steps);
  if (*k < 0) fields.rangeError("AMSKK", *k, "AT LEAST 0"), ok = false;
  if (*x < 0 || *x > 0.5) fields.rangeError("X", *x, "0 TO 0.5"), ok = false;
  if (ok) cards.rm = MuskingumSpec{static_cast<int>(*steps), *k, *x};
}

void readKinematicChannel(CardFields& fields, const JobContext&, StationCards& cards) {
  bool allBlank = false;
  cards.rk = readChannelCard(fields, false, allBlank);
}

// RD: a standard shape, or every field blank for an eight-point section.
void readCungeChannel(CardFields& fields, const JobContext&, StationCards& cards) {
  bool allBlank = false;
  cards.rd = readChannelCard(fields, true, allBlank);
  cards.rdAllBlank = allBlank;
}

// RC: the n values, length and slope of an eight-point section's reach.
void readSectionReach(CardFields& fields, const JobContext&, StationCards& cards) {
  fields.requireBlankExcept({1, 2, 3, 4, 5});
  const std::optional<double> left = fields.requiredReal(1, "ANL");
  const std::optional<double> channel = fields.requiredReal(2, "ANCH");
  const std::optional<double> right = fields.requiredReal(3, "ANR");
  const std::optional<double> length = fields.requiredReal(4, "RLNTH");
  const std::optional<double> slope = fields.requiredReal(5, "SEL");
  if (!left || !channel || !right || !length || !slope) return;
  bool ok = true;
  if (*left <= 0) fields.rangeError("ANL", *left, "ABOVE 0"), ok = false;
  if (*channel <= 0) fields.rangeError("ANCH", *channel, "ABOVE 0"), ok = false;
  if (*right <= 0) fields.rangeError("ANR", *right, "ABOVE 0"), ok = false;
  if (*length < 1) fields.rangeError("RLNTH", *length, "AT LEAST 1 FT"), ok = false;
  if (*slope <= 0) fields.rangeError("SEL", *slope, "ABOVE 0"), ok = false;
  if (!ok) return;
  EightPointSection section;
  section.nLeft = *left;
  section.nChannel = *channel;
  section.nRight = *right;
  cards.rc = section;
  cards.rcLength = *length;
  cards.rcSlope = *slope;
}

// RX and RY: the stations and elevations of the eight points.
void readSectionPoints(CardFields& fields, const JobContext&, StationCards& cards) {
  const bool stations = fields.card().code == "RX";
  fields.requireBlankExcept({1, 2, 3, 4, 5, 6, 7, 8});
  std::array<double, 8> values{};
  bool ok = true;
  for (int field = 1; field <= 8; ++field) {
    const std::optional<double> value = fields.real(field, 0.0);
    if (!value) ok = false;
    values[static_cast<std::size_t>(field - 1)] = value.value_or(0.0);
  }
  if (ok && stations) {
    for (std::size_t k = 1; k < 8; ++k) {
      if (values[k] < values[k - 1]) {
        fields.error("RX STATIONS MUST BE NON-DECREASING");
        ok = false;
        break;
      }
    }
    if (ok && values[7] <= values[0]) fields.error("RX STATION 8 MUST BE ABOVE STATION 1"), ok = false;
  }
  if (ok) (stations ? cards.rx : cards.ry) = values;
}

std::optional<InitialCondition> initialConditionOf(const std::string& type) {
  const std::string kind = type.substr(0, 4);
  if (kind == "STOR") return InitialCondition::Storage;
  if (kind == "FLOW") return InitialCondition::Outflow;
  if (kind == "ELEV") return InitialCondition::Elevation;
  return std::nullopt;
}

void readStorageRouting(CardFields& fields, const JobContext&, StationCards& cards) {
  fields.requireBlankExcept({1, 2, 3});
  const std::optional<long> steps = fields.whole(1, 1);
  const std::string type = base::upperAscii(fields.text(2));
  const std::optional<double> initial = fields.real(3, 0.0);
  if (!steps || !initial) return;
  StorageRoutingSpec spec;
  bool ok = validSteps(fields, *steps);
  if (const std::optional<InitialCondition> condition = initialConditionOf(type)) {
    spec.initial = *condition;
  } else {
    fields.error("FIELD 2 (COLUMNS 9-16) '" + type + "' MUST BE STOR, FLOW OR ELEV");
    ok = false;
  }
  // A pool elevation may lie below the datum; storages and outflows may not.
  if (ok && *initial < 0 && spec.initial != InitialCondition::Elevation) {
    if (*initial == -1 && spec.initial == InitialCondition::Outflow) {
      spec.initialFromInflow = true;
    } else {
      fields.rangeError("RSVRIC", *initial, "AT LEAST 0, OR -1 WITH FLOW");
      ok = false;
    }
  }
  if (!ok) return;
  spec.steps = static_cast<int>(*steps);
  spec.initialValue = *initial;
  cards.rs = spec;
}

void readLowOutlet(CardFields& fields, const JobContext&, StationCards& cards) {
  cards.sl = readOutletCard(fields, "CAREA", "COQL", "EXPL");
}

void readSpillway(CardFields& fields, const JobContext&, StationCards& cards) {
  cards.ss = readOutletCard(fields, "SPWID", "COQW", "EXPW");
}

void readPump(CardFields& fields, const JobContext&, StationCards& cards) {
  fields.requireBlankExcept({1, 2, 3, 4});
  const std::optional<double> on = fields.requiredReal(1, "ELON");
  const std::optional<double> capacity = fields.requiredReal(2, "QPUMP");
  const std::optional<double> off = fields.requiredReal(3, "ELOFF");
  const std::string name = fields.text(4);
  bool ok = on && capacity && off;
  if (name.empty()) fields.error("PUMPED HYDROGRAPH NAME (FIELD 4, COLUMNS 25-32) MUST BE GIVEN"), ok = false;
  if (capacity && *capacity <= 0) fields.rangeError("QPUMP", *capacity, "ABOVE 0"), ok = false;
  if (on && off && *off > *on)
    fields.error("ELOFF " + numberText(*off) + " MUST NOT BE ABOVE ELON " + numberText(*on)), ok = false;
  if (ok) cards.pumps.push_back(PumpSpec{*on, *capacity, *off, name, hydrographKey(name), fields.card().line});
}

const std::map<std::string, CardReader>& cardReaders() {
  static const std::map<std::string, CardReader> readers = {
      {"BA", readArea},           {"IN", readPrecipitationTiming}, {"PB", readStormTotal},
      {"LU", readLoss},           {"ZR", readInputRecord},         {"HC", readCombine},
      {"DR", readRetrieval},      {"WR", readRetrieval},           {"DT", readDiversion},
      {"RM", readMuskingum},      {"RK", readKinematicChannel},    {"RD", readCungeChannel},
      {"RC", readSectionReach},   {"RX", readSectionPoints},       {"RY", readSectionPoints},
      {"RS", readStorageRouting}, {"SL", readLowOutlet},           {"SS", readSpillway},
      {"WP", readPump},
  };
  return readers;
}

}  // namespace

const std::vector<double>* StationCards::listValues(const std::string& code) const {
  const auto found = lists.find(code);
  return found == lists.end() ? nullptr : &found->second.values;
}

void readCard(const Card& card, const JobContext& job, StationCards& cards, Diagnostics& diagnostics) {
  const auto reader = cardReaders().find(card.code);
  if (reader == cardReaders().end()) return;
  CardFields fields(card, diagnostics);
  reader->second(fields, job, cards);
}

// Checks of one list's values as its code requires.
bool checkList(const std::string& code, const ListCards& list, Diagnostics& diagnostics) {
  auto fail = [&](const std::string& rule) {
    diagnostics.error(ErrorClass::Deck, list.firstLine,
                      cardMessage(list.firstLine, code, code + " VALUES MUST BE " + rule));
    return false;
  };
  const std::vector<double>& v = list.values;
  const bool nonNegative = code != "SE";
  if (nonNegative && std::any_of(v.begin(), v.end(), [](double x) { return x < 0; })) return fail("NON-NEGATIVE");
  bool increasing = true;
  bool nonDecreasing = true;
  for (std::size_t k = 1; k < v.size(); ++k) {
    increasing = increasing && v[k] > v[k - 1];
    nonDecreasing = nonDecreasing && v[k] >= v[k - 1];
  }
  if ((code == "SV" || code == "SE") && !increasing) return fail("INCREASING");
  if ((code == "PC" || code == "SQ" || code == "DI") && !nonDecreasing) return fail("NON-DECREASING");
  return true;
}

}  // namespace velmora::hec1
