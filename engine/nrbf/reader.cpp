/*
 * Decodes an MS-NRBF byte stream held in memory into a linked graph of class, array and string
 * objects, or reports a message with the byte offset it concerns. A first pass reads the records
 * in stream order, giving each object a position and keeping references as bare ids, since a
 * target may come later than the reference to it. Once the end record is seen, a second pass swaps
 * those ids for pointers and refuses cycles and graphs that are too deep. The read position and
 * the two budgets are shared by the whole first pass, so the read methods must run in exactly the
 * order of the stream. Libraries and class metadata, unlike objects, must be read before the
 * records that name them. A failure at whatever depth is thrown and becomes an error value in
 * Read.
 */
#include "engine/nrbf/reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/string_object.h"
#include "engine/nrbf/utf8.h"

namespace engine::nrbf {

namespace {

// Thrown by Fail and caught in Reader::Read, so it does not leave this file; Link also catches it
// on the way, to clean up, and throws it on.
struct Failure {
  std::string message;
  size_t offset;
};

// Gives two digits even for small codes: 9 becomes "0x09" and 31 becomes "0x1f".
std::string Hex(uint8_t code) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return std::string("0x") + kDigits[code >> 4] + kDigits[code & 15];
}

// Good for one Run: the position, budgets and id tables are not reset. It reads the caller's bytes
// in place, so they must outlive it, while the strings it makes are copies.
class StreamReader {
 public:
  StreamReader(std::string_view bytes, const ReadLimits& limits)
      : data_(reinterpret_cast<const uint8_t*>(bytes.data())),
        size_(bytes.size()),
        limits_(limits),
        // Declared lengths cost nothing held (only elements that are not null are kept, and
        // each takes bytes of the stream), but they bound what a consumer may walk.
        declaredBudget_(static_cast<int64_t>(size_) * 64 + 65536),
        valueBudget_(limits.maxValues) {}

  ObjectPtr Run() {
    // A guess of one object per 16 bytes, capped at about a million entries so that a large stream
    // does not reserve a huge table up front.
    all_.reserve(std::min<size_t>(size_ / 16, size_t{1} << 20));
    ReadHeader();
    for (;;) {
      const size_t start = pos_;
      const uint8_t code = Byte("record type");
      const auto type = static_cast<RecordType>(code);
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary(start);
      } else if (IsClassRecord(type)) {
        ReadClassObject(type, start, 0);
      } else if (IsArrayRecord(type)) {
        ReadArray(type, start, 0);
      } else if (type == RecordType::BinaryObjectString) {
        StringRecord(start);
      } else {
        Fail("unexpected record type " + Hex(code) + " at the top level", start);
      }
    }
    // The end record must be the last byte; anything after it refuses the stream.
    if (pos_ != size_) {
      Fail(std::to_string(size_ - pos_) + " bytes follow the end of the message", pos_);
    }
    // The root is looked up only now because the header names it before any object has been read.
    // Offset 1 in the failure is where the root id sits, just after the header's record type byte.
    const int64_t root = IndexOf(rootId_);
    if (root < 0) {
      Fail("the header names root object id " + std::to_string(rootId_) +
               ", which the stream does not hold",
           1);
    }
    Link(static_cast<size_t>(root));
    return all_[static_cast<size_t>(root)];
  }

 private:
  [[noreturn]] [[gnu::cold]] [[gnu::noinline]] void Fail(std::string message, size_t offset) {
    throw Failure{std::move(message), offset};
  }

