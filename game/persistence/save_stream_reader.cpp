#include "game/persistence/save_stream_reader.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/nrbf/format.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/utf8.h"
#include "game/persistence/save_record_kinds.h"
#include "game/persistence/save_record_schemas.h"

namespace game {

namespace {

using namespace save_records;
using nrbf::BinaryType;
using nrbf::RecordType;

// Thrown wherever the stream leaves the layout this reader knows; the general reader takes
// over from the start.
struct Unusual {};

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void Leave() {
  throw Unusual{};
}

// The general reader's limits, which this one may not exceed: what it refuses, the general
// one must be left to refuse (and say why).
// Its objects, a dozen members each or fewer (the root has 21), and their elements can never
// come to the limit on values (12 * 2^18 + 2^18 + 21 < 2^22), so only objects are counted.
const nrbf::ReadLimits kLimits;
// As the codec's decoder counts them.
constexpr int64_t kMaxEntries = int64_t{1} << 18;

class StreamParse {
 public:
  explicit StreamParse(std::string_view bytes)
      : data_(reinterpret_cast<const uint8_t*>(bytes.data())),
        size_(bytes.size()),
        declaredBudget_(static_cast<int64_t>(size_) * 64 + 65536) {}

  SaveData Run() {
    SaveData record;
    if (Byte() != 0) Leave();
    const int32_t rootId = Int32();
    if (Int32() != -1 || Int32() != 1 || Int32() != 0) Leave();
    if (Byte() != static_cast<uint8_t>(RecordType::BinaryLibrary)) Leave();
    library_ = Int32();
    if (!Text(kLibraryName)) Leave();
    if (Byte() != static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes)) Leave();
    if (Int32() != rootId) Leave();
    Fresh(rootId);
    if (!Text(Kind<SaveData>::kName)) Leave();
    Metadata(Schema<SaveData>());
    metadata_.emplace_back(rootId, &Schema<SaveData>());
    Kind<SaveData>::Members(record, *this);

    for (;;) {
      const uint8_t type = Byte();
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      if (head_ == queue_.size()) Leave();
      Pending& next = queue_[head_];
      const int32_t id = Int32();
      if (id != next.firstId + next.done) Leave();
      // The handler may add to the queue: it gets its own copy of the entry.
      const Pending entry = next;
      if (++next.done == next.count) ++head_;
      entry.read(*this, entry, static_cast<RecordType>(type), id);
    }
    if (pos_ != size_ || head_ != queue_.size()) Leave();
    return record;
  }

  // The members of a record, in the order of its metadata, which is the schema's.
  void operator()(std::string_view, bool& v) { v = Byte() != 0; }
  void operator()(std::string_view, int32_t& v) { v = Int32(); }
  void operator()(std::string_view, float& v) {
    v = std::bit_cast<float>(static_cast<uint32_t>(Raw(4)));
  }
  void operator()(std::string_view, uint64_t& v) { v = Raw(8); }
  void operator()(std::string_view, engine::DateTime& v) {
    auto date = engine::DateTime::FromRaw(Raw(8));
    if (!date) Leave();
    v = *date;
  }
  void operator()(std::string_view, std::string& v) {
    const uint8_t type = Byte();
    if (type == static_cast<uint8_t>(RecordType::ObjectNull)) return;
    v = StringValue(type);
  }
  template <class Base>
  void operator()(std::string_view, SaveData::List<Base>& list) {
    ListMember(list, &ListThunk<Base>);
  }
  void operator()(std::string_view, std::vector<std::string>& list) {
    ListMember(list, &StringListThunk);
  }

 private:
  struct Pending;
  using ReadFn = void (*)(StreamParse&, const Pending&, RecordType, int32_t);
  // Objects still to come, in the order they were referred to: `count` of them from `firstId`
  // on, which the formatter numbers one after the other.
  struct Pending {
    ReadFn read;
    void* target;
    int32_t firstId;
    int32_t count;
    int32_t done = 0;
    int32_t size = 0;     // for an array: the entries its list declares
    bool shared = false;  // for an array: more than one list refers to it
  };

