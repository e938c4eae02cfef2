/*
 * Turns one record into a finished byte string by a walk driven from a queue. Each queue entry
 * joins a function that knows the object's type with a pointer to the object and the id it was
 * already given. Running an entry writes that object's header and members; a member that is itself
 * an object leaves only a reference in place and joins the end of the queue. The functions share
 * one output, one id counter and the ids of the objects that are written once and referred to
 * again. The queue borrows pointers into the record, so the record must stay alive and unchanged
 * until the walk is done.
 */
#include "game/persistence/save_stream_writer.h"

#include <bit>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/nrbf/collections.h"
#include "engine/nrbf/stream_builder.h"
#include "game/persistence/save_record_kinds.h"
#include "game/persistence/save_record_schemas.h"

namespace game {

namespace {

using namespace save_records;
using nrbf::BinaryArrayType;
using nrbf::ClassInfo;
using nrbf::Collections;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::TypeName;

// Walks a record in the order the graph writer walks its graph: breadth first, every object
// written when its turn comes, after the object that first referred to it. It is also the
// visitor of the record classes' members, writing each value in place.
class StreamWalk {
 public:
  template <class T>
  std::string Run(const T& root) {
    out_.Header();
    // Nothing refers to the root, so its id is taken straight from the counter instead of through
    // Reference.
    queue_.push_back({&RecordThunk<T>, &root, out_.NextId()});
    while (head_ < queue_.size()) {
      // Copied, not bound by reference: the call below may push to queue_, and a growing vector
      // would move the entry away from under it.
      const Pending next = queue_[head_++];
      next.write(*this, next.what, next.id);
    }
    return out_.Finish();
  }

  // The visitor ignores the member names. Values go out without any name or tag, so the order in
  // which Members visits them has to be the order in the class's schema. Scalars and strings are
  // written here and now; lists, maps and arrays write a reference and wait their turn.
  void operator()(std::string_view, const bool& v) { out_.PutByte(v ? 1 : 0); }
  void operator()(std::string_view, const int32_t& v) { out_.PutInt32(v); }
  // The bits are passed on as they are, so negative zero and NaNs come through unchanged.
  void operator()(std::string_view, const float& v) { out_.PutRaw(std::bit_cast<uint32_t>(v), 4); }
  void operator()(std::string_view, const uint64_t& v) { out_.PutRaw(v, 8); }
  void operator()(std::string_view, const engine::DateTime& v) { out_.PutRaw(v.Raw(), 8); }
  void operator()(std::string_view, const std::string& v) { out_.StringValue(v); }
  void operator()(std::string_view, const std::vector<std::string>& list) {
    Reference(&StringListThunk, &list);
  }
  template <class Base>
  void operator()(std::string_view, const SaveData::List<Base>& list) {
    Reference(&ListThunk<Base>, &list);
  }
  void operator()(std::string_view, const CountMap& map) { Reference(&DictionaryThunk, &map); }
  void operator()(std::string_view, const std::vector<std::optional<SaveSlotInfo>>& slots) {
    Reference(&SlotsThunk, &slots);
  }

 private:
  using WriteFn = void (*)(StreamWalk&, const void*, int32_t);
  struct Pending {
    WriteFn write;
    // Borrowed, and null for the entries whose function needs no data: the empty arrays and the
    // comparer.
    const void* what;
    int32_t id;
  };

  // The reference goes into the stream at once, in the place of the member or element being
  // written, while the object itself follows later. Calls must therefore come exactly where the
  // value belongs among its neighbours.
  int32_t Reference(WriteFn write, const void* what) {
    const int32_t id = out_.NewReference();
    queue_.push_back({write, what, id});
    return id;
  }
  // Lists of one element type share one empty array, as the runtime keeps it as one object.
  void SharedEmptyArray(const ClassInfo& list, WriteFn write) {
    // The key is the schema's address, so the schema functions must return the same object at each
    // call. A copy would not be found, and a second empty array would be written.
    for (const auto& [key, id] : emptyArrays_) {
      if (key == &list) {
        out_.Refer(id);
        return;
      }
    }
    emptyArrays_.emplace_back(&list, Reference(write, nullptr));
  }

  template <class T>
  static void RecordThunk(StreamWalk& walk, const void* what, int32_t id) {
    // The cast is right only if the pointer was a T pointer when it was queued. TryKind therefore
    // converts an element to its own class before it passes the address on.
    const T& record = *static_cast<const T*>(what);
    walk.out_.ClassHeader(Schema<T>(), id);
    Kind<T>::Members(record, walk);
  }

