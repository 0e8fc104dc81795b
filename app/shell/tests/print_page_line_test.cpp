// The page line of the printed diagram and its three sections.

#include "app/shell/rules/print_page_line.h"

#include <gtest/gtest.h>

#include "platform/qt/testing/qt_printers.h"

namespace velmora::shell {
namespace {

// The whole text reads as the left section, a bar, the empty centre, a bar and the right section;
// the left joins both fields with " - " and the right keeps its leading space before the page
// field.
TEST(PrintPageLine, RevisionDateAndPreparerLeftAndThePageNumberRight) {
  EXPECT_EQ(PrintPageLine::text("3/5/2004", "J. Engineer"), "3/5/2004 - J. Engineer|| Page <PAGE>");
  const PrintPageLine::Sections sections = PrintPageLine::sections("3/5/2004", "J. Engineer");
  EXPECT_EQ(sections.left, "3/5/2004 - J. Engineer");
  EXPECT_EQ(sections.centre, "");
  EXPECT_EQ(sections.right, " Page <PAGE>");

  // With both fields empty the left section still keeps the dash and its spaces, and the right
  // section is unchanged.
  const PrintPageLine::Sections empty = PrintPageLine::sections("", "");
  EXPECT_EQ(empty.left, " - ");
  EXPECT_EQ(empty.right, " Page <PAGE>");
}

// A bar inside the preparer field does not start a new section: the left keeps the whole field and
// the centre stays empty.
TEST(PrintPageLine, ABarTypedInAFieldStaysInTheLeftSection) {
  const PrintPageLine::Sections sections = PrintPageLine::sections("3/5/2004", "Smith | Jones");
  EXPECT_EQ(sections.left, "3/5/2004 - Smith | Jones");
  EXPECT_EQ(sections.centre, "");
  EXPECT_EQ(sections.right, " Page <PAGE>");
}

}  // namespace
}  // namespace velmora::shell
