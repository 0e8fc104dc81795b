/*
 * Filters catalogue rows and turns them into the browser's tree. flowRows and sortedIntervalRows
 * select and order the rows. build walks the sorted rows and adds nodes through a Sink. pathnameOf
 * rebuilds a pathname from a node's walk to the root. kLevels fixes both the sort keys and the
 * tree levels, so sorting and grouping always agree.
 */
#include "app/editors/rules/catalogue_tree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/base/ascii_text.h"

namespace velmora::editors {
namespace {

bool beginsWithFlow(const std::string& cPart) {
  // Only the first four characters are compared: "FLOW-RES" and "flow" pass, "FLO" does not.
  return cPart.size() >= 4 && base::equalsIgnoringCase(std::string_view(cPart).substr(0, 4), "FLOW");
}

bool isStandardInterval(const std::string& ePart) {
  const QStringList& kept = CatalogueTree::intervals();
  // Matching ignores case, so an E part "1hour" is kept as "1HOUR".
  return std::any_of(kept.begin(), kept.end(),
                     [&](const QString& interval) { return base::equalsIgnoringCase(ePart, interval.toStdString()); });
}

}  // namespace

const QStringList& CatalogueTree::intervals() {
  static const QStringList kIntervals = {"1MIN",  "2MIN",  "3MIN",  "4MIN",   "5MIN",  "10MIN",
                                         "15MIN", "20MIN", "30MIN", "1HOUR",  "2HOUR", "3HOUR",
                                         "4HOUR", "6HOUR", "8HOUR", "12HOUR", "1DAY"};
  return kIntervals;
}

QString CatalogueTree::intervalFilter() {
  QString filter;
  for (const QString& interval : intervals()) {
    if (!filter.isEmpty()) filter += " OR ";
    filter += "E='" + interval + "'";
  }
  return filter;
}

std::vector<CatalogueRow> CatalogueTree::flowRows(const std::vector<CatalogueRow>& rows) {
  std::vector<CatalogueRow> kept;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
               [](const CatalogueRow& row) { return beginsWithFlow(row.part('C')); });
  return kept;
}

std::vector<CatalogueRow> CatalogueTree::sortedIntervalRows(const std::vector<CatalogueRow>& rows) {
  std::vector<CatalogueRow> kept;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
               [](const CatalogueRow& row) { return isStandardInterval(row.part('E')); });
  std::stable_sort(kept.begin(), kept.end(), [](const CatalogueRow& a, const CatalogueRow& b) {
    // Parts compare byte by byte and with case; rows equal in all five parts keep their input
    // order because the sort is stable.
    for (const char* level = kLevels; *level != '\0'; ++level) {
      const int order = a.part(*level).compare(b.part(*level));
      if (order != 0) return order < 0;
    }
    return false;
  });
  return kept;
}

std::pair<int, bool> CatalogueTree::build(const std::vector<CatalogueRow>& sorted, const QString& rootText,
                                          const Sink& sink) {
  const int root = sink.addNode(kNoNode, rootText, QString(), kRootPicture);
  if (sorted.empty()) return {root, false};
  sink.showStatus("Setting up tree...");

  // The previous row's value and the last node of each level. A level
  // without a previous value differs from every value (it stands for the
  // marker "@" that no part can equal), so its node is added anew.
  std::array<std::optional<std::string>, kLevelCount> previous;
  std::array<int, kLevelCount> lastNode{};
  // Each row adds 100/n percent; with 40 rows each adds 2.5, row 4 reaches 10 and shows "10%", and
  // later statuses appear only when the rounded percent enters a new tens band.
  const float step = 100.0f / static_cast<float>(sorted.size());
  float percent = 0.0f;
  long shownTenth = 0;
  for (const CatalogueRow& row : sorted) {
    for (int level = 0; level < kLevelCount; ++level) {
      const std::string& value = row.part(kLevels[level]);
      // A repeated value adds nothing at its level. The first differing level adds a node under
      // the last node of the level above. All deeper levels are then reset, so they get new nodes
      // even if their values repeat.
      if (previous[level] && *previous[level] == value) continue;
      previous[level] = value;
      const QString tag = QChar(kLevels[level]);
      lastNode[level] = sink.addNode(level == 0 ? root : lastNode[level - 1], QString::fromStdString(value), tag, tag);
      for (int deeper = level + 1; deeper < kLevelCount; ++deeper) previous[deeper].reset();
    }
    percent += step;
    const long rounded = std::lround(std::nearbyint(percent));
    if (rounded / 10 != shownTenth) {
      shownTenth = rounded / 10;
      sink.showStatus("Setting up tree..." + QString::number(rounded) + "%");
    }
  }
  sink.showStatus("Done");
  return {root, true};
}

std::optional<QString> CatalogueTree::pathnameOf(const std::vector<std::pair<QString, QString>>& tagsAndTexts) {
  // A leaf's walk is F, C, B, A, E and the root; a walk of any other length is not a leaf.
  if (tagsAndTexts.size() != 6) return std::nullopt;
  std::map<QString, QString> byTag;
  for (const auto& [tag, text] : tagsAndTexts) {
    // A tag seen twice gives no pathname.
    if (!byTag.emplace(tag, text).second) return std::nullopt;
  }
  QStringList parts;
  for (const char* letter : {"A", "B", "C", "D", "E", "F"}) {
    // D is left empty so the pathname covers every date block grouped in the leaf; the root's
    // empty tag is never looked up.
    if (QString(letter) == "D") {
      parts << QString();
      continue;
    }
    const auto found = byTag.find(letter);
    if (found == byTag.end()) return std::nullopt;
    parts << found->second;
  }
  // For example, the parts A to F "BASIN", "OUT", "FLOW", "", "1HOUR", "OBS" give
  // "/BASIN/OUT/FLOW//1HOUR/OBS/".
  return "/" + parts.join('/') + "/";
}

}  // namespace velmora::editors
