/*
 * Checks how .NET lists and dictionaries are modelled as NRBF object graphs: the capacities and
 * hash sizes they get, the type names they carry and the views read back from them. GraphBuilder
 * makes the graph, and AsList or AsDictionary turns a value into a view. When there is no view,
 * the problem text tells a damaged collection from a value of another kind, for which it is empty.
 * The dictionary test also goes through Writer and Reader.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/collections.h"
#include "engine/nrbf/graph_builder.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/string_object.h"
#include "engine/nrbf/writer.h"

namespace {

namespace nrbf = engine::nrbf;
using nrbf::Collections;
using nrbf::Value;

const nrbf::TypeName kPlant{"Plant", "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"};
const nrbf::TypeName kString{"System.String", ""};
const nrbf::TypeName kInt32{"System.Int32", ""};

// A list grown one Add at a time: empty, then 4, doubling.
TEST(NrbfCollectionsTest, ListCapacityGrowsAsTheRuntimesDoes) {
  // The fifth element no longer fits in 4 and doubles it to 8, the ninth makes 16. For 10000, 8192
  // is too small, so 16384.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 4},  {4, 4},
                                               {5, 8}, {9, 16}, {10000, 16384}};
  for (auto [size, capacity] : cases)
    EXPECT_EQ(Collections::ListCapacity(size), capacity) << size;
}

// The runtime's bucket counts (as measured under Mono): a prime from its table, grown to the
// prime past twice the count.
TEST(NrbfCollectionsTest, DictionaryHashSizeFollowsTheRuntimesPrimes) {
  // The eighth entry finds a table of 7 full: twice that is 14, and the next prime used is 17. In
  // the same way the eighteenth turns 17 into 34 and then 37.
  const std::pair<int32_t, int32_t> cases[] = {
      {0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {18, 37}, {38, 89}, {90, 197}, {5000, 8419}};
  for (auto [count, size] : cases)
    EXPECT_EQ(Collections::DictionaryHashSize(count), size) << count;
}

TEST(NrbfCollectionsTest, ParsesGenericArguments) {
  const auto dictionary =
      Collections::GenericArguments(Collections::DictionaryClassName(kString, kPlant));
  ASSERT_TRUE(dictionary);
  ASSERT_EQ(dictionary->size(), 2u);
  EXPECT_EQ((*dictionary)[0], kString);
  EXPECT_EQ((*dictionary)[1], kPlant);
  // The argument contains brackets of its own, so parsing has to match them in pairs and not stop
  // at the first closing one.
  const auto nested = Collections::GenericArguments(
      Collections::ListClassName({Collections::ListClassName(kString), ""}));
  ASSERT_TRUE(nested);
  EXPECT_EQ((*nested)[0].name, Collections::ListClassName(kString));
  EXPECT_FALSE(Collections::GenericArguments("Plain"));
  EXPECT_FALSE(Collections::GenericArguments("List`1[[broken"));
}

TEST(NrbfCollectionsTest, ListsReadBackOnlyTheirSizeAndAreCanonical) {
  nrbf::GraphBuilder builder;
  auto list =
      builder.List(kString, {nrbf::GraphBuilder::String("a"), nrbf::GraphBuilder::String("b"),
                             nrbf::GraphBuilder::String("c")});
  std::string problem;
  auto view = Collections::AsList(Value::Of(list), problem);
  ASSERT_TRUE(view) << problem;
  EXPECT_EQ(view->size, 3);
  // Three strings sit in an array of capacity 4. Size, not array length, says where the list ends.
  EXPECT_EQ(view->items->Length(), 4);
  EXPECT_EQ(view->At(2).AsString()->value, "c");
  EXPECT_TRUE(Collections::IsCanonical(*view));

  // Two empty lists of one element type share the runtime's one empty array.
  auto a = builder.List(kPlant, {});
  auto b = builder.List(kPlant, {});
  // Pointers are compared, not contents: values[0] is the array field, and both lists must hold
  // the very same object.
  EXPECT_EQ(static_cast<nrbf::ClassObject&>(*a).values[0].object(),
            static_cast<nrbf::ClassObject&>(*b).values[0].object());
}

TEST(NrbfCollectionsTest, ListWhoseSizeExceedsItsArrayIsAProblem) {
  nrbf::GraphBuilder builder;
  auto list = builder.List(kString, {nrbf::GraphBuilder::String("a")});
  // values[1] is the size. It now claims 9, while the array made for one element still has 4
  // slots.
  static_cast<nrbf::ClassObject&>(*list).values[1] = Value::Int32(9);
  std::string problem;
  EXPECT_FALSE(Collections::AsList(Value::Of(list), problem));
  EXPECT_NE(problem.find("a list of 9 elements in an array of 4"), std::string::npos) << problem;
  EXPECT_FALSE(Collections::AsList(nrbf::GraphBuilder::String("x"), problem));
  // A string is not a list at all, so there is no view and the message from the call before must
  // be cleared.
  EXPECT_TRUE(problem.empty());
}

TEST(NrbfCollectionsTest, DictionariesKeepTheirOrderThroughAFile) {
  nrbf::GraphBuilder builder;
  std::vector<std::pair<Value, Value>> entries;
  for (const char* key : {"zeta", "alpha", "mid"}) {
    // The size is read before the new entry goes in, so zeta gets 0, alpha 1 and mid 2. The keys
    // are out of alphabetical order, so sorting anywhere on the way would show.
    entries.emplace_back(nrbf::GraphBuilder::String(key),
                         Value::Int32(static_cast<int32_t>(entries.size())));
  }
  auto written = nrbf::Writer::Write(builder.Dictionary(kString, kInt32, std::move(entries)));
  ASSERT_TRUE(written.ok()) << written.error;
  auto read = nrbf::Reader::Read(written.bytes);
  ASSERT_TRUE(read.ok()) << read.error->ToString();
  std::string problem;
  auto view = Collections::AsDictionary(Value::Of(read.root), problem);
  ASSERT_TRUE(view) << problem;
  ASSERT_EQ(view->entries.size(), 3u);
  EXPECT_EQ(view->entries[0].first->AsString()->value, "zeta");
  EXPECT_EQ(view->entries[2].second->AsInt32(), 2);
  EXPECT_EQ(view->hashSize, 3);
  EXPECT_TRUE(Collections::IsCanonical(*view));
}

}  // namespace
