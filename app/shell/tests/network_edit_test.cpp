// The rules of the watershed diagram on a project's elements: the link
// plans, new element IDs and the plans of new and copied elements, of
// removals and of what follows an editor, the rename of references and the
// retrieval links.

#include "app/shell/rules/network_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/app_test_support.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/fake_messages.h"

namespace velmora::shell {
namespace {

using model::etChannelRouting;
using model::etDetention;
using model::etDiversion;
using model::etJunction;
using model::etRetrieval;
using model::etSubshed;

class NetworkEditTest : public ::testing::Test {
 protected:
  model::Elements& elements() { return *project_.project().Elements(); }

  void add(const std::string& id, model::ElemTypes type, const std::string& downstream = "") {
    elements().Add(id, type)->Downstream_ID(core::Value(downstream));
  }

  // Channels CHA001 to CHA<count>.
  void addChannels(int count) {
    for (int n = 1; n <= count; ++n) add(QString("CHA%1").arg(n, 3, 10, QChar('0')).toStdString(), etChannelRouting);
  }

  // Every element's Downstream_ID.
  std::map<std::string, std::string> network() {
    std::map<std::string, std::string> downstream;
    for (const auto& element : elements()) downstream[element->Elem_ID()] = element->Downstream_ID();
    return downstream;
  }

  // Applies a plan's changes as the page does; the removed links are
  // returned as "origin>destination" texts.
  QStringList apply(const LinkPlan& plan) {
    QStringList removed;
    for (const FlowLink& link : plan.linksToRemove) removed << link.origin + ">" + link.destination;
    for (const DownstreamChange& change : plan.changes) {
      elements().item(change.element.toStdString())->Downstream_ID(core::Value(change.downstream.toStdString()));
    }
    return removed;
  }

