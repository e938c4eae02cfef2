/*
 * Walks an object graph breadth-first and turns it into stream bytes. Run gives the root its id
 * and drains a queue; writing an object puts its primitives, strings and value types in place,
 * while other objects become references and join the queue when first met. ids_ remembers the id
 * of each queued object, so shared objects and cycles are written once. A failure at any depth
 * throws StreamFailure, which Writer::Write turns into an error text without bytes.
 */
#include "engine/nrbf/writer.h"

#include <deque>
#include <string_view>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/id_table.h"
#include "engine/nrbf/stream_builder.h"
#include "engine/nrbf/string_object.h"

namespace engine::nrbf {

namespace {

// Failures are rare: their messages are made out of line, away from the paths that run for
// every value.
template <class... Parts>
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void Fail(const Parts&... parts) {
  std::string message;
  (message.append(parts), ...);
  throw StreamFailure{std::move(message)};
}

// Holds the state of one run: the queue, the ids and the output start empty, so each graph needs
// its own instance.
class GraphWriter {
 public:
  std::string Run(const ObjectPtr& root) {
    if (!root) Fail("no root object");
    out_.Header();
    bool inserted;
    // The root is entered before the loop, so a member that points back at it becomes a reference
    // and not a second copy.
    ids_.FindOrInsert(root.get(), out_.NextId(), inserted);
    queue_.push_back(root.get());
    while (!queue_.empty()) {
      const Object* object = queue_.front();
      queue_.pop_front();
      WriteObject(*object, ids_.Find(object));
    }
    return out_.Finish();
  }

 private:
  void WriteObject(const Object& object, int32_t id) {
    switch (object.kind()) {
      case Object::Kind::Class:
        WriteClass(static_cast<const ClassObject&>(object), id);
        break;
      case Object::Kind::Array:
        WriteArray(static_cast<const ArrayObject&>(object), id);
        break;
      case Object::Kind::String:
        out_.Put(RecordType::BinaryObjectString);
        out_.PutInt32(id);
        out_.PutString(static_cast<const StringObject&>(object).value);
        break;
    }
  }

  void WriteClass(const ClassObject& object, int32_t id) {
    const ClassInfo& info = *object.info;
    // The loop below indexes names and types by the position of the value, so the three lists must
    // agree in length.
    if (info.memberTypes.size() != info.memberNames.size() ||
        object.values.size() != info.memberNames.size()) {
      Fail("class ", info.name, " has values that do not match its members");
    }
    out_.ClassHeader(info, id);
    for (size_t i = 0; i < object.values.size(); ++i) {
      const TypeInfo& type = info.memberTypes[i];
      // A declared primitive goes out as bare bytes, its type being known from the class metadata;
      // anything else needs a record that tells its kind.
      if (info.withTypes && type.binaryType == BinaryType::Primitive) {
        PutPrimitive(object.values[i], type.primitive, info.name, info.memberNames[i]);
      } else {
        PutValueRecord(object.values[i], info.name, info.memberNames[i]);
      }
    }
  }

  void PutPrimitive(const Value& value, PrimitiveType type, const std::string& owner,
                    const std::string& member) {
    // The bytes carry no type of their own, so a mismatch has to stop the write: a reader would
    // take them for the declared type.
    if (!value.IsPrimitive(type)) {
      Fail(owner, ".", member, " must hold a ", PrimitiveName(type));
    }
    // These two are held as text, not as bits. A decimal goes out as a string, a char as its bare
    // bytes with no length in front.
    if (type == PrimitiveType::Char || type == PrimitiveType::Decimal) {
      const StringObject* text = value.Text();
      if (!text) Fail(owner, ".", member, " has no text");
      if (type == PrimitiveType::Decimal) {
        out_.PutString(text->value);
      } else {
        for (char c : text->value)
          out_.PutByte(static_cast<uint8_t>(c));
      }
      return;
    }
    out_.PutRaw(value.bits(), PrimitiveSize(type));
  }

