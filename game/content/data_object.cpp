#include "game/content/data_object.h"

namespace game {

// Defined here so the record's type information lives in one object file.
DataObject::~DataObject() = default;

}  // namespace game
