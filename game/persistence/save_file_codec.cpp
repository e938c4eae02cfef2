/*
 * Converts the save, statistics and slot-table records to and from NRBF, as bytes or as an object
 * graph. Kind<T>::Members hands a record's members with their names to a visitor, so one member
 * list drives both encoding and decoding. Encoder builds graph objects and shares one class
 * description per kind, while byte output goes through SaveStreamWriter. Decoder checks class
 * names and limits list sizes, and DecodeVisitor fills the members. Decoding errors travel as
 * DecodeFailure exceptions until DecodeRoot turns them into a message, so a caller gets a whole
 * record or none.
 */
#include "game/persistence/save_file_codec.h"

#include <deque>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/collections.h"
#include "engine/nrbf/graph_builder.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/stream_builder.h"
#include "engine/nrbf/string_object.h"
#include "game/persistence/bee_save_data.h"
#include "game/persistence/flower_save_data.h"
#include "game/persistence/save_record_kinds.h"
#include "game/persistence/save_stream_reader.h"
#include "game/persistence/save_stream_writer.h"
#include "game/persistence/sign_save_data.h"

namespace game {

namespace {

namespace nrbf = engine::nrbf;
using namespace save_records;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// ---- Writing ----------------------------------------------------------------------------

class Encoder {
 public:
  // Builds the graph object for one record and is called again, through EncodeVisitor, for the
  // records nested in it. It is defined further down because it needs the complete visitor class.
  template <class T>
  nrbf::ObjectPtr Record(const T& record);

  // One string object per distinct text: the writer writes equal strings once anyway, and a
  // save's ids repeat a few texts many times.
  Value String(const std::string& text) {
    // try_emplace leaves an existing entry alone, so a string object is made only for a text not
    // met before. The caller's text must stay alive and unchanged as long as the encoder does,
    // which rules out passing a temporary.
    auto [it, fresh] = strings.try_emplace(text);
    if (fresh) it->second = nrbf::GraphBuilder::String(text);
    return it->second;
  }

  nrbf::GraphBuilder builder;
  std::unordered_map<std::string_view, std::shared_ptr<const nrbf::ClassInfo>> classes;
  std::unordered_map<std::string_view, Value> strings;  // keys point into the records
};

// Appends one value to the object being built for each member visited. Given a schema, it also
// notes the member's name and type, which is needed only for the first record of a class.
class EncodeVisitor {
 public:
  EncodeVisitor(Encoder& encoder, nrbf::ClassInfo* schema, nrbf::ValueList& values)
      : encoder_(encoder), schema_(schema), values_(values) {}

  void operator()(std::string_view name, const bool& v) {
    Add(name, PrimitiveType::Boolean, Value::Bool(v));
  }
  void operator()(std::string_view name, const int32_t& v) {
    Add(name, PrimitiveType::Int32, Value::Int32(v));
  }
  void operator()(std::string_view name, const float& v) {
    Add(name, PrimitiveType::Single, Value::Single(v));
  }
  void operator()(std::string_view name, const uint64_t& v) {
    Add(name, PrimitiveType::UInt64, Value::UInt64(v));
  }
  void operator()(std::string_view name, const engine::DateTime& v) {
    Add(name, PrimitiveType::DateTime, Value::Date(v));
  }
  void operator()(std::string_view name, const std::string& v) {
    Add(name, TypeInfo::String(), encoder_.String(v));
  }
  void operator()(std::string_view name, const std::vector<std::string>& list) {
    std::vector<Value> items;
    items.reserve(list.size());
    for (const std::string& s : list)
      items.push_back(nrbf::GraphBuilder::String(s));
    Add(name, TypeInfo::SystemClass(nrbf::Collections::ListClassName(kString)),
        Value::Of(encoder_.builder.List(kString, std::move(items))));
  }
  template <class Base>
  void operator()(std::string_view name, const SaveData::List<Base>& list) {
    std::vector<Value> items;
    items.reserve(list.size());
    for (const auto& element : list)
      items.push_back(Element<Base>(element.get()));
    // The list is typed by its base record even when it holds derived ones; each element's own
    // object carries its exact class.
    const nrbf::TypeName type = RecordType<Base>();
    Add(name, TypeInfo::SystemClass(nrbf::Collections::ListClassName(type)),
        Value::Of(encoder_.builder.List(type, std::move(items))));
  }
  void operator()(std::string_view name, const CountMap& map) {
    std::vector<std::pair<Value, Value>> entries;
    entries.reserve(map.Size());
    for (const auto& [key, count] : map.Entries()) {
      entries.emplace_back(encoder_.String(key), Value::Int32(count));
    }
    Add(name, TypeInfo::SystemClass(nrbf::Collections::DictionaryClassName(kString, kInt32)),
        Value::Of(encoder_.builder.Dictionary(kString, kInt32, std::move(entries))));
  }
  void operator()(std::string_view name, const std::vector<std::optional<SaveSlotInfo>>& slots) {
    auto array = std::make_shared<nrbf::ArrayObject>();
    array->element = TypeInfo::Class("SaveSlotInfo", kLibraryName);
    // The full slot count is declared here, while elements reaches only to the last filled slot.
    // For slots that are empty, filled, empty, the length is 3 and elements holds a default value
    // and then the record.
    array->lengths = {static_cast<int32_t>(slots.size())};
    for (size_t i = 0; i < slots.size(); ++i) {
      if (!slots[i]) continue;
      // Pads the empty slots passed since the last filled one, so that the record lands at index
      // i.
      array->elements.resize(i);
      array->elements.push_back(Value::Of(encoder_.Record(*slots[i])));
    }
    Add(name, TypeInfo::Class("SaveSlotInfo[]", kLibraryName), Value::Of(std::move(array)));
  }

