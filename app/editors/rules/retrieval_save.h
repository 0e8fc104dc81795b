#pragma once

// RetrievalSave: what the retrieval dialog shows of a retrieval element and
// what its OK writes, over the dialog's page values, without a widget.
//
// The source file box takes the HEC-DSS file as stored; a relative name is
// looked for against the folder of the project file, as the run takes it
// (the current folder when the project has no file).

#include <QString>
#include <QStringList>

#include "app/editors/rules/field_table.h"
#include "app/editors/rules/page_verdict.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::model {
class Element;
}

namespace velmora::serith {
class Pathname;
}

namespace velmora::editors {

struct RetrievalValues {
  QString id;
  QString comment;
  bool sendHydrograph = false;
  // "Retrieve hydrograph from source" (true) or "... from HEC-DSS input".
  bool fromSource = true;
  // The source hydrograph list: its entries, the entry chosen (-1: none),
  // and its text, which OK stores.
  QStringList sourceNames;
  int sourceIndex = -1;
  QString sourceText;
  QString sourceFile;
  QString pathname;
  QString area;
  bool squareMiles = false;
};

class RetrievalSave {
 public:
  using Fields = FieldTable<RetrievalValues, model::Element>;
  // txtElemID, txtComment, chkSend_to_hydrograph; the source options and
  // list and the hydrograph input frame are beside.
  static const Fields& fields();

  static QString removedTitle() { return "Hydrograph Name Removed"; }
  static QString removedText() { return "The source hydrograph that was selected no longer exits."; }
  static QString invalidSourceTitle() { return "Invalid Source Path"; }
  static QString invalidSourceText();
  static QString invalidPathnameTitle() { return "Invalid HEC-DSS Pathname"; }
  static QString invalidPathnameText();
  static QString catalogTitle() { return "HEC-DSS Catalog"; }
  static QString catalogMissingText();

  // The values of the retrieval element. The stored source hydrograph
  // chooses the first entry of the list that equals it without regard to
  // letter case; one that no diversion or detention names any more gives
  // the warning box "Hydrograph Name Removed" and no entry chosen.
  static RetrievalValues load(const model::Element& element, gui::Messages& messages, QWidget* owner);

  // OK: the ID check (on failure nothing is written, and the ID box takes
  // the focus with its text selected); then, in this order, the fields of
  // the table (Elem_ID, the upper-cased text also written back into
  // `values`; Comments; SaveHydrograph, "True" or "False"), hydro_name
  // (the list's text, unless the list holds nothing or the stored name in
  // another letter case: then the stored name stays), IsRetrievel,
  // DSSPathname, HECDSSFileName (without outer blanks; an empty name
  // leaves the stored one), Area (AreaField). An empty pathname
  // box stores a blank pathname; a text that Pathname refuses leaves the
  // stored pathname as it was. Each member is written only when its
  // stored value does not already read as the dialog's, so that OK with
  // nothing changed leaves the element as it was (a retrieval from source
  // gains no isretrieval flag and no empty input block). A write the model
  // refuses shows the ModelWrite box and the save is refused.
  static PageVerdict save(RetrievalValues& values, model::Element& element, gui::Messages& messages, QWidget* owner);

  // The pathname box's text for a pathname: empty when it is blank, else
  // its Name without outer blanks.
  static QString pathnameText(const serith::Pathname& pathname);
  // The pathname box when it is left: empty (blanks only) or a text that a
  // new Pathname takes as its Name.
  static bool acceptsPathname(const QString& text);
  // Sets `pathname`'s Name to the text without outer blanks; false, and
  // the pathname as it was, when Pathname refuses it.
  static bool parsePathname(const QString& text, serith::Pathname& pathname);

  // The folder of the element's project file; empty when the project has
  // none.
  static QString projectFolder(const model::Element& element);
  // The file the source file box names: its text without outer blanks,
  // taken against `projectFolder` when relative (and the folder is known).
  static QString sourceFilePath(const QString& text, const QString& projectFolder);
  // Whether a file exists at the box's text.
  static bool sourceFileExists(const QString& text, const QString& projectFolder);
  // The source file box when it is left: blanks only, or an existing file.
  static bool acceptsSourceFile(const QString& text, const QString& projectFolder);
};

}  // namespace velmora::editors
