// Loading, saving and the document-level operations of the XML layer.

#include "platform/xml/document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component_error.h"
#include "platform/core/file_changes.h"
#include "platform/core/testing/error_of.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/xml/xml_error.h"

namespace fs = std::filesystem;
using velmora::core::ComponentError;
using velmora::xml::Document;
using velmora::xml::Node;
using velmora::xml::NodeKind;

namespace {

using velmora::core::testing::errorOf;
using velmora::core::testing::fixturePath;
using velmora::core::testing::readFile;
using velmora::core::testing::writeFile;

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = scratch_.path();
    ASSERT_FALSE(folder_.empty());
  }
  velmora::core::testing::ScratchFolder scratch_{"velmoraxml"};
  fs::path folder_;
};

// The kind and the name or value of each top-level node, as one line each.
std::string topLevelOutline(const Document& document) {
  std::string outline;
  for (const Node& node : document.topLevelNodes()) {
    switch (node.kind()) {
      case NodeKind::Declaration: outline += "declaration\n"; break;
      case NodeKind::Comment: outline += "comment " + node.value() + "\n"; break;
      case NodeKind::ProcessingInstruction: outline += "pi " + node.name() + " " + node.value() + "\n"; break;
      case NodeKind::Element: outline += "element " + node.name() + "\n"; break;
      default: outline += "other\n"; break;
    }
  }
  return outline;
}

}  // namespace

TEST(XmlDocument, LoadKeepsDeclarationCommentsAndInstructions) {
  Document document = Document::loadFile(fixturePath("round_trip.xml"));
  EXPECT_EQ(topLevelOutline(document),
            "declaration\n"
            "comment Last change: 3/5/2004 7:05:00 PM (jdoe)\n"
            "pi xml-stylesheet type=\"text/xsl\" href=\"Report.xsl\"\n"
            "element Project\n");
  Node root = document.documentElement();
  std::vector<Node> children = root.childNodes();
  ASSERT_EQ(children.size(), 7u);
  EXPECT_EQ(children[1].kind(), NodeKind::Comment);
  EXPECT_EQ(children[1].value(), " a comment inside the root ");
  EXPECT_EQ(children[3].kind(), NodeKind::ProcessingInstruction);
  EXPECT_EQ(children[3].name(), "app-hint");
}

TEST(XmlDocument, RoundTripPreservesEveryNodeAndReloadsToTheSameText) {
  Document document = Document::loadFile(fixturePath("round_trip.xml"));
  std::string saved = document.saveToText();
  Document again = Document::loadText(saved);
  EXPECT_EQ(again.saveToText(), saved);
  EXPECT_EQ(topLevelOutline(again), topLevelOutline(document));
  EXPECT_EQ(again.documentElement().childElement("Title").text(), "North & South <fork>");
  EXPECT_EQ(again.documentElement().childAt(1).kind(), NodeKind::Comment);
  EXPECT_EQ(again.documentElement().childAt(3).kind(), NodeKind::ProcessingInstruction);
  EXPECT_NE(saved.find("<Title>North &amp; South &lt;fork&gt;</Title>"), std::string::npos);
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
}

TEST(XmlDocument, WhitespaceOnlyTextIsDropped) {
  Document document = Document::loadText("<R>\n  <A>  </A>\n  <B> x </B>\n</R>");
  Node root = document.documentElement();
  EXPECT_EQ(root.childCount(), 2u);
  EXPECT_FALSE(root.childElement("A").hasChildNodes());
  EXPECT_EQ(root.childElement("B").text(), " x ");
}

TEST(XmlDocument, EmptyDocumentHasNoRoot) {
  Document document;
  EXPECT_TRUE(document.documentElement().isNull());
  EXPECT_TRUE(document.topLevelNodes().empty());
  ComponentError error = errorOf([&] { document.documentElement().text(); });
  EXPECT_EQ(error.number(), velmora::xml::kNoSuchNodeError);
  EXPECT_NE(error.description().find("root element"), std::string::npos);
  EXPECT_EQ(document.saveToText(), "");
}

