#pragma once

#include <bit>
#include <cstdint>
#include <memory>

#include "engine/core/date_time.h"
#include "engine/nrbf/format.h"

namespace engine::nrbf {

class Object;
class ClassObject;
class ArrayObject;
class StringObject;
using ObjectPtr = std::shared_ptr<Object>;

// One member or element of an object graph: null, a primitive (its bits, with Char and Decimal
// carried as text in a string object), or an object. References exist only while a stream is
// being read, before they are linked to their objects.
class Value {
 public:
  enum class Kind : uint8_t { Null, Primitive, Object, Reference };

  Value() = default;

  static Value Primitive(PrimitiveType type, uint64_t bits) {
    Value v;
    v.kind_ = Kind::Primitive;
    v.primitive_ = type;
    v.bits_ = bits;
    return v;
  }
  static Value Text(PrimitiveType type, ObjectPtr text) {
    Value v = Primitive(type, 0);
    v.object_ = std::move(text);
    return v;
  }
  static Value Bool(bool b) { return Primitive(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value Int32(int32_t i) {
    return Primitive(PrimitiveType::Int32, static_cast<uint32_t>(i));
  }
  static Value Single(float f) {
    return Primitive(PrimitiveType::Single, std::bit_cast<uint32_t>(f));
  }
  static Value UInt64(uint64_t u) { return Primitive(PrimitiveType::UInt64, u); }
  static Value Date(engine::DateTime d) { return Primitive(PrimitiveType::DateTime, d.Raw()); }
  static Value Of(ObjectPtr object) {
    Value v;
    if (object) {
      v.kind_ = Kind::Object;
      v.object_ = std::move(object);
    }
    return v;
  }
  static Value Reference(int32_t id) {
    Value v;
    v.kind_ = Kind::Reference;
    v.bits_ = static_cast<uint32_t>(id);
    return v;
  }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsPrimitive(PrimitiveType type) const {
    return kind_ == Kind::Primitive && primitive_ == type;
  }
  PrimitiveType primitive() const { return primitive_; }
  uint64_t bits() const { return bits_; }
  int32_t referenceId() const { return static_cast<int32_t>(static_cast<uint32_t>(bits_)); }
  const ObjectPtr& object() const { return object_; }

  bool AsBool() const { return bits_ != 0; }
  int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits_)); }
  float AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(bits_)); }
  double AsDouble() const { return std::bit_cast<double>(bits_); }
  uint64_t AsUInt64() const { return bits_; }
  // Char and Decimal: the text; null for every other value.
  const StringObject* Text() const;

  // The object of this value if it is one of that kind, else null.
  const StringObject* AsString() const;
  const ClassObject* AsClass() const;
  const ArrayObject* AsArray() const;

 private:
  Kind kind_ = Kind::Null;
  PrimitiveType primitive_ = PrimitiveType::None;
  uint64_t bits_ = 0;
  ObjectPtr object_;
};

}  // namespace engine::nrbf
