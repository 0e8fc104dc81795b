#pragma once

// StoredRows: a subbasin's land-use or travel-time table as stored, read by
// a page that must open over a file written by hand: a table the file lacks
// holds no rows.
//
//   for (const auto& row : StoredRows::of([&] { return shed.LossRatesAsStored(); })) ...
//   const auto row = StoredRows::item([&] { return shed.NolteImpersAsStored(); }, "R01");

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared/rules/read_tolerant.h"

namespace velmora::editors {

class StoredRows {
 public:
  // The table's rows in their order; none for a missing table.
  template <class Read>
  static auto of(Read&& read) {
    using Row = typename std::decay_t<decltype(*read())>::RowType;
    std::vector<std::shared_ptr<Row>> rows;
    if (const auto table = shared::ReadTolerant::unlessMissing(read)) {
      for (const std::shared_ptr<Row>& row : **table) rows.push_back(row);
    }
    return rows;
  }

  // The row under the key; none for a missing table.
  template <class Read>
  static auto item(Read&& read, const std::string& key) {
    using Row = typename std::decay_t<decltype(*read())>::RowType;
    const auto table = shared::ReadTolerant::unlessMissing(read);
    return table ? (*table)->item(std::string_view(key)) : std::shared_ptr<Row>();
  }
};

}  // namespace velmora::editors
