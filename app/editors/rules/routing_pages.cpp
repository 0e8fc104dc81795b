#include "app/editors/rules/routing_pages.h"

#include "app/editors/rules/field_text.h"
#include "app/editors/rules/model_write.h"
#include "app/shell/rules/element_id_rule.h"
#include "app/shell/rules/read_tolerant.h"
#include "app/shell/rules/value_text.h"
#include "model/element.h"
#include "model/routing.h"
#include "platform/core/number_text.h"

namespace velmora::editors {
namespace {

// Where each row of the eight-point page is stored: the point list and the
// position of its station (the elevation follows it).
enum class PointList { Left, Channel, Right };
struct PointPlace {
  PointList list;
  std::int16_t station;
};
constexpr std::array<PointPlace, 8> kPointPlaces{{{PointList::Left, 0},
                                                  {PointList::Left, 2},
                                                  {PointList::Left, 4},
                                                  {PointList::Channel, 0},
                                                  {PointList::Channel, 2},
                                                  {PointList::Right, 0},
                                                  {PointList::Right, 2},
                                                  {PointList::Right, 4}}};

std::string getPoint(const model::Routing& routing, PointList list, std::int16_t index) {
  switch (list) {
    case PointList::Left: return routing.GetLeftOverbank(index);
    case PointList::Channel: return routing.GetChannel(index);
    case PointList::Right: return routing.GetRightBank(index);
  }
  return {};
}

void setPoint(model::Routing& routing, PointList list, std::int16_t index, const core::Value& value) {
  switch (list) {
    case PointList::Left: routing.SetLeftOverbank(value, index); break;
    case PointList::Channel: routing.SetChannel(value, index); break;
    case PointList::Right: routing.SetRightBank(value, index); break;
  }
}

// The stored model as an option index 0 to 4, or nothing.
std::optional<int> modelOption(const std::string& stored) {
  const core::NumberReading reading = core::readNumber(stored);
  if (reading.status != core::NumberStatus::Ok) return std::nullopt;
  for (int index = 0; index <= 4; ++index) {
    if (reading.value == index) return index;
  }
  return std::nullopt;
}

// A stored channel type as an option 1 to 3, or nothing.
template <class Read>
std::optional<int> typeOption(Read read) {
  const std::optional<model::RouteTypes> type = shell::ReadTolerant::value(read);
  if (!type || *type < model::rtPipe || *type > model::rtTrapezoid) return std::nullopt;
  return static_cast<int>(*type);
}

core::Value plain(const QString& text) { return core::Value(text.toStdString()); }

}  // namespace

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
  return {};
}

QString RoutingPages::windowTitle(RoutingPage page, const model::Routing& routing) {
  return "Routing Wizard - " + caption(page) + " [" + QString::fromStdString(routing.Parent()->Elem_ID()) + "]";
}

RoutingPage RoutingPages::modelPage(int chosenModel) {
  switch (chosenModel) {
    case 2: return RoutingPage::Standard;
    case 3: return RoutingPage::EightPoint;
    case 4: return RoutingPage::Puls;
    case 5: return RoutingPage::Kinematic;
    default: return RoutingPage::Muskingum;
  }
}

RoutingPage RoutingPages::next(RoutingPage page, int chosenModel) {
  switch (page) {
    case RoutingPage::Model: return modelPage(chosenModel);
    default: return RoutingPage::Finished;
  }
}

RoutingPage RoutingPages::back(RoutingPage page, int chosenModel) {
  return page == RoutingPage::Finished ? modelPage(chosenModel) : RoutingPage::Model;
}

