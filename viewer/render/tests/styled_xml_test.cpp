// Applying the XSL style sheet an XML file names: local files only, nothing
// written, no external entities.

#include "viewer/render/styled_xml.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <string>

#include "platform/core/testing/process_locale.h"

namespace velmora::viewer {
namespace {

namespace fs = std::filesystem;

constexpr const char* kResults =
    "<?xml version=\"1.0\"?>\n"
    "<?xml-stylesheet type=\"text/xsl\" href=\"%HREF%\"?>\n"
    "<VelResults><Element><Elem_ID>WS001</Elem_ID><Peak>1234.6</Peak></Element></VelResults>\n";

constexpr const char* kStylesheet =
    "<?xml version=\"1.0\"?>\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
    "  <xsl:output method=\"html\"/>\n"
    "  <xsl:template match=\"/\"><html><body><table>\n"
    "    <xsl:for-each select=\"VelResults/Element\">\n"
    "      <tr><td><xsl:value-of select=\"Elem_ID\"/></td><td><xsl:value-of select=\"Peak\"/></td></tr>\n"
    "    </xsl:for-each></table></body></html></xsl:template>\n"
    "</xsl:stylesheet>\n";

class StyledXml : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("styled-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "application");
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path write(const fs::path& name, const std::string& content) {
    const fs::path path = folder_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  fs::path writeResults(const std::string& href, const std::string& name = "VelmoraPeaks.xml") {
    std::string content = kResults;
    content.replace(content.find("%HREF%"), 6, href);
    return write(name, content);
  }

  static std::string stylesheetWithBody(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n"
           "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
           "<xsl:output method=\"html\"/>\n"
           "<xsl:template match=\"/\">" +
           body + "</xsl:template></xsl:stylesheet>\n";
  }

  // The transformation with the application's style sheets in their own
  // folder, apart from the results.
  std::optional<StyledPage> apply(const fs::path& xmlFile) {
    return applyXmlStylesheet(xmlFile, folder_ / "application");
  }

  fs::path folder_;
};

TEST_F(StyledXml, ResultsAreShownThroughTheStylesheetBesideThem) {
  write("VelPeakResults.xsl", kStylesheet);
  const std::optional<StyledPage> page = apply(writeResults("VelPeakResults.xsl"));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->mediaType, "text/html");
  EXPECT_NE(page->content.find("<td>WS001</td>"), std::string::npos) << page->content;
  EXPECT_NE(page->content.find("<td>1234.6</td>"), std::string::npos) << page->content;
}

TEST_F(StyledXml, HrefMayBeAbsoluteOrHoldEncodedCharacters) {
  const fs::path stylesheet = write("sheets/a&b \"c\".xsl", kStylesheet);
  EXPECT_TRUE(apply(writeResults((folder_ / "sheets/a&amp;b &quot;c&quot;.xsl").string())));
  EXPECT_TRUE(apply(writeResults("sheets/a&amp;b &quot;c&quot;.xsl", "relative.xml")));
  EXPECT_EQ(findXmlStylesheet(folder_ / "relative.xml"), stylesheet);
}

TEST_F(StyledXml, FilesWithoutAnXslInstructionAreLeftToTheBrowser) {
  write("VelPeakResults.xsl", kStylesheet);
  EXPECT_FALSE(apply(write("plain.xml", "<VelResults/>")));
  EXPECT_FALSE(apply(write("css.xml", "<?xml-stylesheet type=\"text/css\" href=\"VelPeakResults.xsl\"?><r/>")));
  EXPECT_FALSE(apply(write("late.xml", "<r><?xml-stylesheet type=\"text/xsl\" href=\"VelPeakResults.xsl\"?></r>")));
  EXPECT_FALSE(apply(write("broken.xml", "<?xml-stylesheet type=\"text/xsl\" href=\"VelPeakResults.xsl\"?><r>")));
  EXPECT_FALSE(apply(folder_ / "missing.xml"));
}

TEST_F(StyledXml, AStylesheetThatCannotBeAppliedIsAnError) {
  EXPECT_THROW(apply(writeResults("missing.xsl", "a.xml")), StylesheetError);
  write("notxsl.xsl", "<html/>");
  EXPECT_THROW(apply(writeResults("notxsl.xsl", "b.xml")), StylesheetError);
  write("broken.xsl", "<xsl:stylesheet");
  EXPECT_THROW(apply(writeResults("broken.xsl", "c.xml")), StylesheetError);
  try {
    apply(writeResults("missing.xsl", "d.xml"));
  } catch (const StylesheetError& error) {
    EXPECT_NE(std::string(error.what()).find("missing.xsl"), std::string::npos) << error.what();
  }
}

TEST_F(StyledXml, StylesheetsOnTheNetworkAreNotFetched) {
  EXPECT_THROW(apply(writeResults("http://192.0.2.1/VelPeakResults.xsl")), StylesheetError);
}

TEST_F(StyledXml, IncludedStylesheetsAreReadFromLocalFiles) {
  write("parts/row.xsl",
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template name=\"row\"><p>included</p></xsl:template></xsl:stylesheet>");
  write("main.xsl",
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:include href=\"parts/row.xsl\"/><xsl:output method=\"html\"/>"
        "<xsl:template match=\"/\"><html><body><xsl:call-template name=\"row\"/></body></html>"
        "</xsl:template></xsl:stylesheet>");
  const std::optional<StyledPage> page = apply(writeResults("main.xsl"));
  ASSERT_TRUE(page);
  EXPECT_NE(page->content.find("<p>included</p>"), std::string::npos);
}

TEST_F(StyledXml, TheTransformationWritesNoFiles) {
  write("writer.xsl",
        "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"/\"><html><body><xsl:document href=\"written.html\"><p>x</p>"
        "</xsl:document></body></html></xsl:template></xsl:stylesheet>");
  try {
    apply(writeResults("writer.xsl"));
  } catch (const StylesheetError&) {
  }
  EXPECT_FALSE(fs::exists(folder_ / "written.html"));
}

TEST_F(StyledXml, ExternalEntitiesAreNotLoaded) {
  write("secret.txt", "SECRET-CONTENT");
  write("show.xsl", stylesheetWithBody("<html><body><xsl:value-of select=\"r\"/></body></html>"));
  const fs::path xml = write("entity.xml",
                             "<?xml version=\"1.0\"?>\n"
                             "<!DOCTYPE r [<!ENTITY secret SYSTEM \"secret.txt\">]>\n"
                             "<?xml-stylesheet type=\"text/xsl\" href=\"show.xsl\"?>\n"
                             "<r>before &secret; after</r>\n");
  try {
    const std::optional<StyledPage> page = apply(xml);
    if (page) {
      EXPECT_EQ(page->content.find("SECRET-CONTENT"), std::string::npos);
    }
  } catch (const StylesheetError&) {
  }
}

// A style sheet is a program from outside: its document() may read the
// files beside the results and the application's own, never any other
// file of the user's, however the path is written. A refused read stops
// the page with an error that names the file.
TEST_F(StyledXml, DocumentReadsOnlyFilesBesideTheResultsOrAmongTheApplicationsStylesheets) {
  const fs::path results = folder_ / "results folder";
  write("results folder/beside.xml", "<d>BESIDE</d>");
  write("application/installed.xml", "<d>INSTALLED</d>");
  write("outside/secret.xml", "<d>SECRET</d>");
  write("results folder/sub/deeper.xml", "<d>DEEPER</d>");
  fs::create_symlink(folder_ / "outside" / "secret.xml", results / "link.xml");
  fs::create_symlink(folder_ / "outside", results / "linked");
  // A path as a URI names it: a blank is written %20.
  const auto uri = [](const fs::path& path) {
    std::string text = path.string();
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at)) text.replace(at, 1, "%20");
    return text;
  };
  struct Case {
    std::string document;  // the argument of document()
    std::string shown;     // what the page shows of it; empty when the read is refused
  };
  const Case cases[] = {
      {"beside.xml", "BESIDE"},
      {uri(results / "beside.xml"), "BESIDE"},
      {"file://" + uri(results / "beside.xml"), "BESIDE"},
      {uri(folder_ / "application" / "installed.xml"), "INSTALLED"},
      {uri(folder_ / "outside" / "secret.xml"), ""},
      {"file://" + uri(folder_ / "outside" / "secret.xml"), ""},
      {"../outside/secret.xml", ""},
      {"../application/../outside/secret.xml", ""},
      {"link.xml", ""},
      {"linked/secret.xml", ""},
      {"sub/deeper.xml", ""},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const std::string name = "reader" + std::to_string(++number);
    write("results folder/" + name + ".xsl", stylesheetWithBody("<html><body>[<xsl:value-of select=\"document('" +
                                                                c.document + "')/d\"/>] END</body></html>"));
    std::string content = kResults;
    content.replace(content.find("%HREF%"), 6, name + ".xsl");
    const fs::path xml = write("results folder/" + name + ".xml", content);
    if (c.shown.empty()) {
      try {
        apply(xml);
        ADD_FAILURE() << "the read was not refused";
      } catch (const StylesheetError& error) {
        EXPECT_NE(std::string(error.what()).find("document() reads only files beside the results"), std::string::npos)
            << error.what();
        EXPECT_EQ(std::string(error.what()).find("SECRET"), std::string::npos) << error.what();
      }
    } else {
      const std::optional<StyledPage> page = apply(xml);
      ASSERT_TRUE(page);
      EXPECT_NE(page->content.find("[" + c.shown + "] END"), std::string::npos) << page->content;
    }
  }
}

