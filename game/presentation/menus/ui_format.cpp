/*
 * Replaces numbered places in a text in one pass from left to right, copying everything else
 * through unchanged.
 */
#include "game/presentation/menus/ui_format.h"

namespace game {

std::string UiFormat::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const size_t close = format.find('}', i);
      // An unclosed brace or an empty "{}" is ordinary text.
      if (close != std::string_view::npos && close > i + 1) {
        size_t index = 0;
        bool digits = true;
        for (size_t j = i + 1; j < close; ++j) {
          if (format[j] < '0' || format[j] > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<size_t>(format[j] - '0');
        }
        if (digits && index < args.size()) {
          out += args[index];
          // Jumping to the closing brace means inserted text is not scanned again, so braces
          // inside an argument stay literal.
          i = close;
          continue;
        }
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

}  // namespace game
