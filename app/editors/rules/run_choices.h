#pragma once

// RunChoices: the project's choices that decide which members of an
// element its run reads, as an editor asks them of the element it edits:
// the Nolte method reads of a detention only its pumped hydrograph name,
// and only design storms read a subbasin's elevation and precipitation
// zone. An editor requires at OK no member that the run does not read and
// the file lacks. An element whose project is gone or unreadable counts as
// read under the county method with design storms, where an editor asks
// for everything it always did.

namespace velmora::model {
class Element;
}

namespace velmora::editors {

class RunChoices {
 public:
  static bool nolteMethod(const model::Element& element);
  static bool designStorms(const model::Element& element);
};

}  // namespace velmora::editors
