#include "platform/core/keyed_collection.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/testing/error_of.h"

namespace velmora::core {
namespace {

using testing::errorNumberOf;

KeyedCollection<std::string> abc() {
  KeyedCollection<std::string> items;
  items.add("a", "WS001");
  items.add("b", "JNC001");
  items.add("c", "CHA001");
  return items;
}

TEST(KeyedCollection, FindsItemsByPositionFromOneAndByKeyIgnoringCase) {
  const auto items = abc();
  EXPECT_EQ(items.count(), 3);
  EXPECT_EQ(items.item(1), "a");
  EXPECT_EQ(items.item(3), "c");
  EXPECT_EQ(items.item("jnc001"), "b");
  EXPECT_EQ(items.item(std::string("Cha001")), "c");
  EXPECT_EQ(items.item(Value("ws001")), "a");
  EXPECT_EQ(items.item(Value(std::int16_t{2})), "b");
  EXPECT_EQ(items.item(Value(2.5)), "b");  // positions round half to even
  EXPECT_EQ(items.positionOf("CHA001"), 3);
  EXPECT_EQ(items.positionOf("RTV001"), 0);
  EXPECT_EQ(*items.keyAt(2), "JNC001");
  EXPECT_EQ(items.find("RTV001"), nullptr);
  ASSERT_NE(items.find("ws001"), nullptr);
  EXPECT_TRUE(items.contains("WS001"));
}

TEST(KeyedCollection, FailsWithTheCollectionErrors) {
  auto items = abc();
  struct Case {
    std::function<void()> action;
    int error;
  } cases[] = {
      {[&] { items.item(0); }, 9},
      {[&] { items.item(4); }, 9},
      {[&] { items.item("RTV001"); }, 5},
      {[&] { items.item(Value("")); }, 5},
      {[&] { items.item(Value(DateTime(1.0))); }, 13},
      {[&] { items.item(Value()); }, 13},
      {[&] { items.item(Value::null()); }, 94},
      {[&] { items.remove("RTV001"); }, 5},
      {[&] { items.remove(0); }, 9},
      {[&] { items.add("d", "ws001"); }, 457},
      {[&] { items.insertBefore(5, "d"); }, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(errorNumberOf(c.action), c.error);
  EXPECT_EQ(items.count(), 3);  // a refused add adds nothing
  EXPECT_EQ(items.item(1), "a");
}

TEST(KeyedCollection, InsertsAndRemovesInOrderKeepingKeysInStep) {
  auto items = abc();
  items.insertBefore(1, "first", "DV001");
  items.insertAfter(2, "after-a");  // no key
  items.add("last", "RTV001");
  std::vector<std::string> order(items.begin(), items.end());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "a", "after-a", "b", "c", "last"}));
  EXPECT_EQ(items.positionOf("JNC001"), 4);
  EXPECT_FALSE(items.keyAt(3).has_value());

  items.remove("ws001");
  items.remove(1);
  order.assign(items.begin(), items.end());
  EXPECT_EQ(order, (std::vector<std::string>{"after-a", "b", "c", "last"}));
  EXPECT_EQ(items.item("RTV001"), "last");
  EXPECT_EQ(items.positionOf("CHA001"), 3);
  EXPECT_FALSE(items.contains("DV001"));
  items.add("again", "WS001");  // a removed key can be used again
  EXPECT_EQ(items.positionOf("WS001"), 5);
}

TEST(KeyedCollection, HoldsSharedObjects) {
  KeyedCollection<std::shared_ptr<int>> items;
  auto shared = std::make_shared<int>(5);
  items.add(shared, "R01");
  *items.item("r01") = 6;
  EXPECT_EQ(*shared, 6);
}

}  // namespace
}  // namespace velmora::core