  shared::testing::TemplateProject project_;
};

TEST_F(NetworkEditTest, ANonJunctionKeepsOnlyItsNewestInflow) {
  add("WS001", etSubshed, "de001");  // any letter case names the detention
  add("CHA001", etChannelRouting);
  add("DE001", etDetention);

  const LinkPlan plan = NetworkEdit::connect(elements(), "CHA001", "DE001");

  ASSERT_TRUE(plan.keepLink);
  EXPECT_EQ(apply(plan), QStringList{"WS001>DE001"});
  EXPECT_EQ(network(), (std::map<std::string, std::string>{{"WS001", ""}, {"CHA001", "DE001"}, {"DE001", ""}}));
}

TEST_F(NetworkEditTest, AnElementKeepsOnlyItsNewestOutflow) {
  add("WS001", etSubshed, "JNC001");
  add("JNC001", etJunction);
  add("JNC002", etJunction);

  const LinkPlan plan = NetworkEdit::connect(elements(), "WS001", "JNC002");

  ASSERT_TRUE(plan.keepLink);
  EXPECT_EQ(apply(plan), QStringList{"WS001>JNC001"});
  EXPECT_EQ(network().at("WS001"), "JNC002");
}

TEST_F(NetworkEditTest, ALinkBackAgainstAFlowReversesIt) {
  add("CHA001", etChannelRouting, "JNC001");
  add("JNC001", etJunction);

  const LinkPlan plan = NetworkEdit::connect(elements(), "JNC001", "CHA001");

  ASSERT_TRUE(plan.keepLink);
  EXPECT_EQ(apply(plan), QStringList{"CHA001>JNC001"});
  EXPECT_EQ(network(), (std::map<std::string, std::string>{{"CHA001", ""}, {"JNC001", "CHA001"}}));
}

TEST_F(NetworkEditTest, AJunctionKeepsEveryInflow) {
  add("WS001", etSubshed);
  add("WS002", etSubshed);
  add("CHA001", etChannelRouting);
  add("JNC001", etJunction);

  for (const char* origin : {"WS001", "WS002", "CHA001"}) {
    const LinkPlan plan = NetworkEdit::connect(elements(), origin, "JNC001");
    ASSERT_TRUE(plan.keepLink) << origin;
    EXPECT_TRUE(apply(plan).isEmpty()) << origin;
  }
  EXPECT_EQ(network(), (std::map<std::string, std::string>{
                           {"WS001", "JNC001"}, {"WS002", "JNC001"}, {"CHA001", "JNC001"}, {"JNC001", ""}}));
}

TEST_F(NetworkEditTest, TheSameLinkDrawnAgainLeavesOneLink) {
  add("CHA001", etChannelRouting, "DE001");
  add("DE001", etDetention);
  const LinkPlan plan = NetworkEdit::connect(elements(), "CHA001", "DE001");
  ASSERT_TRUE(plan.keepLink);
  EXPECT_EQ(apply(plan), QStringList{"CHA001>DE001"}) << "the older of the two links goes";
  EXPECT_EQ(network().at("CHA001"), "DE001");
}

TEST_F(NetworkEditTest, LinksThatCannotBeAreRefusedAndChangeNothing) {
  add("WS001", etSubshed, "CHA001");
  add("CHA001", etChannelRouting, "CHA002");
  add("CHA002", etChannelRouting, "CHA003");
  add("CHA003", etChannelRouting);
  add("RTV001", etRetrieval);
  const auto before = network();

  struct Case {
    const char* origin;
    const char* destination;
    const char* why;
  } cases[] = {
      {"CHA001", "WS001", "a subbasin takes no inflow"},
      {"CHA003", "RTV001", "a retrieval takes no inflow"},
      {"CHA002", "cha002", "an element cannot flow into itself"},
      {"CHA003", "CHA001", "CHA001 flows through CHA002 into CHA003: a cycle of three"},
      {"CHA003", "WS999", "no such element"},
  };
  for (const Case& c : cases) {
    const LinkPlan plan = NetworkEdit::connect(elements(), c.origin, c.destination);
    EXPECT_FALSE(plan.keepLink) << c.why;
    EXPECT_TRUE(plan.linksToRemove.empty() && plan.changes.empty()) << c.why;
  }
  EXPECT_EQ(network(), before);
}

TEST_F(NetworkEditTest, ACycleAlreadyInTheFileDoesNotHangTheWalk) {
  add("CHA001", etChannelRouting, "CHA002");
  add("CHA002", etChannelRouting, "CHA001");
  add("JNC001", etJunction);

  const LinkPlan plan = NetworkEdit::connect(elements(), "JNC001", "CHA001");

  ASSERT_TRUE(plan.keepLink);
  EXPECT_EQ(apply(plan), QStringList{"CHA002>CHA001"});
  EXPECT_EQ(network(),
            (std::map<std::string, std::string>{{"CHA001", "CHA002"}, {"CHA002", ""}, {"JNC001", "CHA001"}}));
}

TEST_F(NetworkEditTest, NewElementIdsAreTheFirstFreeInAnyLetterCase) {
  EXPECT_EQ(NetworkEdit::NewElementID(elements(), etSubshed), "WS001");
  add("WS001", etSubshed);
  EXPECT_EQ(NetworkEdit::NewElementID(elements(), etSubshed), "WS002");
  add("ws002", etSubshed);
  EXPECT_EQ(NetworkEdit::NewElementID(elements(), etSubshed), "WS003") << "ws002 takes WS002";
  elements().Remove("WS001");
  EXPECT_EQ(NetworkEdit::NewElementID(elements(), etSubshed), "WS001") << "a freed ID is used again";
  // Whatever the type of the element that carries it.
  add("JNC001", etSubshed);
  EXPECT_EQ(NetworkEdit::NewElementID(elements(), etJunction), "JNC002");

  const std::pair<int, const char*> prefixes[] = {
      {etDiversion, "DV001"}, {etDetention, "DE001"}, {etChannelRouting, "CHA001"}, {etRetrieval, "RTV001"}};
  for (const auto& [type, id] : prefixes) EXPECT_EQ(NetworkEdit::NewElementID(elements(), type), id);
  EXPECT_EQ(NetworkEdit::NewElementID(elements(), 0), std::nullopt);
  EXPECT_EQ(NetworkEdit::NewElementID(elements(), 7), std::nullopt);
}

TEST_F(NetworkEditTest, NoNewIdIsLongerThanSixCharacters) {
  addChannels(998);
  for (int n = 1; n <= 999; ++n) add(QString("DV%1").arg(n, 3, 10, QChar('0')).toStdString(), etDiversion);

  EXPECT_EQ(NetworkEdit::NewElementID(elements(), etChannelRouting), "CHA999");
  add("CHA999", etChannelRouting);
  EXPECT_EQ(NetworkEdit::NewElementID(elements(), etChannelRouting), std::nullopt) << "CHA1000 has 7 characters";
  EXPECT_EQ(NetworkEdit::NewElementID(elements(), etDiversion), "DV1000");
}

TEST_F(NetworkEditTest, ARenameIsCarriedIntoEveryDownstreamIdThatNamesTheOldId) {
  add("WS001", etSubshed, "JNC001");
  add("CHA001", etChannelRouting, "jnc001");
  add("WS002", etSubshed, "JNC002");
  add("JNC001", etJunction);

  const auto changes = NetworkEdit::renameReferences(elements(), "JNC001", "J1");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].element, "WS001");
  EXPECT_EQ(changes[0].downstream, "J1");
  EXPECT_EQ(changes[1].element, "CHA001");
  EXPECT_EQ(changes[1].downstream, "J1");
  EXPECT_TRUE(NetworkEdit::renameReferences(elements(), "JNC001", "JNC001").empty());
  EXPECT_EQ(NetworkEdit::renameReferences(elements(), "JNC001", "jnc001").size(), 2u)
      << "a new spelling is carried too, so that exact comparisons find it";
}

