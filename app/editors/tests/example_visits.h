#pragma once

// The elements of both bundled examples, each with the editor the program
// opens for it, for the tests that visit every element in its editor; and
// the document a save of such a project writes.

#include <filesystem>
#include <string>

#include "model/projects.h"
#include "platform/core/testing/test_files.h"

namespace velmora::editors::testing {

inline constexpr const char* kCounty = "sample.velmo";
inline constexpr const char* kNolte = "sample-nolte.velmo";

struct Visit {
  const char* example;
  const char* element;
  const char* editor;  // the objectName of the window the program opens
  int pages;           // the pages shown, the Finished page counted
};

// The Nolte example holds the county example's network without its
// retrievals and last junction; under the Nolte method a subbasin opens the
// Nolte dialog.
// clang-format off
inline const Visit kVisits[] = {
    {kCounty, "WS001", "frmWizWatershed", 5},  // lag from travel times: land use, both travel-time pages
    {kCounty, "CHA001", "frmWizRouting", 3},   // Muskingum-Cunge standard section, trapezoidal
    {kCounty, "WS002", "frmWizWatershed", 5},  // lag from basin "n": lag, land use, channel information
    {kCounty, "JNC001", "frmJunction", 1},
    {kCounty, "DV001", "frmDiversion", 1},
    {kCounty, "CHA002", "frmWizRouting", 3},  // modified Puls with its storage-discharge table
    {kCounty, "RTV001", "frmRetrieval", 1},   // an input hydrograph from an HEC-DSS file
    {kCounty, "WS003", "frmWizWatershed", 2},  // lag, loss rate and imperviousness given
    {kCounty, "JNC002", "frmJunction", 1},
    {kCounty, "DE001", "frmDetention", 1},
    {kCounty, "RTV002", "frmRetrieval", 1},  // the pumped hydrograph of DE001
    {kCounty, "RTV003", "frmRetrieval", 1},  // the diverted hydrograph of DV001
    {kCounty, "JNC003", "frmJunction", 1},
    {kNolte, "WS001", "frmNolte", 1},  // land-use areas stored "0" and "0.30"
    {kNolte, "CHA001", "frmWizRouting", 3},
    {kNolte, "WS002", "frmNolte", 1},
    {kNolte, "JNC001", "frmJunction", 1},
    {kNolte, "DV001", "frmDiversion", 1},
    {kNolte, "CHA002", "frmWizRouting", 3},
    {kNolte, "WS003", "frmNolte", 1},
    {kNolte, "JNC002", "frmJunction", 1},
    {kNolte, "DE001", "frmDetention", 1},
};
// clang-format on

inline std::filesystem::path examplePath(const char* example) { return std::filesystem::path(VELMORA_BIN_DIR) / "examples" / example; }

// The document as a save would write it, without touching the project file.
inline std::string savedDocument(model::Projects& projects, const std::filesystem::path& copy) {
  projects.SaveWithXSL(copy.string(), 0);
  return core::testing::readFile(copy);
}

// The name of a visit's test: the example, then the element.
inline std::string visitName(const Visit& visit) {
  return std::string(std::string(visit.example) == kCounty ? "County_" : "Nolte_") + visit.element;
}

}  // namespace velmora::editors::testing
