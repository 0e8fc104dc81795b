#pragma once

// RoutingPages: the pages of the routing wizard, their flow and the
// loading and saving of each over its page values.
//
// Pages, in the order of the model options ("chosen model" 1 to 5 is the
// option index + 1, Routing_Model + 1):
//
//   page         caption                                stored
//   Model        "Routing Models"                       Routing_Model, SaveHydrograph, Comments, Elem_ID
//   Muskingum    "Muskingum"                            Num_steps_Musk, Musk_k, Musk_x, Comment_musk
//   Standard     "Muskingum-Cunge Standard"             RType_standard, *_standard
//   EightPoint   "Muskingum-Cunge 8-pt Cross Section"   Channel_length, Slope_Musk8, 8 points, 3 n
//   Puls         "Modified Puls (storage)"              Num_steps_Puls, Initial_dn_flow, Comment_Puls, table
//   Kinematic    "Kinematic Wave"                       RType_kinematic, *_kinematic
//   Finished     "Finished"                             nothing
//
// Next goes from the model page to the chosen model's page and from a
// model's page to Finished; Back from Finished to the chosen model's page
// and from any other page to the model page. Every save first checks the
// element ID and writes nothing when it fails; the storage page's save
// also when a row of the file would be skipped (SkippedRowCheck), and when
// the run would refuse the table or the initial outflow for the relation
// of their values (TableRelationCheck); the channel pages' saves when it
// would refuse their section, the eight-point page's when it would refuse
// its stations (SectionRelationCheck). Number
// boxes are stored as
// typed (their stored form); comments and the ID as they are; each member
// only when its stored text does not already read as the page's value, so
// that a page saved unchanged leaves the element as it was.

#include <QString>
#include <array>
#include <optional>

#include "app/editors/rules/field_table.h"
#include "app/editors/rules/page_verdict.h"
#include "app/editors/rules/skipped_row_check.h"
#include "app/editors/rules/table_rows.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Routing;
}

namespace velmora::editors {

enum class RoutingPage { Model, Muskingum, Standard, EightPoint, Puls, Kinematic, Finished };

struct RoutingModelValues {
  QString id;
  bool sendHydrograph = true;
  QString comments;
  // The model option 0 to 4; nothing when the stored model matches none
  // (the option chosen before stays).
  std::optional<int> model;
};

struct MuskingumValues {
  QString steps, k, x, comment;
};

// The Muskingum-Cunge standard page and the kinematic wave page.
struct ChannelValues {
  // The type option 1 "Pipe", 2 "Rect", 3 "Trap"; nothing when the stored
  // type matches none (the option chosen before stays).
  std::optional<int> type;
  QString length, slope, width, sideSlope, manningN, comment;
};

struct EightPointValues {
  QString length, slope;
  // Rows top to bottom: left overbank 1 and 2, left bank, channel points 1
  // and 2, right bank, right overbank 1 and 2.
  std::array<QString, 8> station, elevation;
  // Left overbank, channel, right overbank.
  std::array<QString, 3> mannings;
};

struct PulsValues {
  QString steps, initialFlow, comment;
  CellRows storage;  // the grid's data rows, column 0 volume, column 1 flow
};

struct RoutingValues {
  RoutingModelValues model;
  MuskingumValues muskingum;
  ChannelValues standard;
  EightPointValues eightPoint;
  PulsValues puls;
  ChannelValues kinematic;
};

class RoutingPages {
 public:
  // The boxes and check box of each page; the option groups, the eight
  // points and three Manning's n and the storage-discharge grid are beside.
  // The model page's fields are written after Routing_Model, the channel
  // pages' after their type.
  static const FieldTable<RoutingModelValues, model::Routing>& modelFields();
  static const FieldTable<MuskingumValues, model::Routing>& muskingumFields();
  static const FieldTable<ChannelValues, model::Routing>& standardFields();
  static const FieldTable<EightPointValues, model::Routing>& eightPointFields();
  static const FieldTable<PulsValues, model::Routing>& pulsFields();
  static const FieldTable<ChannelValues, model::Routing>& kinematicFields();

  // The storage-discharge table as messages name it, with the grid's
  // headings.
  static const TableNames& storageTable();
  // The eight-point page's rows, points 1 to 8, as the page captions them.
  static const std::array<QString, 8>& pointCaptions();

  static QString caption(RoutingPage page);
  // "Routing Wizard - " + caption + " [" + the stored Elem_ID + "]".
  static QString windowTitle(RoutingPage page, const model::Routing& routing);

  // The page of a chosen model 1 to 5.
  static RoutingPage modelPage(int chosenModel);
  static RoutingPage next(RoutingPage page, int chosenModel);
  static RoutingPage back(RoutingPage page, int chosenModel);

  static bool backEnabled(RoutingPage page) { return page != RoutingPage::Model; }
  // Next, Help and Undo.
  static bool forwardEnabled(RoutingPage page) { return page != RoutingPage::Finished; }
  // The side-slope box of a channel type: a trapezoid alone has one.
  static bool hasSideSlope(int type) { return type == 3; }

  // Reads the page's members into its part of `values`; the other pages'
  // parts stay.
  static void LoadPage(RoutingPage page, const model::Routing& routing, RoutingValues& values);
  // The ID check, then the page's members in their order. `values.model.id`
  // takes the upper-cased ID.
  static PageVerdict SavePage(RoutingPage page, RoutingValues& values, model::Routing& routing, gui::Messages& messages,
                              QWidget* owner);
};

}  // namespace velmora::editors
