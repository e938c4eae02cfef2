/*
 * Recognises lists and dictionaries among decoded class objects and computes the names, types and
 * sizes they are expected to have. AsList and AsDictionary check the structure and return views
 * that point into the objects, so the objects must outlive the views. IsCanonical then takes such
 * a view and tells whether its metadata, version and capacity match what the naming, typing and
 * sizing helpers here produce. It relies on the checks made while the view was built, so a view
 * should come from those functions.
 */
#include "engine/nrbf/collections.h"

#include <array>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"

namespace engine::nrbf {

namespace {

// Must stay in ascending order, because GetPrime takes the first entry that is large enough.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(int64_t candidate) {
  // Even numbers are settled here, so the loop needs to try odd divisors only, up to the square
  // root.
  if (candidate % 2 == 0) return candidate == 2;
  for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}

// The runtime's choice of a prime bucket count of at least `minimum`.
int64_t GetPrime(int64_t minimum) {
  for (int32_t prime : kPrimes) {
    if (prime >= minimum) return prime;
  }
  // Past the table, the search starts at an odd number and steps by two; primes one above a
  // multiple of 101 are passed over.
  for (int64_t candidate = minimum | 1; candidate < INT32_MAX; candidate += 2) {
    if (IsPrime(candidate) && (candidate - 1) % 101 != 0) return candidate;
  }
  return minimum;
}

// An empty assembly stands for the runtime library and is written out in full here;
// GenericArguments turns it back into an empty one.
std::string Qualified(const TypeName& type) {
  return "[" + type.name + ", " +
         (type.assembly.empty() ? std::string(Collections::kMscorlib) : type.assembly) + "]";
}

bool IsMscorlib(const TypeName& type) {
  return type.assembly.empty() || type.assembly == Collections::kMscorlib;
}

std::optional<PrimitiveType> RuntimePrimitive(const TypeName& type) {
  if (!IsMscorlib(type) || !type.name.starts_with("System.")) return std::nullopt;
  // Skips the seven characters of "System.", so "System.Int32" is looked up as "Int32".
  return PrimitiveFromName(std::string_view(type.name).substr(7));
}

const Value* Member(const ClassObject& object, std::string_view name) {
  return object.Find(name);
}

// On failure `out` keeps its value and `problem` names the class and the member.
bool ReadInt32(const ClassObject& object, std::string_view name, int32_t& out,
               std::string& problem) {
  const Value* value = Member(object, name);
  if (!value || !value->IsPrimitive(PrimitiveType::Int32)) {
    problem = object.ClassName() + " has no Int32 member " + std::string(name);
    return false;
  }
  out = value->AsInt32();
  return true;
}

}  // namespace

std::string Collections::ListClassName(const TypeName& element) {
  return std::string(kListPrefix) + "[" + Qualified(element) + "]";
}

std::string Collections::DictionaryClassName(const TypeName& key, const TypeName& value) {
  return std::string(kDictionaryPrefix) + "[" + Qualified(key) + "," + Qualified(value) + "]";
}

std::string Collections::PairClassName(const TypeName& key, const TypeName& value) {
  return std::string(kPairPrefix) + "[" + Qualified(key) + "," + Qualified(value) + "]";
}

std::string Collections::ComparerClassName(const TypeName& key) {
  return std::string(kComparerPrefix) + "[" + Qualified(key) + "]";
}

// Splits the bracketed list after the backtick: "X`2[[A, L],[B, M]]" gives A from L and B from M.
// Any departure from that shape gives nullopt rather than a partial result.
std::optional<std::vector<TypeName>> Collections::GenericArguments(std::string_view className) {
  const size_t tick = className.find('`');
  if (tick == std::string_view::npos) return std::nullopt;
  size_t open = className.find('[', tick);
  // An empty name has already left at the backtick test, so back() is reached only on text that
  // has characters.
  if (open == std::string_view::npos || className.back() != ']') return std::nullopt;
  std::string_view list = className.substr(open + 1, className.size() - open - 2);
  std::vector<TypeName> arguments;
  while (!list.empty()) {
    if (list.front() != '[') return std::nullopt;
    // Arguments may nest brackets of their own; find the one that closes this argument.
    int depth = 0;
    size_t close = 0;
    for (; close < list.size(); ++close) {
      if (list[close] == '[') ++depth;
      if (list[close] == ']' && --depth == 0) break;
    }
    if (close == list.size()) return std::nullopt;
    std::string_view argument = list.substr(1, close - 1);
    // The name ends at the first comma outside brackets.
    int nested = 0;
    size_t comma = std::string_view::npos;
    for (size_t i = 0; i < argument.size(); ++i) {
      if (argument[i] == '[') ++nested;
      if (argument[i] == ']') --nested;
      if (argument[i] == ',' && nested == 0) {
        comma = i;
        break;
      }
    }
    // The length test comes first so that reading the character after the comma stays in range.
    // Only the first outer comma splits, so an assembly name keeps any commas of its own.
    if (comma == std::string_view::npos || comma + 2 > argument.size() ||
        argument[comma + 1] != ' ') {
      return std::nullopt;
    }
    TypeName type{std::string(argument.substr(0, comma)), std::string(argument.substr(comma + 2))};
    // One spelling for the runtime library lets the type helpers test for an empty assembly.
    if (type.assembly == kMscorlib) type.assembly.clear();
    arguments.push_back(std::move(type));
    list.remove_prefix(close + 1);
    if (!list.empty()) {
      if (list.front() != ',') return std::nullopt;
      list.remove_prefix(1);
    }
  }
  return arguments;
}