void RoutingPages::LoadPage(RoutingPage page, const model::Routing& routing, RoutingValues& values) {
  switch (page) {
    case RoutingPage::Model: {
      const std::shared_ptr<model::Element> element = routing.Parent();
      values.model.id = FieldText::plain(element->Elem_ID());
      values.model.sendHydrograph = FieldText::isTrue(element->SaveHydrograph());
      values.model.comments = FieldText::plain(element->Comments());
      values.model.model = modelOption(routing.Routing_Model());
      break;
    }
    case RoutingPage::Muskingum:
      values.muskingum = {FieldText::shown(routing.Num_steps_Musk()), FieldText::shown(routing.Musk_k()),
                          FieldText::shown(routing.Musk_x()), FieldText::plain(routing.Comment_musk())};
      break;
    case RoutingPage::Standard:
      values.standard = {
          typeOption([&] { return routing.RType_standard(); }), FieldText::shown(routing.Length_standard()),
          FieldText::shown(routing.Slope_standard()),           FieldText::shown(routing.Width_standard()),
          FieldText::shown(routing.Side_Slope_standard()),      FieldText::shown(routing.Mann_n_standard()),
          FieldText::plain(routing.Comment_standard())};
      break;
    case RoutingPage::EightPoint: {
      EightPointValues& points = values.eightPoint;
      points.length = FieldText::shown(routing.Channel_length());
      points.slope = FieldText::shown(routing.Slope_Musk8());
      for (std::size_t row = 0; row < kPointPlaces.size(); ++row) {
        const PointPlace& place = kPointPlaces[row];
        points.station[row] = FieldText::shown(getPoint(routing, place.list, place.station));
        points.elevation[row] = FieldText::shown(getPoint(routing, place.list, place.station + 1));
      }
      for (std::int16_t n = 0; n < 3; ++n) points.mannings[n] = FieldText::shown(routing.GetMannings(n));
      break;
    }
    case RoutingPage::Puls:
      values.puls = {FieldText::shown(routing.Num_steps_Puls()), FieldText::shown(routing.Initial_dn_flow()),
                     FieldText::plain(routing.Comment_Puls()), TableRows::storageCells(routing)};
      break;
    case RoutingPage::Kinematic:
      values.kinematic = {
          typeOption([&] { return routing.RType_kinematic(); }), FieldText::shown(routing.Length_kinematic()),
          FieldText::shown(routing.Slope_kinematic()),           FieldText::shown(routing.Width_kinematic()),
          FieldText::shown(routing.Side_Slope_kinematic()),      FieldText::shown(routing.Mann_n_kinematic()),
          FieldText::plain(routing.Comment_kinematic())};
      break;
    case RoutingPage::Finished: break;
  }
}

PageVerdict RoutingPages::SavePage(RoutingPage page, RoutingValues& values, model::Routing& routing,
                                   gui::Messages& messages, QWidget* owner) {
  const std::shared_ptr<model::Element> element = routing.Parent();
  if (!shell::ElementIdRule::validate(values.model.id, *element, messages, owner)) {
    return PageVerdict::refused("txtelementid", PageVerdict::Mark::SelectAll);
  }
  const bool written = ModelWrite::guarded(messages, owner, [&] {
    switch (page) {
      case RoutingPage::Model:
        routing.Routing_Model(QString::number(values.model.model.value_or(0)).toStdString());
        element->SaveHydrograph(FieldText::flag(values.model.sendHydrograph));
        element->Comments(shell::ValueText::TextToVariant(values.model.comments));
        element->Elem_ID(values.model.id.toStdString());
        break;
      case RoutingPage::Muskingum: {
        const MuskingumValues& v = values.muskingum;
        routing.Num_steps_Musk(FieldText::stored(v.steps));
        routing.Musk_k(FieldText::stored(v.k));
        routing.Musk_x(FieldText::stored(v.x));
        routing.Comment_musk(plain(v.comment));
        break;
      }
      case RoutingPage::Standard: {
        const ChannelValues& v = values.standard;
        if (v.type) routing.RType_standard(*v.type);
        routing.Length_standard(FieldText::stored(v.length));
        routing.Slope_standard(FieldText::stored(v.slope));
        routing.Width_standard(FieldText::stored(v.width));
        routing.Side_Slope_standard(FieldText::stored(v.sideSlope));
        routing.Mann_n_standard(FieldText::stored(v.manningN));
        routing.Comment_standard(plain(v.comment));
        break;
      }
      case RoutingPage::Kinematic: {
        const ChannelValues& v = values.kinematic;
        if (v.type) routing.RType_kinematic(*v.type);
        routing.Length_kinematic(FieldText::stored(v.length));
        routing.Slope_kinematic(FieldText::stored(v.slope));
        routing.Width_kinematic(FieldText::stored(v.width));
        routing.Side_Slope_kinematic(FieldText::stored(v.sideSlope));
        routing.Mann_n_kinematic(FieldText::stored(v.manningN));
        routing.Comment_kinematic(plain(v.comment));
        break;
      }
      case RoutingPage::EightPoint: {
        const EightPointValues& v = values.eightPoint;
        routing.Channel_length(FieldText::stored(v.length));
        routing.Slope_Musk8(FieldText::stored(v.slope));
        for (std::size_t row = 0; row < kPointPlaces.size(); ++row) {
          const PointPlace& place = kPointPlaces[row];
          setPoint(routing, place.list, place.station, FieldText::stored(v.station[row]));
          setPoint(routing, place.list, place.station + 1, FieldText::stored(v.elevation[row]));
        }
        for (std::int16_t n = 0; n < 3; ++n) routing.SetMannings(FieldText::stored(v.mannings[n]), n);
        break;
      }
      case RoutingPage::Puls: {
        const PulsValues& v = values.puls;
        routing.Num_steps_Puls(FieldText::stored(v.steps));
        routing.Initial_dn_flow(FieldText::stored(v.initialFlow));
        routing.Comment_Puls(plain(v.comment));
        TableRows::storeStorage(routing, v.storage);
        break;
      }
      case RoutingPage::Finished: break;
    }
  });
  return written ? PageVerdict::ok() : PageVerdict::refused({});
}

}  // namespace velmora::editors
