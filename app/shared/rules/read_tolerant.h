#pragma once

// ReadTolerant: reads of the model's numeric and Boolean members that give
// "none" instead of failing. The model's typed reads fail (type mismatch,
// core::ComponentError) on an empty or non-numeric stored text; a window
// filling a page reads every such member through here, so that filling a
// page never fails on stored data:
//
//   const int zone = ReadTolerant::orNone([&] { return project.Nolte_Zone().toLong(); });
//   for (auto& spec : ReadTolerant::orNone([&] { return design.StormSpecs(); })) ...
//
// A failed read counts as none: no option chosen, no entry selected, 0,
// false, an empty list. Only core::ComponentError is taken for a failed
// read; any other exception passes.

#include <cstdint>
#include <optional>
#include <type_traits>

#include "platform/core/component_error.h"
#include "platform/xml/xml_error.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::shared {

class ReadTolerant {
 public:
  template <class Read>
  using Result = std::decay_t<std::invoke_result_t<Read&>>;

  // The value read, or nothing when the read fails.
  template <class Read>
  static std::optional<Result<Read>> value(Read&& read) {
    try {
      return read();
    } catch (const core::ComponentError&) {
      return std::nullopt;
    }
  }

  // The value read, or the type's none (0, false, an empty list) when the
  // read fails.
  template <class Read>
  static Result<Read> orNone(Read&& read) {
    return value(read).value_or(Result<Read>{});
  }

  // The value read to compare with what a page would store: as value(),
  // but a member missing from the file (the model's "no such node") reads
  // as the type's none, as an empty one would ("" for a text), so that a
  // page written back unchanged writes nothing into such a file.
  template <class Read>
  static std::optional<Result<Read>> stored(Read&& read) {
    try {
      return read();
    } catch (const core::ComponentError& failure) {
      if (failure.number() == xml::kNoSuchNodeError) return Result<Read>{};
      return std::nullopt;
    }
  }

  // The value read, or nothing for a member missing from the file; any
  // other failure passes. For a page that tells a missing member from an
  // empty one: it writes nothing for a missing member that it shows as it
  // shows none.
  template <class Read>
  static std::optional<Result<Read>> unlessMissing(Read&& read) {
    try {
      return read();
    } catch (const core::ComponentError& failure) {
      if (failure.number() == xml::kNoSuchNodeError) return std::nullopt;
      throw;
    }
  }

  // Whether the member reads as `expected` (read as stored() reads it); a
  // stored text that reads as no value counts as another.
  template <class Read, class T>
  static bool readsAs(Read&& read, const T& expected) {
    const std::optional<Result<Read>> held = stored(read);
    return held && *held == expected;
  }

  // The run method, 0 when unreadable.
  static std::int32_t method(const model::BasinProject& project);
  // The Nolte method: a run method below 3, an unreadable one included
  // (RunMethod::countsAsNolte).
  static bool isNolteMethod(const model::BasinProject& project);
};

}  // namespace velmora::shared
