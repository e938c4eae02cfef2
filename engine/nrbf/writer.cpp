#include "engine/nrbf/writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/collections.h"
#include "engine/nrbf/id_table.h"
#include "engine/nrbf/string_object.h"

namespace engine::nrbf {

namespace {

struct WriteFailure {
  std::string message;
};

// Failures are rare: their messages are made out of line, away from the paths that run for
// every value.
template <class... Parts>
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void Fail(const Parts&... parts) {
  std::string message;
  (message.append(parts), ...);
  throw WriteFailure{std::move(message)};
}

class StreamWriter {
 public:
  std::string Run(const ObjectPtr& root) {
    if (!root) Fail("no root object");
    Put(RecordType::SerializedStreamHeader);
    PutInt32(1);
    PutInt32(-1);
    PutInt32(1);
    PutInt32(0);
    bool inserted;
    ids_.FindOrInsert(root.get(), NextId(), inserted);
    queue_.push_back(root.get());
    while (!queue_.empty()) {
      const Object* object = queue_.front();
      queue_.pop_front();
      WriteObject(*object, ids_.Find(object));
    }
    Put(RecordType::MessageEnd);
    out_.resize(used_);
    return std::move(out_);
  }

 private:
  int32_t NextId() { return nextId_++; }

  // The output grows in large steps and is written straight into, as the writer puts out
  // hundreds of thousands of small pieces.
  char* Reserve(size_t count) {
    if (used_ + count > out_.size()) {
      out_.resize(std::max({out_.size() * 2, used_ + count, size_t{1} << 16}));
    }
    char* at = out_.data() + used_;
    used_ += count;
    return at;
  }
  void Put(RecordType type) { *Reserve(1) = static_cast<char>(type); }
  void PutByte(uint8_t b) { *Reserve(1) = static_cast<char>(b); }
  void PutRaw(uint64_t value, int width) {
    char* at = Reserve(static_cast<size_t>(width));
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, &value, static_cast<size_t>(width));
    } else {
      for (int i = 0; i < width; ++i)
        at[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
  }
  void PutInt32(int32_t value) { PutRaw(static_cast<uint32_t>(value), 4); }
  void PutString(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
      PutByte(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    PutByte(static_cast<uint8_t>(length));
    if (!text.empty()) std::memcpy(Reserve(text.size()), text.data(), text.size());
  }

  void EnsureLibrary(const std::string& name) {
    if (name.empty() || libraries_.contains(name)) return;
    const int32_t id = NextId();
    libraries_.emplace(name, id);
    Put(RecordType::BinaryLibrary);
    PutInt32(id);
    PutString(name);
  }

  void WriteObject(const Object& object, int32_t id) {
    switch (object.kind()) {
      case Object::Kind::Class:
        WriteClass(static_cast<const ClassObject&>(object), id);
        break;
      case Object::Kind::Array:
        WriteArray(static_cast<const ArrayObject&>(object), id);
        break;
      case Object::Kind::String:
        Put(RecordType::BinaryObjectString);
        PutInt32(id);
        PutString(static_cast<const StringObject&>(object).value);
        break;
    }
  }

  // The metadata key of a class: objects whose metadata matches share one full record.
  static std::string Signature(const ClassInfo& info) {
    std::string key = info.name;
    key += '\n';
    key += info.library;
    key += info.withTypes ? "\nT" : "\nU";
    for (size_t i = 0; i < info.memberNames.size(); ++i) {
      const TypeInfo& t = info.memberTypes[i];
      key += '\n';
      key += info.memberNames[i];
      key += '\t';
      key += static_cast<char>('0' + static_cast<int>(t.binaryType));
      key += static_cast<char>('a' + static_cast<int>(t.primitive));
      key += t.className;
      key += '\t';
      key += t.library;
    }
    return key;
  }

  void PutTypeDetail(const TypeInfo& type) {
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        PutByte(static_cast<uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        PutString(type.className);
        break;
      case BinaryType::Class:
        PutString(type.className);
        PutInt32(libraries_.at(type.library));
        break;
      default:
        break;
    }
  }

  void WriteClass(const ClassObject& object, int32_t id) {
    const ClassInfo& info = *object.info;
    if (info.memberTypes.size() != info.memberNames.size() ||
        object.values.size() != info.memberNames.size()) {
      Fail("class ", info.name, " has values that do not match its members");
    }
    // A save has a few dozen classes: a short list beats hashing for each of its objects.
    int32_t metadataId = 0;
    auto known = std::find_if(byPointer_.begin(), byPointer_.end(),
                              [&](const auto& entry) { return entry.first == &info; });
    if (known != byPointer_.end()) {
      metadataId = known->second;
    } else {
      auto [it, fresh] = bySignature_.emplace(Signature(info), id);
      metadataId = it->second;
      byPointer_.emplace_back(&info, metadataId);
      if (fresh) metadataId = 0;
    }
    if (metadataId != 0) {
      Put(RecordType::ClassWithId);
      PutInt32(id);
      PutInt32(metadataId);
    } else {
      EnsureLibrary(info.library);
      for (const TypeInfo& type : info.memberTypes) {
        if (type.binaryType == BinaryType::Class) {
          if (type.library.empty()) {
            Fail("member type ", type.className, " of ", info.name, " names no library");
          }
          EnsureLibrary(type.library);
        }
      }
      const bool system = info.library.empty();
      if (info.withTypes) {
        Put(system ? RecordType::SystemClassWithMembersAndTypes
                   : RecordType::ClassWithMembersAndTypes);
      } else {
        Put(system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
      }
      PutInt32(id);
      PutString(info.name);
      PutInt32(static_cast<int32_t>(info.memberNames.size()));
      for (const std::string& name : info.memberNames)
        PutString(name);
      if (info.withTypes) {
        for (const TypeInfo& type : info.memberTypes)
          PutByte(static_cast<uint8_t>(type.binaryType));
        for (const TypeInfo& type : info.memberTypes)
          PutTypeDetail(type);
      }
      if (!system) PutInt32(libraries_.at(info.library));
    }
    for (size_t i = 0; i < object.values.size(); ++i) {
      const TypeInfo& type = info.memberTypes[i];
      if (info.withTypes && type.binaryType == BinaryType::Primitive) {
        PutPrimitive(object.values[i], type.primitive, info.name, info.memberNames[i]);
      } else {
        PutValueRecord(object.values[i], info.name, info.memberNames[i]);
      }
    }
  }

  void PutPrimitive(const Value& value, PrimitiveType type, const std::string& owner,
                    const std::string& member) {
    if (!value.IsPrimitive(type)) {
      Fail(owner, ".", member, " must hold a ", PrimitiveName(type));
    }
    if (type == PrimitiveType::Char || type == PrimitiveType::Decimal) {
      const StringObject* text = value.Text();
      if (!text) Fail(owner, ".", member, " has no text");
      if (type == PrimitiveType::Decimal) {
        PutString(text->value);
      } else {
        std::memcpy(Reserve(text->value.size()), text->value.data(), text->value.size());
      }
      return;
    }
    PutRaw(value.bits(), PrimitiveSize(type));
  }

  // The .NET formatter looks every object it refers to up in its table of ids, remembering
  // the last one it looked up; a reference to an object seen before that is not that last one
  // costs it an id. Ours are to be its ids, so this writer spends the same.
  void Refer(int32_t id) {
    if (id != lastLookedUp_) NextId();
    lastLookedUp_ = id;
    Put(RecordType::MemberReference);
    PutInt32(id);
  }

  void PutValueRecord(const Value& value, const std::string& owner, const std::string& member) {
    switch (value.kind()) {
      case Value::Kind::Null:
        Put(RecordType::ObjectNull);
        return;
      case Value::Kind::Primitive:
        Put(RecordType::MemberPrimitiveTyped);
        PutByte(static_cast<uint8_t>(value.primitive()));
        PutPrimitive(value, value.primitive(), owner, member);
        return;
      case Value::Kind::Reference:
        Fail(owner, ".", member, " holds an unlinked reference");
      case Value::Kind::Object:
        break;
    }
    const Object* object = value.object().get();
    if (object->kind() == Object::Kind::String) {
      const std::string& text = static_cast<const StringObject*>(object)->value;
      bool fresh;
      const int32_t seen = strings_.FindOrInsert(text, nextId_, fresh);
      if (!fresh) {
        Refer(seen);
        return;
      }
      const int32_t id = NextId();
      lastLookedUp_ = id;
      Put(RecordType::BinaryObjectString);
      PutInt32(id);
      PutString(text);
      return;
    }
    if (object->kind() == Object::Kind::Class &&
        static_cast<const ClassObject*>(object)->inlineValue) {
      if (++inlineDepth_ > kMaxInlineDepth) Fail("value types nested too deep");
      WriteClass(*static_cast<const ClassObject*>(object), -NextId());
      --inlineDepth_;
      return;
    }
    bool fresh;
    const int32_t id = ids_.FindOrInsert(object, nextId_, fresh);
    if (!fresh) {
      Refer(id);
      return;
    }
    NextId();
    lastLookedUp_ = id;
    queue_.push_back(object);
    Put(RecordType::MemberReference);
    PutInt32(id);
  }

  void WriteArray(const ArrayObject& array, int32_t id) {
    const int64_t length = array.Length();
    if (array.lengths.empty() || static_cast<int64_t>(array.elements.size()) > length) {
      Fail("an array holds more elements than its lengths allow");
    }
    const TypeInfo& element = array.element;
    const bool single = array.arrayType == BinaryArrayType::Single && array.lengths.size() == 1 &&
                        array.lowerBounds.empty();
    if (single && element.binaryType == BinaryType::Primitive) {
      Put(RecordType::ArraySinglePrimitive);
      PutInt32(id);
      PutInt32(array.lengths[0]);
      PutByte(static_cast<uint8_t>(element.primitive));
    } else if (single && element.binaryType == BinaryType::String) {
      Put(RecordType::ArraySingleString);
      PutInt32(id);
      PutInt32(array.lengths[0]);
    } else if (single && element.binaryType == BinaryType::Object) {
      Put(RecordType::ArraySingleObject);
      PutInt32(id);
      PutInt32(array.lengths[0]);
    } else {
      if (element.binaryType == BinaryType::Class) EnsureLibrary(element.library);
      Put(RecordType::BinaryArray);
      PutInt32(id);
      PutByte(static_cast<uint8_t>(array.arrayType));
      PutInt32(static_cast<int32_t>(array.lengths.size()));
      for (int32_t dimension : array.lengths)
        PutInt32(dimension);
      for (int32_t bound : array.lowerBounds)
        PutInt32(bound);
      PutByte(static_cast<uint8_t>(element.binaryType));
      PutTypeDetail(element);
    }
    if (element.binaryType == BinaryType::Primitive) {
      for (int64_t i = 0; i < length; ++i) {
        PutPrimitive(array.At(i), element.primitive, "array", "element");
      }
      return;
    }
    for (int64_t i = 0; i < length;) {
      if (!array.At(i).IsNull()) {
        PutValueRecord(array.At(i), "array", "element");
        ++i;
        continue;
      }
      int64_t run = 1;
      while (i + run < length && array.At(i + run).IsNull())
        ++run;
      if (run == 1) {
        Put(RecordType::ObjectNull);
      } else if (run < 256) {
        Put(RecordType::ObjectNullMultiple256);
        PutByte(static_cast<uint8_t>(run));
      } else {
        Put(RecordType::ObjectNullMultiple);
        PutInt32(static_cast<int32_t>(run));
      }
      i += run;
    }
  }

  static constexpr int kMaxInlineDepth = 64;

  std::string out_;
  size_t used_ = 0;
  int32_t nextId_ = 1;
  int32_t lastLookedUp_ = 0;
  int inlineDepth_ = 0;
  std::deque<const Object*> queue_;
  IdTable<const Object*> ids_;
  IdTable<std::string_view> strings_;
  std::unordered_map<std::string, int32_t> libraries_;
  std::vector<std::pair<const ClassInfo*, int32_t>> byPointer_;
  std::unordered_map<std::string, int32_t> bySignature_;
};

}  // namespace

WriteResult Writer::Write(const ObjectPtr& root) {
  try {
    StreamWriter writer;
    return {writer.Run(root), {}};
  } catch (const WriteFailure& failure) {
    return {{}, failure.message.empty() ? "write failed" : failure.message};
  }
}

}  // namespace engine::nrbf