TEST_F(NetworkEditTest, RetrievalLinksRunFromTheFirstSourceOfTheirName) {
  auto diversion = elements().Add("DV001", etDiversion);
  diversion->Diversion()->Diversion_hydro_name(core::Value("Div1"));
  elements().Add("DV002", etDiversion)->Diversion()->Diversion_hydro_name(core::Value("DIV1"));
  elements().Add("DE001", etDetention)->Detention()->Pumped_hydrograph_name(core::Value("PUMP1"));
  const auto retrieval = [&](const std::string& id, const std::string& name, bool ofTheNetwork) {
    auto part = elements().Add(id, etRetrieval)->Retrieval();
    part->hydro_name(core::Value(name));
    part->IsRetrievel(ofTheNetwork);
  };
  retrieval("RTV001", "pump1", true);
  retrieval("RTV002", "div1", true);
  retrieval("RTV003", "Div1", false);  // an input hydrograph from a file
  retrieval("RTV004", "NONE", true);
  retrieval("RTV005", "", true);

  const auto links = NetworkEdit::retrievalLinks(elements());
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].source, "DE001");
  EXPECT_EQ(links[0].retrieval, "RTV001");
  EXPECT_EQ(links[0].hydrographName, "pump1");
  EXPECT_EQ(links[1].source, "DV001");
  EXPECT_EQ(links[1].retrieval, "RTV002");
}

