// The element ID rule: the form test on the upper-cased text (ASCII
// letters alone upper-cased), uniqueness without regard to letter case, and
// ValidateElementID's messages, writing back and focus.

#include "app/shared/rules/element_id_rule.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/shared/validate_element_id.h"
#include "app/testing/app_test_support.h"
#include "model/element.h"
#include "model/elements.h"
#include "platform/qt/testing/fake_messages.h"

namespace velmora::shared {
namespace {

const char* const kInvalid =
    "Please enter a valid alphanumeric ID starting with a letter and containing up to six characters.";

TEST(ElementIdRule, TheFormTest) {
  struct Case {
    QString text;
    bool valid;
  } cases[] = {
      {"ws001", true},    {"WS001", true},   {"A-1", true},  {"A", true},      {"ABCDEF", true},
      {"pump1", true},    {"z9-", true},     {"1WS", false}, {"", false},      {"AB_1", false},
      {"ABCDEFG", false}, {"abcdeß", false}, {"-A", false},  {"WS 01", false}, {QStringLiteral("ÄB"), false},
      {"ws001 ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ElementIdRule::IsValidElementID(c.text), c.valid) << c.text.toStdString();
}

TEST(ElementIdRule, UpperCasingMapsTheAsciiLettersAlone) {
  EXPECT_EQ(ElementIdRule::upperCased("ws001"), "WS001");
  EXPECT_EQ(ElementIdRule::upperCased("abcdeß"), QStringLiteral("ABCDEß"));
  EXPECT_EQ(ElementIdRule::upperCased("abcdeß").size(), 6) << "case mapping must not lengthen an ID";
  EXPECT_EQ(ElementIdRule::upperCased(QStringLiteral("äb-1")), QStringLiteral("äB-1"));
}

class ValidateElementIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model::Elements& elements = *project_.project().Elements();
    elements.Add("ws001", model::etSubshed);
    edited_ = elements.Add("JNC001", model::etJunction);
    auto* layout = new QVBoxLayout(&window_);
    box_ = new QLineEdit(&window_);
    layout->addWidget(box_);
    layout->addWidget(new QPushButton("OK", &window_));
  }

  bool validate(const QString& text) {
    box_->setText(text);
    return ValidateElementID(*box_, *edited_, messages_);
  }

  testing::TemplateProject project_;
  std::shared_ptr<model::Element> edited_;
  QWidget window_;
  QLineEdit* box_ = nullptr;
  gui::testing::FakeMessages messages_;
};

TEST_F(ValidateElementIdTest, AValidIdIsUpperCasedIntoTheBox) {
  EXPECT_TRUE(validate("jnc002"));
  EXPECT_EQ(box_->text(), "JNC002");
  EXPECT_TRUE(messages_.boxes().empty());
}

TEST_F(ValidateElementIdTest, TheElementsOwnIdPassesInAnyCase) {
  EXPECT_TRUE(validate("JNC001"));
  EXPECT_TRUE(validate("jnc001"));
  EXPECT_TRUE(messages_.boxes().empty());
}

// A file written by hand may hold a lower-case ID: while the box holds
// exactly it, it stays as stored; any other text is upper-cased.
TEST_F(ValidateElementIdTest, TheStoredIdStaysAsStoredWhileTheBoxHoldsItAnyOtherIsUpperCased) {
  edited_ = project_.project().Elements()->Add("jn-9", model::etJunction);
  for (const auto& [typed, stored] :
       {std::pair{"jn-9", "jn-9"}, {"JN-9", "JN-9"}, {"Jn-9", "JN-9"}, {"jn-10", "JN-10"}}) {
    EXPECT_TRUE(validate(typed)) << typed;
    EXPECT_EQ(box_->text(), stored) << typed;
    EXPECT_EQ(ElementIdRule::idToStore(typed, *edited_), stored) << typed;
  }
  EXPECT_TRUE(messages_.boxes().empty());
}

TEST_F(ValidateElementIdTest, AnIdOfAnotherElementIsADuplicateWhateverItsCase) {
  ASSERT_NO_FATAL_FAILURE(testing::showActive(window_));
  EXPECT_FALSE(validate("WS001"));
  EXPECT_FALSE(validate("Ws001"));
  ASSERT_EQ(messages_.boxes().size(), 2u);
  EXPECT_EQ(messages_.texts()[0], "Element ID \"WS001\" is already defined; please select a different ID");
  EXPECT_EQ(messages_.boxes()[0].icon, gui::MessageIcon::Information);
  EXPECT_EQ(messages_.boxes()[0].title, "Velmora");
  EXPECT_EQ(box_->text(), "WS001");
  EXPECT_EQ(QApplication::focusWidget(), box_);
  EXPECT_EQ(box_->selectedText(), "WS001");
}

TEST_F(ValidateElementIdTest, AnInvalidIdIsRefusedWithItsMessageAndLeftAsTyped) {
  ASSERT_NO_FATAL_FAILURE(testing::showActive(window_));
  for (const QString& text : {QString("1WS"), QString(""), QString("AB_1"), QString("ABCDEFG"), QString("abcdeß")}) {
    messages_.clearRecord();
    EXPECT_FALSE(validate(text)) << text.toStdString();
    EXPECT_EQ(messages_.texts(), QStringList{kInvalid}) << text.toStdString();
    EXPECT_EQ(box_->text(), text) << "a refused ID was changed";
    EXPECT_EQ(box_->selectedText(), text);
  }
}

TEST_F(ValidateElementIdTest, ABoxThatCannotTakeTheFocusGetsOnlyTheMessage) {
  auto* pages = new QStackedWidget(&window_);
  window_.layout()->addWidget(pages);
  auto* shown = new QLineEdit;
  auto* hidden = new QLineEdit;
  pages->addWidget(shown);
  pages->addWidget(hidden);
  pages->setCurrentWidget(shown);
  ASSERT_NO_FATAL_FAILURE(testing::showActive(window_));
  shown->setFocus();
  hidden->setText("1WS");
  EXPECT_FALSE(ValidateElementID(*hidden, *edited_, messages_));
  EXPECT_EQ(messages_.texts(), QStringList{kInvalid});
  EXPECT_EQ(QApplication::focusWidget(), shown);
}

}  // namespace
}  // namespace velmora::shared
