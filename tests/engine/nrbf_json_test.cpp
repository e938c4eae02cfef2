/*
 * Turns NRBF object graphs into JSON and back, and checks that writing the returned graph gives
 * the original bytes. Everything builds one object whose members cover the forms JSON has no
 * direct way to express, such as boxed numbers, NaN, shared objects and rectangular arrays. The
 * remaining tests feed the codec a graph that would swell out of proportion and JSON that
 * describes no valid graph; both must end in an error text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/graph_builder.h"
#include "engine/nrbf/json_codec.h"
#include "engine/nrbf/string_object.h"
#include "engine/nrbf/writer.h"

namespace {

namespace nrbf = engine::nrbf;
using nrbf::JsonCodec;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

const std::string kLibrary = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

nrbf::ObjectPtr Everything() {
  auto point = std::make_shared<nrbf::ClassInfo>();
  point->name = "Point";
  point->library = kLibrary;
  // Names, types and later the values are parallel lists, matched by index.
  point->memberNames = {"x"};
  point->memberTypes = {TypeInfo::Primitive(PrimitiveType::Int16)};
  auto shared = std::make_shared<nrbf::ClassObject>(point);
  // The value is given as raw bits. Read as 16 bits with a sign, 0xfffe is 65534 - 65536 = -2, so
  // a codec that ignored the width would print 65534.
  shared->values = {Value::Primitive(PrimitiveType::Int16, 0xfffe)};  // -2

  auto info = std::make_shared<nrbf::ClassInfo>();
  info->name = "Everything";
  info->library = kLibrary;
  // Adds name and type together to keep both lists equally long. The values assigned further down
  // must follow the order of these calls.
  auto add = [&](const char* name, TypeInfo type) {
    info->memberNames.push_back(name);
    info->memberTypes.push_back(std::move(type));
  };
  // The member is declared as a plain object, so the JSON itself has to say that the value is an
  // Int32.
  add("boxed", TypeInfo::Object());
  add("letter", TypeInfo::Primitive(PrimitiveType::Char));
  add("price", TypeInfo::Primitive(PrimitiveType::Decimal));
  add("nothing", TypeInfo::Primitive(PrimitiveType::Double));
  add("far", TypeInfo::Primitive(PrimitiveType::Single));
  add("when", TypeInfo::Primitive(PrimitiveType::DateTime));
  add("span", TypeInfo::Primitive(PrimitiveType::TimeSpan));
  add("first", TypeInfo::Class("Point", kLibrary));
  add("again", TypeInfo::Class("Point", kLibrary));
  add("numbers", TypeInfo::PrimitiveArray(PrimitiveType::Int32));
  add("odd", TypeInfo::Object());
  auto everything = std::make_shared<nrbf::ClassObject>(info);
  auto numbers = std::make_shared<nrbf::ArrayObject>();
  numbers->lengths = {3};
  numbers->element = TypeInfo::Primitive(PrimitiveType::Int32);
  numbers->elements = {Value::Int32(1), Value::Int32(-2), Value::Int32(3)};
  auto odd = std::make_shared<nrbf::ArrayObject>();
  // Two by two makes four slots, but three values are given below. The codec and the writer must
  // cope with the last slot having no value of its own.
  odd->lengths = {2, 2};
  odd->arrayType = nrbf::BinaryArrayType::Rectangular;
  odd->element = TypeInfo::String();
  odd->elements = {nrbf::GraphBuilder::String("a"), Value(), nrbf::GraphBuilder::String("d")};
  everything->values = {
      Value::Int32(-7),
      Value::Text(PrimitiveType::Char, std::make_shared<nrbf::StringObject>("ß")),
      Value::Text(PrimitiveType::Decimal, std::make_shared<nrbf::StringObject>("12.50")),
      Value::Primitive(PrimitiveType::Double,
                       std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN())),
      Value::Single(-std::numeric_limits<float>::infinity()),
      Value::Date(*engine::DateTime::FromCivil(1999, 12, 31, 23, 59, 59, 9999999,
                                               engine::DateTime::Kind::Utc)),
      Value::Primitive(PrimitiveType::TimeSpan, static_cast<uint64_t>(-5)),
      Value::Of(shared),
      Value::Of(shared),
      Value::Of(numbers),
      Value::Of(odd),
  };
  return everything;
}

TEST(NrbfJsonTest, EveryFormSurvivesJsonByteForByte) {
  const nrbf::ObjectPtr graph = Everything();
  const auto original = nrbf::Writer::Write(graph);
  ASSERT_TRUE(original.ok()) << original.error;
  const auto json = JsonCodec::ToJson(graph, original.bytes.size());
  ASSERT_TRUE(json.error.empty()) << json.error;
  const auto& root = json.json["root"];
  EXPECT_EQ(root["boxed"], (JsonCodec::Json{{"$primitive", "Int32"}, {"value", -7}}));
  EXPECT_EQ(root["letter"], "ß");
  // JSON numbers cannot express NaN or infinity, so both travel as text.
  EXPECT_EQ(root["nothing"], "NaN");
  EXPECT_EQ(root["far"], "-Infinity");
  EXPECT_EQ(root["when"], "1999-12-31T23:59:59.9999999 Utc");
  // A time span is a signed count of ticks; the bits stored for -5 must not come out as a huge
  // unsigned number.
  EXPECT_EQ(root["span"], -5);
  EXPECT_EQ(root["first"]["x"], -2);
  // Both members hold the same pointer. The second becomes a reference to whatever id the first
  // was given, so the test does not depend on how ids are numbered.
  EXPECT_EQ(root["again"], (JsonCodec::Json{{"$ref", root["first"]["$id"]}}));
  EXPECT_EQ(root["numbers"], (JsonCodec::Json{1, -2, 3}));
  EXPECT_EQ(root["odd"]["lengths"], (JsonCodec::Json{2, 2}));

  // Through text, as a player's editor would pass it.
  const auto back = JsonCodec::FromJson(JsonCodec::Json::parse(json.json.dump()));
  ASSERT_TRUE(back.root) << back.error;
  // Bytes are compared because NaN is not equal to itself, and because they also show whether
  // "first" and "again" are still one object.
  EXPECT_EQ(nrbf::Writer::Write(back.root).bytes, original.bytes);
}

TEST(NrbfJsonTest, AStringRepeatedBeyondReasonIsRefused) {
  // One string object, held by 200 slots. The stream stores its text once, but JSON would repeat
  // it, making 20 million characters.
  auto big = nrbf::GraphBuilder::String(std::string(100000, 'x'));
  auto array = std::make_shared<nrbf::ArrayObject>();
  array->lengths = {200};
  array->element = TypeInfo::String();
  array->elements.assign(200, big);
  // The second argument is the stream size that the JSON is measured against: about one copy of
  // the string plus small references.
  const auto json = JsonCodec::ToJson(array, 100100);
  EXPECT_NE(json.error.find("more JSON than its size justifies"), std::string::npos) << json.error;
}

TEST(NrbfJsonTest, RefusesJsonThatDoesNotDescribeAGraph) {
  // The outer object is left open. Each case adds its root and the closing brace, so all of them
  // share one class P with a single Int32 member x.
  const char* head = R"({"library": "L", "classes": {"P": {"members": {"x": "Int32"}}}, "root": )";
  struct Case {
    std::string root;
    const char* says;
  };
  // The third case is 2 to the power of 32: cut down to 32 bits it would become 0 and pass
  // unnoticed. Messages about a member name its path from the root.
  const Case cases[] = {
      {R"({"$class": "P"})", "root.x: missing"},
      {R"({"$class": "P", "x": 1, "y": 2})", "P has no member y"},
      {R"({"$class": "P", "x": 4294967296})", "root.x: expected an integer"},
      {R"({"$class": "P", "x": "one"})", "root.x: expected an integer"},
      {R"({"$class": "Q"})", "class not in"},
      {R"({"$ref": 1})", "$ref names no object"},
      {R"(5)", "a bare value"},
  };
  for (const Case& c : cases) {
    const auto result = JsonCodec::FromJson(JsonCodec::Json::parse(head + c.root + "}"));
    EXPECT_EQ(result.root, nullptr) << c.root;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << c.root << ": " << result.error;
  }
  EXPECT_FALSE(
      JsonCodec::FromJson(
          JsonCodec::Json::parse(
              R"({"root": 1, "classes": {"P": {"members": {"x": "Int33"}}}, "library": "L"})"))
          .root);
}

}  // namespace