 private:
  template <class Base>
  Value Element(const Base* element) {
    // A null element is written as a default value, since there is no object whose type could be
    // asked for below.
    if (!element) return {};
    Value out;
    // The fold tries the kinds in their listed order and stops at the first that takes the
    // element. A kind equal to Base takes any element, so a derived kind listed after it would
    // never be reached.
    std::apply([&](auto... kinds) { (TryKind(element, kinds, out) || ...); },
               typename Family<Base>::Kinds{});
    return out;
  }
  template <class Base, class K>
  bool TryKind(const Base* element, K, Value& out) {
    // The exact class first, which is cheap; a class derived from one we know is saved as
    // that one.
    const K* match = nullptr;
    if constexpr (std::is_same_v<K, Base>) {
      match = element;
    } else if (typeid(*element) == typeid(K)) {
      match = static_cast<const K*>(element);
    } else {
      match = dynamic_cast<const K*>(element);
    }
    if (!match) return false;
    out = Value::Of(encoder_.Record(*match));
    return true;
  }

  void Add(std::string_view name, PrimitiveType type, Value value) {
    Add(name, TypeInfo::Primitive(type), std::move(value));
  }
  // Names, types and values are appended together, so entry i of each belongs to the same member.
  // Without a schema only the value is added, and its place alone ties it to a name.
  void Add(std::string_view name, TypeInfo type, Value value) {
    if (schema_) {
      schema_->memberNames.emplace_back(name);
      schema_->memberTypes.push_back(std::move(type));
    }
    values_.push_back(std::move(value));
  }

  Encoder& encoder_;
  nrbf::ClassInfo* schema_;
  nrbf::ValueList& values_;
};

template <class T>
nrbf::ObjectPtr Encoder::Record(const T& record) {
  // After the first record of a class its description is reused and only values are collected.
  // This relies on Members visiting the same members in the same order for every record of the
  // kind.
  auto known = classes.find(Kind<T>::kName);
  // The iterator is used before the members are visited: nested records may add classes to the
  // map, and a rehash would invalidate it.
  if (known != classes.end()) {
    // The values go straight into the object's own storage.
    auto object = std::make_shared<nrbf::ClassObject>(known->second, nrbf::ValueList());
    EncodeVisitor visitor(*this, nullptr, object->values);
    Kind<T>::Members(record, visitor);
    return object;
  }
  nrbf::ValueList values;
  auto schema = std::make_shared<nrbf::ClassInfo>();
  schema->name = Kind<T>::kName;
  schema->library = kLibraryName;
  EncodeVisitor visitor(*this, schema.get(), values);
  Kind<T>::Members(record, visitor);
  // Stored only once the visit has filled it in. From here on it is shared as const by all later
  // records of the class.
  known = classes.emplace(Kind<T>::kName, std::move(schema)).first;
  return std::make_shared<nrbf::ClassObject>(known->second, std::move(values));
}

template <class T>
nrbf::ObjectPtr Encode(const T& record) {
  Encoder encoder;
  return encoder.Record(record);
}

template <class T>
nrbf::WriteResult WriteRecord(const T& record) {
  // A StreamFailure comes back as a message with no output beside it; other exceptions pass
  // through to the caller.
  try {
    return {SaveStreamWriter::Write(record), {}};
  } catch (const nrbf::StreamFailure& failure) {
    return {{}, failure.message};
  }
}

// ---- Reading ----------------------------------------------------------------------------

struct DecodeFailure {
  std::string message;
  // Where the object at fault begins. For a member of the wrong type it is the start of the object
  // that holds the member, and it is 0 when there is no object to point at.
  size_t offset;
};

// Where in the record a value sits, kept as a chain so that the text is only made on failure.
struct Where {
  // Null at the root. Parents live on the stacks of the calling functions, so a Where may be used
  // only during the call it is passed to; whatever must last longer has to take Text().
  const Where* parent;
  std::string_view member;
  int64_t index;  // -1 for a member

