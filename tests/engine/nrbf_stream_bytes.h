/*
 * Builds binary streams by hand, one record at a time, through chained calls that append to a
 * single string and return the builder. The record methods are made of the number and string
 * writers, which emit little-endian bytes whatever the host's order. Nothing is checked, so a test
 * can also write records that are out of order, cut short or contradictory.
 */
#pragma once

// Hand-made MS-NRBF streams for the reader's tests.

#include <cstdint>
#include <string>
#include <string_view>

namespace sunpatch_test {

class StreamBytes {
 public:
  StreamBytes& U8(uint8_t b) {
    bytes.push_back(static_cast<char>(b));
    return *this;
  }
  StreamBytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i)
      U8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBytes& U64(uint64_t v) {
    for (int i = 0; i < 8; ++i)
      U8(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  // The prefix counts bytes, seven bits at a time with the low group first: a length of 300
  // becomes 0xAC 0x02.
  StreamBytes& Str(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
      U8(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    U8(static_cast<uint8_t>(length));
    bytes.append(text);
    return *this;
  }
  // Always 17 bytes; `root` has to match the id of a later record for the stream to resolve.
  StreamBytes& Header(int32_t root = 1, int32_t major = 1) {
    return U8(0).I32(root).I32(-1).I32(major).I32(0);
  }
  StreamBytes& Library(int32_t id = 2, std::string_view name = "Test, Version=1.0.0.0") {
    return U8(12).I32(id).Str(name);
  }
  // ClassWithMembersAndTypes with one member `name` of binary type Object (a record follows).
  StreamBytes& ObjectHolder(int32_t id, std::string_view className = "Holder",
                            int32_t library = 2) {
    return U8(5).I32(id).Str(className).I32(1).Str("next").U8(2).I32(library);
  }
  // ClassWithMembersAndTypes with one Int32 member.
  StreamBytes& IntHolder(int32_t id, int32_t value, int32_t library = 2) {
    return U8(5).I32(id).Str("Number").I32(1).Str("value").U8(0).U8(8).I32(library).I32(value);
  }
  StreamBytes& Reference(int32_t id) { return U8(9).I32(id); }
  StreamBytes& End() { return U8(11); }

  std::string bytes;
};

}  // namespace sunpatch_test
