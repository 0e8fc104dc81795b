/*
 * Drives the routing wizard's pages over RoutingValues. caption and windowTitle name the pages,
 * and modelPage, next and back give their order: Model leads to the chosen model's page, every
 * other page leads to Finished. Each page has a FieldTable of its boxes. LoadPage fills one page's
 * values from the Routing. SavePage validates the element ID, then, inside ModelWrite::guarded,
 * refuses any relation the page would break before it stores a member. A member is written only
 * where its stored text does not already read as the page's, so an unchanged page writes nothing.
 */
#include "app/editors/rules/routing_pages.h"

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/model_write.h"
#include "app/editors/rules/section_relation_check.h"
#include "app/editors/rules/table_relation_check.h"
#include "app/shared/rules/element_id_rule.h"
#include "app/shared/rules/read_tolerant.h"
#include "app/shared/rules/stored_value.h"
#include "model/element.h"
#include "model/routing.h"
#include "platform/core/number_text.h"

namespace velmora::editors {
namespace {

// Where each row of the eight-point page is stored: the point list and the
// position of its station (the elevation follows it).
enum class PointList { Left, Channel, Right };
// One eight-point row: which point list holds it, and the index of its station there.
struct PointPlace {
  PointList list;
  std::int16_t station;
};
// The rows are three left overbank points, two channel points and three right bank points.
// Stations sit at even indexes and elevations at the next one. For example, row 4 ("Channel pt 2")
// is channel index 2, with its elevation at index 3.
constexpr std::array<PointPlace, 8> kPointPlaces{{{PointList::Left, 0},
                                                  {PointList::Left, 2},
                                                  {PointList::Left, 4},
                                                  {PointList::Channel, 0},
                                                  {PointList::Channel, 2},
                                                  {PointList::Right, 0},
                                                  {PointList::Right, 2},
                                                  {PointList::Right, 4}}};

// A point's stored text; nothing for a point the file lacks.
std::optional<std::string> heldPoint(const model::Routing& routing, PointList list, std::int16_t index) {
  return FieldText::held([&] {
    switch (list) {
      case PointList::Left: return routing.GetLeftOverbank(index);
      case PointList::Channel: return routing.GetChannel(index);
      case PointList::Right: return routing.GetRightBank(index);
    }
    // Reached only for a list value outside the enum; it gives an empty text.
    return std::string();
  });
}

// The setters take the value before the index, unlike the getters.
void setPoint(model::Routing& routing, PointList list, std::int16_t index, const core::Value& value) {
  switch (list) {
    case PointList::Left: routing.SetLeftOverbank(value, index); break;
    case PointList::Channel: routing.SetChannel(value, index); break;
    case PointList::Right: routing.SetRightBank(value, index); break;
  }
}

// A point box, written when its stored text does not read as it.
bool writesPoint(const model::Routing& routing, PointList list, std::int16_t index, const QString& text) {
  return !FieldText::heldReadsAs(heldPoint(routing, list, index), text);
}
void storePoint(model::Routing& routing, PointList list, std::int16_t index, const QString& text) {
  // The box's text is converted by FieldText::stored only when it is written.
  if (writesPoint(routing, list, index, text)) setPoint(routing, list, index, FieldText::stored(text));
}

// Whether the eight-point page writes a station.
bool writesStation(const model::Routing& routing, const EightPointValues& values) {
  // Only the station boxes are looked at here, and the first row that writes ends the search.
  for (std::size_t row = 0; row < kPointPlaces.size(); ++row) {
    if (writesPoint(routing, kPointPlaces[row].list, kPointPlaces[row].station, values.station[row])) return true;
  }
  return false;
}

// The stored model as an option index 0 to 4, or nothing.
std::optional<int> modelOption(const std::string& stored) {
  const core::NumberReading reading = core::readNumber(stored);
  // A text that does not read as a number gives no option.
  if (reading.status != core::NumberStatus::Ok) return std::nullopt;
  for (int index = 0; index <= 4; ++index) {
    // Only a whole number 0 to 4 matches: "2.5" matches none and gives nothing.
    if (reading.value == index) return index;
  }
  return std::nullopt;
}

// A chosen channel type to store: a stored type that reads as another, or
// a type other than the first, which the page shows for a type the file
// lacks.
template <class Read>
bool storesType(const model::Routing& routing, const char* member, Read read, const std::optional<int>& chosen);

// A stored channel type as an option 1 to 3, or nothing.
template <class Read>
std::optional<int> typeOption(Read read) {
  const std::optional<model::RouteTypes> type = shared::ReadTolerant::value(read);
  // An unreadable type, or one outside rtPipe to rtTrapezoid, gives nothing.
  if (!type || *type < model::rtPipe || *type > model::rtTrapezoid) return std::nullopt;
  return static_cast<int>(*type);
}

template <class Read>
bool storesType(const model::Routing& routing, const char* member, Read read, const std::optional<int>& chosen) {
  // With no type chosen, nothing is stored.
  if (!chosen) return false;
  // A file lacking the member shows rtPipe, so choosing rtPipe writes nothing.
  if (FieldText::lacks(routing.PartNode(), member)) return *chosen != model::rtPipe;
  // A stored type that cannot be read compares unequal to any choice, so the choice is written.
  return typeOption(read) != chosen;
}

// Whether a channel page writes its section: the type, the width or the
// side slope.
template <class Read>
bool writesSection(const model::Routing& routing, const char* typeMember, Read readType,
                   const FieldTable<ChannelValues, model::Routing>& fields, const char* suffix,
                   const ChannelValues& values) {
  // These names must match the box names in standardFields and kinematicFields, for example
  // txtWidth_kinematic.
  const std::string width = std::string("txtWidth_") + suffix;
  const std::string sideSlope = std::string("txtSide_Slope_") + suffix;
  return storesType(routing, typeMember, readType, values.type) || fields.writes(width, values, routing) ||
         fields.writes(sideSlope, values, routing);
}

}  // namespace

const std::array<QString, 8>& RoutingPages::pointCaptions() {
  // The captions follow the order of kPointPlaces' rows.
  static const std::array<QString, 8> captions{"Left overbank 1", "Left overbank 2", "Left Bank",
                                               "Channel pt 1",    "Channel pt 2",    "Right bank",
                                               "Right overbank 1", "Right overbank 2"};
  return captions;
}

const TableNames& RoutingPages::storageTable() {
  // Delete clears no cell of this grid: a row is emptied cell by cell.
  static const TableNames names{QStringLiteral("storage-discharge table"),
                                {QStringLiteral("Volume, ac-ft"), QStringLiteral("Flow, cfs")},
                                QStringLiteral("clear both of its cells to delete the row")};
  return names;
}

// Each page's caption, which windowTitle puts between "Routing Wizard - " and the element ID in
// brackets.
QString RoutingPages::caption(RoutingPage page) {
  switch (page) {
    case RoutingPage::Model: return "Routing Models";
    case RoutingPage::Muskingum: return "Muskingum";
    case RoutingPage::Standard: return "Muskingum-Cunge Standard";
    case RoutingPage::EightPoint: return "Muskingum-Cunge 8-pt Cross Section";
    case RoutingPage::Puls: return "Modified Puls (storage)";
    case RoutingPage::Kinematic: return "Kinematic Wave";
    case RoutingPage::Finished: return "Finished";
  }
  // Reached only for a page value outside the enum.
  return {};
}

QString RoutingPages::windowTitle(RoutingPage page, const model::Routing& routing) {
  return "Routing Wizard - " + caption(page) + " [" + QString::fromStdString(routing.Parent()->Elem_ID()) + "]";
}

// Choices 2 to 5 pick their own pages, for example 3 gives EightPoint; any other value, 1
// included, gives Muskingum.
RoutingPage RoutingPages::modelPage(int chosenModel) {
  switch (chosenModel) {
    case 2: return RoutingPage::Standard;
    case 3: return RoutingPage::EightPoint;
    case 4: return RoutingPage::Puls;
    case 5: return RoutingPage::Kinematic;
    default: return RoutingPage::Muskingum;
  }
}

// Only the Model page leads on to a model's page; every model page leads to Finished.
RoutingPage RoutingPages::next(RoutingPage page, int chosenModel) {
  switch (page) {
    case RoutingPage::Model: return modelPage(chosenModel);
    default: return RoutingPage::Finished;
  }
}

// From Finished, back returns to the chosen model's page; from any other page it returns to Model.
RoutingPage RoutingPages::back(RoutingPage page, int chosenModel) {
  return page == RoutingPage::Finished ? modelPage(chosenModel) : RoutingPage::Model;
}

const FieldTable<RoutingModelValues, model::Routing>& RoutingPages::modelFields() {
  using Fields = FieldTable<RoutingModelValues, model::Routing>;
  // The model page's switch, comments and ID, under its own lower-case box names.
  static const Fields table{
      Fields::outputSwitch(&RoutingModelValues::sendHydrograph, "strsendhydro"),
      Fields::comments(&RoutingModelValues::comments, "txtComments"),
      Fields::elementId(&RoutingModelValues::id, "txtelementid"),
  };
  return table;
}

const FieldTable<MuskingumValues, model::Routing>& RoutingPages::muskingumFields() {
  using Fields = FieldTable<MuskingumValues, model::Routing>;
  using model::Routing;
  // Each box is read and written through the same Routing member name, once as getter and once as
  // setter.
  static const Fields table{
      Fields::box("txtnumsteps_standard", &MuskingumValues::steps, TextForm::Number, &Routing::Num_steps_Musk,
                  &Routing::Num_steps_Musk),
      Fields::box("txtmusk_k", &MuskingumValues::k, TextForm::Number, &Routing::Musk_k, &Routing::Musk_k),
      Fields::box("txtmusk_x", &MuskingumValues::x, TextForm::Number, &Routing::Musk_x, &Routing::Musk_x),
      Fields::box("txtComment_musk", &MuskingumValues::comment, TextForm::Plain, &Routing::Comment_musk,
                  &Routing::Comment_musk),
  };
  return table;
}

const FieldTable<ChannelValues, model::Routing>& RoutingPages::standardFields() {
  using Fields = FieldTable<ChannelValues, model::Routing>;
  using model::Routing;
  // The standard and kinematic pages share ChannelValues and differ only in their box names and
  // members.
  static const Fields table{
      Fields::box("txtLength_standard", &ChannelValues::length, TextForm::Number, &Routing::Length_standard,
                  &Routing::Length_standard),
      Fields::box("txtSlope_standard", &ChannelValues::slope, TextForm::Number, &Routing::Slope_standard,
                  &Routing::Slope_standard),
      Fields::box("txtWidth_standard", &ChannelValues::width, TextForm::Number, &Routing::Width_standard,
                  &Routing::Width_standard),
      Fields::box("txtSide_Slope_standard", &ChannelValues::sideSlope, TextForm::Number, &Routing::Side_Slope_standard,
                  &Routing::Side_Slope_standard),
      Fields::box("txtMann_n_standard", &ChannelValues::manningN, TextForm::Number, &Routing::Mann_n_standard,
                  &Routing::Mann_n_standard),
      Fields::box("txtComment_standard", &ChannelValues::comment, TextForm::Plain, &Routing::Comment_standard,
                  &Routing::Comment_standard),
  };
  return table;
}

const FieldTable<EightPointValues, model::Routing>& RoutingPages::eightPointFields() {
  using Fields = FieldTable<EightPointValues, model::Routing>;
  using model::Routing;
  static const Fields table{
      Fields::box("txtchanlength", &EightPointValues::length, TextForm::Number, &Routing::Channel_length,
                  &Routing::Channel_length),
      Fields::box("txtslope_musk8", &EightPointValues::slope, TextForm::Number, &Routing::Slope_Musk8,
                  &Routing::Slope_Musk8),
  };
  return table;
}

const FieldTable<PulsValues, model::Routing>& RoutingPages::pulsFields() {
  using Fields = FieldTable<PulsValues, model::Routing>;
  using model::Routing;
  static const Fields table{
      Fields::box("txtNumsteps_mod", &PulsValues::steps, TextForm::Number, &Routing::Num_steps_Puls,
                  &Routing::Num_steps_Puls),
      Fields::box("txtinitdownstreamflow", &PulsValues::initialFlow, TextForm::Number, &Routing::Initial_dn_flow,
                  &Routing::Initial_dn_flow),
      Fields::box("txtComment_Puls", &PulsValues::comment, TextForm::Plain, &Routing::Comment_Puls,
                  &Routing::Comment_Puls),
  };
  return table;
}

const FieldTable<ChannelValues, model::Routing>& RoutingPages::kinematicFields() {
  using Fields = FieldTable<ChannelValues, model::Routing>;
  using model::Routing;
  static const Fields table{
      Fields::box("txtlength_kinematic", &ChannelValues::length, TextForm::Number, &Routing::Length_kinematic,
                  &Routing::Length_kinematic),
      Fields::box("txtSlope_kinematic", &ChannelValues::slope, TextForm::Number, &Routing::Slope_kinematic,
                  &Routing::Slope_kinematic),
      Fields::box("txtWidth_kinematic", &ChannelValues::width, TextForm::Number, &Routing::Width_kinematic,
                  &Routing::Width_kinematic),
      Fields::box("txtSide_Slope_kinematic", &ChannelValues::sideSlope, TextForm::Number,
                  &Routing::Side_Slope_kinematic, &Routing::Side_Slope_kinematic),
      Fields::box("txtMann_n_kinematic", &ChannelValues::manningN, TextForm::Number, &Routing::Mann_n_kinematic,
                  &Routing::Mann_n_kinematic),
      Fields::box("txtComment_kinematic", &ChannelValues::comment, TextForm::Plain, &Routing::Comment_kinematic,
                  &Routing::Comment_kinematic),
  };
  return table;
}

// Only the named page's values are filled; the other pages' values stay as they were.
void RoutingPages::LoadPage(RoutingPage page, const model::Routing& routing, RoutingValues& values) {
  switch (page) {
    case RoutingPage::Model:
      modelFields().load(routing, values.model);
      // An unreadable or out-of-range model leaves no option chosen.
      values.model.model = modelOption(FieldText::loaded([&] { return routing.Routing_Model(); }));
      break;
    case RoutingPage::Muskingum: muskingumFields().load(routing, values.muskingum); break;
    case RoutingPage::Standard:
      standardFields().load(routing, values.standard);
      values.standard.type = typeOption([&] { return routing.RType_standard(); });
      break;
    case RoutingPage::EightPoint: {
      EightPointValues& points = values.eightPoint;
      eightPointFields().load(routing, points);
      for (std::size_t row = 0; row < kPointPlaces.size(); ++row) {
        const PointPlace& place = kPointPlaces[row];
        // A point the file lacks shows an empty box.
        points.station[row] = FieldText::shown(heldPoint(routing, place.list, place.station).value_or(""));
        points.elevation[row] = FieldText::shown(heldPoint(routing, place.list, place.station + 1).value_or(""));
      }
      // The three Manning's n values, indexes 0 to 2.
      for (std::int16_t n = 0; n < 3; ++n) {
        points.mannings[n] = FieldText::shown(FieldText::loaded([&] { return routing.GetMannings(n); }));
      }
      break;
    }
    case RoutingPage::Puls:
      pulsFields().load(routing, values.puls);
      // The storage grid is filled from the stored table rows.
      values.puls.storage = TableRows::storageCells(routing);
      break;
    case RoutingPage::Kinematic:
      kinematicFields().load(routing, values.kinematic);
      values.kinematic.type = typeOption([&] { return routing.RType_kinematic(); });
      break;
    case RoutingPage::Finished: break;
  }
}

PageVerdict RoutingPages::SavePage(RoutingPage page, RoutingValues& values, model::Routing& routing,
                                   gui::Messages& messages, QWidget* owner) {
  // The ID is validated on every page's save, before any write. A refused ID keeps the page and
  // selects the ID box's text.
  if (!shared::ElementIdRule::validate(values.model.id, *routing.Parent(), messages, owner)) {
    return PageVerdict::refused("txtelementid", PageVerdict::Mark::SelectAll);
  }
  return ModelWrite::guarded(messages, owner, *routing.Parent(), [&] {
    switch (page) {
      case RoutingPage::Model: {
        // The page shows Muskingum for a model the file lacks.
        const int model = values.model.model.value_or(0);
        // Two cases decide the write. If the file lacks the member, it is written only for a
        // choice other than 0, which the page shows anyway. Otherwise it is written only when the
        // stored text does not read as the chosen number.
        if (FieldText::lacks(routing.PartNode(), "Routing_Model")
                ? model != 0
                : !shared::StoredValue::readsAsNumber(routing.Routing_Model(), model)) {
          // The model is stored as its decimal text, for example "3".
          routing.Routing_Model(QString::number(model).toStdString());
        }
        modelFields().store(values.model, routing);
        break;
      }
      case RoutingPage::Muskingum: muskingumFields().store(values.muskingum, routing); break;
      case RoutingPage::Standard:
      case RoutingPage::Kinematic: {
        const bool kinematic = page == RoutingPage::Kinematic;
        const ChannelValues& channel = kinematic ? values.kinematic : values.standard;
        const FieldTable<ChannelValues, model::Routing>& fields = kinematic ? kinematicFields() : standardFields();
        const char* typeMember = kinematic ? "RType_kinematic" : "RType_standard";
        const auto type = [&] { return kinematic ? routing.RType_kinematic() : routing.RType_standard(); };
        // Whether the section is written is decided before anything is stored; afterwards the
        // stored values would already read as the page's.
        const bool writes =
            writesSection(routing, typeMember, type, fields, kinematic ? "kinematic" : "standard", channel);
        // The check gets that flag, and a refusal returns here with nothing of the page written.
        const PageVerdict related = RelationRefusal::check(
            SectionRelationCheck::section(routing, kinematic, channel, writes), messages, owner);
        if (!related.saved) return related;
        // The type is written before the boxes of the table.
        if (storesType(routing, typeMember, type, channel.type)) {
          kinematic ? routing.RType_kinematic(*channel.type) : routing.RType_standard(*channel.type);
        }
        fields.store(channel, routing);
        break;
      }
      case RoutingPage::EightPoint: {
        const EightPointValues& v = values.eightPoint;
        // The station relations are judged only as writesStation reports a station box that
        // differs from its stored point.
        const PageVerdict related = RelationRefusal::check(
            SectionRelationCheck::stations(routing, v, writesStation(routing, v)), messages, owner);
        if (!related.saved) return related;
        eightPointFields().store(v, routing);
        // Each row stores its station and, at the next index, its elevation, each only when
        // changed.
        for (std::size_t row = 0; row < kPointPlaces.size(); ++row) {
          const PointPlace& place = kPointPlaces[row];
          storePoint(routing, place.list, place.station, v.station[row]);
          storePoint(routing, place.list, place.station + 1, v.elevation[row]);
        }
        for (std::int16_t n = 0; n < 3; ++n) {
          // A Manning's n value is written only when its stored text does not read as the box.
          if (!FieldText::heldReadsAs(FieldText::held([&] { return routing.GetMannings(n); }), v.mannings[n])) {
            routing.SetMannings(FieldText::stored(v.mannings[n]), n);
          }
        }
        break;
      }
      case RoutingPage::Puls: {
        // The order is fixed: first rows with empty cells between filled ones, then the storage
        // relations against the initial flow, then the writes. A refusal at either check writes
        // nothing.
        const PageVerdict skipped =
            SkippedRowCheck::check(storageTable(), QStringLiteral("flexmodifiedPulsProps"),
                                   TableRows::storageCells(routing), values.puls.storage, messages, owner);
        if (!skipped.saved) return skipped;
        const PageVerdict related = RelationRefusal::check(
            TableRelationCheck::storage(routing, values.puls.storage, values.puls.initialFlow), messages, owner);
        if (!related.saved) return related;
        pulsFields().store(values.puls, routing);
        // The grid's rows are stored after the Puls boxes.
        TableRows::storeStorage(routing, values.puls.storage);
        break;
      }
      case RoutingPage::Finished: break;
    }
    // Reaching here means every check passed, or the page was Finished, which stores nothing.
    return PageVerdict::ok();
  });
}

}  // namespace velmora::editors
