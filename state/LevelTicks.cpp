/*
 * Lays out a bar's ticks from a list of reusable lines that grows as needed. All are hidden first,
 * so ticks of a longer bar do not linger.
 */
#include "state/LevelTicks.h"

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"

void LevelTicks::Place(std::vector<engine::Ref<engine::RectTransform>>& lines, engine::RectTransform* source,
                       engine::Transform* parent, int maxLv, float barLength) {
  for (auto& line : lines)
    if (line) line->gameObject().SetActive(false);
  for (int i = 1; i <= maxLv; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    engine::RectTransform* line = at < lines.size() ? lines[at].get() : nullptr;
    if (!line) {
      if (!source) break;
      engine::SceneObject* copy = engine::Instantiate(source->gameObject(), parent);
      line = copy ? dynamic_cast<engine::RectTransform*>(&copy->transform()) : nullptr;
      if (!line) break;
      // An empty entry is refilled in place, which keeps lines[i - 1] the tick of step i.
      if (at < lines.size())
        lines[at] = line;
      else
        lines.emplace_back(line);
    }
    // For maxLv 4 and length 200 the ticks stand at 50, 100, 150 and 200.
    line->SetAnchoredPosition(engine::Vector2(barLength / static_cast<float>(maxLv) * static_cast<float>(i), 0.0f));
    line->gameObject().SetActive(true);
  }
}
