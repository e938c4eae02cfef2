#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nrbf/class_info.h"
#include "engine/nrbf/format.h"
#include "engine/nrbf/id_table.h"
#include "engine/nrbf/type_info.h"

namespace engine::nrbf {

// Thrown when what is to be written cannot be: the writer turns it into its error.
struct StreamFailure {
  std::string message;
};

// The records of one MS-NRBF stream, put straight into one buffer, numbered as the .NET
// formatter numbers them. Whoever walks the objects (the graph writer, or a codec that writes
// its records without making a graph first) decides what comes next; this keeps the ids, the
// libraries, each class's metadata and the strings already written, so that equal walks give
// equal bytes.
class StreamBuilder {
 public:
  StreamBuilder();
  ~StreamBuilder();
  StreamBuilder(const StreamBuilder&) = delete;
  StreamBuilder& operator=(const StreamBuilder&) = delete;

  // The serialization header, naming object 1 as the root.
  void Header();
  // The message end; the bytes of the stream.
  std::string Finish();

  int32_t NextId() { return nextId_++; }
  // The id that the next new object will get.
  int32_t PeekId() const { return nextId_; }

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
  void PutString(std::string_view text);

  // The record that opens an object of a class: its metadata in full the first time metadata
  // equal to it is written, its class's libraries before that, and a reference to the first
  // object's metadata after. Ids of value types written in place are negative.
  void ClassHeader(const ClassInfo& info, int32_t id);
  // The record that opens an array: the short forms for single arrays of primitives, strings
  // and objects, the general one for everything else.
  void ArrayHeader(int32_t id, BinaryArrayType arrayType, const std::vector<int32_t>& lengths,
                   const std::vector<int32_t>& lowerBounds, const TypeInfo& element);
  void PutTypeDetail(const TypeInfo& type);

  // A string where a value belongs: the string itself the first time its text is met, a
  // reference after. The text must outlive the builder.
  void StringValue(std::string_view text);
  // A reference to an object not written yet, which gets the next id; that id is returned.
  int32_t NewReference();
  // A reference to an object that has an id already.
  void Refer(int32_t id);
  // `count` nulls in an array, folded as the formatter folds them.
  void Nulls(int64_t count);

 private:
  char* Reserve(size_t count) {
    if (used_ + count > out_.size()) Grow(count);
    char* at = out_.data() + used_;
    used_ += count;
    return at;
  }
  void Grow(size_t count);
  void EnsureLibrary(const std::string& name);

  std::string out_;
  size_t used_ = 0;
  int32_t nextId_ = 1;
  int32_t lastLookedUp_ = 0;
  IdTable<std::string_view> strings_;
  std::unordered_map<std::string, int32_t> libraries_;
  // A stream has a few dozen classes: a short list beats hashing for each of its objects.
  std::vector<std::pair<const ClassInfo*, int32_t>> byPointer_;
  std::unordered_map<std::string, int32_t> bySignature_;
};

}  // namespace engine::nrbf