// The most specific form wins: primitive, then string or object, then a runtime class by name
// alone, and last a class with its library.
TypeInfo Collections::MemberType(const TypeName& type) {
  if (auto primitive = RuntimePrimitive(type)) return TypeInfo::Primitive(*primitive);
  if (IsMscorlib(type)) {
    if (type.name == "System.String") return TypeInfo::String();
    if (type.name == "System.Object") return TypeInfo::Object();
    return TypeInfo::SystemClass(type.name);
  }
  return TypeInfo::Class(type.name, type.assembly);
}

// Same order of choices as MemberType, but for an array of the element; class names gain "[]".
TypeInfo Collections::ArrayMemberType(const TypeName& element) {
  if (auto primitive = RuntimePrimitive(element)) return TypeInfo::PrimitiveArray(*primitive);
  if (IsMscorlib(element)) {
    if (element.name == "System.String") return TypeInfo::StringArray();
    if (element.name == "System.Object") return TypeInfo::ObjectArray();
    return TypeInfo::SystemClass(element.name + "[]");
  }
  return TypeInfo::Class(element.name + "[]", element.assembly);
}

// Capacity starts at 4 and doubles until the size fits: 4 elements need 4, 5 need 8. Counting in
// 64 bits lets the doubling pass INT32_MAX before the result is capped.
int32_t Collections::ListCapacity(int32_t size) {
  if (size <= 0) return 0;
  int64_t capacity = 4;
  while (capacity < size)
    capacity *= 2;
  return static_cast<int32_t>(std::min<int64_t>(capacity, INT32_MAX));
}

// Replays the growth of a table filled one entry at a time, since the final size depends on each
// step. It starts at 3; the fourth entry asks for at least 6 and gets 7, the eighth asks for 14
// and gets 17. Eight entries therefore give 17, although 11 would hold them.
int32_t Collections::DictionaryHashSize(int32_t count) {
  if (count <= 0) return 0;
  int64_t size = GetPrime(0);
  for (int64_t held = 0; held < count; ++held) {
    if (held == size) size = GetPrime(2 * held);
  }
  return static_cast<int32_t>(size);
}

const Value& Collections::ListView::At(int32_t index) const {
  static const Value kNull;
  return items ? items->At(index) : kNull;
}

std::optional<Collections::ListView> Collections::AsList(const Value& value, std::string& problem) {
  problem.clear();
  const ClassObject* list = value.AsClass();
  // Returning nullopt with an empty `problem` means the value is no list at all; a filled
  // `problem` means a malformed list.
  if (!list || !list->ClassName().starts_with(kListPrefix)) return std::nullopt;
  ListView view;
  view.list = list;
  const Value* items = list->Find("_items");
  if (!items || !ReadInt32(*list, "_size", view.size, problem) ||
      !ReadInt32(*list, "_version", view.version, problem)) {
    // ReadInt32 fills in its own message, so an empty one here means that _items was missing.
    if (problem.empty()) problem = "a list without _items";
    return std::nullopt;
  }
  if (!items->IsNull()) {
    view.items = items->AsArray();
    if (!view.items || view.items->lengths.size() != 1) {
      problem = "a list whose _items is not an array";
      return std::nullopt;
    }
  }
  // A null _items counts as capacity 0, which the next test accepts only for a list of size 0.
  const int64_t capacity = view.items ? view.items->Length() : 0;
  if (view.size < 0 || view.size > capacity) {
    problem = "a list of " + std::to_string(view.size) + " elements in an array of " +
              std::to_string(capacity);
    return std::nullopt;
  }
  return view;
}