TEST(XmlDocument, LoadFailuresNameTheFileAndTheFault) {
  ComponentError missing = errorOf([] { Document::loadFile("/nonexistent/velmora/none.velmo"); });
  EXPECT_EQ(missing.number(), velmora::xml::kFileNotFoundError);
  EXPECT_NE(missing.description().find("none.velmo"), std::string::npos);

  ComponentError malformed = errorOf([] { Document::loadFile(fixturePath("malformed.xml")); });
  EXPECT_EQ(malformed.number(), velmora::xml::kParseError);
  EXPECT_NE(malformed.description().find("malformed.xml"), std::string::npos);
  EXPECT_NE(malformed.description().find("line 5"), std::string::npos) << malformed.description();

  ComponentError folder = errorOf([] { Document::loadFile(fs::path(VELMORA_TEST_SOURCE_DIR)); });
  EXPECT_EQ(folder.number(), velmora::xml::kFileAccessError);

  ComponentError emptyText = errorOf([] { Document::loadText(""); });
  EXPECT_EQ(emptyText.number(), velmora::xml::kParseError);
}

using XmlLoad = TempFolder;

// A project path that names no regular file is refused at once: a FIFO
// without a writer would hang the reading, /dev/zero would fill the memory.
TEST_F(XmlLoad, OnlyARegularFileIsRead) {
  ASSERT_EQ(::mkfifo((folder_ / "pipe.velmo").c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder.velmo");
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {folder_ / "pipe.velmo", "a FIFO (named pipe), not a regular file"},
      {"/dev/zero", "a device, not a regular file"},
      {folder_ / "folder.velmo", "a folder, not a regular file"},
  };
  for (const auto& [target, why] : cases) {
    const fs::path link = folder_ / ("link to " + target.filename().string());
    fs::create_symlink(target, link);
    for (const fs::path& path : {target, link}) {
      SCOPED_TRACE(path.string());
      ComponentError error = errorOf([&] { Document::loadFile(path); });
      EXPECT_EQ(error.number(), velmora::xml::kFileAccessError);
      EXPECT_EQ(error.description(), "Path/File access error: " + path.string() + " is " + why);
    }
  }
}

TEST_F(XmlLoad, AFileLargerThanAnyProjectIsRefusedNamingTheBound) {
  const fs::path big = folder_ / "big.velmo";
  writeFile(big, "<Project/>");
  fs::resize_file(big, 64 * 1024 * 1024 + 1);
  ComponentError error = errorOf([&] { Document::loadFile(big); });
  EXPECT_EQ(error.number(), velmora::xml::kFileAccessError);
  EXPECT_EQ(error.description(),
            "Path/File access error: " + big.string() + " is larger than 64 MiB, the most an XML document may hold");
}

// A loop of links is no missing file: the system's reason is given.
TEST_F(XmlLoad, ALoopOfLinksIsReportedWithTheSystemsReason) {
  fs::create_symlink(folder_ / "b.velmo", folder_ / "a.velmo");
  fs::create_symlink(folder_ / "a.velmo", folder_ / "b.velmo");
  ComponentError error = errorOf([&] { Document::loadFile(folder_ / "a.velmo"); });
  EXPECT_EQ(error.number(), velmora::xml::kFileAccessError);
  EXPECT_EQ(error.description(),
            "Path/File access error: cannot read " + (folder_ / "a.velmo").string() + ": " + std::strerror(ELOOP));
}

TEST(XmlDocument, OtherEncodingsAreReadAndSavedAsUtf8) {
  Document latin = Document::loadFile(fixturePath("latin1.xml"));
  EXPECT_EQ(latin.documentElement().childElement("T").text(), "caf\xC3\xA9");
  EXPECT_EQ(latin.saveToText().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);

  Document windows = Document::loadFile(fixturePath("windows1252.xml"));
  // Euro sign, e acute and curly quotes.
  EXPECT_EQ(windows.documentElement().childElement("T").text(), "\xE2\x82\xAC caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D");
  EXPECT_NE(windows.saveToText().find("encoding=\"UTF-8\""), std::string::npos);
}

TEST(XmlDocument, ControlCharactersAreLeftOutSoTheFileStaysWellFormed) {
  Document document = Document::loadText("<R><T/></R>");
  document.documentElement().childElement("T").setText(
      std::string("a\x01"
                  "b\tc",
                  5));
  std::string saved = document.saveToText();
  EXPECT_NE(saved.find("<T>ab\tc</T>"), std::string::npos) << saved;
}

TEST(XmlDocument, CommentAndInstructionTextsCannotEndTheirMarkup) {
  Document document = Document::loadText("<R/>");
  Node root = document.documentElement();
  root.appendChild(document.createComment("user--name-"));
  root.appendChild(document.createProcessingInstruction("note", "a?>b"));
  Document again = Document::loadText(document.saveToText());
  EXPECT_EQ(again.documentElement().childAt(0).value(), "user- -name- ");
  EXPECT_EQ(again.documentElement().childAt(1).value(), "a? >b");
}

TEST(XmlDocument, ElementsByTagNameIsInDocumentOrder) {
  Document document = Document::loadText("<R><A id='1'><A id='2'/></A><B><A id='3'/></B></R>");
  std::vector<Node> found = document.elementsByTagName("A");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(*found[0].attribute("id"), "1");
  EXPECT_EQ(*found[1].attribute("id"), "2");
  EXPECT_EQ(*found[2].attribute("id"), "3");
}

TEST(XmlDocument, RetiredDocumentRefusesEveryOperationWithTheReason) {
  Document document = Document::loadText("<R><A>1</A></R>");
  Node a = document.documentElement().childElement("A");
  document.retire("This project was replaced by a later load");
  ComponentError error = errorOf([&] { a.text(); });
  EXPECT_EQ(error.number(), velmora::xml::kNoSuchNodeError);
  EXPECT_EQ(error.description(), "This project was replaced by a later load");
  EXPECT_THROW(a.setText("2"), ComponentError);
  EXPECT_THROW(document.documentElement(), ComponentError);
}

using XmlSave = TempFolder;

TEST_F(XmlSave, SaveWritesTheWholeDocument) {
  Document document = Document::loadFile(fixturePath("round_trip.xml"));
  fs::path target = folder_ / "out.velmo";
  document.saveFile(target, velmora::core::notRecorded());
  EXPECT_EQ(readFile(target), document.saveToText());
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(XmlSave, ReadOnlyTargetIsRefusedAndKeptWhole) {
  fs::path target = folder_ / "locked.velmo";
  writeFile(target, "<old/>");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  Document document = Document::loadText("<new/>");
  ComponentError error = errorOf([&] { document.saveFile(target, velmora::core::notRecorded()); });
  EXPECT_EQ(error.number(), velmora::xml::kPermissionDeniedError);
  EXPECT_NE(error.description().find("locked.velmo"), std::string::npos);
  EXPECT_EQ(readFile(target), "<old/>");
}

TEST_F(XmlSave, MissingFolderFailsWithPathNotFound) {
  Document document = Document::loadText("<new/>");
  ComponentError error =
      errorOf([&] { document.saveFile(folder_ / "no" / "such" / "p.velmo", velmora::core::notRecorded()); });
  EXPECT_EQ(error.number(), velmora::xml::kPathNotFoundError);
}

TEST_F(XmlSave, DetachedNodesAreNeverSaved) {
  Document document = Document::loadText("<R><A>keep</A><B>gone</B></R>");
  document.documentElement().childElement("B").remove();
  document.createElement("Loose");
  fs::path target = folder_ / "p.velmo";
  document.saveFile(target, velmora::core::notRecorded());
  std::string saved = readFile(target);
  EXPECT_EQ(saved.find("gone"), std::string::npos);
  EXPECT_EQ(saved.find("Loose"), std::string::npos);
  EXPECT_EQ(saved.find("detached"), std::string::npos);
  EXPECT_EQ(Document::loadFile(target).documentElement().childCount(), 1u);
}
