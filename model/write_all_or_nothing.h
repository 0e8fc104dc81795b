#pragma once

// WriteAllOrNothing: a write into a project that is taken back whole when
// it fails. The model refuses a write part way on what a file written by
// hand can hold (a missing node, a stored text that is no number), after
// the write may have changed other members; saving then would store half
// an edit. Run through here, a write that raises leaves the project as it
// was before the error goes on: the document to the byte, so Changed and a
// save give what they gave before, and the model's objects over it (the
// network's elements, their IDs and order, the rows of the subbasin
// tables). Every object and handle that was there before stays valid and
// views what it viewed. An element or a row the write added ends outside
// the project, its node without what the write put into it; the
// collections and tables first loaded inside the write are loaded again on
// their next use.
//
// A write that returns keeps everything. Writes nest: a failing inner
// write takes back its own changes, and an outer one that fails takes
// back all of them.
//
// The cost is that of the write: each change keeps what it replaced until
// the write ends.

#include <functional>

namespace velmora::model {

class BasinProject;
class Element;

void WriteAllOrNothing(const BasinProject& project, const std::function<void()>& write);
// The project the element belongs to (its document, also when the element
// was removed from the network).
void WriteAllOrNothing(const Element& element, const std::function<void()>& write);

}  // namespace velmora::model
