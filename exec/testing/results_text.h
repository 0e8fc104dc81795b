#pragma once

// Test support: the text of a results file as two runs of one project
// write it alike, for the tests that compare the results of two runs.

#include <string>

namespace velmora::exec::testing {

// The text with the generator comment's date and time blanked, so that two
// results files can be compared.
std::string withoutGeneratorDate(const std::string& text);

}  // namespace velmora::exec::testing
