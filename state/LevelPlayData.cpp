#include "state/LevelPlayData.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/JsonRecord.h"

std::string LevelPlayData::Serialize() {
  List_Objects = Dic_Objects.Values();
  return ListText();
}

std::string LevelPlayData::ListText() {
  // Sized before it is written: a text grown by doubling would be held one and a half times over.
  std::size_t size = 0;
  WriteListText([&size](std::string_view piece) { size += piece.size(); });
  std::string text;
  text.reserve(size);
  WriteListText([&text](std::string_view piece) { text.append(piece); });
  return text;
}

void LevelPlayData::WriteListText(const engine::TextSink& put) {
  // The record's text as JsonRecord writes it: the list is its last member, so the text is the
  // head's with an empty list, less the closing "]}", then the objects between commas, then "]}".
  std::string piece;
  {
    LevelPlayData head;
    head.RootName = RootName;
    head.LevelKey = LevelKey;
    piece = engine::JsonRecord::ToText(head);
  }
  piece.resize(piece.size() - 2);
  put(piece);
  for (std::size_t i = 0; i < List_Objects.size(); ++i) {
    piece.clear();
    if (i > 0) piece += ',';
    engine::JsonRecord::AppendToText(piece, List_Objects[i]);
    put(piece);
  }
  put("]}");
}

void LevelPlayData::MergeListedNames() {
  std::vector<std::uint32_t> byName(List_Objects.size());
  for (std::size_t i = 0; i < byName.size(); ++i) byName[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(byName.begin(), byName.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return List_Objects[a].name < List_Objects[b].name; });
  std::vector<bool> dropped(List_Objects.size(), false);
  bool any = false;
  for (std::size_t i = 0; i < byName.size();) {
    std::size_t end = i + 1;
    while (end < byName.size() && List_Objects[byName[end]].name == List_Objects[byName[i]].name) ++end;
    if (end - i > 1) {
      // In list order within the run (stable sort): the first keeps its place, the last its value.
      List_Objects[byName[i]] = std::move(List_Objects[byName[end - 1]]);
      for (std::size_t k = i + 1; k < end; ++k) dropped[byName[k]] = true;
      any = true;
    }
    i = end;
  }
  if (!any) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < List_Objects.size(); ++i)
    if (!dropped[i]) {
      if (kept != i) List_Objects[kept] = std::move(List_Objects[i]);
      ++kept;
    }
  List_Objects.resize(kept);
}

bool LevelPlayData::Deserialize(const std::string& text) {
  if (!engine::JsonRecord::FromText(text, *this)) return false;
  Dic_Objects.Assign(List_Objects, [](const LevelSceneObject& o) { return o.name; });
  return true;
}
