/*
 * Turns an object graph into JSON and back. Going out, a counting pass finds the objects
 * referenced more than once and the library to treat as default; the emitting pass needs both to
 * place `$id` and `$ref` and to shorten class types. Lists, dictionaries and arrays become plain
 * JSON where the declared type is enough to rebuild them, and otherwise carry `$class` or
 * `$array`. Coming back, the class table is read before the root, because values are built against
 * the types it declares. Refusals in either direction are thrown as `Failure` and become the
 * message in the result.
 */
#include "engine/nrbf/json_codec.h"

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/collections.h"
#include "engine/nrbf/graph_builder.h"
#include "engine/nrbf/string_object.h"
#include "engine/nrbf/utf8.h"

namespace engine::nrbf {

namespace {

using Json = JsonCodec::Json;

// Carries a refusal out through however many levels of recursion are open. `ToJson` and `FromJson`
// catch it and hand its message to their caller.
struct Failure {
  std::string message;
};

// The deepest level that `Count`, `Emit` and `Build` accept, with the root at 0: level 160 passes
// and 161 is refused. All three recurse once per level, so this limit bounds their use of the
// stack.
constexpr int kMaxJsonDepth = 160;

// Writes a type as text that `TypeFromJson` can read. A class of the default library needs only
// `class:` and its name, while one of another library becomes an object naming both. The prefixes
// keep class names apart from the built-in words: a runtime class named Object would be
// `system:Object`, not `Object`.
Json TypeToJson(const TypeInfo& type, const std::string& defaultLibrary) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
      return std::string(PrimitiveName(type.primitive));
    case BinaryType::String:
      return "String";
    case BinaryType::Object:
      return "Object";
    case BinaryType::StringArray:
      return "String[]";
    case BinaryType::ObjectArray:
      return "Object[]";
    case BinaryType::PrimitiveArray:
      return std::string(PrimitiveName(type.primitive)) + "[]";
    case BinaryType::SystemClass:
      return "system:" + type.className;
    case BinaryType::Class:
      if (type.library == defaultLibrary) return "class:" + type.className;
      return Json{{"class", type.className}, {"library", type.library}};
  }
  return nullptr;
}

// `where` is the path to the value being read and appears in the error messages, so a user can
// find the place in the JSON.
TypeInfo TypeFromJson(const Json& json, const std::string& defaultLibrary,
                      const std::string& where) {
  if (json.is_object()) {
    if (!json.contains("class") || !json["class"].is_string() || !json.contains("library") ||
        !json["library"].is_string()) {
      throw Failure{where + ": a class type needs \"class\" and \"library\""};
    }
    return TypeInfo::Class(json["class"].get<std::string>(), json["library"].get<std::string>());
  }
  if (!json.is_string()) throw Failure{where + ": a member type must be a string"};
  const std::string text = json.get<std::string>();
  if (text == "String") return TypeInfo::String();
  if (text == "Object") return TypeInfo::Object();
  if (text == "String[]") return TypeInfo::StringArray();
  if (text == "Object[]") return TypeInfo::ObjectArray();
  // The prefixes are tested before the `[]` suffix, so that `system:Foo[]` stays a class type
  // whose name is `Foo[]`. The offsets 7 and 6 below are the lengths of the prefixes.
  if (text.starts_with("system:")) return TypeInfo::SystemClass(text.substr(7));
  if (text.starts_with("class:")) {
    if (defaultLibrary.empty()) throw Failure{where + ": \"class:\" types need a \"library\""};
    return TypeInfo::Class(text.substr(6), defaultLibrary);
  }
  // Takes off the two bracket characters and looks up the rest, so `Int32[]` is read through
  // `Int32`. If the rest is no primitive, the text reaches the error at the end.
  if (text.ends_with("[]")) {
    if (auto p = PrimitiveFromName(std::string_view(text).substr(0, text.size() - 2))) {
      return TypeInfo::PrimitiveArray(*p);
    }
  }
  if (auto p = PrimitiveFromName(text)) return TypeInfo::Primitive(*p);
  throw Failure{where + ": unknown member type \"" + text + "\""};
}