std::optional<Collections::DictionaryView> Collections::AsDictionary(const Value& value,
                                                                     std::string& problem) {
  problem.clear();
  const ClassObject* dictionary = value.AsClass();
  // As in AsList, an empty `problem` separates another kind of value from a broken dictionary.
  if (!dictionary || !dictionary->ClassName().starts_with(kDictionaryPrefix)) return std::nullopt;
  DictionaryView view;
  view.dictionary = dictionary;
  if (!ReadInt32(*dictionary, "Version", view.version, problem) ||
      !ReadInt32(*dictionary, "HashSize", view.hashSize, problem)) {
    return std::nullopt;
  }
  // May be null when the member is absent; that is not an error here, but IsCanonical rejects it.
  view.comparer = dictionary->Find("Comparer");
  // A missing or null KeyValuePairs is read as a dictionary without entries.
  if (const Value* pairs = dictionary->Find("KeyValuePairs"); pairs && !pairs->IsNull()) {
    view.pairs = pairs->AsArray();
    if (!view.pairs || view.pairs->lengths.size() != 1) {
      problem = "a dictionary whose KeyValuePairs is not an array";
      return std::nullopt;
    }
    for (int64_t i = 0; i < view.pairs->Length(); ++i) {
      const ClassObject* pair = view.pairs->At(i).AsClass();
      const Value* key = pair ? pair->Find("key") : nullptr;
      const Value* item = pair ? pair->Find("value") : nullptr;
      if (!key || !item) {
        problem = "a dictionary entry that is not a key/value pair";
        return std::nullopt;
      }
      // Each array slot adds one entry or fails the whole read, so the entry count equals the
      // array length.
      view.entries.emplace_back(key, item);
    }
  }
  return view;
}

bool Collections::IsCanonical(const ListView& list) {
  // Five elements need version 5 and an array of 8 whose last three slots are null. An empty list
  // still needs an array, of length 0.
  if (!list.items || list.version != list.size || list.items->Length() != ListCapacity(list.size) ||
      list.items->arrayType != BinaryArrayType::Single || !list.items->lowerBounds.empty() ||
      list.items->HeldEnd() > list.size) {
    return false;
  }
  const auto arguments = GenericArguments(list.list->ClassName());
  // Rebuilding the name from its parsed arguments catches differences that parsing alone lets
  // through.
  if (!arguments || arguments->size() != 1 ||
      list.list->ClassName() != ListClassName((*arguments)[0])) {
    return false;
  }
  const ClassInfo& info = *list.list->info;
  // Order counts: the names and types are compared position by position with the class metadata.
  const std::vector<std::string> names = {"_items", "_size", "_version"};
  const std::vector<TypeInfo> types = {ArrayMemberType((*arguments)[0]),
                                       TypeInfo::Primitive(PrimitiveType::Int32),
                                       TypeInfo::Primitive(PrimitiveType::Int32)};
  return info.withTypes && info.library.empty() && info.memberNames == names &&
         info.memberTypes == types && list.items->element == MemberType((*arguments)[0]);
}

bool Collections::IsCanonical(const DictionaryView& dictionary) {
  const auto arguments = GenericArguments(dictionary.dictionary->ClassName());
  if (!arguments || arguments->size() != 2) return false;
  const TypeName& key = (*arguments)[0];
  const TypeName& value = (*arguments)[1];
  const auto count = static_cast<int32_t>(dictionary.entries.size());
  if (dictionary.dictionary->ClassName() != DictionaryClassName(key, value) ||
      dictionary.version != count || dictionary.hashSize != DictionaryHashSize(count)) {
    return false;
  }
  const ClassInfo& info = *dictionary.dictionary->info;
  std::vector<std::string> names = {"Version", "Comparer", "HashSize"};
  std::vector<TypeInfo> types = {TypeInfo::Primitive(PrimitiveType::Int32),
                                 TypeInfo::SystemClass(ComparerClassName(key)),
                                 TypeInfo::Primitive(PrimitiveType::Int32)};
  // The pairs member is expected only when there are entries; an empty dictionary that still lists
  // it is not canonical.
  if (count > 0) {
    names.push_back("KeyValuePairs");
    types.push_back(TypeInfo::SystemClass(PairClassName(key, value) + "[]"));
  }
  if (!info.withTypes || !info.library.empty() || info.memberNames != names ||
      info.memberTypes != types) {
    return false;
  }
  const ClassObject* comparer = dictionary.comparer ? dictionary.comparer->AsClass() : nullptr;
  // The comparer has to be a runtime class without members, stored as an object of its own rather
  // than inline.
  if (!comparer || comparer->inlineValue || comparer->ClassName() != ComparerClassName(key) ||
      !comparer->info->memberNames.empty() || !comparer->info->library.empty()) {
    return false;
  }
  // Must come before the dereference below, because `pairs` can be null when there are no entries.
  if (count == 0) return true;
  const ArrayObject& pairs = *dictionary.pairs;
  if (pairs.Length() != count || pairs.arrayType != BinaryArrayType::Single ||
      !pairs.lowerBounds.empty() ||
      pairs.element != TypeInfo::SystemClass(PairClassName(key, value))) {
    return false;
  }
  const std::vector<std::string> pairNames = {"key", "value"};
  const std::vector<TypeInfo> pairTypes = {MemberType(key), MemberType(value)};
  for (int64_t i = 0; i < count; ++i) {
    const ClassObject* pair = pairs.At(i).AsClass();
    // AsDictionary has already refused entries that are not class objects, so `pair` is not null
    // here. Metadata is checked per pair, since each object carries its own pointer to it.
    if (!pair->inlineValue || pair->ClassName() != PairClassName(key, value) ||
        pair->info->memberNames != pairNames || pair->info->memberTypes != pairTypes ||
        !pair->info->withTypes || !pair->info->library.empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace engine::nrbf