  void PutValueRecord(const Value& value, const std::string& owner, const std::string& member) {
    switch (value.kind()) {
      case Value::Kind::Null:
        out_.Put(RecordType::ObjectNull);
        return;
      case Value::Kind::Primitive:
        out_.Put(RecordType::MemberPrimitiveTyped);
        out_.PutByte(static_cast<uint8_t>(value.primitive()));
        PutPrimitive(value, value.primitive(), owner, member);
        return;
      case Value::Kind::Reference:
        Fail(owner, ".", member, " holds an unlinked reference");
      case Value::Kind::Object:
        break;
    }
    const Object* object = value.object().get();
    if (object->kind() == Object::Kind::String) {
      out_.StringValue(static_cast<const StringObject*>(object)->value);
      return;
    }
    if (object->kind() == Object::Kind::Class &&
        static_cast<const ClassObject*>(object)->inlineValue) {
      // Value types recurse here and do not queue, so the depth is capped: 64 levels pass, the
      // 65th fails. A throw leaves the count raised, but it ends the run too.
      if (++inlineDepth_ > kMaxInlineDepth) Fail("value types nested too deep");
      // The id is written negative and is not entered in ids_: nothing refers back to a value
      // type, and one met twice is written twice.
      WriteClass(*static_cast<const ClassObject*>(object), -out_.NextId());
      --inlineDepth_;
      return;
    }
    bool fresh;
    // The id is only peeked at, since an object met before keeps its own. With 7 next, a new
    // object is stored under 7 and queued; met again, it comes back as 7 with fresh false.
    const int32_t id = ids_.FindOrInsert(object, out_.PeekId(), fresh);
    if (!fresh) {
      out_.Refer(id);
      return;
    }
    out_.NewReference();
    queue_.push_back(object);
  }

  void WriteArray(const ArrayObject& array, int32_t id) {
    const int64_t length = array.Length();
    if (array.lengths.empty() || array.HeldEnd() > length ||
        (!array.positions.empty() && array.positions.size() != array.elements.size())) {
      Fail("an array holds more elements than its lengths allow");
    }
    const TypeInfo& element = array.element;
    out_.ArrayHeader(id, array.arrayType, array.lengths, array.lowerBounds, element);
    if (element.binaryType == BinaryType::Primitive) {
      // Primitives have no null runs, so each position is written, not just the held elements.
      for (int64_t i = 0; i < length; ++i) {
        PutPrimitive(array.At(i), element.primitive, "array", "element");
      }
      return;
    }
    // Only the held elements are visited: the nulls between them, however many, are runs.
    int64_t next = 0;
    for (size_t k = 0; k < array.elements.size(); ++k) {
      const Value& value = array.elements[k];
      // A held null does not advance next, so it joins the run around it. Positions must ascend:
      // for length 10 with values at 2 and 5, the runs are 2, 2 and, after the loop, 4.
      if (value.IsNull()) continue;
      const int64_t at = array.PositionOf(k);
      out_.Nulls(at - next);
      PutValueRecord(value, "array", "element");
      next = at + 1;
    }
    out_.Nulls(length - next);
  }

  static constexpr int kMaxInlineDepth = 64;

  StreamBuilder out_;
  int inlineDepth_ = 0;
  // Plain pointers: the caller's root has to keep the graph alive and unchanged until Run returns.
  std::deque<const Object*> queue_;
  IdTable<const Object*> ids_;
};

}  // namespace

WriteResult Writer::Write(const ObjectPtr& root) {
  try {
    GraphWriter writer;
    return {writer.Run(root), {}};
  } catch (const StreamFailure& failure) {
    // An empty error reads as success in ok(), so a failure without a message still gets a text.
    return {{}, failure.message.empty() ? "write failed" : failure.message};
  }
}

}  // namespace engine::nrbf
