// Rows of the tables read by position: which child holds which value, and
// which rows are named in the other order.

#include <gtest/gtest.h>

#include <string>

#include "model/two_value_rows.h"
#include "platform/xml/document.h"

namespace velmora::model {
namespace {

struct Read {
  std::string first;  // the text of the child holding the first value, "-" for none
  std::string last;
  bool swapped;
};

Read readRow(const std::string& children) {
  const xml::Document document = xml::Document::loadText("<Route_Arr><Rout>" + children + "</Rout></Route_Arr>");
  const TwoValueRow row = TwoValuesOf(document.documentElement().firstChild(), kStorageDischargeRows);
  const auto text = [](const xml::Node& node) { return node.isNull() ? std::string("-") : node.text(); };
  return {text(row.first), text(row.last), row.namedInTheOtherOrder};
}

TEST(TwoValueRows, AreReadByPositionAndRowsNamedInTheOtherOrderAreSaidSo) {
  const struct {
    const char* children;
    Read read;
  } cases[] = {
      {"<Volume>1</Volume><Discharge>2</Discharge>", {"1", "2", false}},
      // Read by position: the names say the other order.
      {"<Discharge>2</Discharge><Volume>1</Volume>", {"2", "1", true}},
      // Other names are read by position, as they always were.
      {"<A>1</A><B>2</B>", {"1", "2", false}},
      {"<Volume>1</Volume><B>5</B><Discharge>2</Discharge>", {"1", "2", false}},
      // One child holds the value its name names; unnamed, the first.
      {"<Discharge>2</Discharge>", {"-", "2", false}},
      {"<Volume>1</Volume>", {"1", "-", false}},
      {"<A>1</A>", {"1", "-", false}},
      {"", {"-", "-", false}},
  };
  for (const auto& row : cases) {
    const Read read = readRow(row.children);
    EXPECT_EQ(read.first, row.read.first) << row.children;
    EXPECT_EQ(read.last, row.read.last) << row.children;
    EXPECT_EQ(read.swapped, row.read.swapped) << row.children;
  }
}

}  // namespace
}  // namespace velmora::model
