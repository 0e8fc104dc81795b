// The two land-use table pages of the watershed wizard: Land use and soil
// (LossRates) and Channel information (BasinNs).

#include "app/editors/rules/area_field.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/rules/land_use_list.h"
#include "app/editors/rules/stored_rows.h"
#include "app/editors/rules/totals_check.h"
#include "app/editors/rules/watershed_wizard_bounds.h"
#include "app/editors/rules/watershed_wizard_pages.h"
#include "app/shared/rules/read_tolerant.h"
#include "model/area_sign.h"
#include "model/land_use_total.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"
#include "platform/core/number_text.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

using Shown = FieldText::Shown;

QString cell(const LandUseTableValues& values, int row, int column) {
  const QStringList& cells = values.rows[row];
  return column < cells.size() ? cells[column] : QString();
}

// A member of a land-use row that a grid column shows.
template <class Row>
struct Column {
  std::string (Row::*get)() const;
  void (Row::*set)(const core::Value&);
  const char* member;
};

// A member's text as loading shows it, "" for one the row lacks.
template <class Row>
std::string loadedOf(const Row& row, std::string (Row::*get)() const) {
  return FieldText::loaded([&] { return (row.*get)(); });
}

// Whether each member of the row already reads as its cell.
template <class Row, std::size_t N>
bool readsAs(const Row& row, const std::array<Column<Row>, N>& columns, const LandUseTableValues& values, int index,
             Shown shown) {
  for (std::size_t column = 0; column < N; ++column) {
    const std::optional<std::string> held = FieldText::held([&] { return (row.*columns[column].get)(); });
    if (!FieldText::heldReadsAs(held, cell(values, index, int(column)), shown)) return false;
  }
  return true;
}

// Writes the number of each cell whose member does not already read as it.
template <class Row, std::size_t N>
void store(Row& row, const std::array<Column<Row>, N>& columns, const LandUseTableValues& values, int index,
           Shown shown) {
  for (std::size_t column = 0; column < N; ++column) {
    FieldText::storeCell(row, columns[column].get, columns[column].set, cell(values, index, int(column)), shown);
  }
}

// The grid row of a stored land-use row: the county land use the run reads
// it as; 0 for a row the run does not read as one.
int gridRowOf(const model::SubshedRow& row) { return model::countyLandUseOf(row.RowID()).value_or(0); }

// The stored row the grid row shows: the last of its land use, as the run's
// table takes the last; none when the table holds none.
template <class Rows>
auto shownRow(const Rows& rows, int gridRow) {
  typename Rows::value_type shown;
  for (const auto& row : rows) {
    if (gridRowOf(*row) == gridRow) shown = row;
  }
  return shown;
}

const std::array<Column<model::LossRate>, 3> kSoilColumns{
    {{&model::LossRate::TypeB, &model::LossRate::TypeB, "Type_B"},
     {&model::LossRate::TypeC, &model::LossRate::TypeC, "Type_C"},
     {&model::LossRate::TypeD, &model::LossRate::TypeD, "Type_D"}}};
const std::array<Column<model::BasinN>, 2> kChannelColumns{
    {{&model::BasinN::Developed, &model::BasinN::Developed, "Developed"},
     {&model::BasinN::Undeveloped, &model::BasinN::Undeveloped, "Undeveloped"}}};

// The first cell of grid row `index` (from 0) that the page writes over the
// stored row (every cell of a row it adds, `stored` null) and the run
// refuses as an amount of table `table`: its refusal shown, the verdict on
// the cell.
template <class Row, std::size_t N>
std::optional<PageVerdict> amountRefused(const Row* stored, const std::array<Column<Row>, N>& columns,
                                         const LandUseTableValues& values, int index, Shown shown, const char* table,
                                         const QString& grid, gui::Messages& messages, QWidget* owner) {
  for (std::size_t column = 0; column < N; ++column) {
    const QString text = cell(values, index, int(column));
    if (stored != nullptr &&
        FieldText::heldReadsAs(FieldText::held([&] { return (stored->*columns[column].get)(); }), text, shown)) {
      continue;
    }
    const QString refusal = WatershedWizardBounds::amount(table, index + 1, columns[column].member, text);
    if (!WatershedWizardBounds::check(refusal, messages, owner)) {
      return PageVerdict::refusedAtCell(grid, index + 1, int(column) + 2);
    }
  }
  return std::nullopt;
}