TEST_F(NetworkEditTest, ANewElementTakesTheFirstFreeIdOfItsToolOrIsNotAdded) {
  add("WS001", etSubshed);
  addChannels(999);

  struct Case {
    int tool;
    const char* id;  // nullptr: nothing is added
    const char* message;
  } cases[] = {
      {etSubshed, "WS002", ""},
      {etJunction, "JNC001", ""},
      {0, nullptr, ""},  // select mode: the node goes silently
      {etChannelRouting, nullptr, "No free element ID is left for a new element of this kind."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    const NewElementPlan plan = NetworkEdit::addition(elements(), c.tool);
    ASSERT_EQ(plan.id.has_value(), c.id != nullptr);
    if (plan.id) {
      EXPECT_EQ(*plan.id, c.id);
    }
    EXPECT_EQ(plan.type, c.tool);
    EXPECT_FALSE(plan.beep);
    EXPECT_EQ(plan.message, c.message);
  }
}

TEST_F(NetworkEditTest, ACopyTakesTheFirstFreeIdOfTheTypeCopied) {
  add("WS001", etSubshed, "JNC001");
  add("JNC001", etJunction);
  addChannels(999);

  const NewElementPlan subbasin = NetworkEdit::duplication(elements(), *elements().item("WS001"));
  EXPECT_EQ(subbasin.id, "WS002");
  EXPECT_EQ(subbasin.type, etSubshed);
  EXPECT_EQ(NetworkEdit::duplication(elements(), *elements().item("JNC001")).id, "JNC002");

  const NewElementPlan channel = NetworkEdit::duplication(elements(), *elements().item("CHA001"));
  EXPECT_EQ(channel.id, std::nullopt);
  EXPECT_FALSE(channel.beep);
  EXPECT_EQ(channel.message, "No free element ID is left for a new element of this kind.");
}

TEST(NetworkEditOfAFile, AnElementOfNoKnownKindIsNotCopiedAndBeeps) {
  shared::testing::TemplateProject made;
  made.project().Elements()->Add("X1", etJunction);
  const std::filesystem::path file = made.folder() / "odd.velmo";
  made.project().Parent()->SaveTo(file.string(), true);
  std::string text = core::testing::readFile(file);
  const std::string junction = "Elem_ID=\"X1\" Elem_Type=\"5\"";
  ASSERT_NE(text.find(junction), std::string::npos);
  text.replace(text.find(junction), junction.size(), "Elem_ID=\"X1\" Elem_Type=\"9\"");
  core::testing::writeFile(file, text);
  shared::testing::TemplateProject odd(file);
  const model::Elements& elements = *odd.project().Elements();

  const NewElementPlan plan = NetworkEdit::duplication(elements, *elements.item("X1"));

  EXPECT_EQ(plan.id, std::nullopt);
  EXPECT_TRUE(plan.beep);
  EXPECT_EQ(plan.message, "");
}

TEST_F(NetworkEditTest, ARemovalAsksAsItsKindAndInflowsSayAndMakesTheInflowsOutlets) {
  add("WS001", etSubshed, "JNC001");
  add("CHA001", etChannelRouting, "jnc001");
  add("JNC001", etJunction, "DE001");
  add("DE001", etDetention);
  add("DV001", etDiversion);
  add("WS002", etSubshed);
  add("RTV001", etRetrieval);

  struct Case {
    const char* key;
    const char* element;   // "" : the node goes from the diagram alone
    const char* question;  // the question's title; nullptr: none
    std::vector<std::pair<QString, QString>> changes;
    bool redraw;
  } cases[] = {
      {"jnc001", "JNC001", "Remove element JNC001", {{"WS001", ""}, {"CHA001", ""}}, false},
      {"DE001", "DE001", "Remove element DE001", {{"JNC001", ""}}, true},
      {"DV001", "DV001", nullptr, {}, true},
      {"WS002", "WS002", "Remove subwatershed WS002", {}, false},
      {"RTV001", "RTV001", nullptr, {}, false},
      {"WS999", "", nullptr, {}, false},
      {"", "", nullptr, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const RemovalPlan plan = NetworkEdit::removal(elements(), c.key);
    EXPECT_EQ(plan.element, c.element);
    ASSERT_EQ(plan.question.has_value(), c.question != nullptr);
    if (plan.question) {
      EXPECT_EQ(plan.question->title, c.question);
    }
    std::vector<std::pair<QString, QString>> changes;
    for (const DownstreamChange& change : plan.changes) changes.emplace_back(change.element, change.downstream);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(plan.redrawRetrievalLinks, c.redraw);
  }
  EXPECT_EQ(NetworkEdit::removal(elements(), "JNC001").question->text,
            "You are about to remove an element that others flow into: 2 elements will lose their downstream link. "
            "Press OK to confirm, or Cancel.");
}

TEST_F(NetworkEditTest, RemovingAFlowLinkMakesItsOriginAnOutletAndARetrievalLinkChangesNothing) {
  add("dv001", etDiversion, "JNC001");
  add("JNC001", etJunction);

  const auto flow = NetworkEdit::linkRemoval(elements(), "DV001", false);
  ASSERT_EQ(flow.size(), 1u);
  EXPECT_EQ(flow[0].element, "dv001");
  EXPECT_EQ(flow[0].downstream, "");
  EXPECT_TRUE(NetworkEdit::linkRemoval(elements(), "DV001", true).empty());
  EXPECT_TRUE(NetworkEdit::linkRemoval(elements(), "WS999", false).empty());
}

TEST_F(NetworkEditTest, AfterAnEditorTheNodeTakesTheIdAndRetrievalLinksFollowTheirKinds) {
  add("WS001", etSubshed, "JNC001");
  add("JNC001", etJunction);
  add("DV001", etDiversion);
  add("DE001", etDetention);
  add("RTV001", etRetrieval);
  add("CHA001", etChannelRouting);
  elements().item("JNC001")->Elem_ID(core::Value("J1"));  // as the junction's editor renames it

  const AfterEditPlan renamed = NetworkEdit::afterEdit(elements(), "JNC001", *elements().item("J1"));
  EXPECT_EQ(renamed.id, "J1");
  ASSERT_EQ(renamed.changes.size(), 1u);
  EXPECT_EQ(renamed.changes[0].element, "WS001");
  EXPECT_EQ(renamed.changes[0].downstream, "J1");
  EXPECT_FALSE(renamed.redrawRetrievalLinks);

  const std::pair<const char*, bool> redraws[] = {
      {"DV001", true}, {"DE001", true}, {"RTV001", true}, {"CHA001", false}, {"WS001", false}};
  for (const auto& [id, redraw] : redraws) {
    const AfterEditPlan plan = NetworkEdit::afterEdit(elements(), id, *elements().item(id));
    EXPECT_EQ(plan.id, id);
    EXPECT_TRUE(plan.changes.empty()) << id;
    EXPECT_EQ(plan.redrawRetrievalLinks, redraw) << id;
  }
}

TEST(NetworkEditTables, NodeShapesAndToolTypes) {
  gui::testing::FakeMessages messages;
  const std::pair<int, int> shapes[] = {{0, 2}, {1, 2}, {2, 4}, {3, 1}, {4, 1}, {5, 0}, {6, 2}};
  for (const auto& [type, shape] : shapes) EXPECT_EQ(NetworkEdit::ElemTypeNodeShape(type, messages), shape) << type;
  EXPECT_EQ(messages.beeps(), 0);
  EXPECT_EQ(NetworkEdit::ElemTypeNodeShape(7, messages), 0);
  EXPECT_EQ(messages.beeps(), 1);

  const std::pair<const char*, int> tools[] = {{"Subbasin", 4},  {"Channel", 3},  {"Storage", 2},
                                               {"Diversion", 1}, {"Junction", 5}, {"Retrieval", 6}};
  for (const auto& [key, type] : tools) {
    EXPECT_EQ(NetworkEdit::ToolButtonElemType(key, true, messages), type) << key;
    EXPECT_EQ(NetworkEdit::ToolButtonElemType(key, false, messages), 0) << key;
  }
  EXPECT_EQ(messages.beeps(), 1);
  EXPECT_EQ(NetworkEdit::ToolButtonElemType("Pond", true, messages), 0);
  EXPECT_EQ(messages.beeps(), 2);
}

TEST(NetworkEditTables, ARemovalAsksForASubbasinAndForAnyElementOthersFlowInto) {
  struct Case {
    int type;
    int inflows;
    const char* title;  // nullptr: no question
    const char* text;
  } cases[] = {
      {model::etSubshed, 0, "Remove subwatershed WS1",
       "You are about to remove a subwatershed. Press OK to confirm, or Cancel."},
      {model::etSubshed, 1, "Remove subwatershed WS1",
       "You are about to remove a subwatershed that others flow into: 1 element will lose its downstream link. Press "
       "OK to confirm, or Cancel."},
      {model::etJunction, 3, "Remove element WS1",
       "You are about to remove an element that others flow into: 3 elements will lose their downstream link. Press "
       "OK to confirm, or Cancel."},
      {model::etRetrieval, 0, nullptr, nullptr},
      {model::etDetention, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<RemovalQuestion> question = NetworkEdit::removalQuestion(c.type, "WS1", c.inflows);
    ASSERT_EQ(question.has_value(), c.title != nullptr) << c.type << " " << c.inflows;
    if (!question) continue;
    EXPECT_EQ(question->title, c.title);
    EXPECT_EQ(question->text, c.text);
  }
}

}  // namespace
}  // namespace velmora::shell
