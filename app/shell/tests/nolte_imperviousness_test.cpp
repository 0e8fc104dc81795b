// The Nolte run's imperviousness of a subbasin against what the Nolte
// dialog shows of it: each class's imperviousness beside the value of the
// subbasin's row of that class, whatever rows the table holds and in
// whatever order.

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "app/editors/rules/land_use_list.h"
#include "app/editors/rules/nolte_save.h"
#include "app/shell/run/registry_executor_factory.h"
#include "app/testing/app_test_support.h"
#include "exec/executor_interface.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/fake_messages.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;

struct NolteRows {
  const char* name;
  std::vector<std::pair<const char*, const char*>> rows;  // RowID and Area, in stored order
  const char* impervious;                                  // the results file's text
};

class NolteImperviousness : public ::testing::TestWithParam<NolteRows> {
 protected:
  // The imperviousness in percent as the dialog shows the subbasin: the
  // classes' fractions weighted by the values of its grid rows.
  static double dialogFigure(model::BasinProject& project, const std::shared_ptr<model::Subshed>& subshed) {
    const core::KeyedCollection<std::string> classes = project.NolteShedProps();
    const QVector<editors::LandUseList::Entry> entries = editors::LandUseList::entries(classes);
    gui::testing::FakeMessages messages;
    const editors::NoltePageValues shown = editors::NolteSave(subshed, messages).load(classes.count());
    double weighted = 0;
    double total = 0;
    for (int row = 0; row < shown.landUseValues.size(); ++row) {
      const double value = shown.landUseValues[row].toDouble();
      weighted += entries[row].imperviousness.toDouble() * value;
      total += value;
    }
    return 100 * weighted / total;
  }

  // The Impervious of the element in the run's results file.
  static std::string resultOf(const std::string& results, const std::string& id) {
    const std::size_t element = results.find("<ElemName>" + id + "</ElemName>");
    const std::size_t start = results.find("<Impervious>", element);
    if (element == std::string::npos || start == std::string::npos) return "(none)";
    const std::size_t from = start + std::string("<Impervious>").size();
    return results.substr(from, results.find('<', from) - from);
  }
};

TEST_P(NolteImperviousness, IsTheDialogsFigure) {
  const NolteRows& rows = GetParam();
  shared::testing::TemplateProject file(fs::path(VELMORA_BIN_DIR) / "examples" / "sample-nolte.velmo");
  model::BasinProject& project = file.project();
  const std::shared_ptr<model::Subshed> subshed = project.Elements()->item("WS001")->Subshed();
  model::NolteImpers& table = *subshed->NolteImpers();
  while (table.Count() > 0) table.Remove(std::int32_t{1});
  for (const auto& [key, area] : rows.rows) table.Add(key)->Area(core::Value(area));

  char figure[32];
  const std::to_chars_result written =
      std::to_chars(figure, figure + sizeof figure, dialogFigure(project, subshed), std::chars_format::fixed, 2);
  EXPECT_EQ(std::string(figure, written.ptr), rows.impervious);

  const std::shared_ptr<exec::IExecutor> executor = RegistryExecutorFactory().create();
  executor->Execute(file.shared());
  EXPECT_EQ(resultOf(core::testing::readFile(executor->OutputFilenamexml()), "WS001"), rows.impervious);
}

// The example's subbasin as the program saves it, every class in class
// order; the same shares in the reverse order; two classes alone.
INSTANTIATE_TEST_SUITE_P(
    Example, NolteImperviousness,
    ::testing::Values(NolteRows{"EveryClassInClassOrder",
                                {{"R01", "0"},
                                 {"R02", "0"},
                                 {"R03", "0.55"},
                                 {"R04", "0"},
                                 {"R05", "0"},
                                 {"R06", "0"},
                                 {"R07", "0"},
                                 {"R08", "0.15"},
                                 {"R09", "0.30"},
                                 {"R10", "0"}},
                                "36.50"},
                      NolteRows{"TheRowsInAnotherOrder", {{"R09", "0.30"}, {"R08", "0.15"}, {"R03", "0.55"}}, "36.50"},
                      NolteRows{"TwoClassesAlone", {{"R02", "60"}, {"R03", "40"}}, "54.20"}),
    [](const ::testing::TestParamInfo<NolteRows>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::shell