// The loss-rate amounts as the run will read them once the grid rows
// `written` (from 0) are stored: nothing where the run refuses the table
// or the area by their reads (a key that is no land use, an amount or area
// that is no number) or does not weigh them (the loss rate and the
// imperviousness both given).
struct StoredAmounts {
  model::bounds::LossRateAmounts amounts{};
  double squareMiles = 0;
};
std::optional<StoredAmounts> amountsAsStored(const model::Subshed& shed,
                                             const std::vector<std::shared_ptr<model::LossRate>>& rows,
                                             const LandUseTableValues& values, const std::vector<int>& written) {
  using shared::ReadTolerant;
  if (ReadTolerant::orNone([&] { return shed.Pct_Imp_bol(); }) &&
      ReadTolerant::orNone([&] { return shed.Inf_Rate_bol(); })) {
    return std::nullopt;
  }
  const core::NumberReading area = core::readNumber(FieldText::loaded([&] { return shed.Area(); }));
  if (area.status != core::NumberStatus::Ok || model::subbasinAreaFault(area.value) != model::SubbasinAreaFault::None) {
    return std::nullopt;
  }
  StoredAmounts stored;
  stored.squareMiles = model::squareMilesOfArea(area.value);
  std::array<bool, model::bounds::kCountyLandUses> held{};
  const auto put = [&](int landUse, std::size_t group, double value) {
    stored.amounts[model::bounds::amountAt(static_cast<std::size_t>(landUse - 1), group)] = static_cast<float>(value);
  };
  for (const std::shared_ptr<model::LossRate>& row : rows) {
    const std::optional<int> landUse = model::countyLandUseOf(row->RowID());
    if (!landUse || held[static_cast<std::size_t>(*landUse - 1)]) return std::nullopt;
    held[static_cast<std::size_t>(*landUse - 1)] = true;
    for (std::size_t group = 0; group < kSoilColumns.size(); ++group) {
      const std::optional<double> amount = FieldText::number(loadedOf(*row, kSoilColumns[group].get));
      if (!amount) return std::nullopt;
      put(*landUse, group, *amount);
    }
  }
  for (const int index : written) {
    for (std::size_t group = 0; group < kSoilColumns.size(); ++group) {
      put(index + 1, group, FieldText::cellValue(cell(values, index, int(group))));
    }
  }
  return stored;
}

}  // namespace

LandUseTableValues WatershedWizardPages::loadLandSoil(int dataRows) const {
  LandUseTableValues values = LandUseTableValues::empty(dataRows, 3);
  for (const std::shared_ptr<model::LossRate>& row : StoredRows::of([&] { return subshed_->LossRatesAsStored(); })) {
    const int gridRow = gridRowOf(*row);
    if (gridRow < 1 || gridRow > dataRows) continue;
    values.rows[gridRow - 1] = QStringList{FieldText::shownOrEmptyWhenZero(loadedOf(*row, &model::LossRate::TypeB)),
                                           FieldText::shownOrEmptyWhenZero(loadedOf(*row, &model::LossRate::TypeC)),
                                           FieldText::shownOrEmptyWhenZero(loadedOf(*row, &model::LossRate::TypeD))};
  }
  values.percentage = shared::ReadTolerant::orNone([&] { return subshed_->SpecFractionLossRate(); });
  return values;
}

