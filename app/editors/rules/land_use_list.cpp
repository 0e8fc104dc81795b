#include "app/editors/rules/land_use_list.h"

#include <cmath>
#include <cstdio>

#include "platform/core/component_error.h"
#include "platform/core/number_text.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

QVector<LandUseList::Entry> LandUseList::entries(const core::KeyedCollection<std::string>& list) {
  QVector<Entry> entries;
  for (int row = 1; row <= list.count(); ++row) {
    Entry entry;
    if (const std::string* text = list.find(rowKey(row))) {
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
    entries.push_back(entry);
  }
  return entries;
}

std::string LandUseList::rowKey(int row) {
  char key[16];
  std::snprintf(key, sizeof key, "R%02d", row);
  return key;
}

int LandUseList::gridRowOf(const std::string& rowId) {
  const std::string last = rowId.size() <= 2 ? rowId : rowId.substr(rowId.size() - 2);
  const double number = core::leadingNumber(last);
  if (number < 1 || number != std::floor(number)) return 0;
  return static_cast<int>(number);
}

}  // namespace velmora::editors