// The element type of an array declared as `type`, when the declaration tells it.
std::optional<TypeInfo> ElementOf(const TypeInfo& type) {
  switch (type.binaryType) {
    case BinaryType::StringArray:
      return TypeInfo::String();
    case BinaryType::ObjectArray:
      return TypeInfo::Object();
    case BinaryType::PrimitiveArray:
      return TypeInfo::Primitive(type.primitive);
    case BinaryType::SystemClass:
      // Only one pair of brackets comes off, so `Foo[][]` gives the element type `Foo[]`. A name
      // such as `Foo[,]` does not end in `[]` and gives no element type, so `Emit` spells such an
      // array out with `$array`.
      if (type.className.ends_with("[]")) {
        return TypeInfo::SystemClass(type.className.substr(0, type.className.size() - 2));
      }
      return std::nullopt;
    case BinaryType::Class:
      if (type.className.ends_with("[]")) {
        return TypeInfo::Class(type.className.substr(0, type.className.size() - 2), type.library);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// True for an array that its element type and item count describe in full. Any other would lose
// its shape as a plain JSON list, since `BuildArray` sets one length from the item count and no
// lower bounds.
bool IsSimpleArray(const ArrayObject& array) {
  return array.arrayType == BinaryArrayType::Single && array.lengths.size() == 1 &&
         array.lowerBounds.empty();
}

// JSON has no number for NaN or the infinities, so they go out as strings. `RealFromJson` accepts
// exactly these three spellings.
Json FloatJson(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

Json PrimitiveJson(const Value& value) {
  // The casts below cut the 64 stored bits to the width and sign of the type: for Int16, stored
  // bits of 65534 come out as -2. Char and Decimal are read from the value's text instead.
  const uint64_t bits = value.bits();
  switch (value.primitive()) {
    case PrimitiveType::Boolean:
      return bits != 0;
    case PrimitiveType::Byte:
      return static_cast<uint8_t>(bits);
    case PrimitiveType::SByte:
      return static_cast<int8_t>(bits);
    case PrimitiveType::Int16:
      return static_cast<int16_t>(bits);
    case PrimitiveType::UInt16:
      return static_cast<uint16_t>(bits);
    case PrimitiveType::Int32:
      return static_cast<int32_t>(bits);
    case PrimitiveType::UInt32:
      return static_cast<uint32_t>(bits);
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
      return static_cast<int64_t>(bits);
    case PrimitiveType::UInt64:
      return bits;
    case PrimitiveType::Single:
      return FloatJson(value.AsSingle());
    case PrimitiveType::Double:
      return FloatJson(value.AsDouble());
    case PrimitiveType::DateTime:
      return engine::DateTime::FromRaw(bits).value_or(engine::DateTime()).ToText();
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
      return value.Text() ? value.Text()->value : std::string();
    case PrimitiveType::None:
      break;
  }
  return nullptr;
}

// Refuses a number that does not fit `T` instead of wrapping it. Unsigned and signed JSON integers
// are handled apart because values above the int64 range would not survive a pass through int64.
// For uint8_t, 255 is accepted, while 256, -1 and the floating-point 1.0 are refused.
template <class T>
T IntegerFromJson(const Json& json, const std::string& where) {
  if (json.is_number_unsigned()) {
    const auto u = json.get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(u);
  } else if (json.is_number_integer()) {
    const auto i = json.get<int64_t>();
    // A negative number that passes the lower bound needs no upper check, and must skip it:
    // converted to uint64_t, -1 would exceed the maximum of every narrower type.
    if (i >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
        (i < 0 ||
         static_cast<uint64_t>(i) <= static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
      return static_cast<T>(i);
    }
  }
  throw Failure{where + ": expected an integer in the range of the member's type"};
}

double RealFromJson(const Json& json, const std::string& where) {
  if (json.is_number()) return json.get<double>();
  if (json == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (json == "Infinity") return std::numeric_limits<double>::infinity();
  if (json == "-Infinity") return -std::numeric_limits<double>::infinity();
  throw Failure{where + ": expected a number"};
}

Value PrimitiveFromJson(const Json& json, PrimitiveType type, const std::string& where) {
  // Goes through the unsigned type of the same width so that the upper bits stay zero. As Int16,
  // -2 becomes 65534; converting it directly to uint64_t would spread the sign over all 64 bits.
  auto bitsOf = [](auto v) {
    using U = std::make_unsigned_t<decltype(v)>;
    return static_cast<uint64_t>(static_cast<U>(v));
  };
  switch (type) {
    case PrimitiveType::Boolean:
      if (!json.is_boolean()) throw Failure{where + ": expected true or false"};
      return Value::Bool(json.get<bool>());
    case PrimitiveType::Byte:
      return Value::Primitive(type, IntegerFromJson<uint8_t>(json, where));
    case PrimitiveType::SByte:
      return Value::Primitive(type, bitsOf(IntegerFromJson<int8_t>(json, where)));
    case PrimitiveType::Int16:
      return Value::Primitive(type, bitsOf(IntegerFromJson<int16_t>(json, where)));
    case PrimitiveType::UInt16:
      return Value::Primitive(type, IntegerFromJson<uint16_t>(json, where));
    case PrimitiveType::Int32:
      return Value::Primitive(type, bitsOf(IntegerFromJson<int32_t>(json, where)));
    case PrimitiveType::UInt32:
      return Value::Primitive(type, IntegerFromJson<uint32_t>(json, where));
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
      return Value::Primitive(type, bitsOf(IntegerFromJson<int64_t>(json, where)));
    case PrimitiveType::UInt64:
      return Value::Primitive(type, IntegerFromJson<uint64_t>(json, where));
    case PrimitiveType::Single:
      // Any finite float is exact as a double, so a number that `FloatJson` widened narrows back
      // to the same float.
      return Value::Single(static_cast<float>(RealFromJson(json, where)));
    case PrimitiveType::Double:
      return Value::Primitive(type, std::bit_cast<uint64_t>(RealFromJson(json, where)));
    case PrimitiveType::DateTime: {
      auto date =
          json.is_string() ? engine::DateTime::FromText(json.get<std::string>()) : std::nullopt;
      if (!date)
        throw Failure{where +
                      ": expected a date-time such as \"2024-01-02T03:04:05.0000000 Local\""};
      return Value::Date(*date);
    }
    case PrimitiveType::Char: {
      const std::string text = json.is_string() ? json.get<std::string>() : std::string();
      const bool one =
          !text.empty() && text.size() <= 3 && IsValidUtf8(text) &&
          (text.size() == 1 || (static_cast<uint8_t>(text[0]) >= 0xe0) == (text.size() == 3));
      if (!one) throw Failure{where + ": expected a single character"};
      return Value::Text(type, std::make_shared<StringObject>(text));
    }
    case PrimitiveType::Decimal: {
      const std::string text = json.is_string() ? json.get<std::string>() : std::string();
      if (text.empty() || text.find_first_not_of("0123456789.-+eE") != std::string::npos) {
        throw Failure{where + ": expected a decimal number as a string"};
      }
      return Value::Text(type, std::make_shared<StringObject>(text));
    }
    case PrimitiveType::None:
      break;
  }
  throw Failure{where + ": unknown primitive"};
}

// Writes one graph. `Run` counts references, settles the default library and only then emits. The
// counts, ids, class keys and budget are not reset afterwards, so another graph needs another
// Dumper.
class Dumper {
 public:
  // Allows 16 units per source byte plus a flat 1,048,576, which leaves room for small files. A
  // source of 1,000 bytes may spend 1,064,576 units.
  explicit Dumper(size_t sourceBytes)
      : budget_(static_cast<int64_t>(sourceBytes) * 16 + (1 << 20)) {}

  Json Run(const ObjectPtr& root) {
    Count(root.get(), 0);
    if (root->kind() == Object::Kind::Class) {
      // The default must be settled before `Emit` runs, because class entries and member types
      // leave the library out when it matches. If the root is an array or a runtime class, the
      // first library that `Count` came across is used.
      defaultLibrary_ = static_cast<const ClassObject&>(*root).info->library;
    }
    if (defaultLibrary_.empty()) defaultLibrary_ = firstLibrary_;
    // Emitted before the output is put together: `ClassKey` fills `classes_` during this call, and
    // the table is moved out just below.
    Json body = Emit(Value::Of(root), nullptr, 0);
    Json out = Json::object();
    if (!defaultLibrary_.empty()) out["library"] = defaultLibrary_;
    out["classes"] = std::move(classes_);
    out["root"] = std::move(body);
    return out;
  }

 private:
  // Stops output that grows out of proportion to the source. That can happen because an array may
  // have a length far beyond the elements it holds, and a string is written in full wherever it is
  // referenced.
  void Spend(int64_t amount) {
    budget_ -= amount;
    if (budget_ < 0) throw Failure{"the file expands to more JSON than its size justifies"};
  }

  // Counts the references to each object. A repeated visit raises the count and returns, so
  // contents are walked once and cycles end. Strings are left out because they are written by
  // value and get no id.
  void Count(const Object* object, int depth) {
    if (object->kind() == Object::Kind::String) return;
    if (++seen_[object] > 1) return;
    if (depth > kMaxJsonDepth) throw Failure{"the object graph is nested too deeply"};
    auto visit = [&](const Value& v) {
      if (v.kind() == Value::Kind::Object) Count(v.object().get(), depth + 1);
    };
    if (object->kind() == Object::Kind::Class) {
      const auto& c = static_cast<const ClassObject&>(*object);
      if (firstLibrary_.empty()) firstLibrary_ = c.info->library;
      // Declared types are searched as well, since a member can name a library even while its
      // value is null.
      for (const TypeInfo& t : c.info->memberTypes) {
        if (firstLibrary_.empty() && t.binaryType == BinaryType::Class) firstLibrary_ = t.library;
      }
      for (const Value& v : c.values)
        visit(v);
    } else {
      for (const Value& v : static_cast<const ArrayObject&>(*object).elements)
        visit(v);
    }
  }

  // Returns the key under which `classes` describes this metadata, adding the entry on first use.
  // Different metadata under one name gets a number: after `Foo` come `Foo#2` and `Foo#3`. Equal
  // metadata at another address reuses the existing key, and its address is remembered so that the
  // comparison is not repeated.
  std::string ClassKey(const ClassInfo& info) {
    if (auto it = keys_.find(&info); it != keys_.end()) return it->second;
    std::string key = info.name;
    for (int n = 2;; ++n) {
      auto existing = byKey_.find(key);
      if (existing == byKey_.end()) break;
      if (*existing->second == info) {
        keys_.emplace(&info, key);
        return key;
      }
      key = info.name + "#" + std::to_string(n);
    }
    keys_.emplace(&info, key);
    byKey_.emplace(key, &info);
    Json entry = Json::object();
    // A class of the default library gets neither key, and `ReadClasses` then fills in the
    // top-level `library`.
    if (info.library.empty()) {
      entry["system"] = true;
    } else if (info.library != defaultLibrary_) {
      entry["library"] = info.library;
    }
    if (!info.withTypes) entry["untyped"] = true;
    // Members by name when the names are unique, else as [name, type] pairs.
    std::unordered_set<std::string_view> names(info.memberNames.begin(), info.memberNames.end());
    const bool unique = names.size() == info.memberNames.size();
    Json members = unique ? Json::object() : Json::array();
    for (size_t i = 0; i < info.memberNames.size(); ++i) {
      Json type = TypeToJson(info.memberTypes[i], defaultLibrary_);
      if (unique) {
        members[info.memberNames[i]] = std::move(type);
      } else {
        members.push_back(Json::array({info.memberNames[i], std::move(type)}));
      }
    }
    entry["members"] = std::move(members);
    classes_[key] = std::move(entry);
    return key;
  }

  // `declared` is the type that the surrounding member or array already states, or null if there
  // is none. What it tells is left out of the output. `Build` gets the same declaration when
  // reading, so a short form may be written here only if that function can rebuild the value from
  // it.
  Json Emit(const Value& value, const TypeInfo* declared, int depth) {
    Spend(1);
    if (depth > kMaxJsonDepth) throw Failure{"the object graph is nested too deeply"};
    switch (value.kind()) {
      case Value::Kind::Null:
        return nullptr;
      case Value::Kind::Reference:
        throw Failure{"an unlinked reference"};
      case Value::Kind::Primitive: {
        Json plain = PrimitiveJson(value);
        if (value.Text()) Spend(static_cast<int64_t>(value.Text()->value.size()));
        // A bare number does not tell its type, so without a primitive declaration the type is
        // written beside it. An Int32 of 5 in an Object member becomes an object with `$primitive`
        // "Int32" and `value` 5.
        if (declared && declared->binaryType == BinaryType::Primitive) return plain;
        return Json{{"$primitive", PrimitiveName(value.primitive())}, {"value", std::move(plain)}};
      }
      case Value::Kind::Object:
        break;
    }
    const Object* object = value.object().get();
    if (object->kind() == Object::Kind::String) {
      const std::string& text = static_cast<const StringObject*>(object)->value;
      Spend(static_cast<int64_t>(text.size()));
      return text;
    }
    const bool shared = seen_[object] > 1;
    if (shared) {
      if (auto done = refIds_.find(object); done != refIds_.end())
        return Json{{"$ref", done->second}};
      // The id is assigned before the contents are emitted, so a path leading back to this object
      // finds it above and writes `$ref` instead of recursing again. Ids start at 1, which leaves
      // 0 to mean "no id" in `EmitClass`.
      refIds_.emplace(object, static_cast<int>(refIds_.size()) + 1);
    }
    if (object->kind() == Object::Kind::Class) {
      const auto& c = static_cast<const ClassObject&>(*object);
      // The plain form has no place for an `$id`, so a shared collection is spelled out. The class
      // must also be exactly the declared one, because the reader takes the element, key and value
      // types from the declaration.
      if (!shared && declared && declared->binaryType == BinaryType::SystemClass &&
          declared->className == c.ClassName()) {
        if (auto plain = Collection(value, depth)) return std::move(*plain);
      }
      return EmitClass(c, shared ? refIds_.at(object) : 0, depth);
    }
    const auto& array = static_cast<const ArrayObject&>(*object);
    const auto element = declared ? ElementOf(*declared) : std::nullopt;
    // An Int32 array in a member declared `Int32[]` can be written as [1, 2]. In an Object member
    // the same array becomes an object with `$array` "Int32" and `items` [1, 2].
    if (!shared && element && *element == array.element && IsSimpleArray(array)) {
      return Items(array, depth);
    }
    Json out = Json::object();
    if (shared) out["$id"] = refIds_.at(object);
    out["$array"] = TypeToJson(array.element, defaultLibrary_);
    if (array.arrayType != BinaryArrayType::Single)
      out["arrayType"] = static_cast<int>(array.arrayType);
    // A single length is left out, as the reader takes it from the number of items. An array of 2
    // by 3 writes `lengths` [2, 3] and its six items as one flat list.
    if (array.lengths.size() != 1) out["lengths"] = array.lengths;
    if (!array.lowerBounds.empty()) out["lowerBounds"] = array.lowerBounds;
    out["items"] = Items(array, depth);
    return out;
  }

  Json Items(const ArrayObject& array, int depth) {
    Json items = Json::array();
    const int64_t length = array.Length();
    // Charged before the loop, so a huge length is refused without looping over it. The length
    // includes trailing nulls that the array does not hold. Each item is charged once more in
    // `Emit`.
    Spend(length);
    for (int64_t i = 0; i < length; ++i)
      items.push_back(Emit(array.At(i), &array.element, depth + 1));
    return items;
  }

  // A list or dictionary as plain JSON, when it is exactly what the builder makes of it.
  std::optional<Json> Collection(const Value& value, int depth) {
    std::string problem;
    if (auto list = Collections::AsList(value, problem); list && Collections::IsCanonical(*list)) {
      const TypeInfo element = list->items->element;
      Json items = Json::array();
      for (int32_t i = 0; i < list->size; ++i)
        items.push_back(Emit(list->At(i), &element, depth + 1));
      return items;
    }
    auto dictionary = Collections::AsDictionary(value, problem);
    if (!dictionary || !Collections::IsCanonical(*dictionary)) return std::nullopt;
    const auto arguments = Collections::GenericArguments(dictionary->dictionary->ClassName());
    // JSON object keys are strings, so a dictionary with another key type falls back to the
    // spelled-out class form.
    if ((*arguments)[0] != TypeName{"System.String", ""}) return std::nullopt;
    const TypeInfo valueType = Collections::MemberType((*arguments)[1]);
    // All keys are checked before any value is emitted. `Emit` assigns ids, so giving up halfway
    // would leave later `$ref` markers pointing at an `$id` that was never written. Null and
    // repeated keys are refused as well, since a JSON object can hold neither.
    std::unordered_set<std::string_view> keys;
    for (const auto& [key, item] : dictionary->entries) {
      const StringObject* text = key->AsString();
      // Keys like "$ref" would read back as markers, so such a dictionary is spelled out.
      if (!text || text->value.starts_with('$') || !keys.insert(text->value).second) {
        return std::nullopt;
      }
    }
    Json out = Json::object();
    for (const auto& [key, item] : dictionary->entries) {
      Spend(static_cast<int64_t>(key->AsString()->value.size()));
      out[key->AsString()->value] = Emit(*item, &valueType, depth + 1);
    }
    return out;
  }

  Json EmitClass(const ClassObject& c, int id, int depth) {
    const ClassInfo& info = *c.info;
    Json out = Json::object();
    out["$class"] = ClassKey(info);
    if (c.inlineValue) out["$inline"] = true;
    if (id != 0) out["$id"] = id;
    // Members are keyed by name only if the names are unique and none could be taken for a marker.
    // One unsuitable name switches the whole object to `$values`, where members are matched by
    // position.
    std::unordered_set<std::string_view> names;
    bool byName = true;
    for (const std::string& name : info.memberNames) {
      if (name.starts_with('$') || !names.insert(name).second) byName = false;
    }
    Json values = Json::array();
    for (size_t i = 0; i < c.values.size(); ++i) {
      // Metadata without types declares nothing, so primitives and arrays in such an object have
      // to state their own type.
      const TypeInfo* type = info.withTypes ? &info.memberTypes[i] : nullptr;
      Json member = Emit(c.values[i], type, depth + 1);
      if (byName) {
        out[info.memberNames[i]] = std::move(member);
      } else {
        values.push_back(std::move(member));
      }
    }
    if (!byName) out["$values"] = std::move(values);
    return out;
  }

  int64_t budget_;
  std::string defaultLibrary_;
  std::string firstLibrary_;
  // References to each object as found by `Count`; more than 1 means it is shared and needs an id.
  std::unordered_map<const Object*, int> seen_;
  // Holds shared objects only, from the moment their emission starts.
  std::unordered_map<const Object*, int> refIds_;
  std::unordered_map<const ClassInfo*, std::string> keys_;
  std::map<std::string, const ClassInfo*> byKey_;
  Json classes_ = Json::object();
};

// Builds one graph. The default library is read first, then the classes that may rely on it, then
// the root that uses both. `builder_` lasts for the whole run, so lists and dictionaries anywhere
// in the graph share their empty arrays and comparers.
class Packer {
 public:
  ObjectPtr Run(const Json& json) {
    if (!json.is_object() || !json.contains("root"))
      throw Failure{"expected an object with \"root\""};
    if (json.contains("library")) {
      if (!json["library"].is_string()) throw Failure{"\"library\" must be a string"};
      defaultLibrary_ = json["library"].get<std::string>();
    }
    if (json.contains("classes")) ReadClasses(json["classes"]);
    // The root has no declared type, so it cannot use the plain forms of lists, arrays or
    // dictionaries.
    Value root = Build(json["root"], nullptr, "root", 0);
    if (root.kind() != Value::Kind::Object) throw Failure{"root: must be an object"};
    return root.object();
  }

 private:
  void ReadClasses(const Json& classes) {
    if (!classes.is_object()) throw Failure{"\"classes\" must be an object"};
    for (const auto& [key, entry] : classes.items()) {
      const std::string where = "classes." + key;
      if (!entry.is_object() || !entry.contains("members") ||
          !(entry["members"].is_array() || entry["members"].is_object())) {
        throw Failure{where + ": needs \"members\""};
      }
      auto info = std::make_shared<ClassInfo>();
      // What follows `#` only separates variants of one name: `Foo#2` describes a class named
      // `Foo`. Objects still refer to the entry by its full key.
      const size_t hash = key.find('#');
      info->name = hash == std::string::npos ? key : key.substr(0, hash);
      if (entry.value("system", false)) {
        info->library.clear();
      } else if (entry.contains("library")) {
        if (!entry["library"].is_string()) throw Failure{where + ".library: must be a string"};
        info->library = entry["library"].get<std::string>();
      } else {
        if (defaultLibrary_.empty()) throw Failure{where + ": names no library"};
        info->library = defaultLibrary_;
      }
      info->withTypes = !entry.value("untyped", false);
      auto add = [&](const std::string& name, const Json& type) {
        info->memberNames.push_back(name);
        // Types listed for an untyped class are not read. `Object` stands in for them so that
        // `memberNames` and `memberTypes` keep the same length.
        info->memberTypes.push_back(info->withTypes ? TypeFromJson(type, defaultLibrary_, where)
                                                    : TypeInfo::Object());
      };
      if (entry["members"].is_object()) {
        for (const auto& [name, type] : entry["members"].items())
          add(name, type);
      } else {
        for (const Json& member : entry["members"]) {
          if (!member.is_array() || member.size() != 2 || !member[0].is_string()) {
            throw Failure{where + ": each member is [name, type]"};
          }
          add(member[0].get<std::string>(), member[1]);
        }
      }
      classes_.emplace(key, std::move(info));
    }
  }

  Value Build(const Json& json, const TypeInfo* declared, const std::string& where, int depth) {
    if (depth > kMaxJsonDepth) throw Failure{where + ": nested too deeply"};
    if (json.is_null()) return {};
    // Must come before the string test, because Char, Decimal, DateTime and the non-finite numbers
    // arrive as strings and would otherwise become string objects.
    if (declared && declared->binaryType == BinaryType::Primitive) {
      return PrimitiveFromJson(json, declared->primitive, where);
    }
    if (json.is_string()) {
      if (declared && declared->binaryType != BinaryType::String &&
          declared->binaryType != BinaryType::Object) {
        throw Failure{where + ": a string where the member's type holds no strings"};
      }
      return GraphBuilder::String(json.get<std::string>());
    }
    if (json.is_array()) return BuildArray(json, declared, where, depth);
    if (!json.is_object())
      throw Failure{where +
                    ": a bare value needs a primitive member type; write {\"$primitive\": TYPE, "
                    "\"value\": ...}"};
    if (json.contains("$ref")) {
      const Json& id = json["$ref"];
      // An id that is not an integer is treated like an unknown one. A match yields the very
      // object built earlier, which is how shared references are restored.
      auto it = id.is_number_integer() ? done_.find(id.get<int64_t>()) : done_.end();
      if (it == done_.end()) throw Failure{where + ": $ref names no object written before it"};
      return Value::Of(it->second);
    }
    if (json.contains("$primitive")) {
      auto type = json["$primitive"].is_string()
                      ? PrimitiveFromName(json["$primitive"].get<std::string>())
                      : std::nullopt;
      if (!type || !json.contains("value")) throw Failure{where + ": bad $primitive"};
      return PrimitiveFromJson(json["value"], *type, where);
    }
    ObjectPtr object;
    if (json.contains("$class")) {
      object = BuildClass(json, where, depth);
    } else if (json.contains("$array")) {
      object = BuildGenericArray(json, where, depth);
    } else if (declared && declared->binaryType == BinaryType::SystemClass &&
               declared->className.starts_with(Collections::kDictionaryPrefix)) {
      object = BuildDictionary(json, *declared, where, depth);
    } else {
      throw Failure{where + ": an object needs \"$class\" or \"$array\""};
    }
    // The id is recorded once the object is complete, so a `$ref` can name objects finished
    // earlier in the build. A repeated id is refused, as it would make later references ambiguous.
    if (json.contains("$id")) {
      const Json& id = json["$id"];
      if (!id.is_number_integer() || !done_.emplace(id.get<int64_t>(), object).second) {
        throw Failure{where + ": bad or repeated $id"};
      }
    }
    return Value::Of(std::move(object));
  }

  ObjectPtr BuildClass(const Json& json, const std::string& where, int depth) {
    const Json& key = json["$class"];
    auto it = key.is_string() ? classes_.find(key.get<std::string>()) : classes_.end();
    if (it == classes_.end()) throw Failure{where + ": class not in \"classes\""};
    const ClassInfo& info = *it->second;
    // A dictionary spelled out still shares the runtime's one default comparer.
    if (info.library.empty() && info.memberNames.empty() &&
        info.name.starts_with(Collections::kComparerPrefix) && !json.value("$inline", false)) {
      return builder_.SharedComparer(info.name);
    }
    // Objects of one class share the metadata read by `ReadClasses`; each gets only its own
    // values.
    auto object = std::make_shared<ClassObject>(it->second);
    object->inlineValue = json.value("$inline", false);
    const Json* values = json.contains("$values") ? &json["$values"] : nullptr;
    if (values && (!values->is_array() || values->size() != info.memberNames.size())) {
      throw Failure{where + ": $values must list every member"};
    }
    if (!values) {
      // Reports a misspelled or surplus member instead of dropping it. Names starting with `$` are
      // passed over as markers. With `$values` there are no names to check, and the count was
      // compared above.
      for (const auto& [name, member] : json.items()) {
        if (!name.starts_with('$') && info.IndexOf(name) < 0) {
          throw Failure{where + ": " + info.name + " has no member " + name};
        }
      }
    }
    for (size_t i = 0; i < info.memberNames.size(); ++i) {
      const std::string& name = info.memberNames[i];
      // The path grows with each member, so an error deep inside reads like `root.items[3].name`.
      const std::string at = where + "." + name;
      if (!values && !json.contains(name)) throw Failure{at + ": missing"};
      const TypeInfo* type = info.withTypes ? &info.memberTypes[i] : nullptr;
      object->values[i] = Build(values ? (*values)[i] : json[name], type, at, depth + 1);
    }
    return object;
  }

  std::vector<Value> BuildItems(const Json& items, const TypeInfo& element,
                                const std::string& where, int depth) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      values.push_back(Build(items[i], &element, where + "[" + std::to_string(i) + "]", depth + 1));
    }
    return values;
  }

  Value BuildArray(const Json& json, const TypeInfo* declared, const std::string& where,
                   int depth) {
    // A list type is recognized by its class name, and its element type comes from the generic
    // argument. `List` then adds the size, change count and spare capacity that the plain form
    // leaves out.
    if (declared && declared->binaryType == BinaryType::SystemClass &&
        declared->className.starts_with(Collections::kListPrefix)) {
      auto arguments = Collections::GenericArguments(declared->className);
      if (!arguments || arguments->size() != 1) throw Failure{where + ": unreadable list type"};
      const TypeInfo element = Collections::MemberType((*arguments)[0]);
      return Value::Of(builder_.List((*arguments)[0], BuildItems(json, element, where, depth)));
    }
    const auto element = declared ? ElementOf(*declared) : std::nullopt;
    if (!element) throw Failure{where + ": an array where the member's type is no array or list"};
    auto array = std::make_shared<ArrayObject>();
    array->element = *element;
    // The length is fixed before trailing nulls are dropped, so they still count. ["a", null,
    // null] gives a length of 3 with one element held.
    array->lengths = {static_cast<int32_t>(json.size())};
    array->elements = BuildItems(json, *element, where, depth);
    while (!array->elements.empty() && array->elements.back().IsNull())
      array->elements.pop_back();
    return Value::Of(std::move(array));
  }

  ObjectPtr BuildGenericArray(const Json& json, const std::string& where, int depth) {
    auto array = std::make_shared<ArrayObject>();
    array->element = TypeFromJson(json["$array"], defaultLibrary_, where);
    const int type = json.value("arrayType", 0);
    if (type < 0 || type > 5) throw Failure{where + ": bad arrayType"};
    array->arrayType = static_cast<BinaryArrayType>(type);
    // Without `items` the array is taken as empty, which then has to agree with any `lengths`
    // given.
    const Json& items = json.contains("items") ? json["items"] : Json::array();
    if (!items.is_array()) throw Failure{where + ".items: must be an array"};
    try {
      array->lengths = json.contains("lengths")
                           ? json["lengths"].get<std::vector<int32_t>>()
                           : std::vector<int32_t>{static_cast<int32_t>(items.size())};
      if (json.contains("lowerBounds"))
        array->lowerBounds = json["lowerBounds"].get<std::vector<int32_t>>();
    } catch (const Json::exception&) {
      throw Failure{where + ": lengths and lowerBounds are lists of integers"};
    }
    // The loop stops once the product passes the number of items, so it cannot go on to overflow.
    // Lengths [2, 3] take it from 1 to 2 to 6 and need six items; with five, the test below
    // refuses them.
    int64_t length = 1;
    for (int32_t dimension : array->lengths) {
      if (dimension < 0) throw Failure{where + ": negative length"};
      length *= dimension;
      if (length > static_cast<int64_t>(items.size())) break;
    }
    if (array->lengths.empty() || length != static_cast<int64_t>(items.size())) {
      throw Failure{where + ": items do not match the lengths"};
    }
    array->elements = BuildItems(items, array->element, where, depth);
    while (!array->elements.empty() && array->elements.back().IsNull())
      array->elements.pop_back();
    return array;
  }

  ObjectPtr BuildDictionary(const Json& json, const TypeInfo& declared, const std::string& where,
                            int depth) {
    auto arguments = Collections::GenericArguments(declared.className);
    // Mirrors the condition in `Collection`: the keys of a JSON object can stand only for strings.
    // Other dictionaries have to be given through `$class`.
    if (!arguments || arguments->size() != 2 || (*arguments)[0] != TypeName{"System.String", ""}) {
      throw Failure{where + ": only dictionaries with string keys are written as JSON objects"};
    }
    const TypeInfo valueType = Collections::MemberType((*arguments)[1]);
    std::vector<std::pair<Value, Value>> entries;
    for (const auto& [key, item] : json.items()) {
      // The member's key becomes a new string object, and the value is built against the
      // dictionary's value type, so plain numbers need no `$primitive` when that type is
      // primitive.
      entries.emplace_back(GraphBuilder::String(key),
                           Build(item, &valueType, where + "." + key, depth + 1));
    }
    return builder_.Dictionary((*arguments)[0], (*arguments)[1], std::move(entries));
  }

  std::string defaultLibrary_;
  std::map<std::string, std::shared_ptr<const ClassInfo>, std::less<>> classes_;
  // Objects that carried an `$id`, by that id, for `$ref` to look up.
  std::unordered_map<int64_t, ObjectPtr> done_;
  GraphBuilder builder_;
};

}  // namespace

// On failure the JSON is null and the message says why; on success the message is empty.
// `sourceBytes` sets how much output is allowed, so it should be the size of the data the graph
// was read from.
JsonCodec::ToJsonResult JsonCodec::ToJson(const ObjectPtr& root, size_t sourceBytes) {
  if (!root) return {nullptr, "no root object"};
  try {
    return {Dumper(sourceBytes).Run(root), {}};
  } catch (const Failure& failure) {
    return {nullptr, failure.message};
  }
}

JsonCodec::FromJsonResult JsonCodec::FromJson(const Json& json) {
  try {
    return {Packer().Run(json), {}};
  } catch (const Failure& failure) {
    // The JSON library throws its own exception when an optional setting has the wrong type, such
    // as `untyped` given as a string. It is turned into a message too, so callers handle a single
    // kind of failure.
    return {nullptr, failure.message};
  } catch (const Json::exception& error) {
    return {nullptr, error.what()};
  }
}

}  // namespace engine::nrbf