  uint8_t Byte() {
    if (pos_ >= size_) Leave();
    return data_[pos_++];
  }
  uint64_t Raw(size_t width) {
    if (size_ - pos_ < width) Leave();
    uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, data_ + pos_, width);
    } else {
      for (size_t i = 0; i < width; ++i)
        value |= uint64_t{data_[pos_ + i]} << (8 * i);
    }
    pos_ += width;
    return value;
  }
  int32_t Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }
  std::string_view Span() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t b = Byte();
      if (shift == 28 && b > 0x07) Leave();
      length |= uint32_t{b & 0x7fu} << shift;
      if (!(b & 0x80)) break;
    }
    if (size_ - pos_ < length) Leave();
    std::string_view text(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return text;
  }
  bool Text(std::string_view expected) { return Span() == expected; }

  // Ids index a table, which the stream's size bounds: 0 unknown, -1 an object, k + 1 the
  // k-th string.
  int32_t& Slot(int32_t id) {
    if (id <= 0 || static_cast<size_t>(id) > size_) Leave();
    const auto at = static_cast<size_t>(id);
    if (at >= slots_.size()) {
      slots_.resize(std::min(std::max(at + 1, slots_.size() * 2), size_ + 1), 0);
    }
    return slots_[at];
  }
  void Fresh(int32_t id) {
    int32_t& slot = Slot(id);
    if (slot != 0) Leave();
    slot = -1;
    if (++objects_ > kLimits.maxObjects) Leave();
  }

  std::string StringValue(uint8_t type) {
    if (type == static_cast<uint8_t>(RecordType::BinaryObjectString)) {
      const int32_t id = Int32();
      int32_t& slot = Slot(id);
      if (slot != 0) Leave();
      if (++objects_ > kLimits.maxObjects) Leave();
      const std::string_view text = Span();
      if (!nrbf::IsValidUtf8(text)) Leave();
      strings_.emplace_back(text);
      slot = static_cast<int32_t>(strings_.size());
      return std::string(text);
    }
    if (type != static_cast<uint8_t>(RecordType::MemberReference)) Leave();
    const int32_t slot = Slot(Int32());
    if (slot <= 0) Leave();
    return std::string(strings_[static_cast<size_t>(slot - 1)]);
  }

  // The member list of a class record, which must be the schema's to the byte.
  void Metadata(const ClassInfo& schema) {
    if (Int32() != static_cast<int32_t>(schema.memberNames.size())) Leave();
    for (const std::string& name : schema.memberNames) {
      if (!Text(name)) Leave();
    }
    for (const TypeInfo& type : schema.memberTypes) {
      if (Byte() != static_cast<uint8_t>(type.binaryType)) Leave();
    }
    for (const TypeInfo& type : schema.memberTypes) {
      switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          if (Byte() != static_cast<uint8_t>(type.primitive)) Leave();
          break;
        case BinaryType::SystemClass:
          if (!Text(type.className)) Leave();
          break;
        case BinaryType::Class:
          if (!Text(type.className) || Int32() != library_) Leave();
          break;
        default:
          break;
      }
    }
    if (!schema.library.empty() && Int32() != library_) Leave();
  }
  // The metadata a class record stands for: read in full (under one of `candidates`' names)
  // or named by the id of the object that brought it.
  template <size_t N>
  const ClassInfo& ClassRecord(RecordType type, int32_t id,
                               const std::array<const ClassInfo*, N>& candidates) {
    if (type == RecordType::ClassWithId) {
      const int32_t metadataId = Int32();
      for (const auto& [known, schema] : metadata_) {
        if (known != metadataId) continue;
        for (const ClassInfo* candidate : candidates) {
          if (candidate == schema) return *schema;
        }
      }
      Leave();
    }
    const std::string_view name = Span();
    for (const ClassInfo* candidate : candidates) {
      if (candidate->name != name) continue;
      const RecordType full = candidate->library.empty()
                                  ? RecordType::SystemClassWithMembersAndTypes
                                  : RecordType::ClassWithMembersAndTypes;
      if (type != full) Leave();
      for (const auto& entry : metadata_) {
        if (entry.second == candidate) Leave();  // the formatter writes each class once
      }
      Metadata(*candidate);
      metadata_.emplace_back(id, candidate);
      return *candidate;
    }
    Leave();
  }

  template <class List>
  void ListMember(List& list, ReadFn read) {
    const uint8_t type = Byte();
    if (type == static_cast<uint8_t>(RecordType::ObjectNull)) return;
    if (type != static_cast<uint8_t>(RecordType::MemberReference)) Leave();
    const int32_t id = Int32();
    Fresh(id);
    queue_.push_back({read, &list, id, 1});
  }

  // A list's members: its array (its own, or the one empty array that lists of its element
  // type share), its size and its change count.
  static void ListRecord(StreamParse& p, const Pending& entry, RecordType type, int32_t id,
                         const ClassInfo& schema, ReadFn readItems) {
    p.ClassRecord(type, id, std::array{&schema});
    if (p.Byte() != static_cast<uint8_t>(RecordType::MemberReference)) Leave();
    const int32_t items = p.Int32();
    Pending* array = nullptr;
    if (p.Slot(items) == 0) {
      p.Fresh(items);
      p.queue_.push_back({readItems, entry.target, items, 1});
      array = &p.queue_.back();
    } else {
      for (size_t k = p.head_; k < p.queue_.size() && !array; ++k) {
        if (p.queue_[k].firstId == items && p.queue_[k].read == readItems) array = &p.queue_[k];
      }
      if (!array) Leave();
      array->shared = true;
    }
    const int32_t size = p.Int32();
    p.Int32();  // the change count, which nothing reads
    // Lists may share only the empty array, and only while all of them are empty.
    if (size < 0 || (array->shared && (size != 0 || array->size != 0))) Leave();
    array->size = size;
    p.entries_ += size;
    if (p.entries_ > kMaxEntries) Leave();
  }
  template <class Base>
  static void ListThunk(StreamParse& p, const Pending& entry, RecordType type, int32_t id) {
    ListRecord(p, entry, type, id, ListSchema<Base>(), &ItemsThunk<Base>);
  }
  static void StringListThunk(StreamParse& p, const Pending& entry, RecordType type, int32_t id) {
    ListRecord(p, entry, type, id, StringListSchema(), &StringItemsThunk);
  }

  // The length of a single array, counted as the general reader counts declared elements.
  int32_t ArrayLength(const Pending& entry) {
    const int32_t length = Int32();
    if (length < 0 || length < entry.size || (entry.shared && length != 0)) Leave();
    declaredBudget_ -= length;
    if (declaredBudget_ < 0) Leave();
    return length;
  }
  // A run of nulls in an array at `at` of `length`; 0 when the record is not one.
  int32_t Nulls(uint8_t type, int64_t at, int64_t length) {
    int32_t count = 0;
    if (type == static_cast<uint8_t>(RecordType::ObjectNull)) {
      count = 1;
    } else if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
      count = Byte();
    } else if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) {
      count = Int32();
    } else {
      return 0;
    }
    if (count < 1 || count > length - at) Leave();
    return count;
  }

  template <class Base>
  static void ItemsThunk(StreamParse& p, const Pending& entry, RecordType type, int32_t) {
    if (type != RecordType::BinaryArray) Leave();
    if (p.Byte() != static_cast<uint8_t>(nrbf::BinaryArrayType::Single) || p.Int32() != 1) {
      Leave();
    }
    const int32_t length = p.ArrayLength(entry);
    if (p.Byte() != static_cast<uint8_t>(BinaryType::Class) || !p.Text(Kind<Base>::kName) ||
        p.Int32() != p.library_) {
      Leave();
    }
    int32_t first = 0;
    int32_t count = 0;
    for (int64_t i = 0; i < length;) {
      const uint8_t record = p.Byte();
      if (const int32_t nulls = p.Nulls(record, i, length)) {
        i += nulls;
        continue;
      }
      if (record != static_cast<uint8_t>(RecordType::MemberReference) || i >= entry.size) {
        Leave();
      }
      const int32_t element = p.Int32();
      if (count == 0) first = element;
      if (element != first + count) Leave();
      p.Fresh(element);
      ++count;
      ++i;
    }
    if (count == 0) return;
    static_cast<SaveData::List<Base>*>(entry.target)->reserve(static_cast<size_t>(count));
    p.queue_.push_back({&RecordThunk<Base>, entry.target, first, count});
  }

  template <class Base>
  static void RecordThunk(StreamParse& p, const Pending& entry, RecordType type, int32_t id) {
    p.Element(*static_cast<SaveData::List<Base>*>(entry.target), type, id,
              static_cast<typename Family<Base>::Kinds*>(nullptr));
  }
  template <class Base, class... K>
  void Element(SaveData::List<Base>& list, RecordType type, int32_t id, std::tuple<K...>*) {
    const ClassInfo& schema = ClassRecord(type, id, std::array{&Schema<K>()...});
    (TryKind<Base, K>(list, schema) || ...);
  }
  template <class Base, class K>
  bool TryKind(SaveData::List<Base>& list, const ClassInfo& schema) {
    if (&schema != &Schema<K>()) return false;
    auto record = std::make_shared<K>();
    Kind<K>::Members(*record, *this);
    list.push_back(std::move(record));
    return true;
  }

  static void StringItemsThunk(StreamParse& p, const Pending& entry, RecordType type, int32_t) {
    if (type != RecordType::ArraySingleString) Leave();
    const int32_t length = p.ArrayLength(entry);
    auto& list = *static_cast<std::vector<std::string>*>(entry.target);
    for (int64_t i = 0; i < length;) {
      const uint8_t record = p.Byte();
      if (const int32_t nulls = p.Nulls(record, i, length)) {
        i += nulls;
        continue;
      }
      if (i >= entry.size) Leave();
      list.push_back(p.StringValue(record));
      ++i;
    }
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  int64_t declaredBudget_;
  int32_t library_ = 0;
  size_t objects_ = 0;
  int64_t entries_ = 0;
  std::vector<int32_t> slots_;
  std::vector<std::string_view> strings_;
  std::vector<std::pair<int32_t, const ClassInfo*>> metadata_;
  std::vector<Pending> queue_;
  size_t head_ = 0;
};

}  // namespace

std::optional<SaveData> SaveStreamReader::Read(std::string_view bytes) {
  try {
    return StreamParse(bytes).Run();
  } catch (const Unusual&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace game
