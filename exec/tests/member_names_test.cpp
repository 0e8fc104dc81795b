// The run's checks name the members as the desktop program does, from the
// project file's one table of labels (model/member_names.h): every member
// the run reads has its label there, and a member missing from an element
// of the examples is told alike by the run's checks and by the desktop
// program's message for a member the file lacks.

#include "model/member_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "exec/internal/run_reads.h"
#include "exec/read_checks.h"
#include "exec/tests/exec_test_support.h"
#include "model/basin_project.h"
#include "model/missing_member.h"
#include "model/projects.h"
#include "model/run_method.h"
#include "model/testing/element_members.h"
#include "platform/core/component_error.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"
#include "platform/xml/xml_error.h"

namespace velmora::exec {
namespace {

using namespace run_reads;

// Each read of the run's description with the node that holds its member,
// and "<holder> <member>" for each read that has no label.
class Unlabelled {
 public:
  void reads(const std::string& holder, std::span<const Read> reads) {
    for (const Read& read : reads) this->read(holder, read);
  }
  void read(const std::string& holder, const Read& read) {
    ++reads_;
    if (labelOf(holder, read).empty()) {
      missing_.push_back(holder + " " + (read.member ? read.member : "") + (read.attribute ? "@" : "") +
                         (read.attribute ? read.attribute : ""));
    }
    if (read.table == nullptr) return;
    const std::string table = std::string(read.member).substr(std::string(read.member).rfind('/') + 1);
    if (read.table->rowId != nullptr) this->read(table, *read.table->rowId);
    reads(table, read.table->row);
  }
  void member(const std::string& holder, const char* member) {
    ++reads_;
    if (model::MemberLabel(holder, member).empty()) missing_.push_back(holder + " " + member);
  }

  int count() const { return reads_; }
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  int reads_ = 0;
  std::vector<std::string> missing_;
};

TEST(RunReadLabels, EveryMemberTheRunReadsHasTheProjectFilesLabel) {
  Unlabelled check;
  const std::string project(model::kProjectNode);
  check.read(project, kRunMethodRead);
  check.reads(project, kProjectReads);
  check.read(project, kStormChoiceRead);
  check.reads(project, kCountyProjectReads);
  check.reads(project, kNolteZoneReads);
  for (const char* section : {kDesignStormSettings, kHistoricalStormSettings, kNolteLandUses, kNetwork}) {
    check.member(project, section);
  }
  check.reads(kDesignStormSettings, kDesignStormSettingReads);
  check.member(kDesignStormSettings, kDesignStorms);
  check.reads(kDesignStorms, kDesignStormReads);
  check.reads(kHistoricalStormSettings, kHistoricalStormReads);
  check.reads(kNolteLandUses, kNolteLandUseReads);

  check.read("", kElementIdRead);
  check.read("", kElementKindRead);
  check.reads("", kElementReads);
  for (const std::span<const Part> parts : {std::span<const Part>(kCountyParts), std::span<const Part>(kNolteParts)}) {
    for (const Part& part : parts) {
      check.member("", part.name);
      if (part.choice != nullptr) check.read(part.name, *part.choice);
      check.reads(part.name, part.reads);
    }
  }
  EXPECT_GT(check.count(), 100);
  EXPECT_EQ(check.missing(), std::vector<std::string>());
}

// The line of the run's refusal that says the member is missing; "" when
// the run does not refuse its absence.
std::string runsLineOnMissing(model::BasinProject& project, const model::RunMethod& method, const std::string& name) {
  try {
    CheckWhatTheRunReads(project, method);
  } catch (const core::ComponentError& error) {
    const std::string& text = error.description();
    const std::size_t at = text.find("(" + name + ") is missing from ");
    if (at == std::string::npos) return "";
    const std::size_t start = text.rfind("\r\n", at);
    const std::size_t begin = start == std::string::npos ? 0 : start + 2;
    return text.substr(begin, text.find("\r\n", at) - begin);
  }
  return "";
}

// What the run's refusal says besides of a member of the element node (what
// Downstream_ID names), where the desktop program's message goes on to say
// what to do.
std::string runsOwnNote(const std::string& path) {
  for (const Read& read : kElementReads) {
    if (read.member != nullptr && path == read.member && read.missingNote != nullptr) {
      return std::string("; ") + read.missingNote;
    }
  }
  return "";
}

class MissingMemberAlike : public testing::ExecTest {};

TEST_F(MissingMemberAlike, TheDesktopProgramTellsAMemberTheFileLacksAsTheRunsChecksDo) {
  int compared = 0;
  for (const auto& [example, code] : {std::pair<const char*, int>{"sample.velmo", 4}, {"sample-nolte.velmo", 1}}) {
    const std::string path = (testing::applicationFolder() / "examples" / example).string();
    const model::RunMethod method = *model::RunMethod::of(code);
    std::vector<std::string> ids;
    {
      const xml::Document document = xml::Document::loadFile(path);
      for (const xml::Node& node : document.documentElement().childElement("Element").childElements()) {
        ids.push_back(node.attribute("Elem_ID").value_or(""));
      }
    }
    for (const std::string& id : ids) {
      std::vector<model::testing::ElementMember> members;
      {
        const xml::Document document = xml::Document::loadFile(path);
        members = model::testing::elementMembers(model::testing::elementNode(document, id));
      }
      for (const model::testing::ElementMember& member : members) {
        if (!member.attribute.empty()) continue;  // the model fails on a missing child, never on an attribute
        SCOPED_TRACE(std::string(example) + " " + id + " without " + member.path);
        const std::shared_ptr<model::Projects> projects = model::Projects::Create();
        projects->LoadFrom(path);
        const xml::Node element = model::testing::elementNode(projects->ProjectDocument(), id);
        const xml::Node holder = member.nodeIn(element).parent();
        member.removeFrom(element);

        const std::string runs = runsLineOnMissing(*projectOf(projects), method, member.name());
        if (runs.empty()) continue;
        std::optional<std::string> desktops;
        try {
          holder.childElement(member.name()).text();
        } catch (const xml::MissingChildError& failure) {
          desktops = model::MissingMemberText(failure);
        }
        ASSERT_TRUE(desktops.has_value()) << runs;
        const std::string told = desktops->substr(0, desktops->find(". Add <"));
        EXPECT_EQ(runs, told + runsOwnNote(member.path)) << *desktops;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace velmora::exec
