#pragma once

// PageFieldRule: what a field of the main window's pages takes, for the
// fields that refuse any other text when they are left (the start date,
// the storm area, the initial loss), and what a save says when one of them
// holds a text it refuses. Such a text is never stored: the page values
// skip it, and every save first asks the page on screen whether a field
// refuses its text.

#include <QString>

namespace velmora::shell {

struct PageFieldRule {
  enum class Takes { Number, Date };

  const char* name;  // "the storm area"
  Takes takes;

  // A number in the user's locale, or a date (DateText::isDate).
  bool passes(const QString& text) const;

  // Why a save stops on the text, and how to write it:
  //   The storm area "0,7" is not a number, so the Rainfall page cannot be
  //   stored and the project is not saved. Write the number with "." as
  //   the decimal separator and without grouping.
  QString refusal(const QString& page, const QString& text) const;

  static const PageFieldRule kStartDate;    // txtStartDate, the Method page
  static const PageFieldRule kStormArea;    // txtAdjArea, the Rainfall page
  static const PageFieldRule kInitialLoss;  // txtInitialLoss, the Rainfall page
};

}  // namespace velmora::shell
