// Navigation, attributes, text, XPath and structure changes of nodes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/component_error.h"
#include "platform/core/testing/error_of.h"
#include "platform/xml/document.h"
#include "platform/xml/xml_error.h"

using velmora::core::ComponentError;
using velmora::xml::Document;
using velmora::xml::Node;
using velmora::xml::NodeKind;

namespace {

using velmora::core::testing::errorOf;

constexpr const char* kNetwork =
    "<Project>"
    "<Proj_ID>Alpha</Proj_ID>"
    "<Element>"
    "<Elem_Type Elem_ID='S1' Elem_Type='4'><x_loc>10</x_loc><Downstream_ID>J1</Downstream_ID></Elem_Type>"
    "<Elem_Type Elem_ID='D1' Elem_Type='1'><x_loc>20</x_loc><Downstream_ID/></Elem_Type>"
    "<Elem_Type Elem_ID='P1' Elem_Type='2' Note=''><x_loc>30</x_loc></Elem_Type>"
    "</Element>"
    "</Project>";

std::string ids(const std::vector<Node>& nodes) {
  std::string out;
  for (const Node& node : nodes) out += node.attribute("Elem_ID").value_or("?") + " ";
  return out;
}

}  // namespace

TEST(XmlNode, MissingNodesRaiseANamedErrorOnEveryOperation) {
  Document document = Document::loadText(kNetwork);
  Node root = document.documentElement();
  Node missing = root.childElement("Proj_Title");
  EXPECT_TRUE(missing.isNull());
  for (auto operation : std::initializer_list<std::function<void()>>{
           [&] { missing.text(); },
           [&] { missing.setText("x"); },
           [&] { missing.attribute("a"); },
           [&] { missing.childElement("x"); },
           [&] { missing.appendChild(document.createElement("x")); },
           [&] { root.appendChild(missing); },
           [&] { missing.remove(); },
       }) {
    ComponentError error = errorOf(operation);
    EXPECT_EQ(error.number(), velmora::xml::kNoSuchNodeError);
    EXPECT_EQ(error.source(), velmora::xml::kErrorSource);
    EXPECT_EQ(error.description(), "No such node: element <Proj_Title> under /Project");
  }
  // Nothing changed.
  EXPECT_EQ(root.childCount(), 2u);
}

TEST(XmlNode, MissingPositionsAndSelectionsAreNamedToo) {
  Document document = Document::loadText(kNetwork);
  Node container = document.documentElement().childElement("Element");
  ComponentError beyond = errorOf([&] { container.childAt(3).text(); });
  EXPECT_NE(beyond.description().find("child 3 of /Project/Element"), std::string::npos) << beyond.description();
  ComponentError selected = errorOf([&] { container.selectSingleNode("Elem_Type[@Elem_ID='Z']").text(); });
  EXPECT_NE(selected.description().find("Elem_Type[@Elem_ID='Z']"), std::string::npos);
  EXPECT_THROW(Node().text(), ComponentError);
}

TEST(XmlNode, NavigationFollowsDocumentOrder) {
  Document document = Document::loadText(kNetwork);
  Node container = document.documentElement().childElement("Element");
  EXPECT_EQ(container.firstChild().attribute("Elem_ID"), "S1");
  EXPECT_EQ(container.lastChild().attribute("Elem_ID"), "P1");
  EXPECT_EQ(container.firstChild().nextSibling().attribute("Elem_ID"), "D1");
  EXPECT_EQ(container.lastChild().previousSibling().attribute("Elem_ID"), "D1");
  EXPECT_TRUE(container.lastChild().nextSibling().isNull());
  EXPECT_EQ(container.childAt(1).attribute("Elem_ID"), "D1");
  EXPECT_EQ(container.firstChild().parent(), container);
  EXPECT_EQ(document.documentElement().parent(), document.node());
  EXPECT_TRUE(document.node().parent().isNull());
  EXPECT_TRUE(document.documentElement().nextSibling().isNull());
  EXPECT_EQ(container.firstChild().path(), "/Project/Element/Elem_Type");
}

TEST(XmlNode, ChildElementCountCountsTheElementsOfOneNameOnly) {
  Document document = Document::loadText(
      "<Row><Volume>1</Volume><!--Volume-->Volume<Discharge>2</Discharge><Volume/><Other><Volume/></Other></Row>");
  const Node row = document.documentElement();
  EXPECT_EQ(row.childElementCount("Volume"), 2u);
  EXPECT_EQ(row.childElementCount("Discharge"), 1u);
  EXPECT_EQ(row.childElementCount("Stage"), 0u);
  EXPECT_EQ(row.childElementCount(""), 0u);
  // A removed child no longer counts, nor does the document's holder of
  // removed nodes.
  row.removeChild(row.firstChild());
  EXPECT_EQ(row.childElementCount("Volume"), 1u);
  EXPECT_EQ(document.node().childElementCount("Row"), 1u);
  EXPECT_EQ(document.node().childElementCount("velmora-detached-nodes"), 0u);
}