TEST_F(StyledXml, OutputEncodingAndMediaTypeComeFromTheStylesheet) {
  write("latin.xsl",
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"html\" encoding=\"ISO-8859-1\"/>"
        "<xsl:template match=\"/\"><html><body>\xC3\xA9</body></html></xsl:template></xsl:stylesheet>");
  const std::optional<StyledPage> page = apply(writeResults("latin.xsl"));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->encoding, "ISO-8859-1");
  EXPECT_NE(page->content.find("\xE9"), std::string::npos);

  write("text.xsl",
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"text\"/><xsl:template match=\"/\">plain</xsl:template></xsl:stylesheet>");
  const std::optional<StyledPage> text = apply(writeResults("text.xsl", "t.xml"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->mediaType, "text/plain");
  EXPECT_EQ(text->content, "plain");
}

TEST_F(StyledXml, NumbersTheStylesheetComputesHaveAPointUnderADecimalCommaLocale) {
  write("computed.xsl",
        stylesheetWithBody("<p><xsl:value-of select=\"VelResults/Element/Peak * 2\"/>|"
                           "<xsl:value-of select=\"-VelResults/Element/Peak\"/>|"
                           "<xsl:value-of select=\"format-number(VelResults/Element/Peak, '0.00')\"/></p>"));
  const fs::path results = writeResults("computed.xsl");
  const core::testing::DecimalCommaLocale decimalComma;
  ASSERT_TRUE(decimalComma.active());
  const std::optional<StyledPage> page = apply(results);
  ASSERT_TRUE(page);
  EXPECT_NE(page->content.find("<p>2469.2|-1234.6|1234.60</p>"), std::string::npos) << page->content;
  EXPECT_STREQ(std::localeconv()->decimal_point, ",") << "the thread's locale is restored after the transformation";
}

}  // namespace
}  // namespace velmora::viewer