  template <class Base>
  static void ListThunk(StreamWalk& walk, const void* what, int32_t id) {
    const auto& list = *static_cast<const SaveData::List<Base>*>(what);
    walk.out_.ClassHeader(ListSchema<Base>(), id);
    // An empty list refers to the array shared by its element type; any other list gets an items
    // array of its own, queued with the list itself as its data.
    if (list.empty()) {
      walk.SharedEmptyArray(ListSchema<Base>(), &EmptyArrayThunk<Base>);
    } else {
      walk.Reference(&ItemsThunk<Base>, &list);
    }
    walk.out_.PutInt32(static_cast<int32_t>(list.size()));
    // The second number is the version that a .NET list keeps. It grows by one with each Add, so a
    // list filled by adding n elements has version n.
    walk.out_.PutInt32(static_cast<int32_t>(list.size()));
  }
  template <class Base>
  static const TypeInfo& ElementType() {
    static const TypeInfo type = Collections::MemberType(RecordType<Base>());
    return type;
  }
  template <class Base>
  static void EmptyArrayThunk(StreamWalk& walk, const void*, int32_t id) {
    walk.out_.ArrayHeader(id, BinaryArrayType::Single, {0}, {}, ElementType<Base>());
  }
  template <class Base>
  static void ItemsThunk(StreamWalk& walk, const void* what, int32_t id) {
    const auto& list = *static_cast<const SaveData::List<Base>*>(what);
    const auto size = static_cast<int32_t>(list.size());
    const int32_t capacity = Collections::ListCapacity(size);
    walk.out_.ArrayHeader(id, BinaryArrayType::Single, {capacity}, {}, ElementType<Base>());
    // The null pointer carries only the tuple type, from which Element deduces the kinds to try;
    // it is never read.
    const int64_t nulls = walk.Elements(list, [&](const Base& element) {
      walk.Element(element, static_cast<typename Family<Base>::Kinds*>(nullptr));
    });
    // Nulls at the end of the list and the unused capacity form a single run. With 5 elements, the
    // last 2 of them null, and a capacity of 8, this is 2 + 8 - 5 = 5.
    walk.out_.Nulls(nulls + capacity - size);
  }
  // Writes the elements of a list or an array, the nulls among them folded into runs; the
  // nulls at the end are left to the caller, whose spare capacity follows them.
  template <class Range, class Write>
  int64_t Elements(const Range& range, Write&& write) {
    // For a, null, null, b, null the calls are Nulls(0), a, Nulls(2), b, and 1 is returned.
    // Neighbouring elements thus rely on Nulls(0) adding nothing.
    int64_t nulls = 0;
    for (const auto& element : range) {
      if (!element) {
        ++nulls;
        continue;
      }
      out_.Nulls(nulls);
      nulls = 0;
      write(*element);
    }
    return nulls;
  }
  // Each element is written as its own class; a class derived from one we know is saved as
  // that one.
  template <class Base, class... K>
  void Element(const Base& element, std::tuple<K...>*) {
    (TryKind<Base, K>(element) || ...);
  }
  // Element tries the kinds in tuple order and stops at the first match. Base matches whatever it
  // is given, and a parent class also matches its children, so derived kinds must stand before the
  // classes they derive from.
  template <class Base, class K>
  bool TryKind(const Base& element) {
    const K* match = nullptr;
    if constexpr (std::is_same_v<K, Base>) {
      match = &element;
    } else if (typeid(element) == typeid(K)) {
      // The exact type was just compared, so the cheaper static cast is enough; dynamic_cast is
      // left for classes derived from K.
      match = static_cast<const K*>(&element);
    } else {
      match = dynamic_cast<const K*>(&element);
    }
    if (!match) return false;
    Reference(&RecordThunk<K>, match);
    return true;
  }

