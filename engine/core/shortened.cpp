#include "engine/core/shortened.h"

namespace engine {

std::string Shortened(std::string_view text, size_t most) {
  if (text.size() <= most) return std::string(text);
  size_t cut = most;
  // Back off to the first byte of the character the cut falls in.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  std::string shortened(text.substr(0, cut));
  shortened += "...";
  return shortened;
}

}  // namespace engine