TEST(XmlNode, AbsentAttributeIsDistinctFromEmpty) {
  Document document = Document::loadText(kNetwork);
  Node p1 = document.documentElement().childElement("Element").lastChild();
  EXPECT_EQ(p1.attribute("Note"), std::optional<std::string>(""));
  EXPECT_EQ(p1.attribute("Missing"), std::nullopt);
  EXPECT_TRUE(p1.hasAttribute("Note"));
  p1.setAttribute("Missing", "");
  EXPECT_EQ(p1.attribute("Missing"), std::optional<std::string>(""));
  p1.setAttribute("Elem_ID", "P2");
  EXPECT_EQ(p1.attribute("Elem_ID"), "P2");
  EXPECT_TRUE(p1.removeAttribute("Note"));
  EXPECT_FALSE(p1.removeAttribute("Note"));
  EXPECT_EQ(p1.attributes().size(), 3u);
  EXPECT_EQ(p1.attributes()[0].first, "Elem_ID");
  EXPECT_THROW(p1.setAttribute("bad name", "x"), ComponentError);
  EXPECT_THROW(p1.firstChild().firstChild().attribute("x"), ComponentError);  // a text node
}

TEST(XmlNode, TextJoinsAllDescendantTextAndSetTextReplacesContent) {
  Document document = Document::loadText("<R><A>one<B>two</B><![CDATA[three]]></A><E></E><F/></R>");
  Node root = document.documentElement();
  Node a = root.childElement("A");
  EXPECT_EQ(a.text(), "onetwothree");
  EXPECT_EQ(root.childElement("E").text(), "");
  EXPECT_EQ(root.childElement("F").text(), "");

  Node b = a.childElement("B");
  a.setText("replaced");
  EXPECT_EQ(a.text(), "replaced");
  EXPECT_EQ(a.childCount(), 1u);
  // The old child is detached, not destroyed: its handle still works.
  EXPECT_TRUE(b.isDetached());
  EXPECT_EQ(b.text(), "two");

  a.setText("");
  EXPECT_FALSE(a.hasChildNodes());
}

TEST(XmlNode, XPathUsesVariablesForData) {
  Document document = Document::loadText(kNetwork);
  Node container = document.documentElement().childElement("Element");
  EXPECT_EQ(ids(document.documentElement().selectNodes("Element/Elem_Type[@Elem_Type='1' or @Elem_Type='2']")),
            "D1 P1 ");
  Node found = container.selectSingleNode("Elem_Type[@Elem_ID=$id]", {{"id", "D1"}});
  EXPECT_EQ(found.attribute("Elem_ID"), "D1");
  // Data that looks like XPath is only ever compared, never evaluated.
  EXPECT_TRUE(container.selectSingleNode("Elem_Type[@Elem_ID=$id]", {{"id", "x' or '1'='1"}}).isNull());
  EXPECT_EQ(document.selectSingleNode("//Proj_ID").text(), "Alpha");
  ComponentError error = errorOf([&] { container.selectNodes("Elem_Type[@"); });
  EXPECT_EQ(error.number(), velmora::xml::kInvalidOperationError);
}

TEST(XmlNode, InsertionMovesNodesOfTheSameDocumentAndCopiesOthers) {
  Document document = Document::loadText(kNetwork);
  Node container = document.documentElement().childElement("Element");
  Node s1 = container.firstChild();
  Node p1 = container.lastChild();

  container.appendChild(s1);
  EXPECT_EQ(ids(container.childElements()), "D1 P1 S1 ");
  EXPECT_EQ(s1, container.lastChild());  // the same node, moved

  container.insertBefore(s1, container.firstChild());
  EXPECT_EQ(ids(container.childElements()), "S1 D1 P1 ");

  Document fragment = Document::loadText("<Elem_Type Elem_ID='N1' Elem_Type='5'><x_loc>0</x_loc></Elem_Type>");
  Node source = fragment.documentElement();
  Node added = container.insertBefore(source, p1);
  EXPECT_EQ(ids(container.childElements()), "S1 D1 N1 P1 ");
  EXPECT_EQ(added.ownerDocument(), document);
  EXPECT_EQ(source.ownerDocument(), fragment);
  EXPECT_FALSE(source.isDetached());  // the fragment is untouched
  added.childElement("x_loc").setText("5");
  EXPECT_EQ(source.childElement("x_loc").text(), "0");

  ComponentError loop = errorOf([&] { s1.childElement("x_loc").appendChild(s1); });
  EXPECT_EQ(loop.number(), velmora::xml::kInvalidOperationError);
  ComponentError notAChild = errorOf([&] { container.insertBefore(document.createElement("Z"), s1.firstChild()); });
  EXPECT_EQ(notAChild.number(), velmora::xml::kInvalidOperationError);
}

