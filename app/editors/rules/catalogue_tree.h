#pragma once

// CatalogueTree: which catalogued records the catalogue browser offers and
// how it shows them. It keeps the flow records (C part beginning "FLOW") of
// the 17 standard regular intervals, orders them by E, A, B, C, F (plain
// text order, stable), and builds a tree under a root named after the
// HEC-DSS file: one level per part E, A, B, C, F. A row adds nodes from the
// first level where it differs from the row before it, so records that
// differ only in their D part (their date blocks) fall into one leaf. The
// pathname of a leaf is "/A/B/C//E/F/", with an empty D part.
//
// Part texts compare without regard to letter case in the two filters, as
// the catalogue table's filters did, and exactly everywhere else.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/editors/rules/catalogue_reader.h"

namespace velmora::editors {

class CatalogueTree {
 public:
  // The tree's levels below the root, in order, as the sort order
  // "E,A,B,C,F" names them.
  static constexpr const char* kSortOrder = "E,A,B,C,F";
  static constexpr const char* kLevels = "EABCF";
  static constexpr int kLevelCount = 5;
  // The root's tag and picture.
  static constexpr const char* kRootPicture = "FILE";
  // Handle of "no node": the parent of the root.
  static constexpr int kNoNode = -1;

  // The intervals kept, in the order of the filter text.
  static const QStringList& intervals();
  // "E='1MIN' OR E='2MIN' OR ... OR E='1DAY'".
  static QString intervalFilter();

  // The rows whose C part begins with FLOW, in their order.
  static std::vector<CatalogueRow> flowRows(const std::vector<CatalogueRow>& rows);
  // The rows of a standard interval, stably sorted by E, A, B, C, F.
  static std::vector<CatalogueRow> sortedIntervalRows(const std::vector<CatalogueRow>& rows);

  // Where the tree goes while it is built. addNode adds a node under
  // `parent` (kNoNode: the root) and returns its handle; the tag is the
  // level's letter ("" for the root) and is also its picture key ("FILE"
  // for the root).
  struct Sink {
    std::function<int(int parent, const QString& text, const QString& tag, const QString& picture)> addNode;
    std::function<void(const QString& status)> showStatus;
  };

  // Adds the root, then the nodes of `sorted` (sortedIntervalRows), with
  // the statuses "Setting up tree...", "Setting up tree..." + p + "%" and
  // "Done" (none of them when there are no rows). Returns the root's
  // handle and whether it has a child.
  static std::pair<int, bool> build(const std::vector<CatalogueRow>& sorted, const QString& rootText, const Sink& sink);

  // The pathname of a node, from its walk to the root: each node's tag and
  // text, the node's own first. Only a walk of exactly six entries (root,
  // E, A, B, C, F) gives a pathname.
  static std::optional<QString> pathnameOf(const std::vector<std::pair<QString, QString>>& tagsAndTexts);
};

}  // namespace velmora::editors
