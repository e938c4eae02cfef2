/*
 * Assembles lists and dictionaries as the class, array and comparer objects that their serialized
 * form consists of. Class metadata, empty arrays and comparers are cached in the builder and
 * shared by what it makes, so one builder should serve a whole graph. Item values are moved into
 * the new objects, and the class names and member types come from `Collections`.
 */
#include "engine/nrbf/graph_builder.h"

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/string_object.h"

namespace engine::nrbf {

Value GraphBuilder::String(std::string text) {
  return Value::Of(std::make_shared<StringObject>(std::move(text)));
}

ObjectPtr GraphBuilder::List(const TypeName& element, std::vector<Value> items) {
  const std::string name = Collections::ListClassName(element);
  auto info = Class(name, "", [&](ClassInfo& c) {
    c.memberNames = {"_items", "_size", "_version"};
    c.memberTypes = {Collections::ArrayMemberType(element),
                     TypeInfo::Primitive(PrimitiveType::Int32),
                     TypeInfo::Primitive(PrimitiveType::Int32)};
  });
  const auto size = static_cast<int32_t>(items.size());
  ObjectPtr array;
  if (size == 0) {
    // Keyed by the list's class name, so there is one empty array per element type. Lists of
    // different element types cannot share, because the array records its element type.
    ObjectPtr& shared = emptyArrays_[name];
    if (!shared) {
      auto empty = std::make_shared<ArrayObject>();
      empty->element = Collections::MemberType(element);
      shared = std::move(empty);
    }
    array = shared;
  } else {
    auto fresh = std::make_shared<ArrayObject>();
    fresh->element = Collections::MemberType(element);
    // The capacity comes from the size taken before nulls are dropped. A list of one string and
    // one null keeps `_size` 2 although its array then holds a single element.
    fresh->lengths = {Collections::ListCapacity(size)};
    // Trailing nulls are not held, so drop them: the array's capacity covers them.
    while (!items.empty() && items.back().IsNull())
      items.pop_back();
    fresh->elements = std::move(items);
    array = std::move(fresh);
  }
  auto list = std::make_shared<ClassObject>(std::move(info));
  // The change count equals the size, as one addition makes one change.
  list->values = {Value::Of(std::move(array)), Value::Int32(size), Value::Int32(size)};
  return list;
}

// Creates the comparer on first request and returns the same object afterwards, so all references
// to it within the graph are to one object. It has no members.
ObjectPtr GraphBuilder::SharedComparer(const std::string& className) {
  ObjectPtr& comparer = comparers_[className];
  if (!comparer) comparer = std::make_shared<ClassObject>(Class(className, "", [](ClassInfo&) {}));
  return comparer;
}

ObjectPtr GraphBuilder::Dictionary(const TypeName& key, const TypeName& value,
                                   std::vector<std::pair<Value, Value>> entries) {
  const auto count = static_cast<int32_t>(entries.size());
  const std::string name = Collections::DictionaryClassName(key, value);
  // An empty dictionary writes no KeyValuePairs, so it has metadata of its own.
  auto info = Class(count == 0 ? name + "\n(empty)" : name, "", [&](ClassInfo& c) {
    // `Class` has just set the name to its cache key, which carries a suffix for the empty case.
    // The real name must be put back or the suffix would end up in the metadata.
    c.name = name;
    c.memberNames = {"Version", "Comparer", "HashSize"};
    c.memberTypes = {TypeInfo::Primitive(PrimitiveType::Int32),
                     TypeInfo::SystemClass(Collections::ComparerClassName(key)),
                     TypeInfo::Primitive(PrimitiveType::Int32)};
    if (count > 0) {
      c.memberNames.push_back("KeyValuePairs");
      c.memberTypes.push_back(TypeInfo::SystemClass(Collections::PairClassName(key, value) + "[]"));
    }
  });
  ObjectPtr comparer = SharedComparer(Collections::ComparerClassName(key));
  auto dictionary = std::make_shared<ClassObject>(std::move(info));
  // The order follows `memberNames` above, and the pairs array is appended last for the same
  // reason. Entries are taken in the given order, and their keys are not compared with each other.
  dictionary->values = {Value::Int32(count), Value::Of(comparer),
                        Value::Int32(Collections::DictionaryHashSize(count))};
  if (count > 0) {
    const std::string pairName = Collections::PairClassName(key, value);
    auto pairInfo = Class(pairName, "", [&](ClassInfo& c) {
      c.memberNames = {"key", "value"};
      c.memberTypes = {Collections::MemberType(key), Collections::MemberType(value)};
    });
    auto pairs = std::make_shared<ArrayObject>();
    pairs->element = TypeInfo::SystemClass(pairName);
    pairs->lengths = {count};
    pairs->elements.reserve(entries.size());
    for (auto& [k, v] : entries) {
      auto pair = std::make_shared<ClassObject>(pairInfo);
      // Marks the pair as a value held in place within the array, not as an object of its own.
      pair->inlineValue = true;
      pair->values = {std::move(k), std::move(v)};
      pairs->elements.push_back(Value::Of(std::move(pair)));
    }
    dictionary->values.push_back(Value::Of(std::move(pairs)));
  }
  return dictionary;
}

}  // namespace engine::nrbf
