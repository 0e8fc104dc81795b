// The main window over a project file written without members the pages
// show (the example without <Date />, <Prepared_by> or the design storms'
// area): left
// unedited nothing is written, an edit creates the member in its place;
// and a page the project cannot take as the window closes, which offers to
// close without saving or to stay.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>

#include "app/shell/tests/main_window_fixture.h"
#include "app/testing/app_test_support.h"
#include "platform/core/testing/test_files.h"
#include "platform/xml/document.h"

namespace velmora::shell {
namespace {

using gui::MessageAnswer;
using gui::MessageButtons;
using testing::MainWindowFixture;

struct MissingMember {
  const char* member;
  const char* parent;  // the element that holds it; nullptr for the root
  int tab;             // the tab that shows it
  const char* box;     // the field that shows it
  const char* typed;   // an edit of that field
  const char* stored;  // what the edit stores
  const char* before;  // the members it is created between ("" for the first)
  const char* after;
};

void PrintTo(const MissingMember& missing, std::ostream* out) { *out << "without " << missing.member; }

class MainWindowMissingMember : public ::testing::TestWithParam<MissingMember> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(main_.window())); }

  void typeInto(const char* name, const QString& text) {
    auto* box = main_.child<QLineEdit>(QString::fromLatin1(name));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  static xml::Node memberOf(const xml::Node& root) {
    const char* parent = GetParam().parent;
    return (parent == nullptr ? root : root.childElement(parent)).childElement(GetParam().member);
  }
  xml::Node memberInDocument() { return memberOf(main_.projects().ProjectDocument().documentElement()); }

  MainWindowFixture main_{{.example = true, .without = {GetParam().member}}};
  const std::string original_ = core::testing::readFile(main_.projectFile());
};

TEST_P(MainWindowMissingMember, LeftUneditedNothingIsWrittenAndTheWindowCloses) {
  for (int tab : {2, 3, 4, 1}) {
    main_.pressTab(tab);
    EXPECT_EQ(main_.window().CurrentTab(), tab);
  }
  QTest::mouseClick(main_.child<QWidget>("cmdFile"), Qt::LeftButton);  // the welcome dialog cancelled
  EXPECT_TRUE(main_.fakes().messages.twoParts().empty());
  EXPECT_TRUE(memberInDocument().isNull()) << "nothing written";
  EXPECT_FALSE(main_.projects().Changed());

  main_.window().close();
  EXPECT_FALSE(main_.window().isVisible());
  EXPECT_TRUE(main_.fakes().messages.boxes().empty());
  EXPECT_TRUE(main_.fakes().messages.twoParts().empty());
  EXPECT_EQ(core::testing::readFile(main_.projectFile()), original_);
}

TEST_P(MainWindowMissingMember, AnEditIsSavedInTheMemberCreatedInItsPlace) {
  main_.pressTab(GetParam().tab);
  typeInto(GetParam().box, GetParam().typed);
  main_.pressTab(GetParam().tab == 2 ? 1 : 2);
  EXPECT_TRUE(main_.fakes().messages.twoParts().empty());
  main_.fakes().messages.answerNext(MessageAnswer::Yes);
  main_.window().close();
  EXPECT_FALSE(main_.window().isVisible());
  EXPECT_TRUE(main_.fakes().messages.twoParts().empty());

  const xml::Node saved = memberOf(xml::Document::loadFile(main_.projectFile()).documentElement());
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.text(), GetParam().stored);
  if (*GetParam().before == '\0') {
    EXPECT_EQ(saved.parent().firstChild().name(), GetParam().member) << "the first member";
  } else {
    EXPECT_EQ(saved.previousSibling().name(), GetParam().before);
  }
  EXPECT_EQ(saved.nextSibling().name(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Example, MainWindowMissingMember,
    ::testing::Values(
        MissingMember{"Date", nullptr, 1, "txtDate", "3/5/2024", "3/5/2024", "Comments", "UseDesignStorm"},
        MissingMember{"Prepared_by", nullptr, 1, "txtPrep", "J. Doe", "J. Doe", "Proj_Title", "Method"},
        MissingMember{"Storm_Area", "Precip_Design", 3, "txtAdjArea", "12.5", "12.5", "", "UseFreqFactor"}),
    [](const auto& info) { return std::string(info.param.member); });

// The example whose design-storm settings are under a name the program does
// not know: an area typed on the Rainfall page cannot be stored. The page stays refused for every action
// but closing, which names what is lost and asks.
TEST(MainWindowPageRefusedAtClose, CancelStaysWithWhatWasTypedOkClosesWithoutTouchingTheFile) {
  struct Case {
    bool titleEditedBefore;
    const char* lost;  // what the question says will not be saved
  } cases[] = {
      {false, "Press OK to close without saving what the Rainfall page holds, or Cancel to stay."},
      {true,
       "Press OK to close without saving what the Rainfall page holds or the other unsaved changes of the project, or "
       "Cancel to stay."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titleEditedBefore ? "with an earlier edit" : "without an earlier edit");
    MainWindowFixture main({.example = true,
                            .replacements = {{"<Precip_Design>", "<Old_Precip_Design>"},
                                             {"</Precip_Design>", "</Old_Precip_Design>"}}});
    ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(main.window()));
    const std::string original = core::testing::readFile(main.projectFile());
    if (c.titleEditedBefore) main.child<QLineEdit>("txtTitle")->setText("Oakdale, edited");
    main.pressTab(3);
    auto* area = main.child<QLineEdit>("txtAdjArea");
    area->setFocus();
    QTest::keyClicks(area, "12.5");

    main.pressTab(1);
    ASSERT_EQ(main.fakes().messages.twoParts().size(), 1u);
    EXPECT_EQ(main.fakes().messages.twoParts()[0].whatHappened,
              "Velmora is unable to write the page into the project.");
    EXPECT_EQ(main.window().CurrentTab(), frmMain::kRainfallTab) << "the tab stays refused";

    main.fakes().messages.answerNext(MessageAnswer::Cancel);
    main.window().close();
    EXPECT_TRUE(main.window().isVisible());
    ASSERT_EQ(main.fakes().messages.boxes().size(), 1u);
    const gui::testing::ShownBox question = main.fakes().messages.boxes()[0];
    EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
    EXPECT_TRUE(
        question.text.startsWith("Velmora is unable to write the page into the project.\n\n"
                                 "The Rainfall page cannot be stored: No such node: "))
        << question.text.toStdString();
    EXPECT_TRUE(question.text.contains("Precip_Design")) << question.text.toStdString();
    EXPECT_TRUE(question.text.endsWith(c.lost)) << question.text.toStdString();
    EXPECT_EQ(area->text(), "12.5");
    EXPECT_EQ(main.window().CurrentTab(), frmMain::kRainfallTab);
    EXPECT_FALSE(main.fakes().settings.value("Settings", "MRUproject").has_value()) << "the window was not unloaded";

    main.fakes().messages.answerNext(MessageAnswer::Ok);
    main.window().close();
    EXPECT_FALSE(main.window().isVisible());
    EXPECT_EQ(main.fakes().messages.boxes().size(), 2u) << "no question about saving follows";
    EXPECT_EQ(main.fakes().messages.twoParts().size(), 1u);
    EXPECT_EQ(core::testing::readFile(main.projectFile()), original);
    EXPECT_EQ(main.fakes().settings.value("Settings", "MRUproject"), main.projectFile().string());
  }
}

}  // namespace
}  // namespace velmora::shell