  static void StringListThunk(StreamWalk& walk, const void* what, int32_t id) {
    const auto& list = *static_cast<const std::vector<std::string>*>(what);
    walk.out_.ClassHeader(StringListSchema(), id);
    if (list.empty()) {
      walk.SharedEmptyArray(StringListSchema(), &EmptyStringArrayThunk);
    } else {
      walk.Reference(&StringItemsThunk, &list);
    }
    walk.out_.PutInt32(static_cast<int32_t>(list.size()));
    walk.out_.PutInt32(static_cast<int32_t>(list.size()));
  }
  static void EmptyStringArrayThunk(StreamWalk& walk, const void*, int32_t id) {
    walk.out_.ArrayHeader(id, BinaryArrayType::Single, {0}, {}, TypeInfo::String());
  }
  static void StringItemsThunk(StreamWalk& walk, const void* what, int32_t id) {
    const auto& list = *static_cast<const std::vector<std::string>*>(what);
    const auto size = static_cast<int32_t>(list.size());
    const int32_t capacity = Collections::ListCapacity(size);
    walk.out_.ArrayHeader(id, BinaryArrayType::Single, {capacity}, {}, TypeInfo::String());
    for (const std::string& text : list)
      walk.out_.StringValue(text);
    // The strings were written within the array itself, so only the spare capacity is left to
    // fill.
    walk.out_.Nulls(capacity - size);
  }

  static void DictionaryThunk(StreamWalk& walk, const void* what, int32_t id) {
    const auto& map = *static_cast<const CountMap*>(what);
    const auto count = static_cast<int32_t>(map.Size());
    // An empty map uses a different schema because no pairs reference follows it. This test and
    // the one at the end of the function must agree, or the members would not fit the header.
    walk.out_.ClassHeader(DictionarySchema(count == 0), id);
    walk.out_.PutInt32(count);
    // Every dictionary shares the runtime's one default comparer.
    if (walk.comparerId_ == 0) {
      walk.comparerId_ = walk.Reference(&ComparerThunk, nullptr);
    } else {
      walk.out_.Refer(walk.comparerId_);
    }
    walk.out_.PutInt32(Collections::DictionaryHashSize(count));
    if (count > 0) walk.Reference(&PairsThunk, &map);
  }
  static void ComparerThunk(StreamWalk& walk, const void*, int32_t id) {
    walk.out_.ClassHeader(ComparerSchema(), id);
  }
  static void PairsThunk(StreamWalk& walk, const void* what, int32_t id) {
    const auto& map = *static_cast<const CountMap*>(what);
    static const TypeInfo pair = TypeInfo::SystemClass(Collections::PairClassName(kString, kInt32));
    walk.out_.ArrayHeader(id, BinaryArrayType::Single, {static_cast<int32_t>(map.Size())}, {},
                          pair);
    // Each pair takes its id from the common counter before its key is written. The id goes out
    // negated, and no reference to it is ever written.
    for (const auto& [key, count] : map.Entries()) {
      // Pairs are value types, written in place.
      walk.out_.ClassHeader(PairSchema(), -walk.out_.NextId());
      walk.out_.StringValue(key);
      walk.out_.PutInt32(count);
    }
  }

  static void SlotsThunk(StreamWalk& walk, const void* what, int32_t id) {
    const auto& slots = *static_cast<const std::vector<std::optional<SaveSlotInfo>>*>(what);
    static const TypeInfo slot = TypeInfo::Class("SaveSlotInfo", kLibraryName);
    // This is a plain array, not a list: its length is the vector's size, there is no spare
    // capacity, and the empty slots at the end are the whole of the last run.
    walk.out_.ArrayHeader(id, BinaryArrayType::Single, {static_cast<int32_t>(slots.size())}, {},
                          slot);
    walk.out_.Nulls(walk.Elements(slots, [&](const SaveSlotInfo& entry) {
      walk.Reference(&RecordThunk<SaveSlotInfo>, &entry);
    }));
  }

  nrbf::StreamBuilder out_;
  std::vector<Pending> queue_;
  size_t head_ = 0;
  std::vector<std::pair<const ClassInfo*, int32_t>> emptyArrays_;
  // Zero means that no dictionary has been written yet; the first one queues the comparer and
  // keeps its id here.
  int32_t comparerId_ = 0;
};

}  // namespace

// Each call makes a new walk, since ids, queue and shared objects belong to one stream only.
std::string SaveStreamWriter::Write(const SaveData& record) {
  return StreamWalk().Run(record);
}
std::string SaveStreamWriter::Write(const StatisticsData& record) {
  return StreamWalk().Run(record);
}
std::string SaveStreamWriter::Write(const SaveInfoData& record) {
  return StreamWalk().Run(record);
}

}  // namespace game