  // Recurses up to the root and appends on the way back. A root R, the member plants, index 3 and
  // the member water give R.plants[3].water.
  std::string Text() const {
    std::string out = parent ? parent->Text() : std::string();
    if (index >= 0) return out + "[" + std::to_string(index) + "]";
    return out.empty() ? std::string(member) : out + "." + std::string(member);
  }
};

std::string WithArticle(std::string_view noun) {
  // Goes by the first letter alone: EnemySaveData gets "an", PlantSaveData gets "a".
  const bool vowel =
      !noun.empty() && std::string_view("AEIOUaeiou").find(noun[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(noun);
}

std::string Describe(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Primitive:
      return std::string(nrbf::PrimitiveName(value.primitive()));
    default:
      break;
  }
  // Nulls and primitives have returned by now, so a value that is neither a string nor a class
  // object is called an array.
  if (value.AsString()) return "a string";
  if (const auto* c = value.AsClass()) return WithArticle(c->ClassName());
  return "an array";
}

class Decoder;

// Fills a record from one graph object. A member the object lacks keeps the value the record
// already has, and one of the wrong type throws. A visitor serves a single object, because next_
// counts the members visited so far and is never reset.
class DecodeVisitor {
 public:
  DecodeVisitor(Decoder& decoder, const nrbf::ClassObject& object, std::vector<int>& indices,
                const Where& where)
      : decoder_(decoder), object_(object), indices_(indices), where_(where) {}

  void operator()(std::string_view name, bool& v) {
    if (const Value* x = Find(name, PrimitiveType::Boolean)) v = x->AsBool();
  }
  void operator()(std::string_view name, int32_t& v) {
    if (const Value* x = Find(name, PrimitiveType::Int32)) v = x->AsInt32();
  }
  void operator()(std::string_view name, float& v) {
    if (const Value* x = Find(name, PrimitiveType::Single)) v = x->AsSingle();
  }
  void operator()(std::string_view name, uint64_t& v) {
    if (const Value* x = Find(name, PrimitiveType::UInt64)) v = x->AsUInt64();
  }
  void operator()(std::string_view name, engine::DateTime& v) {
    if (const Value* x = Find(name, PrimitiveType::DateTime)) {
      // Raw bits that make no valid date give a default DateTime and do not fail the file.
      v = engine::DateTime::FromRaw(x->bits()).value_or(engine::DateTime());
    }
  }
  void operator()(std::string_view name, std::string& v) {
    const Value* x = Lookup(name);
    if (!x || x->IsNull()) return;
    const nrbf::StringObject* text = x->AsString();
    // Mismatch always throws, so text is not null on the next line.
    if (!text) Mismatch(name, *x, "a string");
    v = text->value;
  }
  void operator()(std::string_view name, std::vector<std::string>& list);
  template <class Base>
  void operator()(std::string_view name, SaveData::List<Base>& list);
  void operator()(std::string_view name, CountMap& map);
  void operator()(std::string_view name, std::vector<std::optional<SaveSlotInfo>>& slots);

 private:
  const Value* Lookup(std::string_view name) {
    // Records of one class look their members up in the same order, so the positions found
    // for the first object serve every later one.
    const size_t ordinal = next_++;
    // Runs only when this ordinal is new for the class. If the third member visited sits at
    // position 5, indices_[2] becomes 5; an absent member's negative position is remembered in the
    // same way.
    if (ordinal == indices_.size()) indices_.push_back(object_.info->IndexOf(name));
    const int index = indices_[ordinal];
    return index < 0 ? nullptr : &object_.values[static_cast<size_t>(index)];
  }
  const Value* Find(std::string_view name, PrimitiveType type) {
    const Value* x = Lookup(name);
    if (!x) return nullptr;
    // A null counts as a mismatch here, whereas a null string, list or map is passed over and
    // leaves the record's value as it was.
    if (!x->IsPrimitive(type)) Mismatch(name, *x, std::string(nrbf::PrimitiveName(type)));
    return x;
  }
  [[noreturn]] void Mismatch(std::string_view name, const Value& found, const std::string& wanted) {
    const Where at{&where_, name, -1};
    throw DecodeFailure{at.Text() + " is " + Describe(found) + ", expected " + wanted,
                        object_.offset};
  }
  // Calls reserve once with the number of elements held, then each for every one that is not null.
  // Neither is called when the member is absent or null.
  template <class F, class R>
  void ForEachListElement(std::string_view name, F&& each, R&& reserve);

  Decoder& decoder_;
  const nrbf::ClassObject& object_;
  std::vector<int>& indices_;
  const Where& where_;
  size_t next_ = 0;
};

class Decoder {
 public:
  template <class T>
  void Record(const Value& value, T& record, const Where& where) {
    const nrbf::ClassObject* object = value.AsClass();
    // The class name must match exactly, and the library name is not compared.
    if (!object || object->ClassName() != Kind<T>::kName) {
      const size_t offset = value.object() ? value.object()->offset : 0;
      throw DecodeFailure{
          where.Text() + " is " + Describe(value) + ", expected " + WithArticle(Kind<T>::kName),
          offset};
    }
    DecodeVisitor visitor(*this, *object, IndicesOf(object->info.get()), where);
    Kind<T>::Members(record, visitor);
  }

  // Makes the record that the value's class name asks for, which may be a class derived from Base.
  // A value that is no class object, or whose class is not in the family, leaves out empty and
  // fails with the place and the type found.
  template <class Base>
  std::shared_ptr<Base> Element(const Value& value, const Where& where) {
    if (value.IsNull()) return nullptr;
    const nrbf::ClassObject* object = value.AsClass();
    std::shared_ptr<Base> out;
    if (object) {
      std::apply([&](auto... kinds) { (TryKind(*object, value, kinds, out, where) || ...); },
                 typename Family<Base>::Kinds{});
    }
    if (!out) {
      throw DecodeFailure{where.Text() + " is " + Describe(value) +
                              ", which does not belong in a list of " +
                              std::string(Kind<Base>::kName),
                          value.object() ? value.object()->offset : 0};
    }
    return out;
  }

  // Counts the entries a list or array declares against what one save may hold.
  void Declare(int64_t entries, const Where& where, size_t offset) {
    // The total runs over the whole file and includes nulls. Against the limit of 262,144, a list
    // of 200,000 entries passes and a second one of 100,000 then fails. Callers must declare a
    // length before they set memory aside for it, so that a huge one is refused first.
    declared_ += entries;
    if (declared_ > kMaxEntries) {
      throw DecodeFailure{where.Text() + " brings the entries of the file's lists to " +
                              std::to_string(declared_) + ", more than the " +
                              std::to_string(kMaxEntries) + " one file may hold",
                          offset};
    }
  }

 private:
  // A save of a full 64 x 64 field holds some 20,000 records; this is thirteen times that.
  static constexpr int64_t kMaxEntries = int64_t{1} << 18;

  template <class Base, class K>
  bool TryKind(const nrbf::ClassObject& object, const Value& value, K, std::shared_ptr<Base>& out,
               const Where& where) {
    // Only the exact name will do. Encoding can save an unlisted derived class as its base, but
    // decoding does not fall back that way.
    if (object.ClassName() != Kind<K>::kName) return false;
    auto record = std::make_shared<K>();
    Record(value, *record, where);
    out = std::move(record);
    return true;
  }

  // A save has a few dozen classes: a short list beats hashing for each of its objects.
  std::vector<int>& IndicesOf(const nrbf::ClassInfo* info) {
    // Class descriptions are told apart by address. Consecutive objects of one class, as in a list
    // of weeds, stop here without a search.
    if (last_ && last_->first == info) return last_->second;
    for (auto& entry : indices_) {
      if (entry.first == info) {
        last_ = &entry;
        return entry.second;
      }
    }
    // Visitors further up the call chain still hold references to their own vectors while a nested
    // record adds one here. Appending to a deque leaves those references valid, which a growing
    // vector would not.
    last_ = &indices_.emplace_back(info, std::vector<int>());
    return last_->second;
  }
  std::pair<const nrbf::ClassInfo*, std::vector<int>>* last_ = nullptr;
  int64_t declared_ = 0;

  std::deque<std::pair<const nrbf::ClassInfo*, std::vector<int>>> indices_;  // stable references
};

template <class F, class R>
void DecodeVisitor::ForEachListElement(std::string_view name, F&& each, R&& reserve) {
  const Value* x = Lookup(name);
  if (!x || x->IsNull()) return;
  std::string problem;
  auto list = nrbf::Collections::AsList(*x, problem);
  const Where at{&where_, name, -1};
  // When AsList gives no reason of its own, the message describes the value that was found.
  if (!list) {
    throw DecodeFailure{
        at.Text() + " is " + (problem.empty() ? Describe(*x) : problem) + ", expected a list",
        x->object() ? x->object()->offset : object_.offset};
  }
  decoder_.Declare(list->size, at, x->object()->offset);
  if (!list->items) return;
  // Only the elements held count: nulls cost nothing however many the list declares, and
  // are dropped, as nothing in the game can stand for them.
  const nrbf::ArrayObject& items = *list->items;
  size_t held = 0;
  // The backing array may hold elements past the list's size, and those are left out. With a size
  // of 3 and elements at positions 0, 1 and 4, held becomes 2. Stopping at the first one past the
  // end relies on positions rising with the index.
  while (held < items.elements.size() && items.PositionOf(held) < list->size)
    ++held;
  reserve(held);
  for (size_t k = 0; k < held; ++k) {
    const Value& element = items.elements[k];
    // Passes the element's position in the list and not k, so a message still names the right
    // entry when the two differ.
    if (!element.IsNull()) each(element, Where{&at, {}, items.PositionOf(k)});
  }
}

void DecodeVisitor::operator()(std::string_view name, std::vector<std::string>& list) {
  ForEachListElement(
      name,
      [&](const Value& element, const Where& where) {
        const nrbf::StringObject* text = element.AsString();
        if (!text) {
          throw DecodeFailure{where.Text() + " is " + Describe(element) + ", expected a string",
                              element.object() ? element.object()->offset : object_.offset};
        }
        list.push_back(text->value);
      },
      [&](size_t size) { list.reserve(size); });
}

template <class Base>
void DecodeVisitor::operator()(std::string_view name, SaveData::List<Base>& list) {
  ForEachListElement(
      name,
      [&](const Value& element, const Where& where) {
        // Nulls were passed over before this point and Element throws on anything it cannot make,
        // so no null record enters the list.
        list.push_back(decoder_.Element<Base>(element, where));
      },
      [&](size_t size) { list.reserve(size); });
}

void DecodeVisitor::operator()(std::string_view name, CountMap& map) {
  const Value* x = Lookup(name);
  if (!x || x->IsNull()) return;
  std::string problem;
  auto dictionary = nrbf::Collections::AsDictionary(*x, problem);
  const Where at{&where_, name, -1};
  const size_t offset = x->object() ? x->object()->offset : object_.offset;
  if (!dictionary) {
    throw DecodeFailure{
        at.Text() + " is " + (problem.empty() ? Describe(*x) : problem) + ", expected a dictionary",
        offset};
  }
  for (const auto& [key, count] : dictionary->entries) {
    const nrbf::StringObject* text = key->AsString();
    if (!text || !count->IsPrimitive(PrimitiveType::Int32)) {
      throw DecodeFailure{at.Text() + " holds an entry that is not a string and an Int32", offset};
    }
    // Set would overwrite the earlier count without a word, so a repeated key is refused before it
    // gets there.
    if (map.Contains(text->value)) {
      throw DecodeFailure{at.Text() + " holds the key \"" + text->value + "\" twice", offset};
    }
    // Set and not Add: Add would register a negative count as 0, and SaveDataCheck::Mend could
    // then no longer see and report it.
    map.Set(text->value, count->AsInt32());
  }
}

void DecodeVisitor::operator()(std::string_view name,
                               std::vector<std::optional<SaveSlotInfo>>& slots) {
  const Value* x = Lookup(name);
  if (!x || x->IsNull()) return;
  const nrbf::ArrayObject* array = x->AsArray();
  const Where at{&where_, name, -1};
  if (!array || array->lengths.size() != 1) {
    throw DecodeFailure{at.Text() + " is " + Describe(*x) + ", expected an array of slots",
                        object_.offset};
  }
  const int64_t length = array->Length();
  decoder_.Declare(length, at, array->offset);
  // There are at least kNumberSlots entries even when the array is shorter, and a longer array
  // keeps its full length. That length has just passed Declare, which bounds what is allocated
  // here.
  slots.assign(static_cast<size_t>(std::max<int64_t>(length, SaveInfoData::kNumberSlots)),
               std::nullopt);
  for (int64_t i = 0; i < length; ++i) {
    const Value& element = array->At(i);
    // A null leaves the slot empty at its own index, so the filled slots around it keep their
    // numbers.
    if (element.IsNull()) continue;
    SaveSlotInfo slot;
    decoder_.Record(element, slot, Where{&at, {}, i});
    slots[static_cast<size_t>(i)] = slot;
  }
}

template <class T>
SaveFileCodec::Decoded<T> DecodeRoot(const nrbf::ObjectPtr& root) {
  // The record is filled locally and moved out only on success, so a failure halfway gives back a
  // message and no partly filled record.
  try {
    T record;
    Decoder decoder;
    decoder.Record(Value::Of(root), record, Where{nullptr, Kind<T>::kName, -1});
    return {std::move(record), {}};
  } catch (const DecodeFailure& failure) {
    return {std::nullopt, failure.message + " at byte offset " + std::to_string(failure.offset)};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, "out of memory while reading the records"};
  }
}

template <class T>
SaveFileCodec::Decoded<T> ReadRecord(std::string_view bytes) {
  // Failure can come from two stages: Reader reports bytes it cannot parse, and DecodeRoot reports
  // a graph that does not fit T.
  nrbf::ReadResult read = nrbf::Reader::Read(bytes);
  if (!read.ok()) return {std::nullopt, read.error->ToString()};
  return DecodeRoot<T>(read.root);
}

}  // namespace

// Goes to SaveStreamWriter directly, with no Encoder involved.
nrbf::WriteResult SaveFileCodec::Write(const SaveData& record) {
  return WriteRecord(record);
}
nrbf::WriteResult SaveFileCodec::Write(const StatisticsData& record) {
  return WriteRecord(record);
}
nrbf::WriteResult SaveFileCodec::Write(const SaveInfoData& record) {
  return WriteRecord(record);
}

SaveFileCodec::Decoded<SaveData> SaveFileCodec::ReadSaveData(std::string_view bytes) {
  // A save laid out as the formatter lays it out is read straight into its record; anything
  // else goes through the object graph, which reads every shape and tells what is wrong.
  if (auto record = SaveStreamReader::Read(bytes)) return {std::move(*record), {}};
  return ReadRecord<SaveData>(bytes);
}
// This record has no direct path and goes through the object graph each time, as the slot table
// does.
SaveFileCodec::Decoded<StatisticsData> SaveFileCodec::ReadStatisticsData(std::string_view bytes) {
  return ReadRecord<StatisticsData>(bytes);
}
SaveFileCodec::Decoded<SaveInfoData> SaveFileCodec::ReadSaveInfoData(std::string_view bytes) {
  return ReadRecord<SaveInfoData>(bytes);
}

// Builds the graph in memory without producing bytes. Each call has its own encoder, so strings
// and class descriptions are shared within one graph but not between graphs.
nrbf::ObjectPtr SaveFileCodec::ToGraph(const SaveData& record) {
  return Encode(record);
}
nrbf::ObjectPtr SaveFileCodec::ToGraph(const StatisticsData& record) {
  return Encode(record);
}
nrbf::ObjectPtr SaveFileCodec::ToGraph(const SaveInfoData& record) {
  return Encode(record);
}

// Starts from a graph that is already built and applies the same type checks and entry limit as
// decoding from bytes.
SaveFileCodec::Decoded<SaveData> SaveFileCodec::SaveDataFromGraph(const nrbf::ObjectPtr& root) {
  return DecodeRoot<SaveData>(root);
}
SaveFileCodec::Decoded<StatisticsData> SaveFileCodec::StatisticsDataFromGraph(
    const nrbf::ObjectPtr& root) {
  return DecodeRoot<StatisticsData>(root);
}
SaveFileCodec::Decoded<SaveInfoData> SaveFileCodec::SaveInfoDataFromGraph(
    const nrbf::ObjectPtr& root) {
  return DecodeRoot<SaveInfoData>(root);
}

}  // namespace game
