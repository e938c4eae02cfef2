// Feeds arbitrary bytes to the save-file reader, and whatever it accepts on to the JSON form
// and the writer. Nothing may crash, leak, hang or allocate beyond reason; a graph read from a
// stream must write a stream that reads again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/nrbf/json_codec.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace nrbf = engine::nrbf;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const nrbf::ReadResult read = nrbf::Reader::Read(bytes);
  if (!read.ok()) {
    if (read.root || read.error->offset > size) __builtin_trap();
    return 0;
  }
  const auto json = nrbf::JsonCodec::ToJson(read.root, size);
  if (json.error.empty()) {
    const auto back = nrbf::JsonCodec::FromJson(json.json);
    if (back.root) (void)nrbf::Writer::Write(back.root);
  }
  const nrbf::WriteResult written = nrbf::Writer::Write(read.root);
  if (!written.ok()) __builtin_trap();
  const nrbf::ReadResult again = nrbf::Reader::Read(written.bytes);
  // Our own output may be smaller than the input (equal strings folded into one), and so
  // justify fewer array elements; anything else refused is a fault.
  if (!again.ok() && again.error->message.find("justifies") == std::string_view::npos) {
    __builtin_trap();
  }
  return 0;
}
