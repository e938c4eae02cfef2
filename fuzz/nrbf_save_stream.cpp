// Feeds arbitrary bytes to the save reader's direct way into the record: whatever it accepts,
// the general reader must accept too and make the same record of (the same bytes written
// back), and nothing may crash, leak or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/nrbf/reader.h"
#include "game/persistence/save_file_codec.h"
#include "game/persistence/save_stream_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto direct = game::SaveStreamReader::Read(bytes);
  if (!direct) return 0;
  const auto read = engine::nrbf::Reader::Read(bytes);
  if (!read.ok()) __builtin_trap();
  const auto general = game::SaveFileCodec::SaveDataFromGraph(read.root);
  if (!general.record) __builtin_trap();
  if (game::SaveFileCodec::Write(*direct).bytes !=
      game::SaveFileCodec::Write(*general.record).bytes) {
    __builtin_trap();
  }
  return 0;
}
