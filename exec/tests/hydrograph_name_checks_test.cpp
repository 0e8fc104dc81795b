// Which pairs of diverted or pumped hydrograph names the run refuses: those
// HEC-1 would take as one name from two DT cards, or from the WP cards of
// two stations, and a diverted and a pumped hydrograph of one name, which a
// retrieval could not tell apart. The refusals' whole texts, and that nothing is written,
// are storage_relations_test's; here, what is refused and what is not.

#include "exec/hydrograph_name_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace velmora::exec {
namespace {

std::string diversion(const std::string& id, const std::string& name) {
  return "<Elem_Type Elem_ID=\"" + id + "\" Elem_Type=\"1\"><Diversion><Diversion_hydro_name>" + name +
         "</Diversion_hydro_name></Diversion></Elem_Type>";
}

// A detention whose pump 1 has the discharge `discharge` ("" for none).
std::string detention(const std::string& id, const std::string& name, const std::string& discharge = "25") {
  return "<Elem_Type Elem_ID=\"" + id + "\" Elem_Type=\"2\"><Det_Table><Pumped_hydrograph_name>" + name +
         "</Pumped_hydrograph_name><PumpDis><P>" + discharge +
         "</P><P /><P /><P /><P /></PumpDis></Det_Table>"
         "</Elem_Type>";
}

struct NameCase {
  const char* name;
  std::vector<std::string> elements;
  // Each refusal as "<element refused> <element it names>".
  std::vector<std::string> refused;
};

class HydrographNameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(HydrographNameCases, RefuseEachElementAfterTheFirstOfANameHec1TakesTwice) {
  std::string network = "<Element>";
  for (const std::string& element : GetParam().elements) network += element;
  const xml::Document document = xml::Document::loadText(network + "</Element>");

  std::vector<std::string> refused;
  for (const std::string& fault : HydrographNameFaults(document.documentElement())) {
    const std::size_t colon = fault.find(':');
    const std::size_t of = fault.find(" is that of ");
    ASSERT_NE(of, std::string::npos) << fault;
    const std::size_t held = fault.find(" (", of);
    refused.push_back(fault.substr(0, colon) + " > " + fault.substr(of + 12, held - of - 12));
  }
  EXPECT_EQ(refused, GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HydrographNameCases,
    ::testing::Values(
        NameCase{"OneNameInTwoLetterCases",
                 {diversion("DV001", "Div1"), diversion("DV002", "DIV1")},
                 {"Diversion DV002 > Diversion DV001"}},
        NameCase{"ThreeDiversionsOfOneNameNameTheFirst",
                 {diversion("DV001", "A1"), diversion("DV002", "a1"), diversion("DV003", "A1")},
                 {"Diversion DV002 > Diversion DV001", "Diversion DV003 > Diversion DV001"}},
        // The card carries "DIVERT" of both, and HEC-1 drops the blanks.
        NameCase{"NamesAlikeInTheirFirstSixCharacters",
                 {diversion("DV001", "DIVERT1"), diversion("DV002", "divert2")},
                 {"Diversion DV002 > Diversion DV001"}},
        NameCase{"NamesAlikeButForTheirBlanks",
                 {diversion("DV001", " DIV 1"), diversion("DV002", "DIV1")},
                 {"Diversion DV002 > Diversion DV001"}},
        NameCase{"NamesThatDifferInTheirFirstSixCharacters",
                 {diversion("DV001", "DIV1"), diversion("DV002", "DIV2"), diversion("DV003", "DIV 1X")},
                 {}},
        NameCase{"TwoDetentionsWithPumps",
                 {detention("DE001", "PUMP1"), detention("DE002", "pump1")},
                 {"Detention DE002 > Detention DE001"}},
        // No pump, no WP card.
        NameCase{"ADetentionWithoutAPump",
                 {detention("DE001", "PUMP1"), detention("DE002", "PUMP1", ""), detention("DE003", "PUMP1", "0")},
                 {}},
        // HEC-1 keeps them apart, but a retrieval could not.
        NameCase{"ADiversionAndADetentionWithAPump",
                 {diversion("DV001", "FLOW1"), detention("DE001", "flow1")},
                 {"Detention DE001 > Diversion DV001"}},
        // Each refused by the element's own checks already.
        NameCase{"NamesHec1TakesNoNameFrom",
                 {diversion("DV001", "      A1"), diversion("DV002", "      A1"), diversion("DV003", "A\t1"),
                  diversion("DV004", "A\t1"), diversion("DV005", ""), diversion("DV006", "")},
                 {}},
        NameCase{"AKindOrANameThatDoesNotRead",
                 {diversion("DV001", "DIV1"),
                  "<Elem_Type Elem_ID=\"DV002\" Elem_Type=\"1.5\"><Diversion><Diversion_hydro_name>DIV1"
                  "</Diversion_hydro_name></Diversion></Elem_Type>",
                  "<Elem_Type Elem_ID=\"DV003\" Elem_Type=\"1\"><Diversion><Diversion_hydro_name>DIV1"
                  "</Diversion_hydro_name><Diversion_hydro_name>DIV1</Diversion_hydro_name></Diversion></Elem_Type>"},
                 {}}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::exec
