/*
 * Refuses, before the detention dialog writes anything, the pumps the run would refuse.
 * firstPumping picks the first pump whose discharge box reads as a number model::pumpsWith
 * accepts. pumps then judges two relations in turn: a pumping pump in a pond whose description
 * gives no elevations, then a pumped hydrograph name that model::HydrographNameFault faults. Each
 * is judged only when OK writes one of the values in it. A refusal carries the run's words and a
 * verdict that focuses the offending box on the pump tab.
 */
#include "app/editors/rules/pump_relation_check.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/run_choices.h"
#include "model/detention.h"
#include "model/element.h"
#include "model/hydrograph_name.h"
#include "model/member_names.h"
#include "model/storage_rules.h"
#include "model/table_relations.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

// The first pump whose discharge box reads as a number with which HEC-1
// pumps; -1 for none.
int firstPumping(const DetentionValues& values) {
  // Column 0 of each pump row is its discharge box.
  for (std::size_t pump = 0; pump < values.pumps.size(); ++pump) {
    const std::optional<double> discharge = gui::NumberText::read(values.pumps[pump][0]);
    // The range test keeps the cast to float defined: a reading beyond float's largest magnitude
    // is passed over, as if it did not pump.
    if (discharge && std::fabs(*discharge) <= std::numeric_limits<float>::max() &&
        model::pumpsWith(static_cast<float>(*discharge))) {
      return static_cast<int>(pump);
    }
  }
  return -1;
}

}  // namespace

std::optional<RelationRefusal> PumpRelationCheck::pumps(const model::Detention& detention,
                                                        const DetentionValues& values, int pumpTab) {
  if (RunChoices::nolteMethod(*detention.Parent())) return std::nullopt;
  const int pump = firstPumping(values);
  // No pump pumps, so neither relation can be refused.
  if (pump < 0) return std::nullopt;
  const QString& discharge = values.pumps[static_cast<std::size_t>(pump)][0];
  bool dischargeWritten = false;
  // Any pump's discharge counts as written, not only the pumping one's, so editing pump 3 still
  // judges pump 1.
  for (std::int16_t k = 0; k < static_cast<std::int16_t>(values.pumps.size()); ++k) {
    dischargeWritten = dischargeWritten || !FieldText::heldReadsAs(
                                               FieldText::held([&] { return detention.GetPumpDischarge(k); }),
                                               values.pumps[static_cast<std::size_t>(k)][0]);
  }
  // For pump index 0 with "25" this reads: pump 1 has a discharge of "25".
  const std::string pumps = "pump " + std::to_string(pump + 1) + " has a discharge of " +
                            RelationRefusal::quoted(discharge).toStdString();
  const auto capitalized = [](const std::string& words) {
    QString text = QString::fromStdString(words);
    // The words begin the message, so only their first letter is raised.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
  };

  // An unknown method text gives null, and then the elevation relation is not judged.
  const model::relations::PondDescription* description =
      model::relations::pondDescriptionOf(values.method.toStdString());
  const bool methodWritten =
      !FieldText::heldReadsAs(TextForm::Plain, FieldText::held([&] { return detention.DType(); }), values.method);
  if (description != nullptr && !description->layout.elevations && (dischargeWritten || methodWritten)) {
    const std::string named =
        std::string(model::MemberLabel("Det_Table", "DType")) + " " + RelationRefusal::quoted(values.method).toStdString();
    // The focus box is named by the one-based pump number: index 0 gives txtpump1_0.
    return RelationRefusal{capitalized(model::pumpWithoutElevationsWords(pumps, named)) + ".",
                           PageVerdict::refused(QStringLiteral("txtpump%1_0").arg(pump + 1),
                                                PageVerdict::Mark::SelectAll, pumpTab)};
  }

  const bool nameWritten = !FieldText::heldReadsAs(
      TextForm::Plain, FieldText::held([&] { return detention.Pumped_hydrograph_name(); }), values.pumpedName);
  const std::string name = values.pumpedName.toStdString();
  const std::string fault = model::HydrographNameFault(name, "\"" + name + "\"");
  // An empty fault means the name is accepted.
  if (fault.empty() || !(dischargeWritten || nameWritten)) return std::nullopt;
  return RelationRefusal{RelationRefusal::label("Det_Table", "Pumped_hydrograph_name") + QString::fromStdString(fault) +
                             "; " + QString::fromStdString(model::pumpedNameWords(pumps)) + ".",
                         PageVerdict::refused(QStringLiteral("txtpump_hydrograph_name"), PageVerdict::Mark::SelectAll,
                                              pumpTab)};
}

}  // namespace velmora::editors