PageVerdict WatershedWizardPages::saveLandSoil(const LandUseTableValues& values) {
  const std::vector<std::shared_ptr<model::LossRate>> rows =
      StoredRows::of([&] { return subshed_->LossRatesAsStored(); });
  // Each amount the page writes, and the total the rows then hold, is one
  // the run takes, before anything is written.
  std::vector<int> written;
  for (int row = 0; row < values.rows.size(); ++row) {
    const std::shared_ptr<model::LossRate> stored = shownRow(rows, row + 1);
    if (stored) {
      if (readsAs(*stored, kSoilColumns, values, row, Shown::EmptyWhenZero)) continue;
    } else if (FieldText::cellValue(cell(values, row, 0)) == 0 && FieldText::cellValue(cell(values, row, 1)) == 0 &&
               FieldText::cellValue(cell(values, row, 2)) == 0) {
      continue;  // a land use without a row reads as none
    }
    if (const std::optional<PageVerdict> refused =
            amountRefused(stored.get(), kSoilColumns, values, row, Shown::EmptyWhenZero, "Loss_Rate",
                          QStringLiteral("fgSoilType"), messages_, owner_)) {
      return *refused;
    }
    written.push_back(row);
  }
  if (!written.empty()) {
    if (const std::optional<StoredAmounts> stored = amountsAsStored(*subshed_, rows, values, written)) {
      if (!WatershedWizardBounds::check(WatershedWizardBounds::landUseTotal(stored->amounts, stored->squareMiles),
                                        messages_, owner_)) {
        return PageVerdict::refused(QStringLiteral("fgSoilType"));
      }
    }
  }
  for (const int row : written) {
    const std::shared_ptr<model::LossRate> stored = shownRow(rows, row + 1);
    // A land use's row keeps its key ("R7" stays "R7").
    const std::string key = stored ? stored->RowID() : LandUseList::rowKey(row + 1);
    store(*subshed_->LossRates()->Add(key), kSoilColumns, values, row, Shown::EmptyWhenZero);
  }
  // Every stored row counts, those the grid does not show included.
  float total = 0;
  for (const std::shared_ptr<model::LossRate>& rate : StoredRows::of([&] { return subshed_->LossRatesAsStored(); })) {
    TotalsCheck::add(total, loadedOf(*rate, &model::LossRate::TypeB));
    TotalsCheck::add(total, loadedOf(*rate, &model::LossRate::TypeC));
    TotalsCheck::add(total, loadedOf(*rate, &model::LossRate::TypeD));
  }
  if (!totalsPass(total, values.percentage)) return landUseTotalsFailed(false, values.percentage, total);
  storeFraction(false, values.percentage);
  return PageVerdict::ok();
}

LandUseTableValues WatershedWizardPages::loadChannel(int dataRows) const {
  LandUseTableValues values = LandUseTableValues::empty(dataRows, 2);
  for (const std::shared_ptr<model::BasinN>& row : StoredRows::of([&] { return subshed_->BasinNsAsStored(); })) {
    const int gridRow = gridRowOf(*row);
    if (gridRow < 1 || gridRow > dataRows) continue;
    values.rows[gridRow - 1] = QStringList{FieldText::shown(loadedOf(*row, &model::BasinN::Developed)),
                                           FieldText::shown(loadedOf(*row, &model::BasinN::Undeveloped))};
  }
  values.percentage = shared::ReadTolerant::orNone([&] { return subshed_->SpecFractionBasinN(); });
  return values;
}

