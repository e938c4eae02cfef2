/*
 * Decodes text one code point at a time, the lead byte giving the sequence length, and stops at
 * the first malformed one; empty text is valid.
 */
#include "engine/nrbf/utf8.h"

#include <cstdint>

namespace engine::nrbf {

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const uint8_t b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    int extra;
    uint32_t code;
    if ((b & 0xe0) == 0xc0) {
      extra = 1;
      code = b & 0x1f;
    } else if ((b & 0xf0) == 0xe0) {
      extra = 2;
      code = b & 0x0f;
    } else if ((b & 0xf8) == 0xf0) {
      extra = 3;
      code = b & 0x07;
    } else {
      return false;
    }
    // E2 82 at the end of the text has end - p = 2 and extra = 2, so p[2] is not read.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xc0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3f);
    }
    // Least code for each extra: C0 80 decodes to 0, below 0x80, so it is rejected as overlong.
    static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
      return false;
    }
    p += extra + 1;
  }
  return true;
}

}  // namespace engine::nrbf
