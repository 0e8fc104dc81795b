#pragma once

// MethodPageValues: the Method page of the main window as values: the run
// method (the run-method option 1 to 8, none when no option is chosen), the
// Nolte zone, the storm type and the start date.
//
// Filling never fails on stored data: a run method outside 1 to 8 or
// unreadable chooses no option (so the next write keeps it); an unreadable
// storm type shows the historical storm; a zone that matches no entry
// selects none; a start date shows as "M/D/YYYY hh:mm AM/PM", a stored
// text that is no date as stored, and an empty one as 1/1/2000 12:00 AM.
// Writing stores the zone (its text, empty when none is chosen), the run
// method when an option is chosen, the storm type and the start date text,
// each only when its stored text does not read as the same value already
// (a start date to the minute; an empty one reads as 1/1/2000 12:00 AM),
// so that a page written back unchanged leaves the project as it was; a
// member the file lacks reads as an empty one (no zone, no run method, the
// historical storm). A stored text that reads as no value is written over;
// a start date that is no date (its box refuses it, PageFieldRule) is
// never stored.

#include <QString>
#include <optional>

#include "model/run_method.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

struct MethodPageValues {
  std::optional<model::RunMethod> method;  // optExport_1 to _8
  QString zone;                            // cmbHydrolZone: "1", "2", "3" or "" for none
  bool designStorm = false;                // optStormType_0 (else optStormType_1)
  QString startDate;                       // txtStartDate

  static MethodPageValues load(const model::BasinProject& project);
  void save(model::BasinProject& project) const;
};

}  // namespace velmora::shell
