// The two land-use table pages of the watershed wizard: Land use and soil
// (LossRates) and Channel information (BasinNs).

#include "app/editors/rules/area_field.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/rules/land_use_list.h"
#include "app/editors/rules/totals_check.h"
#include "app/editors/rules/watershed_wizard_pages.h"
#include "app/shared/rules/read_tolerant.h"
#include "model/subshed.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

QString cell(const LandUseTableValues& values, int row, int column) {
  const QStringList& cells = values.rows[row];
  return column < cells.size() ? cells[column] : QString();
}

}  // namespace

LandUseTableValues WatershedWizardPages::loadLandSoil(int dataRows) const {
  LandUseTableValues values = LandUseTableValues::empty(dataRows, 3);
  for (const std::shared_ptr<model::LossRate>& row : *subshed_->LossRates()) {
    const int gridRow = LandUseList::gridRowOf(row->RowID());
    if (gridRow < 1 || gridRow > dataRows) continue;
    values.rows[gridRow - 1] =
        QStringList{FieldText::shownOrEmptyWhenZero(row->TypeB()), FieldText::shownOrEmptyWhenZero(row->TypeC()),
                    FieldText::shownOrEmptyWhenZero(row->TypeD())};
  }
  values.percentage = shared::ReadTolerant::orNone([&] { return subshed_->SpecFractionLossRate(); });
  return values;
}

PageVerdict WatershedWizardPages::saveLandSoil(const LandUseTableValues& values) {
  model::LossRates& rates = *subshed_->LossRates();
  for (int row = 0; row < values.rows.size(); ++row) {
    const std::shared_ptr<model::LossRate> rate = rates.Add(LandUseList::rowKey(row + 1));
    rate->TypeB(FieldText::cellValue(cell(values, row, 0)));
    rate->TypeC(FieldText::cellValue(cell(values, row, 1)));
    rate->TypeD(FieldText::cellValue(cell(values, row, 2)));
  }
  // Every stored row counts, those the grid does not show included.
  float total = 0;
  for (const std::shared_ptr<model::LossRate>& rate : rates) {
    TotalsCheck::add(total, rate->TypeB());
    TotalsCheck::add(total, rate->TypeC());
    TotalsCheck::add(total, rate->TypeD());
  }
  if (!totalsPass(total, values.percentage)) return landUseTotalsFailed(false, values.percentage, total);
  subshed_->SpecFractionLossRate(values.percentage);
  return PageVerdict::ok();
}

LandUseTableValues WatershedWizardPages::loadChannel(int dataRows) const {
  LandUseTableValues values = LandUseTableValues::empty(dataRows, 2);
  for (const std::shared_ptr<model::BasinN>& row : *subshed_->BasinNs()) {
    const int gridRow = LandUseList::gridRowOf(row->RowID());
    if (gridRow < 1 || gridRow > dataRows) continue;
    values.rows[gridRow - 1] = QStringList{FieldText::shown(row->Developed()), FieldText::shown(row->Undeveloped())};
  }
  values.percentage = shared::ReadTolerant::orNone([&] { return subshed_->SpecFractionBasinN(); });
  return values;
}

PageVerdict WatershedWizardPages::saveChannel(const LandUseTableValues& values) {
  model::BasinNs& channels = *subshed_->BasinNs();
  // Only land uses with a channelized area keep a row.
  for (int row = 0; row < values.rows.size(); ++row) {
    const std::string key = LandUseList::rowKey(row + 1);
    const double developed = FieldText::cellValue(cell(values, row, 0));
    const double undeveloped = FieldText::cellValue(cell(values, row, 1));
    if (developed > 0 || undeveloped > 0) {
      const std::shared_ptr<model::BasinN> channel = channels.Add(key);
      channel->Developed(developed);
      channel->Undeveloped(undeveloped);
    } else if (channels.item(key)) {
      channels.Remove(key);
    }
  }
  float total = 0;
  for (const std::shared_ptr<model::BasinN>& channel : channels) {
    TotalsCheck::add(total, channel->Developed());
    TotalsCheck::add(total, channel->Undeveloped());
  }
  if (!totalsPass(total, values.percentage)) return landUseTotalsFailed(true, values.percentage, total);
  subshed_->SpecFractionBasinN(values.percentage);
  return PageVerdict::ok();
}

bool WatershedWizardPages::totalsPass(float total, bool percentage) const {
  // Areas are checked against the area as stored, in its own unit or in the
  // other one: the run takes either.
  const double area = FieldText::number(subshed_->Area()).value_or(0.0);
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
    // the grid gives.
    title = channel ? QStringLiteral("Invalid land use") : QString();
    const AreaField::OnScreen area = AreaField::load(subshed_->Area());
    text = QStringLiteral("The land use areas should total to the watershed area (") + area.text +
           (area.squareMiles ? QStringLiteral(" square miles") : QStringLiteral(" acres")) +
           QStringLiteral("; these areas total ") + gui::NumberText::screenText(total) +
           QStringLiteral("); please adjust.");
  }
  messages_.beep();
  messages_.show(owner_, gui::MessageIcon::Exclamation, title, text);
  if (channel) {
    subshed_->SpecFractionBasinN(percentage);
  } else {
    subshed_->SpecFractionLossRate(percentage);
  }
  PageVerdict verdict = PageVerdict::refused();
  verdict.reload = true;
  return verdict;
}

}  // namespace velmora::editors
