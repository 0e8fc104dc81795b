#include "model/member_names.h"

#include <cstddef>
#include <iterator>
#include <optional>

#include "model/internal/node_values.h"
#include "model/retrieval.h"
#include "platform/base/ascii_text.h"
#include "platform/core/component_error.h"
#include "platform/core/number_text.h"
#include "platform/xml/node.h"

namespace velmora::model {
namespace {

struct Label {
  std::string_view holder;
  std::string_view member;
  std::string_view label;
};

constexpr std::string_view kBasinN = "the basin \"n\"";
constexpr std::string_view kLandUse = "the land use";

constexpr Label kLabels[] = {
    // The project's own members and its storms.
    {kProjectNode, "Proj_ID", "the project's key"},
    {kProjectNode, "Proj_Title", "the title"},
    {kProjectNode, "Prepared_by", "who prepared the project"},
    {kProjectNode, "Method", "the run method"},
    {kProjectNode, "Comments", "the title of the HEC-1 input deck"},
    {kProjectNode, "Date", "the revision date"},
    {kProjectNode, "StartDate", "the start of the storm"},
    {kProjectNode, "Total_Area", "the total area"},
    {kProjectNode, "HEC1_job", "the HEC-1 job"},
    {kProjectNode, "Nolte_Hyd_Code", "the Nolte hydrograph code"},
    {kProjectNode, "Info", "the file's version"},
    {kProjectNode, "LandUseInfo", "the list of the county land uses"},
    {kProjectNode, "Element", "the list of the network's elements"},
    {kProjectNode, "UseDesignStorm", "the choice of design storms"},
    {kProjectNode, "Nolte_Zone", "the Nolte zone"},
    {kProjectNode, "Precip_Design", "the part of the design storms"},
    {kProjectNode, "Precip_Historical", "the part of the historical storm"},
    {kProjectNode, "NolteShedProps", "the list of the Nolte land uses"},
    {"Precip_Design", "UseFreqFactor", "the choice of the frequency factor"},
    {"Precip_Design", "Adjustment", "the choice of the storm area"},
    {"Precip_Design", "Storm_Area", "the storm area"},
    {"Precip_Design", "DesignStormSelection", "the list of the design storms"},
    {"DesignStormSelection", "Duration", "the duration"},
    {"DesignStormSelection", "RecInterval", "the recurrence interval"},
    {"Precip_Historical", "Storm_File_Location", "the storm file"},
    {"Precip_Historical", "UseFreqFactor", "the choice of the frequency factor"},
    {"Precip_Historical", "LagFreqFactorYear", "the recurrence interval of the frequency factor"},
    {"Precip_Historical", "Initial_Loss", "the initial loss"},
    {"NolteShedProps", "RowID", "the key"},
    {"NolteShedProps", "ImperArea", "the imperviousness"},

    // The element node.
    {"", "Elem_ID", "the element ID"},
    {"", "Elem_Type", "the kind of element"},
    {"", "Downstream_ID", "the element it flows to"},
    {"", "Comments", "the comment"},
    {"", "Send_to_hydrograph", "the choice of sending its hydrograph to the output file"},
    {"", "x_loc", "the left of its node in the diagram"},
    {"", "y_loc", "the top of its node in the diagram"},
    {"", "Diversion", "the diversion's data"},
    {"", "Det_Table", "the detention's data"},
    {"", "Channel_Routing", "the routing's data"},
    {"", "Subshed_Table", "the subbasin's data"},
    {"", "Retrieval", "the retrieval's data"},

    {"Subshed_Table", "Areasqmi", "the area"},
    {"Subshed_Table", "AreaNolte", "the Nolte area"},
    {"Subshed_Table", "Elev", "the mean elevation"},
    {"Subshed_Table", "Lag_switch", "the lag method"},
    {"Subshed_Table", "Lag", "the lag"},
    {"Subshed_Table", "Precip_Zone", "the precipitation zone"},
    {"Subshed_Table", "Length", "the length of the longest watercourse"},
    {"Subshed_Table", "Lca", "the length to the centroid"},
    {"Subshed_Table", "Slope", "the slope"},
    {"Subshed_Table", "basin_n_bol", "the choice of the given basin \"n\""},
    {"Subshed_Table", "basin_n", kBasinN},
    {"Subshed_Table", "Pct_Imp_bol", "the choice of the given percent impervious"},
    {"Subshed_Table", "Pct_Imp", "the percent impervious"},
    {"Subshed_Table", "Inf_Rate_bol", "the choice of the given loss rate"},
    {"Subshed_Table", "Inf_Rate", "the loss rate"},
    {"Subshed_Table", "SpecFractionBasinN", "the choice of shares in Basin_n"},
    {"Subshed_Table", "SpecFractionLossRate", "the choice of shares in Loss_Rate"},
    {"Subshed_Table", "SpecFractionNolteimper", "the choice of shares in Nolte_Imper"},
    {"Subshed_Table", "UseOverland", "the choice of the overland row"},
    {"Subshed_Table", "UseGutter", "the choice of the gutter row"},
    {"Subshed_Table", "UseChannelPipe", "the choice of the channel and pipe rows"},
    {"Subshed_Table", "Loss_Rate", "the land-use table of the loss rate"},
    {"Subshed_Table", "Basin_n", "the land-use table of basin \"n\""},
    {"Subshed_Table", "Travel_Time", "the table of the travel times"},
    {"Subshed_Table", "Nolte_Imper", "the land-use table of the Nolte method"},
    {"Loss_Rate", "RowID", kLandUse},
    {"Loss_Rate", "Type_B", "the amount on soil group B"},
    {"Loss_Rate", "Type_C", "the amount on soil group C"},
    {"Loss_Rate", "Type_D", "the amount on soil group D"},
    {"Basin_n", "RowID", kLandUse},
    {"Basin_n", "Developed", "the developed amount"},
    {"Basin_n", "Undeveloped", "the undeveloped amount"},
    {"Travel_Time", "RowID", "the reach"},
    {"Travel_Time", "TType", "the kind of reach"},
    {"Travel_Time", "Upstream", "the land use upstream"},
    {"Travel_Time", "Length", "the length"},
    {"Travel_Time", "Slope", "the slope"},
    {"Travel_Time", "Mann_n", "Manning's n"},
    {"Travel_Time", "Side_slope", "the side slope"},
    {"Travel_Time", "Depth_Width", "the depth or width"},
    {"Travel_Time", "Design_Q", "the design flow"},
    {"Nolte_Imper", "RowID", kLandUse},
    {"Nolte_Imper", "Area", "the area"},

    {"Channel_Routing", "Routing_Model", "the routing model"},
    {"Channel_Routing", "Num_steps_Musk", "the number of steps"},
    {"Channel_Routing", "Musk_k", "Muskingum K"},
    {"Channel_Routing", "Musk_x", "Muskingum X"},
    {"Channel_Routing", "RType_standard", "the shape"},
    {"Channel_Routing", "Length_standard", "the length"},
    {"Channel_Routing", "Slope_standard", "the slope"},
    {"Channel_Routing", "Width_standard", "the bottom width or diameter"},
    {"Channel_Routing", "Side_Slope_standard", "the side slope"},
    {"Channel_Routing", "Mann_n_standard", "Manning's n"},
    {"Channel_Routing", "RType_kinematic", "the shape"},
    {"Channel_Routing", "Length_kinematic", "the length"},
    {"Channel_Routing", "Slope_kinematic", "the slope"},
    {"Channel_Routing", "Width_kinematic", "the bottom width or diameter"},
    {"Channel_Routing", "Side_Slope_kinematic", "the side slope"},
    {"Channel_Routing", "Mann_n_kinematic", "Manning's n"},
    {"Channel_Routing", "Channel_length", "the reach length"},
    {"Channel_Routing", "Slope_Musk8", "the reach slope"},
    {"Channel_Routing", "Num_steps_Puls", "the number of steps"},
    {"Channel_Routing", "Initial_dn_flow", "the initial outflow"},
    {"Channel_Routing", "Comment_musk", "the comment of the Muskingum model"},
    {"Channel_Routing", "Comment_standard", "the comment of the section"},
    {"Channel_Routing", "Comment_kinematic", "the comment of the section"},
    {"Channel_Routing", "Comment_Puls", "the comment of the storage routing"},
    {"Channel_Routing", "Mannings", "the list of Manning's n of the section"},
    {"Channel_Routing", "Left", "the list of points 1 to 3 of the section"},
    {"Channel_Routing", "Channel", "the list of points 4 and 5 of the section"},
    {"Channel_Routing", "Right", "the list of points 6 to 8 of the section"},
    {"Channel_Routing", "Route_Arr", "the storage-discharge table"},
    {"Route_Arr", "Volume", "the storage"},
    {"Route_Arr", "Discharge", "the discharge"},

    {"Det_Table", "DType", "the description of the pond"},
    {"Det_Table", "Init_Cond", "the initial condition"},
    {"Det_Table", "Init_Cond_Type", "the kind of the initial condition"},
    {"Det_Table", "O_elev", "the outlet's elevation"},
    {"Det_Table", "O_area", "the outlet's area"},
    {"Det_Table", "O_Qcoeff", "the outlet's discharge coefficient"},
    {"Det_Table", "O_exp", "the outlet's exponent"},
    {"Det_Table", "S_elev", "the spillway's elevation"},
    {"Det_Table", "S_area", "the spillway's area"},
    {"Det_Table", "S_Qcoeff", "the spillway's discharge coefficient"},
    {"Det_Table", "S_exp", "the spillway's exponent"},
    {"Det_Table", "Pumped_hydrograph_name", "the name of the pumped hydrograph"},
    {"Det_Table", "CommentPump", "the comment of the pumps"},
    {"Det_Table", "PumpDis", "the list of the pumps' discharges"},
    {"Det_Table", "PumpOn", "the list of the pumps' turn-on elevations"},
    {"Det_Table", "PumpOff", "the list of the pumps' turn-off elevations"},
    {"Det_Table", "Det", "the pond table"},
    {"Det", "Q_Area_Vol", "the discharge, area or storage"},
    {"Det", "Vol_or_Elev", "the storage or elevation"},

    {"Diversion", "Max", "the flow above which it diverts"},
    {"Diversion", "Const", "the largest volume it diverts"},
    {"Diversion", "Diversion_hydro_name", "the name of the diverted hydrograph"},
    {"Diversion", "Div", "the rating"},
    {"Div", "blnuserating", "the choice of a rating"},
    {"Div", "Inflow", "the inflow"},
    {"Div", "Rate_of_flow", "the diverted flow"},

    {"Retrieval", "isretrieval", "the choice of a retrieval"},
    {"Retrieval", "hydro_name", "the name of the hydrograph it takes up"},
    {"Retrieval", "HECDSSHydrographInput", "the record of the input hydrograph"},
    {"HECDSSHydrographInput", "Filename", "the HEC-DSS file"},
    {"HECDSSHydrographInput", "area", "the drainage area"},
    {"HECDSSHydrographInput", "Pathname", "the pathname of the record"},
    {"Pathname", "Apart", "part A of the pathname"},
    {"Pathname", "Bpart", "part B of the pathname"},
    {"Pathname", "Cpart", "part C of the pathname"},
    {"Pathname", "Epart", "part E of the pathname"},
    {"Pathname", "Fpart", "part F of the pathname"},
};

constexpr bool eachMemberLabelledOnce() {
  for (std::size_t i = 0; i < std::size(kLabels); ++i) {
    for (std::size_t j = i + 1; j < std::size(kLabels); ++j) {
      if (kLabels[i].holder == kLabels[j].holder && kLabels[i].member == kLabels[j].member) return false;
    }
  }
  return true;
}
static_assert(eachMemberLabelledOnce(), "a member of a holder has one label");

// The kind an Elem_Type attribute gives: a whole number 1 to 6.
ElemTypes kindOf(const std::optional<std::string>& code) {
  const core::NumberReading reading = core::readNumber(code.value_or(""));
  if (reading.status != core::NumberStatus::Ok) return etUndefined;
  for (ElemTypes kind : {etDiversion, etDetention, etChannelRouting, etSubshed, etJunction, etRetrieval}) {
    if (reading.value == static_cast<double>(kind)) return kind;
  }
  return etUndefined;
}

// Whether a retrieval's part (null when it has none) says it reads an input
// hydrograph: isretrieval false. A flag that does not read names it a
// retrieval.
bool readsInputHydrograph(const xml::Node& part) {
  const std::optional<std::string> flag = part.isNull() ? std::nullopt : part.attribute("isretrieval");
  if (!flag) return false;
  try {
    return !internal::readBoolean(*flag);
  } catch (const core::ComponentError&) {
    return false;
  }
}

}  // namespace

std::string ElementKindName(ElemTypes kind, bool inputHydrograph) {
  switch (kind) {
    case etDiversion: return "Diversion";
    case etDetention: return "Detention";
    case etChannelRouting: return "Channel routing";
    case etSubshed: return "Subbasin";
    case etJunction: return "Junction";
    case etRetrieval: return inputHydrograph ? "Input hydrograph" : "Retrieval";
    default: return "Element";
  }
}

std::string ElementName(const Element& element) {
  const ElemTypes kind = element.ElementType();
  const bool input =
      kind == etRetrieval && element.Retrieval() && readsInputHydrograph(element.Retrieval()->PartNode());
  return ElementKindName(kind, input) + " " + element.Elem_ID();
}

std::string ElementNodeName(const xml::Node& element) {
  const std::optional<std::string> id = element.attribute("Elem_ID");
  if (!id || IdNamesByPlace(*id))
    return "Element node " + std::to_string(internal::placeAmongSiblings(element)) + " under Element";
  const ElemTypes kind = kindOf(element.attribute("Elem_Type"));
  return ElementKindName(kind, kind == etRetrieval && readsInputHydrograph(element.childElement("Retrieval"))) + " " +
         *id;
}

// Blanks show nothing to find the element by.
bool IdNamesByPlace(std::string_view id) { return base::trimmed(id).empty(); }

std::string_view MemberLabel(std::string_view holder, std::string_view member) {
  for (const Label& entry : kLabels) {
    if (entry.holder == holder && entry.member == member) return entry.label;
  }
  return {};
}

std::string RowName(std::string_view owner, std::string_view row, std::string_view table) {
  return std::string(owner) + ", row " + std::string(row) + " of " + std::string(table);
}

std::string MemberNamed(std::string_view owner, std::string_view label, std::string_view member) {
  if (label.empty()) return owner.empty() ? std::string(member) : std::string(owner) + ": " + std::string(member);
  std::string named = std::string(label) + " (" + std::string(member) + ")";
  if (owner.empty()) {
    named[0] = base::upperAscii(named[0]);
    return named;
  }
  return std::string(owner) + ": " + named;
}

}  // namespace velmora::model