  // Compares with the bytes left rather than adding to pos_, so a huge count cannot wrap around.
  // This relies on pos_ never passing size_, which holds because the readers call it before they
  // advance.
  void Need(size_t count, const char* what) {
    if (size_ - pos_ < count) [[unlikely]] {
      Truncated(count, what);
    }
  }
  [[noreturn]] [[gnu::cold]] [[gnu::noinline]] void Truncated(size_t count, const char* what) {
    Fail(std::string("truncated: ") + what + " needs " + std::to_string(count) + " bytes, " +
             std::to_string(size_ - pos_) + " left",
         pos_);
  }
  uint8_t Byte(const char* what) {
    Need(1, what);
    return data_[pos_++];
  }
  // Reads `width` little-endian bytes, at most 8, into the low end of the result and leaves the
  // rest zero. A signed value is therefore not sign-extended here; Int32 gets its sign from the
  // cast.
  uint64_t Raw(int width, const char* what) {
    Need(static_cast<size_t>(width), what);
    uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, data_ + pos_, static_cast<size_t>(width));
    } else {
      for (int i = 0; i < width; ++i)
        value |= uint64_t{data_[pos_ + i]} << (8 * i);
    }
    pos_ += static_cast<size_t>(width);
    return value;
  }
  int32_t Int32(const char* what) {
    return static_cast<int32_t>(static_cast<uint32_t>(Raw(4, what)));
  }
  // Reads a count that must not be negative and must fit the bytes left, given the least each item
  // can take: 3 items at 4 bytes need 12 bytes. A `perItem` of 0 turns the second check off, as
  // array lengths need, because one short record can stand for many nulls.
  int32_t Count(const char* what, int64_t perItem) {
    const size_t start = pos_;
    const int32_t count = Int32(what);
    if (count < 0) Fail(std::string(what) + " is negative (" + std::to_string(count) + ")", start);
    if (static_cast<int64_t>(count) * perItem > static_cast<int64_t>(size_ - pos_)) {
      Fail(std::string(what) + " of " + std::to_string(count) + " is more than the " +
               std::to_string(size_ - pos_) + " bytes left can hold",
           start);
    }
    return count;
  }
  // The length comes first, 7 bits to a byte with the lowest bits first, and the high bit says
  // that another byte follows: 0xac 0x02 gives 44 + (2 << 7) = 300.
  std::string String(const char* what) {
    const size_t start = pos_;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t b = Byte(what);
      // The fifth byte may add only bits 28 to 30, which keeps the length within a positive int32.
      // The test also rejects a continuation bit there, so the loop ends after five bytes at most.
      if (shift == 28 && b > 0x07) Fail(std::string(what) + " has a bad length prefix", start);
      length |= uint32_t{b & 0x7fu} << shift;
      if (!(b & 0x80)) break;
    }
    Need(length, what);
    std::string text(reinterpret_cast<const char*>(data_ + pos_), length);
    // pos_ still points at the first byte of the text here, so the failure names the text and not
    // its length prefix.
    if (!IsValidUtf8(text)) Fail(std::string(what) + " is not valid UTF-8", pos_);
    pos_ += length;
    return text;
  }

  void ReadHeader() {
    if (Byte("header") != 0) Fail("not an MS-NRBF stream: no serialization header", 0);
    rootId_ = Int32("root id");
    // Read only to step over it; the value is not kept.
    Int32("header id");
    const size_t versionAt = pos_;
    const int32_t major = Int32("major version");
    const int32_t minor = Int32("minor version");
    if (major != 1 || minor != 0) {
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor),
           versionAt);
    }
  }

  void ReadLibrary(size_t start) {
    const int32_t id = Int32("library id");
    std::string name = String("library name");
    if (!libraries_.emplace(id, std::move(name)).second) {
      Fail("library id " + std::to_string(id) + " is defined twice", start);
    }
  }
  // The library must have been defined earlier in the stream. The reference returned stays valid
  // while more libraries are added, since an unordered_map does not move its elements.
  const std::string& Library(int32_t id, size_t at) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail("library id " + std::to_string(id) + " is not defined", at);
    return it->second;
  }

  // Must run before an object's members or elements are read, so that an outer object gets a lower
  // position in all_ than those nested in it. The id may be negative but not 0, and a repeated id
  // is refused.
  void Register(const ObjectPtr& object, int32_t id, size_t start) {
    if (id == 0) Fail("object id 0 is not allowed", start);
    object->id = id;
    object->offset = start;
    const auto index = static_cast<uint32_t>(all_.size());
    // Writers number objects 1, 2, 3...: those ids index a table, which the stream's size
    // bounds; any others go to a map.
    bool fresh;
    if (id > 0 && static_cast<size_t>(id) <= size_) {
      if (static_cast<size_t>(id) >= denseIds_.size()) {
        // Grows at least twofold to keep appends cheap, but never past size_ + 1 entries. With ids
        // 1, 2, 3 in a longer stream the table goes to 2 entries, then 4, and the third id needs
        // no growth.
        denseIds_.resize(
            std::min(std::max(static_cast<size_t>(id) + 1, denseIds_.size() * 2), size_ + 1), 0);
      }
      fresh = denseIds_[static_cast<size_t>(id)] == 0;
      // Stored one too high so that 0 can mean a free slot; IndexOf takes the 1 off again.
      if (fresh) denseIds_[static_cast<size_t>(id)] = index + 1;
    } else {
      fresh = sparseIds_.emplace(id, index).second;
    }
    if (!fresh) Fail("object id " + std::to_string(id) + " is used twice", start);
    if (all_.size() >= limits_.maxObjects) {
      Fail("more than " + std::to_string(limits_.maxObjects) + " objects in one stream", start);
    }
    all_.push_back(object);
  }
  // The position in all_ of the object with this id, or -1.
  int64_t IndexOf(int32_t id) const {
    // Has to split ids between table and map by the same test as Register, or objects would be
    // looked up in the wrong place.
    if (id > 0 && static_cast<size_t>(id) <= size_) {
      const size_t at = static_cast<size_t>(id);
      return at < denseIds_.size() ? static_cast<int64_t>(denseIds_[at]) - 1 : -1;
    }
    auto it = sparseIds_.find(id);
    return it == sparseIds_.end() ? -1 : static_cast<int64_t>(it->second);
  }

  // A range test, which relies on the class record codes being consecutive in the enum.
  static bool IsClassRecord(RecordType type) {
    return type >= RecordType::ClassWithId && type <= RecordType::ClassWithMembersAndTypes;
  }
  static bool IsArrayRecord(RecordType type) {
    return type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
           type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString;
  }

  PrimitiveType PrimitiveCode(const char* what) {
    const size_t at = pos_;
    const uint8_t code = Byte(what);
    if (!IsValuePrimitive(code)) Fail("unknown primitive type " + Hex(code), at);
    return static_cast<PrimitiveType>(code);
  }

  // Reads what follows a type code. In a class record all the codes come first and then all the
  // details, so the caller collects the codes before calling this for each of them.
  TypeInfo ReadTypeDetail(BinaryType type) {
    switch (type) {
      case BinaryType::Primitive:
        return TypeInfo::Primitive(PrimitiveCode("member primitive type"));
      case BinaryType::PrimitiveArray:
        return TypeInfo::PrimitiveArray(PrimitiveCode("array primitive type"));
      case BinaryType::SystemClass:
        return TypeInfo::SystemClass(String("class name"));
      case BinaryType::Class: {
        // Read in its own statement because C++ does not fix the order in which arguments are
        // evaluated, and the name must be taken from the stream before the library id.
        std::string name = String("class name");
        const size_t at = pos_;
        return TypeInfo::Class(std::move(name), Library(Int32("library id"), at));
      }
      default:
        return TypeInfo{type, PrimitiveType::None, {}, {}};
    }
  }
  BinaryType BinaryTypeCode(const char* what) {
    const size_t at = pos_;
    const uint8_t code = Byte(what);
    if (code > 7) Fail("unknown binary type " + Hex(code), at);
    return static_cast<BinaryType>(code);
  }

  // Either defines a class (name, members, types, library) or reuses the definition that came with
  // an earlier object, then reads one value per member in the order of the definition.
  std::shared_ptr<ClassObject> ReadClassObject(RecordType type, size_t start, int depth) {
    const int32_t id = Int32("object id");
    std::shared_ptr<const ClassInfo> info;
    if (type == RecordType::ClassWithId) {
      const size_t at = pos_;
      const int32_t metadataId = Int32("metadata id");
      // Objects of one class mostly come in runs (the elements of a list).
      if (metadataId != lastMetadataId_ || !lastMetadata_) {
        auto it = metadata_.find(metadataId);
        if (it == metadata_.end()) {
          Fail("class record refers to the metadata of object id " + std::to_string(metadataId) +
                   ", which has not been read",
               at);
        }
        // The remembered entry cannot go stale: Register refuses a repeated object id, so the
        // metadata under an id is never replaced.
        lastMetadataId_ = metadataId;
        lastMetadata_ = it->second;
      }
      info = lastMetadata_;
    } else {
      auto fresh = std::make_shared<ClassInfo>();
      fresh->name = String("class name");
      // Each name takes at least its length byte, hence 1; this bounds the reserve below by the
      // bytes left.
      const int32_t count = Count("member count", 1);
      SpendValues(count, start);
      fresh->memberNames.reserve(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i)
        fresh->memberNames.push_back(String("member name"));
      fresh->withTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                         type == RecordType::ClassWithMembersAndTypes;
      if (fresh->withTypes) {
        std::vector<BinaryType> codes;
        Need(static_cast<size_t>(count), "member types");
        codes.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
          codes.push_back(BinaryTypeCode("member type"));
        fresh->memberTypes.reserve(static_cast<size_t>(count));
        for (BinaryType code : codes)
          fresh->memberTypes.push_back(ReadTypeDetail(code));
      } else {
        // Without types in the stream each member counts as Object, so its value is read as a full
        // record, and a primitive has to arrive boxed with its own type code.
        fresh->memberTypes.assign(static_cast<size_t>(count), TypeInfo::Object());
      }
      if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
        const size_t at = pos_;
        fresh->library = Library(Int32("library id"), at);
      }
      info = std::move(fresh);
    }
    const bool defines = type != RecordType::ClassWithId;
    // An object takes the room of a dozen values even with fewer members.
    SpendValues(std::max<int64_t>(static_cast<int64_t>(info->memberNames.size()),
                                  static_cast<int64_t>(ValueList::kInline)),
                start);
    // The loop below assigns values[i] without growing the list, so the constructor must have made
    // a slot for each member of `info`.
    auto object = std::make_shared<ClassObject>(info);
    Register(object, id, start);
    // Done before the members are read, so that a nested object of the same class, such as the
    // next node of a list, can already refer to this definition.
    if (defines) metadata_.emplace(id, info);
    for (size_t i = 0; i < info->memberTypes.size(); ++i) {
      const TypeInfo& memberType = info->memberTypes[i];
      // A member declared primitive is stored as bare bytes with no record type in front; others
      // start with a record. Passing nullptr makes a run of nulls an error among members.
      object->values[i] = memberType.binaryType == BinaryType::Primitive
                              ? ReadPrimitive(memberType.primitive)
                              : ReadValueRecord(depth, nullptr);
    }
    return object;
  }

  Value ReadPrimitive(PrimitiveType type) {
    const int width = PrimitiveSize(type);
    // The common case: the bits are kept as they are, without conversion. Types of width 0 and
    // DateTime take the slower path.
    if (width > 0 && type != PrimitiveType::DateTime) [[likely]] {
      return Value::Primitive(type, Raw(width, "primitive value"));
    }
    return ReadSpecialPrimitive(type);
  }
  // Char and Decimal, which have no fixed width, and DateTime, whose range is checked.
  Value ReadSpecialPrimitive(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Char: {
        const size_t at = pos_;
        const uint8_t lead = Byte("char");
        // The lead byte gives the length: 0x41 is alone, 0xc3 brings one more byte and 0xe2 two
        // more. A stray continuation byte or a four-byte lead also gets a width here and is left
        // for the UTF-8 check to refuse.
        const size_t width = lead < 0x80 ? 1 : lead >= 0xe0 ? 3 : 2;
        Need(width - 1, "char");
        std::string text(1, static_cast<char>(lead));
        text.append(reinterpret_cast<const char*>(data_ + pos_), width - 1);
        pos_ += width - 1;
        if (!IsValidUtf8(text)) Fail("char is not a valid UTF-8 character", at);
        return Value::Text(type, std::make_shared<StringObject>(std::move(text)));
      }
      case PrimitiveType::Decimal:
        // A decimal is stored as length-prefixed text; its digits are not checked here.
        return Value::Text(type, std::make_shared<StringObject>(String("decimal")));
      case PrimitiveType::DateTime: {
        const size_t at = pos_;
        const uint64_t raw = Raw(8, "date-time");
        if (!engine::DateTime::FromRaw(raw)) Fail("date-time beyond the year 9999", at);
        return Value::Primitive(type, raw);
      }
      default:
        return Value::Primitive(type, Raw(PrimitiveSize(type), "primitive value"));
    }
  }

  // Strings are registered like other objects, so later references can name them.
  Value StringRecord(size_t start) {
    const int32_t id = Int32("string id");
    auto text = std::make_shared<StringObject>(String("string"));
    Register(text, id, start);
    return Value::Of(std::move(text));
  }

  // A record standing for a value: null, a reference, a string, a boxed primitive or a nested
  // object. Inside arrays a run of nulls comes back through `nullRun`.
  Value ReadValueRecord(int depth, int64_t* nullRun) {
    for (;;) {
      const size_t start = pos_;
      const uint8_t code = Byte("value record");
      const auto type = static_cast<RecordType>(code);
      switch (type) {
        case RecordType::BinaryLibrary:
          // A library may be defined right before the value that needs it; the loop then goes on
          // to the record that holds the value.
          ReadLibrary(start);
          continue;
        case RecordType::ObjectNull:
          return {};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!nullRun) Fail("a run of nulls outside an array", start);
          const int32_t count =
              type == RecordType::ObjectNullMultiple256 ? Byte("null count") : Int32("null count");
          // A run of at least 1 lets the caller take a `nullRun` left at 0 to mean that a single
          // value was read.
          if (count < 1) Fail("a run of " + std::to_string(count) + " nulls", start);
          *nullRun = count;
          return {};
        }
        case RecordType::MemberReference: {
          const int32_t id = Int32("reference id");
          if (id == 0) Fail("reference to object id 0", start);
          // Kept as an id for now; Walk checks that the target exists and replaces it.
          return Value::Reference(id);
        }
        case RecordType::MemberPrimitiveTyped:
          return ReadPrimitive(PrimitiveCode("primitive type"));
        case RecordType::BinaryObjectString:
          return StringRecord(start);
        default:
          break;
      }
      if (IsClassRecord(type) || IsArrayRecord(type)) {
        // Checked before going deeper, since nested records are read by recursion and the limit is
        // what bounds the call stack.
        if (depth + 1 > limits_.maxDepth) {
          Fail("records nested deeper than " + std::to_string(limits_.maxDepth), start);
        }
        if (IsArrayRecord(type)) return Value::Of(ReadArray(type, start, depth + 1));
        auto object = ReadClassObject(type, start, depth + 1);
        // Set only for class records found in the place of a value; those at the top level keep
        // the default.
        object->inlineValue = true;
        return Value::Of(std::move(object));
      }
      Fail("unexpected record type " + Hex(code) + " where a value belongs", start);
    }
  }

  // Charges one total for the whole stream: member names, class objects, primitive elements and
  // other elements that are not null.
  void SpendValues(int64_t count, size_t at) {
    valueBudget_ -= count;
    if (valueBudget_ < 0) {
      Fail("more than " + std::to_string(limits_.maxValues) + " values in one stream", at);
    }
  }

  void Spend(int64_t& budget, int64_t amount, size_t at) {
    if (amount > budget) Fail("arrays hold more elements than the stream's size justifies", at);
    budget -= amount;
  }

  // Reads the shape, checks the total length, registers the array and only then reads the
  // elements. Several dimensions are read as one flat run whose length is their product.
  ObjectPtr ReadArray(RecordType type, size_t start, int depth) {
    auto array = std::make_shared<ArrayObject>();
    const int32_t id = Int32("array id");
    const size_t shapeAt = pos_;
    switch (type) {
      case RecordType::ArraySinglePrimitive:
        array->lengths = {Count("array length", 0)};
        array->element = TypeInfo::Primitive(PrimitiveCode("array primitive type"));
        break;
      case RecordType::ArraySingleObject:
        array->lengths = {Count("array length", 0)};
        array->element = TypeInfo::Object();
        break;
      case RecordType::ArraySingleString:
        array->lengths = {Count("array length", 0)};
        array->element = TypeInfo::String();
        break;
      default: {
        const uint8_t kind = Byte("array type");
        if (kind > 5) Fail("unknown array type " + Hex(kind), shapeAt);
        array->arrayType = static_cast<BinaryArrayType>(kind);
        const size_t rankAt = pos_;
        // Each dimension brings a 4-byte length, so a rank the stream cannot hold fails before the
        // loop.
        const int32_t rank = Count("array rank", 4);
        if (rank < 1 || rank > 32) Fail("array rank " + std::to_string(rank), rankAt);
        array->lengths.clear();
        for (int32_t i = 0; i < rank; ++i)
          array->lengths.push_back(Count("array length", 0));
        const bool offsets = array->arrayType == BinaryArrayType::SingleOffset ||
                             array->arrayType == BinaryArrayType::JaggedOffset ||
                             array->arrayType == BinaryArrayType::RectangularOffset;
        if (offsets) {
          for (int32_t i = 0; i < rank; ++i)
            array->lowerBounds.push_back(Int32("lower bound"));
        }
        array->element = ReadTypeDetail(BinaryTypeCode("array element type"));
        break;
      }
    }
    int64_t length = 1;
    for (int32_t dimension : array->lengths) {
      length *= dimension;
      // Testing after each dimension stops a huge product early. For 100000 x 100000 x 100000 in a
      // 1000-byte stream the budget is 129536: the first step passes, the second gives 10^10 and
      // fails. Spend always throws when called from here; the real charge comes after the loop.
      if (length > declaredBudget_) Spend(declaredBudget_, length, shapeAt);
    }
    Spend(declaredBudget_, length, shapeAt);
    Register(array, id, start);

    if (array->element.binaryType == BinaryType::Primitive) {
      const int width = PrimitiveSize(array->element.primitive);
      // Comes before the reserve, so memory is set aside only for elements the stream has bytes
      // for. Types without a fixed width count as one byte, the least they can take.
      Need(static_cast<size_t>(length) * static_cast<size_t>(width == 0 ? 1 : width),
           "array elements");
      SpendValues(length, start);
      array->elements.reserve(static_cast<size_t>(length));
      for (int64_t i = 0; i < length; ++i) {
        array->elements.push_back(ReadPrimitive(array->element.primitive));
      }
      return array;
    }
    // The step is in the body because a run of nulls moves several places. With length 5, a value,
    // a run of 3 nulls and a value take i through 0, 1, 4 and 5, and the elements are held at
    // positions 0 and 4.
    for (int64_t i = 0; i < length;) {
      const size_t at = pos_;
      int64_t nullRun = 0;
      Value value = ReadValueRecord(depth, &nullRun);
      if (nullRun > 0) {
        if (nullRun > length - i) {
          Fail("a run of " + std::to_string(nullRun) + " nulls overruns an array of " +
                   std::to_string(length),
               at);
        }
        i += nullRun;
        continue;
      }
      if (!value.IsNull()) {
        SpendValues(1, at);
        Hold(*array, i, std::move(value));
      }
      ++i;
    }
    return array;
  }

  // Keeps an element that is not null; the nulls before it are kept only as a gap.
  static void Hold(ArrayObject& array, int64_t index, Value value) {
    auto& held = array.elements;
    // `positions` stays empty while the elements have no gap from index 0 on. The first gap fills
    // it in for those already held: with elements at 0 and 1, adding one at 5 gives 0, 1, 5.
    // Indexes must arrive in rising order. Nulls at the end leave no trace but the array's length.
    if (!array.positions.empty() || index != static_cast<int64_t>(held.size())) {
      if (array.positions.empty()) {
        array.positions.resize(held.size());
        for (size_t k = 0; k < held.size(); ++k)
          array.positions[k] = static_cast<int64_t>(k);
      }
      array.positions.push_back(index);
    }
    held.push_back(std::move(value));
  }

  // A view into the object's own storage, so Walk can replace references in place; it is valid
  // only while the list is not resized. Strings give an empty view, and arrays only their held
  // elements.
  static std::span<Value> Values(Object& object) {
    if (object.kind() == Object::Kind::Class) {
      auto& values = static_cast<ClassObject&>(object).values;
      return {values.data(), values.size()};
    }
    if (object.kind() == Object::Kind::Array) return static_cast<ArrayObject&>(object).elements;
    return {};
  }

  // Checks every reference and points it at its object, refusing cycles and over-deep graphs,
  // in one walk. A refused stream drops every value it read, so that no reference linked
  // before the refusal keeps a cycle of objects alive.
  void Link(size_t root) {
    try {
      Walk(root);
    } catch (const Failure&) {
      for (const ObjectPtr& object : all_) {
        if (object->kind() == Object::Kind::Class)
          static_cast<ClassObject&>(*object).values.clear();
        if (object->kind() == Object::Kind::Array)
          static_cast<ArrayObject&>(*object).elements.clear();
      }
      throw;
    }
  }

  void Walk(size_t root) {
    // The position of a value's object: a reference's target, or a nested record; -1 for
    // primitives, nulls and strings in place.
    auto child = [&](const Object& owner, const Value& v) -> int64_t {
      switch (v.kind()) {
        case Value::Kind::Reference: {
          const int64_t target = IndexOf(v.referenceId());
          if (target < 0) {
            Fail("reference to object id " + std::to_string(v.referenceId()) +
                     ", which the stream does not hold",
                 owner.offset);
          }
          return target;
        }
        case Value::Kind::Object:
          // A nested object is already a pointer, but its position is still needed for the height
          // table; Register stored the id that finds it.
          return v.object()->kind() == Object::Kind::String ? -1 : IndexOf(v.object()->id);
        default:
          return -1;
      }
    };

    // Iterative depth-first walk: 0 unseen, -1 on the path, otherwise the height below.
    std::vector<int32_t> height(all_.size(), 0);
    // One object on the current path: its position, the index of the next value to look at, and
    // the greatest height among the children finished so far.
    struct Step {
      uint32_t node;
      uint32_t next;
      int32_t tallest;
    };
    std::vector<Step> path;
    // Starts from each object and not just the root, so references in objects the root does not
    // reach are checked and linked too. Objects with a height are skipped, so each is walked once.
    for (uint32_t start = 0; start < all_.size(); ++start) {
      if (height[start] != 0) continue;
      height[start] = -1;
      path.push_back({start, 0, 0});
      while (!path.empty()) {
        // Adding to `path` below may move its elements, so this reference must not be used after a
        // push; the `continue` there fetches a new one.
        Step& step = path.back();
        Object& owner = *all_[step.node];
        const std::span<Value> list = Values(owner);
        int64_t next = -1;
        // Most values are primitives: skip to the next one that leads somewhere.
        while (next < 0 && step.next < list.size()) {
          Value& v = list[step.next++];
          next = child(owner, v);
          if (next < 0) continue;
          // A child still on the path leads back to an object that is not finished: with A to B to
          // A, A is marked -1 when B's value is looked at.
          if (height[static_cast<size_t>(next)] == -1) {
            const ObjectPtr& looped = all_[static_cast<size_t>(next)];
            Fail("reference cycle through object id " + std::to_string(looped->id), looped->offset);
          }
          // Linked only after the cycle test, so the reference that would close a loop is never
          // turned into an owning pointer.
          if (v.kind() == Value::Kind::Reference) v = Value::Of(all_[static_cast<size_t>(next)]);
        }
        if (next >= 0) {
          const auto c = static_cast<uint32_t>(next);
          if (height[c] == 0) {
            height[c] = -1;
            path.push_back({c, 0, 0});
          } else {
            // The child was finished earlier, perhaps through another owner, so its height is used
            // again without a second walk.
            step.tallest = std::max(step.tallest, height[c]);
          }
          continue;
        }
        // An object with no children has height 1, and its owner at least 2.
        const int32_t own = step.tallest + 1;
        height[step.node] = own;
        path.pop_back();
        if (!path.empty()) path.back().tallest = std::max(path.back().tallest, own);
      }
    }
    // The depth limit applies again because references can chain records that were not nested: a
    // flat list of objects, each referring to the next, is as deep as it is long. Only the root's
    // height counts.
    if (height[root] > limits_.maxDepth) {
      Fail("object graph nested deeper than " + std::to_string(limits_.maxDepth),
           all_[root]->offset);
    }
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  ReadLimits limits_;
  int64_t declaredBudget_;
  int64_t valueBudget_;
  int32_t rootId_ = 0;
  std::unordered_map<int32_t, std::string> libraries_;
  std::vector<uint32_t> denseIds_;  // id -> position in all_ + 1
  std::unordered_map<int32_t, uint32_t> sparseIds_;
  // Keyed by the id of the object whose record defined the class, not by an id of the class
  // itself.
  std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> metadata_;
  int32_t lastMetadataId_ = 0;
  std::shared_ptr<const ClassInfo> lastMetadata_;
  // In order of registration; the id tables and the heights in Walk hold positions in it, so
  // entries must not be moved or removed.
  std::vector<ObjectPtr> all_;
};

}  // namespace

// On success the error is empty; on failure the root is null and the error is set. Running out of
// memory is reported the same way, with offset 0 since no place in the stream is to be named.
ReadResult Reader::Read(std::string_view bytes, ReadLimits limits) {
  try {
    StreamReader reader(bytes, limits);
    return {reader.Run(), std::nullopt};
  } catch (const Failure& failure) {
    return {nullptr, Error{failure.message, failure.offset}};
  } catch (const std::bad_alloc&) {
    return {nullptr, Error{"out of memory", 0}};
  }
}

}  // namespace engine::nrbf
