// Content files are edited by hand: whatever bytes a file holds, the loader answers with content
// or with one message, and never crashes.
#include "game/content/content_loader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const game::ContentLoadResult result =
      game::ContentLoader::LoadFiles({{"fuzz.json", text}}, "fuzz");
  if (!result && result.error.empty()) __builtin_trap();
  return 0;
}
