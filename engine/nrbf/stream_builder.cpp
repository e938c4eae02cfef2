#include "engine/nrbf/stream_builder.h"

#include <algorithm>

namespace engine::nrbf {

namespace {

// The metadata key of a class: objects whose metadata matches share one full record.
std::string Signature(const ClassInfo& info) {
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

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void Fail(std::string message) {
  throw StreamFailure{std::move(message)};
}

}  // namespace

// Each thread keeps the buffer of its last stream: a game saves again and again, and a fresh
// buffer of a megabyte costs more in page faults (the allocator hands large blocks back to the
// system) than writing the records into it.
static thread_local std::string scratch;

StreamBuilder::StreamBuilder() : out_(std::move(scratch)) {
  scratch = std::string();
}

StreamBuilder::~StreamBuilder() {
  if (out_.capacity() > scratch.capacity()) scratch = std::move(out_);
}

void StreamBuilder::Header() {
  Put(RecordType::SerializedStreamHeader);
  PutInt32(1);
  PutInt32(-1);
  PutInt32(1);
  PutInt32(0);
}

std::string StreamBuilder::Finish() {
  Put(RecordType::MessageEnd);
  std::string bytes(out_.data(), used_);
  used_ = 0;
  return bytes;
}

// The output grows in large steps and is written straight into, as a save is hundreds of
// thousands of small pieces.
void StreamBuilder::Grow(size_t count) {
  out_.resize(std::max({out_.size() * 2, used_ + count, size_t{1} << 16}));
}

void StreamBuilder::PutString(std::string_view text) {
  auto length = static_cast<uint32_t>(text.size());
  while (length >= 0x80) {
    PutByte(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  PutByte(static_cast<uint8_t>(length));
  if (!text.empty()) std::memcpy(Reserve(text.size()), text.data(), text.size());
}

void StreamBuilder::EnsureLibrary(const std::string& name) {
  if (name.empty() || libraries_.contains(name)) return;
  const int32_t id = NextId();
  libraries_.emplace(name, id);
  Put(RecordType::BinaryLibrary);
  PutInt32(id);
  PutString(name);
}

void StreamBuilder::PutTypeDetail(const TypeInfo& type) {
  switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      PutByte(static_cast<uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      PutString(type.className);
      break;
    case BinaryType::Class: {
      auto library = libraries_.find(type.library);
      if (library == libraries_.end()) Fail("class " + type.className + " names no library");
      PutString(type.className);
      PutInt32(library->second);
      break;
    }
    default:
      break;
  }
}

void StreamBuilder::ClassHeader(const ClassInfo& info, int32_t id) {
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
    return;
  }
  EnsureLibrary(info.library);
  for (const TypeInfo& type : info.memberTypes) {
    if (type.binaryType == BinaryType::Class) {
      if (type.library.empty()) {
        Fail("member type " + type.className + " of " + info.name + " names no library");
      }
      EnsureLibrary(type.library);
    }
  }
  const bool system = info.library.empty();
  if (info.withTypes) {
    Put(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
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

void StreamBuilder::ArrayHeader(int32_t id, BinaryArrayType arrayType,
                                const std::vector<int32_t>& lengths,
                                const std::vector<int32_t>& lowerBounds, const TypeInfo& element) {
  const bool single =
      arrayType == BinaryArrayType::Single && lengths.size() == 1 && lowerBounds.empty();
  if (single && element.binaryType == BinaryType::Primitive) {
    Put(RecordType::ArraySinglePrimitive);
    PutInt32(id);
    PutInt32(lengths[0]);
    PutByte(static_cast<uint8_t>(element.primitive));
    return;
  }
  if (single && element.binaryType == BinaryType::String) {
    Put(RecordType::ArraySingleString);
    PutInt32(id);
    PutInt32(lengths[0]);
    return;
  }
  if (single && element.binaryType == BinaryType::Object) {
    Put(RecordType::ArraySingleObject);
    PutInt32(id);
    PutInt32(lengths[0]);
    return;
  }
  if (element.binaryType == BinaryType::Class) EnsureLibrary(element.library);
  Put(RecordType::BinaryArray);
  PutInt32(id);
  PutByte(static_cast<uint8_t>(arrayType));
  PutInt32(static_cast<int32_t>(lengths.size()));
  for (int32_t dimension : lengths)
    PutInt32(dimension);
  for (int32_t bound : lowerBounds)
    PutInt32(bound);
  PutByte(static_cast<uint8_t>(element.binaryType));
  PutTypeDetail(element);
}

void StreamBuilder::StringValue(std::string_view text) {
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
}

int32_t StreamBuilder::NewReference() {
  const int32_t id = NextId();
  lastLookedUp_ = id;
  Put(RecordType::MemberReference);
  PutInt32(id);
  return id;
}

// The .NET formatter looks every object it refers to up in its table of ids, remembering the
// last one it looked up; a reference to an object seen before that is not that last one costs
// it an id. Ours are to be its ids, so this spends the same.
void StreamBuilder::Refer(int32_t id) {
  if (id != lastLookedUp_) NextId();
  lastLookedUp_ = id;
  Put(RecordType::MemberReference);
  PutInt32(id);
}

void StreamBuilder::Nulls(int64_t count) {
  if (count <= 0) return;
  if (count == 1) {
    Put(RecordType::ObjectNull);
  } else if (count < 256) {
    Put(RecordType::ObjectNullMultiple256);
    PutByte(static_cast<uint8_t>(count));
  } else {
    Put(RecordType::ObjectNullMultiple);
    PutInt32(static_cast<int32_t>(count));
  }
}

}  // namespace engine::nrbf
