/*
 * Narrows a value to the concrete object it holds, or null; the pointers are borrowed and last
 * only while something still owns the object.
 */
#include "engine/nrbf/value.h"

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/string_object.h"

namespace engine::nrbf {

const StringObject* Value::Text() const {
  // Numbers are primitives too, but Primitive leaves their object_ null.
  if (kind_ != Kind::Primitive || !object_) return nullptr;
  return static_cast<const StringObject*>(object_.get());
}

const StringObject* Value::AsString() const {
  // Of sets Kind::Object only for a non-null pointer, hence no null test before the dereference.
  if (kind_ != Kind::Object || object_->kind() != Object::Kind::String) return nullptr;
  return static_cast<const StringObject*>(object_.get());
}

const ClassObject* Value::AsClass() const {
  if (kind_ != Kind::Object || object_->kind() != Object::Kind::Class) return nullptr;
  return static_cast<const ClassObject*>(object_.get());
}

const ArrayObject* Value::AsArray() const {
  if (kind_ != Kind::Object || object_->kind() != Object::Kind::Array) return nullptr;
  return static_cast<const ArrayObject*>(object_.get());
}

}  // namespace engine::nrbf