PageVerdict WatershedWizardPages::saveChannel(const LandUseTableValues& values) {
  // Only land uses with a channelized area gain or keep a row; a stored row
  // that the page shows unchanged stays, zeros and all.
  const std::vector<std::shared_ptr<model::BasinN>> rows = StoredRows::of([&] { return subshed_->BasinNsAsStored(); });
  const auto keeps = [&](int row) {
    return FieldText::cellValue(cell(values, row, 0)) > 0 || FieldText::cellValue(cell(values, row, 1)) > 0;
  };
  // Each amount the page writes is one the run takes, before anything is
  // written.
  for (int row = 0; row < values.rows.size(); ++row) {
    const std::shared_ptr<model::BasinN> stored = shownRow(rows, row + 1);
    if ((stored && readsAs(*stored, kChannelColumns, values, row, Shown::AsStored)) || !keeps(row)) continue;
    if (const std::optional<PageVerdict> refused =
            amountRefused(stored.get(), kChannelColumns, values, row, Shown::AsStored, "Basin_n",
                          QStringLiteral("fgChannelized"), messages_, owner_)) {
      return *refused;
    }
  }
  for (int row = 0; row < values.rows.size(); ++row) {
    const std::shared_ptr<model::BasinN> stored = shownRow(rows, row + 1);
    const std::string key = stored ? stored->RowID() : LandUseList::rowKey(row + 1);
    if (stored && readsAs(*stored, kChannelColumns, values, row, Shown::AsStored)) continue;
    if (keeps(row)) {
      store(*subshed_->BasinNs()->Add(key), kChannelColumns, values, row, Shown::AsStored);
    } else if (stored) {
      subshed_->BasinNs()->Remove(key);
    }
  }
  float total = 0;
  for (const std::shared_ptr<model::BasinN>& channel : StoredRows::of([&] { return subshed_->BasinNsAsStored(); })) {
    TotalsCheck::add(total, loadedOf(*channel, &model::BasinN::Developed));
    TotalsCheck::add(total, loadedOf(*channel, &model::BasinN::Undeveloped));
  }
  if (!totalsPass(total, values.percentage)) return landUseTotalsFailed(true, values.percentage, total);
  storeFraction(true, values.percentage);
  return PageVerdict::ok();
}

void WatershedWizardPages::storeFraction(bool channel, bool percentage) {
  model::Subshed& shed = *subshed_;
  if (channel) {
    if (!shared::ReadTolerant::readsAs([&] { return shed.SpecFractionBasinN(); }, percentage)) {
      shed.SpecFractionBasinN(percentage);
    }
  } else if (!shared::ReadTolerant::readsAs([&] { return shed.SpecFractionLossRate(); }, percentage)) {
    shed.SpecFractionLossRate(percentage);
  }
}

bool WatershedWizardPages::totalsPass(float total, bool percentage) const {
  // Areas are checked against the area as stored, in its own unit or in the
  // other one: the run takes either.
  const double area = FieldText::number(FieldText::loaded([&] { return subshed_->Area(); })).value_or(0.0);
  return percentage ? TotalsCheck::fractionOrPercentPasses(total) : TotalsCheck::subbasinAreaPasses(total, area);
}

PageVerdict WatershedWizardPages::landUseTotalsFailed(bool channel, bool percentage, float total) {
  QString title;
  QString text;
  if (percentage) {
    title = channel ? QStringLiteral("Invalid percentage or fraction") : QString();
    text =
        channel
            ? QStringLiteral(
                  "The land use percentage or fraction should total 1 or 100 respectively; please add the "
                  "appropriate values.")
            : QStringLiteral("The land use percentage or fraction should total 1 or 100 respectively; please adjust.");
  } else {
    // The area with its unit, as the General page shows it, and the total
    // the grid gives, in the unit whose area it lies nearer to.
    title = channel ? QStringLiteral("Invalid land use") : QString();
    const std::string stored = FieldText::loaded([&] { return subshed_->Area(); });
    const AreaField::OnScreen area = AreaField::load(stored);
    const auto unit = [](bool squareMiles) {
      return squareMiles ? QStringLiteral(" square miles") : QStringLiteral(" acres");
    };
    const bool totalInSquareMiles = TotalsCheck::totalInSquareMiles(total, FieldText::number(stored).value_or(0.0));
    text = QStringLiteral("The land use areas should total to the watershed area (") + area.text +
           unit(area.squareMiles) + QStringLiteral("; these areas total ") + gui::NumberText::screenText(total) +
           unit(totalInSquareMiles) + QStringLiteral("); please adjust.");
  }
  messages_.beep();
  messages_.show(owner_, gui::MessageIcon::Exclamation, title, text);
  storeFraction(channel, percentage);
  PageVerdict verdict = PageVerdict::refused();
  verdict.reload = true;
  return verdict;
}

}  // namespace velmora::editors
