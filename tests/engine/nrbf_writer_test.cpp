/*
 * Writes small object graphs and checks the bytes, then in most tests reads them back and checks
 * the graph. The helpers assemble class descriptions, arrays and a one-member holder, so that each
 * test varies only the part it is about. Together the tests pin down how nulls, repeated strings,
 * class metadata and shared objects are stored, and which graphs the writer refuses.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/graph_builder.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/string_object.h"
#include "engine/nrbf/writer.h"

namespace {

namespace nrbf = engine::nrbf;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

const std::string kLibrary = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Names and types are parallel lists: entry i of one describes entry i of the other. Each call
// makes a separate ClassInfo, so objects meant to share metadata must be given the same returned
// pointer.
std::shared_ptr<nrbf::ClassInfo> Info(std::string name, std::vector<std::string> names,
                                      std::vector<TypeInfo> types) {
  auto info = std::make_shared<nrbf::ClassInfo>();
  info->name = std::move(name);
  info->library = kLibrary;
  info->memberNames = std::move(names);
  info->memberTypes = std::move(types);
  return info;
}

// The length is set apart from the elements, so a caller can ask for a length and pass no
// elements; the null tests do this and expect the missing slots to be written as nulls.
std::shared_ptr<nrbf::ArrayObject> ObjectArray(int32_t length, std::vector<Value> elements) {
  auto array = std::make_shared<nrbf::ArrayObject>();
  array->lengths = {length};
  array->element = TypeInfo::Object();
  array->elements = std::move(elements);
  return array;
}

std::shared_ptr<nrbf::ClassObject> Holder(Value value) {
  // Static, so that every holder in the program shares one description.
  static auto info = Info("Holder", {"items"}, {TypeInfo::ObjectArray()});
  auto holder = std::make_shared<nrbf::ClassObject>(info);
  holder->values = {std::move(value)};
  return holder;
}

// Moves on by one byte after each match, so overlapping matches are counted too.
size_t Count(const std::string& bytes, std::string_view pattern) {
  size_t n = 0;
  for (size_t at = bytes.find(pattern); at != std::string::npos; at = bytes.find(pattern, at + 1))
    ++n;
  return n;
}

// A run of nulls takes one record: one null alone, up to 255 with a count byte, more with an
// int32 count.
TEST(NrbfWriterTest, FoldsRunsOfNulls) {
  struct Case {
    int32_t nulls;
    std::string tail;  // what follows the array header
  };
  // The explicit lengths matter: without them a string would end at its first zero byte, and the
  // count of 256, stored as 00 01 00 00, would be lost. The sizes sit on both sides of each change
  // of record: 1 and 2, then 255 and 256.
  const Case cases[] = {
      {1, std::string("\x0a", 1)},
      {2, std::string("\x0d\x02", 2)},
      {255, std::string("\x0d\xff", 2)},
      {256, std::string("\x0e\x00\x01\x00\x00", 5)},
  };
  for (const Case& c : cases) {
    const auto written = nrbf::Writer::Write(Holder(Value::Of(ObjectArray(c.nulls, {}))));
    ASSERT_TRUE(written.ok()) << written.error;
    // Header 17, holder record, array record: 0x10, id, length, then the nulls and the end.
    EXPECT_TRUE(written.bytes.ends_with(c.tail + "\x0b")) << c.nulls;
    // Reading back proves that the folded count expands to the full array length, not just that
    // the bytes look right.
    const auto read = nrbf::Reader::Read(written.bytes);
    ASSERT_TRUE(read.ok()) << read.error->ToString();
    EXPECT_EQ(Value::Of(read.root).AsClass()->Find("items")->AsArray()->Length(), c.nulls);
  }
}

TEST(NrbfWriterTest, WritesEqualStringsOnceAndClassMetadataOnce) {
  auto point =
      Info("Point", {"name", "x"}, {TypeInfo::String(), TypeInfo::Primitive(PrimitiveType::Int32)});
  std::vector<Value> points;
  for (int i = 0; i < 3; ++i) {
    auto p = std::make_shared<nrbf::ClassObject>(point);
    // The text is made afresh for each point, so writing it once depends on equal contents and not
    // on the test handing over one string object.
    p->values = {nrbf::GraphBuilder::String("carrot"), Value::Int32(i)};
    points.push_back(Value::Of(p));
  }
  const auto written = nrbf::Writer::Write(Holder(Value::Of(ObjectArray(3, points))));
  ASSERT_TRUE(written.ok()) << written.error;
  // The holder's own names contain neither word, so a second match could only come from a repeated
  // string or a repeated class description.
  EXPECT_EQ(Count(written.bytes, "carrot"), 1u);
  EXPECT_EQ(Count(written.bytes, "Point"), 1u);
  const auto read = nrbf::Reader::Read(written.bytes);
  ASSERT_TRUE(read.ok());
  const auto* items = Value::Of(read.root).AsClass()->Find("items")->AsArray();
  for (int i = 0; i < 3; ++i) {
    const auto* p = items->At(i).AsClass();
    EXPECT_EQ(p->Find("name")->AsString()->value, "carrot");
    EXPECT_EQ(p->Find("x")->AsInt32(), i);
    // The points must come back with the same description object, not three equal ones.
    EXPECT_EQ(p->info, items->At(0).AsClass()->info);
  }
}

TEST(NrbfWriterTest, RefusesValuesThatDoNotFitTheirMembers) {
  auto number = std::make_shared<nrbf::ClassObject>(
      Info("Number", {"value"}, {TypeInfo::Primitive(PrimitiveType::Int32)}));
  // A float in an Int32 member must be refused, not converted.
  number->values = {Value::Single(1.5f)};
  const auto mismatch = nrbf::Writer::Write(number);
  EXPECT_FALSE(mismatch.ok());
  // The message has to name the class and the member, so that a bad value can be found in a large
  // graph.
  EXPECT_NE(mismatch.error.find("Number.value must hold a Int32"), std::string::npos)
      << mismatch.error;

  auto missing = std::make_shared<nrbf::ClassObject>(
      Info("Number", {"value"}, {TypeInfo::Primitive(PrimitiveType::Int32)}));
  // One member is declared but no value is given, which is an error and not an implied null.
  missing->values.clear();
  EXPECT_FALSE(nrbf::Writer::Write(missing).ok());
  // A null root is reported as a failed result like the others.
  EXPECT_FALSE(nrbf::Writer::Write(nullptr).ok());
}

// A stream may hold a lone string (the fuzzer found one); it writes and reads back.
TEST(NrbfWriterTest, ALoneStringIsAStreamToo) {
  const auto written = nrbf::Writer::Write(std::make_shared<nrbf::StringObject>("farmer"));
  ASSERT_TRUE(written.ok()) << written.error;
  const auto read = nrbf::Reader::Read(written.bytes);
  ASSERT_TRUE(read.ok()) << read.error->ToString();
  EXPECT_EQ(Value::Of(read.root).AsString()->value, "farmer");
}

// An object reached twice is written once and referred to; the graph read back shares it.
TEST(NrbfWriterTest, SharedObjectsStayShared) {
  auto point = std::make_shared<nrbf::ClassObject>(
      Info("Point", {"x"}, {TypeInfo::Primitive(PrimitiveType::Int32)}));
  point->values = {Value::Int32(3)};
  // Both elements hold the same pointer, so the second one should become a reference to the first.
  const auto written =
      nrbf::Writer::Write(Holder(Value::Of(ObjectArray(2, {Value::Of(point), Value::Of(point)}))));
  ASSERT_TRUE(written.ok());
  const auto read = nrbf::Reader::Read(written.bytes);
  ASSERT_TRUE(read.ok());
  const auto* items = Value::Of(read.root).AsClass()->Find("items")->AsArray();
  // Compares identity, not contents: two equal copies with x = 3 would fail here.
  EXPECT_EQ(items->At(0).object(), items->At(1).object());
}

}  // namespace
