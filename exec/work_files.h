#pragma once

// The files of an earlier run in the output folder that a new run writes
// anew, removed before it writes any.

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

struct RunContext;

// What a run does once every check has passed and before it writes its
// first file: it removes the earlier run's files that it writes anew, so
// that a run that fails on the way leaves no stale result beside its own
// files. They are "vm.hecout", "VelmoraPeaks.xml" and "tessel.dss" (with
// the rollback journal that a run killed with it open left beside it); the
// export files of the run method (the Nolte peaks workbook, the peaks
// workbooks, PondPack files of every element that can name one, XPSWMM
// files or the hydrograph workbook, one per storm where the method writes
// one per storm, the storms being those set in the run's context); with
// method 8 the deck copies of the storms; and for the county HEC-1 method
// the deck "vm.dat", whatever its mode.
//
// A read-only file among them (the deck and the journal excepted) stops the
// run before any is removed, with tqErrPostProcess "Had trouble removing
// <path>.  If the file is open , close the file and run analysis again.  "
// + CR LF + the reason; so does any other file that cannot be removed, when
// it is reached. A deck that cannot be removed is written over by the run. Each
// file removed is noted in the run's record of its files.
void removeEarlierOutputs(model::BasinProject& project, const RunContext& run);

}  // namespace velmora::exec
