/*
 * Maps primitive type codes to their .NET names and back through one fixed table, scanned from the
 * start in either direction, so a name that one lookup yields is a name the other accepts.
 */
#include "engine/nrbf/format.h"

#include <array>
#include <utility>

namespace engine::nrbf {

namespace {
constexpr std::array<std::pair<PrimitiveType, std::string_view>, 15> kNames = {{
    {PrimitiveType::Boolean, "Boolean"},
    {PrimitiveType::Byte, "Byte"},
    {PrimitiveType::Char, "Char"},
    {PrimitiveType::Decimal, "Decimal"},
    {PrimitiveType::Double, "Double"},
    {PrimitiveType::Int16, "Int16"},
    {PrimitiveType::Int32, "Int32"},
    {PrimitiveType::Int64, "Int64"},
    {PrimitiveType::SByte, "SByte"},
    {PrimitiveType::Single, "Single"},
    {PrimitiveType::TimeSpan, "TimeSpan"},
    {PrimitiveType::DateTime, "DateTime"},
    {PrimitiveType::UInt16, "UInt16"},
    {PrimitiveType::UInt32, "UInt32"},
    {PrimitiveType::UInt64, "UInt64"},
}};
}  // namespace

std::string_view PrimitiveName(PrimitiveType type) {
  for (const auto& [t, name] : kNames) {
    if (t == type) return name;
  }
  return {};
}

std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
  for (const auto& [t, n] : kNames) {
    if (n == name) return t;
  }
  return std::nullopt;
}

// Codes run from 1 to 16 with a gap at 4, which the enum leaves unassigned. So 3 and 5 pass, while
// 0, 4 and 17 do not.
bool IsValuePrimitive(uint8_t code) {
  return code >= 1 && code <= 16 && code != 4;
}

}  // namespace engine::nrbf
