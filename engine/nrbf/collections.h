#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/nrbf/type_info.h"
#include "engine/nrbf/value.h"

namespace engine::nrbf {

class ArrayObject;
class ClassObject;

// A type as a generic argument names it: its full name and its assembly (empty for the
// runtime's own library, mscorlib).
struct TypeName {
  std::string name;
  std::string assembly;
  friend bool operator==(const TypeName&, const TypeName&) = default;
};

// The shapes in which the .NET runtime's generic list and dictionary serialize themselves, with
// the class names its formatter writes. Lists are `_items` (an array that may be longer than the
// list), `_size` and `_version`; dictionaries are `Version`, `Comparer`, `HashSize` and, unless
// empty, `KeyValuePairs` (an array of in-place `key`/`value` pairs).
class Collections {
 public:
  static constexpr std::string_view kMscorlib =
      "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  static constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1";
  static constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2";
  static constexpr std::string_view kPairPrefix = "System.Collections.Generic.KeyValuePair`2";
  static constexpr std::string_view kComparerPrefix =
      "System.Collections.Generic.GenericEqualityComparer`1";

  static std::string ListClassName(const TypeName& element);
  static std::string DictionaryClassName(const TypeName& key, const TypeName& value);
  static std::string PairClassName(const TypeName& key, const TypeName& value);
  static std::string ComparerClassName(const TypeName& key);
  // The generic arguments of a class name such as List`1[[T, A]]; null if it has none or they
  // do not parse.
  static std::optional<std::vector<TypeName>> GenericArguments(std::string_view className);

  // How a member or array element of type T is declared.
  static TypeInfo MemberType(const TypeName& type);
  // How a member of type T[] is declared.
  static TypeInfo ArrayMemberType(const TypeName& element);

  // What a list grown one element at a time holds: its capacity, and its change count.
  static int32_t ListCapacity(int32_t size);
  // The bucket count of a dictionary filled by `count` insertions.
  static int32_t DictionaryHashSize(int32_t count);

  struct ListView {
    const ClassObject* list = nullptr;
    const ArrayObject* items = nullptr;  // null for a list whose `_items` is null
    int32_t size = 0;
    int32_t version = 0;
    const Value& At(int32_t index) const;
  };
  // The list behind a value; null with `problem` empty when the value is no list, with
  // `problem` set when it is one whose members do not hold together.
  static std::optional<ListView> AsList(const Value& value, std::string& problem);

  struct DictionaryView {
    const ClassObject* dictionary = nullptr;
    int32_t version = 0;
    int32_t hashSize = 0;
    const Value* comparer = nullptr;
    const ArrayObject* pairs = nullptr;  // null when the dictionary has no KeyValuePairs
    std::vector<std::pair<const Value*, const Value*>> entries;
  };
  static std::optional<DictionaryView> AsDictionary(const Value& value, std::string& problem);

  // Whether a list or dictionary is exactly what GraphBuilder makes for its contents.
  static bool IsCanonical(const ListView& list);
  static bool IsCanonical(const DictionaryView& dictionary);
};

}  // namespace engine::nrbf
