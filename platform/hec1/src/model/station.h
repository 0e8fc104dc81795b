#pragma once
// One station as its cards give it: its operation with the values the
// computation needs, the records to store and the texts to print. The deck
// reader fills it; the methods read it and never look at card text.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/hec1/src/model/diversion_spec.h"
#include "platform/hec1/src/model/operation.h"
#include "platform/hec1/src/model/record_name.h"
#include "platform/hec1/src/model/routing_spec.h"
#include "platform/hec1/src/model/runoff_spec.h"
#include "platform/hec1/src/model/storage_spec.h"

namespace velmora::hec1 {

struct InputHydrographSpec {
  double areaSqMi = 0.0;
  PathParts parts;          // A, B, C, E, F as the ZR card names them
  int intervalMinutes = 0;  // the E part in minutes
  std::string recordName;   // /A/B/C//E/F/ with the library's E spelling
  int line = 0;
};

struct RetrievalSpec {
  std::string name;  // as written
  std::string key;   // upper case without blanks
};

struct CombineSpec {
  int count = 0;
};

using OperationSpec = std::variant<RunoffSpec, InputHydrographSpec, RetrievalSpec, CombineSpec, DiversionSpec,
                                   MuskingumSpec, ChannelSpec, StorageRoutingSpec>;

// One ZW card: the record to store after the station is computed.
struct RecordRequest {
  int line = 0;
  std::string cPart;                        // FLOW, STORAGE, STAGE or ELEV
  std::optional<std::string> aPart, fPart;  // as the card names them
  std::string pathname;                     // resolved by the deck check
};

struct StationSpec {
  int kkLine = 0;
  std::string name;                // as written, trimmed
  std::string description;         // columns 9-80 of the KK card, trimmed
  std::vector<std::string> notes;  // KM texts
  Operation operation = Operation::Runoff;
  int operationLine = 0;
  OperationSpec spec;
  std::vector<RecordRequest> records;
  std::optional<PathParts> inputParts;    // the ZR card's parts, for A and F
  std::vector<std::string> deckWarnings;  // found by the deck check, printed in the section
  bool valid = false;                     // built without a deck error; only then is spec the operation's
};

// Upper case without blanks: how names of diverted and pumped hydrographs
// are compared.
std::string hydrographKey(std::string_view name);

}  // namespace velmora::hec1
