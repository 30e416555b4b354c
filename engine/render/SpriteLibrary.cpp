/*
 * Turns a sprite path into a new sprite by trying sources in a fixed order. Load goes through
 * Resources, whose registered loader calls Make; Make looks first in the definitions stored by
 * Define, then among the generated shapes, then under the sprite folder. Each of these fills or
 * finds a Definition and hands it to Build, so the branches differ mainly in where shape, colour
 * and borders come from. Define has to run before a path is first built for its values to be used.
 */
#include "engine/render/SpriteLibrary.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

namespace {
struct LibraryState {
  std::map<std::string, SpriteLibrary::Definition> definitions;
};
// The function-local static is constructed on first use, so Define also works from the static
// initialisers of other source files.
LibraryState& State() {
  static LibraryState s;
  return s;
}

// Shapes reachable as "Generated/<name>". Image is left out, so "Generated/Image" matches nothing
// here and ends in the warning, unless it was defined.
constexpr SpriteShape kShapes[] = {SpriteShape::Solid,   SpriteShape::RoundedRect, SpriteShape::Circle,
                                   SpriteShape::Arrow,   SpriteShape::Star,        SpriteShape::Coin,
                                   SpriteShape::Diamond, SpriteShape::Ticket,      SpriteShape::Lock,
                                   SpriteShape::Check,   SpriteShape::Cross};

std::string LastSegment(const std::string& path) {
  auto slash = path.find_last_of('/');
  // "Texture/ui/coin" gives "coin", a path without a slash comes back whole, and one ending in a
  // slash gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a placeholder looks like, from the words in its name.
SpriteShape GuessShape(const std::string& name) {
  // Matching ignores case and finds words anywhere in the name. The first hit wins, so order
  // matters: "gold_star" is a coin, and "ticket" has to be tested before "tick" or tickets would
  // become check marks.
  std::string n = Strings::ToLower(name);
  auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
  if (has("coin") || has("gold") || has("money")) return SpriteShape::Coin;
  if (has("diamond") || has("gem")) return SpriteShape::Diamond;
  if (has("ticket") || has("video")) return SpriteShape::Ticket;
  if (has("lock")) return SpriteShape::Lock;
  if (has("star")) return SpriteShape::Star;
  if (has("arrow")) return SpriteShape::Arrow;
  if (has("check") || has("tick")) return SpriteShape::Check;
  if (has("close") || has("cross")) return SpriteShape::Cross;
  if (has("circle") || has("dot") || has("round")) return SpriteShape::Circle;
  return SpriteShape::RoundedRect;
}

Color ShapeColor(SpriteShape shape, const std::string& name) {
  switch (shape) {
    case SpriteShape::Coin: return Color(1.0f, 0.8f, 0.2f);
    case SpriteShape::Star: return Color(1.0f, 0.86f, 0.25f);
    case SpriteShape::Diamond: return Color(0.35f, 0.8f, 1.0f);
    case SpriteShape::Ticket: return Color(0.95f, 0.45f, 0.6f);
    case SpriteShape::Lock: return Color(0.6f, 0.62f, 0.68f);
    case SpriteShape::Check: return Color(0.3f, 0.85f, 0.35f);
    case SpriteShape::Cross: return Color(0.9f, 0.3f, 0.3f);
    // Shapes without a fixed colour, such as rounded rectangles and circles, take one from the
    // name below.
    default: break;
  }
  // A stable pastel hue per name (FNV-1a), so different pictures stay apart.
  std::uint32_t h = 2166136261u;
  // The unsigned char keeps bytes above 127 from being sign-extended, and the multiplication wraps
  // at 32 bits by design. A hash whose remainder by 360 is 90 gives hue 0.25; saturation and value
  // stay fixed.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return Color::HSVToRGB(static_cast<float>(h % 360u) / 360.0f, 0.45f, 0.92f);
}

std::unique_ptr<Sprite> Build(const std::string& path, const SpriteLibrary::Definition& d) {
  // The pivot is left at Create's default, the centre. A default definition of 128 pixels at 100
  // per unit is 1.28 units wide.
  auto s = Sprite::Create(path, Rect(0, 0, d.pixelSize.x, d.pixelSize.y), d.pixelsPerUnit);
  s->SetGenerated(d.shape, d.color);
  s->SetBorder(d.border);
  return s;
}
}  // namespace

// These names are also the path suffixes that Generated builds and Make compares, so renaming one
// changes which paths resolve.
const char* SpriteLibrary::ShapeName(SpriteShape shape) {
  switch (shape) {
    case SpriteShape::Image: return "Image";
    case SpriteShape::Solid: return "Solid";
    case SpriteShape::RoundedRect: return "RoundedRect";
    case SpriteShape::Circle: return "Circle";
    case SpriteShape::Arrow: return "Arrow";
    case SpriteShape::Star: return "Star";
    case SpriteShape::Coin: return "Coin";
    case SpriteShape::Diamond: return "Diamond";
    case SpriteShape::Ticket: return "Ticket";
    case SpriteShape::Lock: return "Lock";
    case SpriteShape::Check: return "Check";
    case SpriteShape::Cross: return "Cross";
  }
  return "Solid";
}

Sprite* SpriteLibrary::Load(const std::string& path) { return Resources::Load<Sprite>(path); }

Sprite* SpriteLibrary::Generated(SpriteShape shape) { return Load(std::string("Generated/") + ShapeName(shape)); }

void SpriteLibrary::Define(const std::string& path, const Definition& definition) {
  // A second definition of the same path replaces the first. Build copies the values, so sprites
  // already made do not change.
  State().definitions[path] = definition;
}

bool SpriteLibrary::IsUnderSpriteFolder(const std::string& path) {
  constexpr std::string_view kFolder = "Texture/";
  // The strict size test rejects the bare folder "Texture/", which names no sprite. The comparison
  // is case-sensitive.
  return path.size() > kFolder.size() && path.compare(0, kFolder.size(), kFolder) == 0;
}

std::string SpriteLibrary::IconFile(const std::string& path) {
  const std::string name = LastSegment(path);
  // An empty name or one containing ".." yields no file, which callers treat as having no icon.
  if (name.empty() || name.find("..") != std::string::npos) return {};
  std::string file = Resources::contentRoot() + "/icons/" + name + ".svg";
  std::error_code ec;
  // With the error_code overload, a failed lookup counts as no file instead of throwing.
  return std::filesystem::is_regular_file(file, ec) ? file : std::string();
}

std::unique_ptr<Sprite> SpriteLibrary::Make(const std::string& path) {
  if (path.empty()) {
    Log::Error("A sprite was asked for with an empty path");
    return nullptr;
  }
  auto& st = State();
  // Definitions come first, so content can override even a "Generated/" path.
  if (auto it = st.definitions.find(path); it != st.definitions.end()) {
    // A defined face draws its art where the content has some; the definition gives its slices.
    auto s = Build(path, it->second);
    if (IsUnderSpriteFolder(path)) s->SetVectorSource(IconFile(path));
    return s;
  }

  static const std::string kGenerated = "Generated/";
  // An unknown shape name falls out of the loop and on to the warning at the end.
  if (path.compare(0, kGenerated.size(), kGenerated) == 0) {
    std::string shapeName = path.substr(kGenerated.size());
    for (SpriteShape s : kShapes) {
      if (shapeName == ShapeName(s)) {
        Definition d;
        d.shape = s;
        d.pixelSize = Vector2(64, 64);
        // Rounded rectangles stretch as nine slices around their corners.
        if (s == SpriteShape::RoundedRect) d.border = Vector4(16, 16, 16, 16);
        return Build(path, d);
      }
    }
  }

  if (IsUnderSpriteFolder(path)) {
    std::string name = LastSegment(path);
    Definition d;
    d.shape = GuessShape(name);
    // The colour uses the name in its original case, so names differing only in case can get
    // different hues.
    d.color = ShapeColor(d.shape, name);
    auto s = Build(path, d);
    std::string icon = IconFile(path);
    // The placeholder flag is set just where no icon file was found.
    if (icon.empty())
      s->SetPlaceholder(true);
    else
      s->SetVectorSource(icon);
    return s;
  }
  Log::Warning("The sprite '" + path + "' could not be found");
  return nullptr;
}

}  // namespace engine
