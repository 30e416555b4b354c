/*
 * Finds curves by asset name. The first request lists the JSON files in the curve folder, loads
 * each by its file name and keeps the results in one per-run list, which later lookups scan from
 * the start.
 */
#include "state/TweenCurveUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace BRISEL {

namespace fs = std::filesystem;

namespace {
constexpr const char* kFolder = "AnimationCurves";

std::vector<std::string> CurveNames() {
  std::vector<std::string> names;
  const fs::path folder = fs::path(engine::Resources::contentRoot()) / "resources" / kFolder;
  std::error_code ec;
  // A missing folder gives an empty list without a warning.
  if (!fs::is_directory(folder, ec)) return names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    // The stem drops the extension: "Bounce.json" is listed as "Bounce", which becomes the load
    // path "AnimationCurves/Bounce".
    if (p.extension() == ".json" && it->is_regular_file(ec)) names.push_back(p.stem().string());
  }
  if (ec) engine::Log::Warning(std::string("Could not list the curve folder: ") + ec.message());
  // Directory iteration has no guaranteed order; sorting keeps the first match in Get() the same
  // everywhere.
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

PerRun<std::vector<engine::Ref<AnimationCurveAsset>>> TweenCurveUtils::_curveAssets;

const std::vector<engine::Ref<AnimationCurveAsset>>& TweenCurveUtils::CurveAssets() {
  std::vector<engine::Ref<AnimationCurveAsset>>& assets = *_curveAssets;
  if (assets.empty())
    for (const std::string& name : CurveNames())
      if (AnimationCurveAsset* a = engine::LoadSettings<AnimationCurveAsset>(std::string(kFolder) + "/" + name))
        assets.emplace_back(a);
  return assets;
}

AnimationCurveAsset* TweenCurveUtils::Get(const std::string& name) {
  for (const auto& ref : CurveAssets())
    if (AnimationCurveAsset* a = ref.get(); a && a->name() == name) return a;
  return nullptr;
}

const engine::AnimationCurve* TweenCurveUtils::GetCurve(const std::string& name) {
  AnimationCurveAsset* a = Get(name);
  // This points into the asset, so it must not outlive it.
  return a ? &a->curve : nullptr;
}

}  // namespace BRISEL
