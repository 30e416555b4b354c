#pragma once
// A level snapshot: which trash and bonus objects are still in the level. Saved as its list; the
// map by object name is the working form.
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "state/LevelSceneObject.h"
#include "state/OrderedMap.h"

class LevelPlayData {
 public:
  std::string RootName;
  int LevelKey = 0;
  std::vector<LevelSceneObject> List_Objects;
  OrderedMap<std::string, LevelSceneObject> Dic_Objects;

  template <class V>
  void Visit(V& v) {
    v("RootName", RootName);
    v("LevelKey", LevelKey);
    v("List_Objects", List_Objects);
  }

  // The list rebuilt from the map, then the JSON text.
  std::string Serialize();
  // The JSON text of the list as it stands (the map is not read).
  std::string ListText();
  // The same text in pieces of one object each: a level's snapshot runs to some 200 kB and is
  // saved while the level is loaded, so it goes to the store without being held whole.
  void WriteListText(const engine::TextSink& put);
  // Names listed more than once are listed once, in their first place with their last value: the
  // list the map would give. A record can so be made as its list without building the map.
  void MergeListedNames();
  // Reads the text (false when it does not read) and rebuilds the map from the list.
  bool Deserialize(const std::string& text);
};
