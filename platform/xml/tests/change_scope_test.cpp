// Change scopes: a rollback gives back the document to the byte with every
// handle naming its node, keeping hands the changes on, scopes nest, and
// the upper layers' undo steps run in their turn.

#include "platform/xml/change_scope.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/component_error.h"
#include "platform/xml/document.h"

using velmora::core::ComponentError;
using velmora::xml::ChangeScope;
using velmora::xml::Document;
using velmora::xml::Node;

namespace {

constexpr const char* kProject =
    "<?xml version='1.0'?>"
    "<!--Last change: never-->"
    "<?xml-stylesheet type='text/xsl' href='a.xsl'?>"
    "<Project a='1' b='2' c='3'>"
    "<Proj_ID>Alpha</Proj_ID>"
    "<Element>"
    "<Elem_Type Elem_ID='S1' Elem_Type='4'><x_loc>10</x_loc><Downstream_ID>J1</Downstream_ID></Elem_Type>"
    "<Elem_Type Elem_ID='J1' Elem_Type='5'><x_loc>20</x_loc><Downstream_ID/><Comments>one<![CDATA[two]]></Comments>"
    "</Elem_Type>"
    "</Element>"
    "</Project>";

struct Edit {
  const char* name;
  std::function<void(Document&)> apply;
};

Node root(const Document& document) { return document.documentElement(); }
Node container(const Document& document) { return root(document).childElement("Element"); }
Node s1(const Document& document) { return container(document).childAt(0); }
Node j1(const Document& document) { return container(document).childAt(1); }

// Every kind of change the layer makes, each on its own and all in one.
const std::vector<Edit>& edits() {
  static const std::vector<Edit> table{
      {"a text set", [](Document& d) { s1(d).childElement("x_loc").setText("99"); }},
      {"a mixed content replaced", [](Document& d) { j1(d).childElement("Comments").setText("flat"); }},
      {"a text emptied", [](Document& d) { s1(d).childElement("Downstream_ID").setText(""); }},
      {"an empty element given a text", [](Document& d) { j1(d).childElement("Downstream_ID").setText("S1"); }},
      {"a text node's value", [](Document& d) { s1(d).childElement("x_loc").firstChild().setValue("11"); }},
      {"the comment", [](Document& d) { d.topLevelNodes()[1].setValue("Last change: now"); }},
      {"the instruction", [](Document& d) { d.topLevelNodes()[2].setValue("type='text/xsl' href='b.xsl'"); }},
      {"an attribute set", [](Document& d) { root(d).setAttribute("b", "20"); }},
      {"an attribute added", [](Document& d) { root(d).setAttribute("d", "4"); }},
      {"the first attribute removed", [](Document& d) { root(d).removeAttribute("a"); }},
      {"a middle attribute removed", [](Document& d) { root(d).removeAttribute("b"); }},
      {"the last attribute removed", [](Document& d) { root(d).removeAttribute("c"); }},
      {"every attribute removed",
       [](Document& d) {
         root(d).removeAttribute("b");
         root(d).removeAttribute("a");
         root(d).removeAttribute("c");
       }},
      {"a node removed", [](Document& d) { s1(d).remove(); }},
      {"a child removed", [](Document& d) { container(d).removeChild(j1(d)); }},
      {"a node moved to the end", [](Document& d) { container(d).appendChild(s1(d)); }},
      {"a node moved before another", [](Document& d) { container(d).insertBefore(j1(d), s1(d)); }},
      {"a node moved into another", [](Document& d) { j1(d).appendChild(s1(d)); }},
      {"a new node appended", [](Document& d) { container(d).appendChild(d.createTextElement("Elem_Type", "x")); }},
      {"a new node inserted", [](Document& d) { container(d).insertBefore(d.createElement("New"), j1(d)); }},
      {"a node replaced", [](Document& d) { container(d).replaceChild(d.createElement("New"), s1(d)); }},
      {"a node of another document copied in",
       [](Document& d) {
         Document other = Document::loadText("<Elem_Type Elem_ID='N1'><x_loc>0</x_loc></Elem_Type>");
         container(d).appendChild(other.documentElement());
       }},
      {"a top-level node added", [](Document& d) { d.node().appendChild(d.createComment("tail")); }},
      {"a top-level node removed", [](Document& d) { d.topLevelNodes()[2].remove(); }},
      {"a removed node changed and put elsewhere",
       [](Document& d) {
         Node node = s1(d);
         node.remove();
         node.setAttribute("Elem_ID", "S9");
         node.childElement("x_loc").setText("0");
         root(d).insertBefore(node, root(d).firstChild());
       }},
  };
  return table;
}

TEST(ChangeScope, ARollbackGivesBackTheDocumentToTheByteForEveryKindOfChange) {
  const std::string before = Document::loadText(kProject).saveToText();
  for (const Edit& edit : edits()) {
    SCOPED_TRACE(edit.name);
    Document document = Document::loadText(kProject);
    ChangeScope scope(document);
    edit.apply(document);
    ASSERT_NE(document.saveToText(), before) << "the edit changes nothing";
    scope.rollBack();
    EXPECT_EQ(document.saveToText(), before);
  }

  Document document = Document::loadText(kProject);
  {
    ChangeScope scope(document);
    for (const Edit& edit : edits()) {
      // An edit whose node an earlier one took away fails part way, as a
      // refused write does.
      try {
        edit.apply(document);
      } catch (const ComponentError&) {
      }
    }
    scope.rollBack();
  }
  EXPECT_EQ(document.saveToText(), before) << "every edit in one scope";
}

TEST(ChangeScope, HandlesNameTheSameNodesAfterARollbackAndNewNodesEndDetached) {
  Document document = Document::loadText(kProject);
  Node s = s1(document);
  Node x = s.childElement("x_loc");
  Node xText = x.firstChild();
  Node comments = j1(document).childElement("Comments");
  Node cdata = comments.lastChild();
  Node created;
  {
    ChangeScope scope(document);
    x.setText("99");
    comments.setText("flat");
    s.remove();
    created = container(document).appendChild(document.createTextElement("Extra", "e"));
    scope.rollBack();
  }
  EXPECT_EQ(s1(document), s);
  EXPECT_FALSE(s.isDetached());
  EXPECT_EQ(x.firstChild(), xText);
  EXPECT_EQ(xText.value(), "10");
  EXPECT_EQ(comments.lastChild(), cdata);
  EXPECT_EQ(comments.text(), "onetwo");
  // A node the scope made is left as it was made, what it gained since
  // taken back too.
  EXPECT_TRUE(created.isDetached());
  EXPECT_EQ(created.name(), "Extra");
  EXPECT_EQ(created.text(), "");
  // The document goes on being edited as usual.
  x.setText("12");
  EXPECT_EQ(s1(document).childElement("x_loc").text(), "12");
}

TEST(ChangeScope, KeptChangesStayAndAreNotTakenBackByALaterScope) {
  Document document = Document::loadText(kProject);
  {
    ChangeScope scope(document);
    s1(document).childElement("x_loc").setText("1");
    scope.keep();
  }
  const std::string kept = document.saveToText();
  {
    ChangeScope scope(document);
    j1(document).childElement("x_loc").setText("2");
    scope.rollBack();
  }
  EXPECT_EQ(document.saveToText(), kept);
  EXPECT_EQ(s1(document).childElement("x_loc").text(), "1");
  EXPECT_FALSE(document.recordsChanges());
}

TEST(ChangeScope, ScopesNest) {
  const std::string before = Document::loadText(kProject).saveToText();
  Document document = Document::loadText(kProject);
  {
    ChangeScope outer(document);
    s1(document).childElement("x_loc").setText("1");
    {
      ChangeScope inner(document);
      j1(document).childElement("x_loc").setText("2");
      inner.rollBack();
    }
    EXPECT_EQ(j1(document).childElement("x_loc").text(), "20") << "the inner rollback takes back its own change";
    EXPECT_EQ(s1(document).childElement("x_loc").text(), "1") << "and only its own";
    {
      ChangeScope inner(document);
      j1(document).childElement("x_loc").setText("3");
      inner.keep();
    }
    EXPECT_TRUE(document.recordsChanges());
    outer.rollBack();
  }
  EXPECT_EQ(document.saveToText(), before) << "the outer rollback takes back what the inner scope kept";
  EXPECT_FALSE(document.recordsChanges());
}

TEST(ChangeScope, AScopeLeftByAnExceptionRollsBack) {
  const std::string before = Document::loadText(kProject).saveToText();
  Document document = Document::loadText(kProject);
  EXPECT_THROW(
      {
        ChangeScope scope(document);
        s1(document).remove();
        // A node that is not there: the layer raises part way.
        container(document).childElement("Elem_Typo").setText("x");
        scope.keep();
      },
      std::exception);
  EXPECT_EQ(document.saveToText(), before);
}

TEST(ChangeScope, UndoStepsOfTheLayersAboveRunInTheirTurnAndOnlyInAScope) {
  Document document = Document::loadText(kProject);
  std::vector<std::string> seen;
  Node x = s1(document).childElement("x_loc");
  document.recordUndo([&] { seen.push_back("outside a scope"); });
  {
    ChangeScope scope(document);
    EXPECT_TRUE(document.recordsChanges());
    x.setText("1");
    document.recordUndo([&] { seen.push_back("first at " + x.text()); });
    x.setText("2");
    document.recordUndo([&] { seen.push_back("second at " + x.text()); });
    x.setText("3");
    scope.rollBack();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"second at 2", "first at 1"}));
  EXPECT_EQ(x.text(), "10");
  {
    ChangeScope scope(document);
    document.recordUndo([&] { seen.push_back("kept"); });
    scope.keep();
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST(ChangeScope, AScopeRecordsOnlyItsOwnDocument) {
  Document document = Document::loadText(kProject);
  Document other = Document::loadText(kProject);
  {
    ChangeScope scope(document);
    s1(other).childElement("x_loc").setText("5");
    scope.rollBack();
  }
  EXPECT_EQ(s1(other).childElement("x_loc").text(), "5");
  EXPECT_FALSE(other.recordsChanges());
}

}  // namespace
