#include "app/editors/rules/land_use_list.h"

#include <cstdio>

#include "model/subshed_tables.h"
#include "platform/core/component_error.h"
#include "platform/core/number_text.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

namespace {

// The list's entry under the key; empty when it holds none.
LandUseList::Entry entryOf(const core::KeyedCollection<std::string>& list, const std::string& key) {
  LandUseList::Entry entry;
  if (const std::string* text = list.find(key)) {
    const std::size_t bar = text->find('|');
    entry.description = QString::fromStdString(text->substr(0, bar));
    const std::string imperviousness = bar == std::string::npos ? std::string() : text->substr(bar + 1);
    double fraction = 0;
    try {
      fraction = core::leadingNumber(imperviousness);
    } catch (const core::ComponentError&) {
      fraction = 0;  // a number beyond every range shows as none
    }
    entry.imperviousness = gui::NumberText::screenText(fraction);
  }
  return entry;
}

}  // namespace

QVector<LandUseList::Entry> LandUseList::entries(const core::KeyedCollection<std::string>& list) {
  QVector<Entry> entries;
  for (int row = 1; row <= list.count(); ++row) entries.push_back(entryOf(list, rowKey(row)));
  return entries;
}

QVector<LandUseList::Entry> LandUseList::countyEntries(const core::KeyedCollection<std::string>& list) {
  QVector<Entry> entries;
  for (int landUse = 1; landUse <= model::kCountyLandUses; ++landUse) {
    Entry entry = entryOf(list, rowKey(landUse));
    if (entry.description.trimmed().isEmpty()) entry.description = QString::fromStdString(rowKey(landUse));
    entries.push_back(entry);
  }
  return entries;
}

std::string LandUseList::rowKey(int row) {
  char key[16];
  std::snprintf(key, sizeof key, "R%02d", row);
  return key;
}

}  // namespace velmora::editors
