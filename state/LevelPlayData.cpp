#include "state/LevelPlayData.h"

#include "engine/core/JsonRecord.h"

std::string LevelPlayData::Serialize() {
  List_Objects = Dic_Objects.Values();
  return engine::JsonRecord::ToText(*this);
}

bool LevelPlayData::Deserialize(const std::string& text) {
  if (!engine::JsonRecord::FromText(text, *this)) return false;
  Dic_Objects.Assign(List_Objects, [](const LevelSceneObject& o) { return o.name; });
  return true;
}