TEST(XmlNode, RemovedNodesStayUsableAndCanReturn) {
  Document document = Document::loadText(kNetwork);
  Node container = document.documentElement().childElement("Element");
  Node d1 = container.childAt(1);
  container.removeChild(d1);
  EXPECT_EQ(ids(container.childElements()), "S1 P1 ");
  EXPECT_TRUE(d1.isDetached());
  EXPECT_TRUE(d1.parent().isNull());
  d1.childElement("x_loc").setText("99");
  EXPECT_EQ(d1.childElement("x_loc").text(), "99");
  // Detached nodes are invisible from the document.
  EXPECT_TRUE(document.selectSingleNode("//Elem_Type[@Elem_ID='D1']").isNull());
  EXPECT_TRUE(document.elementsByTagName("Elem_Type").size() == 2);
  // XPath from inside a detached subtree still works.
  EXPECT_EQ(d1.selectSingleNode("x_loc").text(), "99");
  container.appendChild(d1);
  EXPECT_FALSE(d1.isDetached());
  EXPECT_EQ(ids(container.childElements()), "S1 P1 D1 ");
  ComponentError notAChild = errorOf([&] { container.firstChild().removeChild(d1); });
  EXPECT_EQ(notAChild.number(), velmora::xml::kInvalidOperationError);
}

TEST(XmlNode, ReplaceChildPutsTheNewNodeInPlace) {
  Document document = Document::loadText("<R><A/><B/><C/></R>");
  Node root = document.documentElement();
  Node b = root.childElement("B");
  root.replaceChild(document.createTextElement("N", "new"), b);
  EXPECT_EQ(root.childAt(1).name(), "N");
  EXPECT_EQ(root.childAt(1).text(), "new");
  EXPECT_EQ(root.childCount(), 3u);
  EXPECT_TRUE(b.isDetached());
}

TEST(XmlNode, CloneMakesADetachedCopy) {
  Document document = Document::loadText(kNetwork);
  Node s1 = document.documentElement().childElement("Element").firstChild();
  Node deep = s1.cloneNode(true);
  EXPECT_TRUE(deep.isDetached());
  EXPECT_EQ(deep.attribute("Elem_ID"), "S1");
  EXPECT_EQ(deep.childElement("x_loc").text(), "10");
  Node shallow = s1.cloneNode(false);
  EXPECT_EQ(shallow.attribute("Elem_Type"), "4");
  EXPECT_FALSE(shallow.hasChildNodes());
  deep.childElement("x_loc").setText("11");
  EXPECT_EQ(s1.childElement("x_loc").text(), "10");

  Document other;
  Node imported = other.importNode(s1, true);
  EXPECT_EQ(imported.ownerDocument(), other);
  other.node().appendChild(imported);
  EXPECT_EQ(other.documentElement().attribute("Elem_ID"), "S1");
}

TEST(XmlNode, ProcessingInstructionsAtTopLevel) {
  Document document = Document::loadText("<?xml version='1.0'?><!--c--><Project/>");
  Node root = document.documentElement();
  Node instruction = document.node().insertBefore(document.createProcessingInstruction("xml-stylesheet", ""), root);
  instruction.setValue("type=\"text/xsl\" href=\"a.xsl\"");
  std::vector<Node> top = document.topLevelNodes();
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[2].kind(), NodeKind::ProcessingInstruction);
  EXPECT_EQ(top[2].name(), "xml-stylesheet");
  EXPECT_EQ(top[2].value(), "type=\"text/xsl\" href=\"a.xsl\"");
  EXPECT_EQ(top[3], root);
  std::string saved = document.saveToText();
  EXPECT_NE(saved.find("<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?>\n<Project"), std::string::npos) << saved;
  // A top-level append lands after the root, not after the hidden holder.
  document.node().appendChild(document.createComment("tail"));
  EXPECT_EQ(document.node().lastChild().value(), "tail");
}
