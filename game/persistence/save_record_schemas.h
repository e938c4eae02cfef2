/*
 * Turns the member walks of the record kinds into class metadata and adds by hand that of the
 * lists, dictionaries, comparers and pairs around them. Each accessor builds its ClassInfo on
 * first use and then returns the same object. The stream reader compares member names and types
 * with it in order, and compares addresses to tell which class a record belongs to, so a copy of a
 * schema would not match.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/class_info.h"
#include "engine/nrbf/collections.h"
#include "game/persistence/save_record_kinds.h"

// The metadata of every class in the save files, as the formatter writes it: what the stream
// writer puts out and what the stream reader expects to find.
namespace game::save_records {

using nrbf::ClassInfo;
using nrbf::Collections;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::TypeName;

// A record class's member names and types, declared as the graph encoder declares them.
class SchemaVisitor {
 public:
  explicit SchemaVisitor(ClassInfo& info) : info_(info) {}

  // The value is ignored; only its type picks the overload. An int64_t member would convert
  // equally well to several of these and not compile, so a new member type needs an overload of
  // its own.
  void operator()(std::string_view name, const bool&) { Add(name, PrimitiveType::Boolean); }
  void operator()(std::string_view name, const int32_t&) { Add(name, PrimitiveType::Int32); }
  void operator()(std::string_view name, const float&) { Add(name, PrimitiveType::Single); }
  void operator()(std::string_view name, const uint64_t&) { Add(name, PrimitiveType::UInt64); }
  void operator()(std::string_view name, const engine::DateTime&) {
    Add(name, PrimitiveType::DateTime);
  }
  void operator()(std::string_view name, const std::string&) { Add(name, TypeInfo::String()); }
  void operator()(std::string_view name, const std::vector<std::string>&) {
    Add(name, TypeInfo::SystemClass(Collections::ListClassName(kString)));
  }
  // Named after the declared base whatever the elements are: a plant list holding flowers is still
  // a list of PlantSaveData.
  template <class Base>
  void operator()(std::string_view name, const SaveData::List<Base>&) {
    Add(name, TypeInfo::SystemClass(Collections::ListClassName(RecordType<Base>())));
  }
  void operator()(std::string_view name, const CountMap&) {
    Add(name, TypeInfo::SystemClass(Collections::DictionaryClassName(kString, kInt32)));
  }
  // The slot table is a plain array, not a list. This name is a literal, so it does not follow a
  // rename of SaveSlotInfo as kName does.
  void operator()(std::string_view name, const std::vector<std::optional<SaveSlotInfo>>&) {
    Add(name, TypeInfo::Class("SaveSlotInfo[]", kLibraryName));
  }

 private:
  void Add(std::string_view name, PrimitiveType type) { Add(name, TypeInfo::Primitive(type)); }
  // Both vectors grow together, so index i means the same member in each.
  void Add(std::string_view name, TypeInfo type) {
    info_.memberNames.emplace_back(name);
    info_.memberTypes.push_back(std::move(type));
  }

  ClassInfo& info_;
};

// Each class's metadata is made once per process: every stream refers to the same objects.
template <class T>
const ClassInfo& Schema() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = Kind<T>::kName;
    c.library = kLibraryName;
    SchemaVisitor visitor(c);
    // Const, so the walk binds to the visitor's const overloads; T must be default constructible.
    const T blank{};
    Kind<T>::Members(blank, visitor);
    return c;
  }();
  return info;
}

// Sets no library, which makes the stream reader expect a system class record. It then reads the
// array reference, the size and the version in this order.
inline ClassInfo ListInfo(const TypeName& element) {
  ClassInfo c;
  c.name = Collections::ListClassName(element);
  c.memberNames = {"_items", "_size", "_version"};
  c.memberTypes = {Collections::ArrayMemberType(element), TypeInfo::Primitive(PrimitiveType::Int32),
                   TypeInfo::Primitive(PrimitiveType::Int32)};
  return c;
}
template <class Base>
const ClassInfo& ListSchema() {
  static const ClassInfo info = ListInfo(RecordType<Base>());
  return info;
}
inline const ClassInfo& StringListSchema() {
  static const ClassInfo info = ListInfo(kString);
  return info;
}

// An empty dictionary writes no KeyValuePairs, so it has metadata of its own.
inline const ClassInfo& DictionarySchema(bool empty) {
  auto make = [](bool withPairs) {
    ClassInfo c;
    c.name = Collections::DictionaryClassName(kString, kInt32);
    c.memberNames = {"Version", "Comparer", "HashSize"};
    c.memberTypes = {TypeInfo::Primitive(PrimitiveType::Int32),
                     TypeInfo::SystemClass(Collections::ComparerClassName(kString)),
                     TypeInfo::Primitive(PrimitiveType::Int32)};
    // Comes last, so the first three members keep their places in both forms.
    if (withPairs) {
      c.memberNames.push_back("KeyValuePairs");
      c.memberTypes.push_back(
          TypeInfo::SystemClass(Collections::PairClassName(kString, kInt32) + "[]"));
    }
    return c;
  };
  // Both forms are built on the first call, whichever is asked for. They share a class name, so
  // only the address or the member list tells them apart.
  static const ClassInfo full = make(true);
  static const ClassInfo bare = make(false);
  return empty ? bare : full;
}
// The comparer has no members, so its name is all there is to declare.
inline const ClassInfo& ComparerSchema() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = Collections::ComparerClassName(kString);
    return c;
  }();
  return info;
}
inline const ClassInfo& PairSchema() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = Collections::PairClassName(kString, kInt32);
    c.memberNames = {"key", "value"};
    c.memberTypes = {Collections::MemberType(kString), Collections::MemberType(kInt32)};
    return c;
  }();
  return info;
}

}  // namespace game::save_records
