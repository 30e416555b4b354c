/*
 * Collects helpers for textures, hierarchy paths, button clicks, folders, number lists and
 * on-screen tests. Texture functions that build a new texture leave their source alive and hand
 * the result to the caller, with null for input they cannot use. Moving a folder gathers the files
 * first, moves them one by one and then deletes the source through the same recursive delete that
 * callers can use directly. Number lists go through one strict parser, and the click helper
 * installs its press and release effects on an EventTriggerListener.
 */
#include "base/Extensions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "base/EventTriggerListener.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "base/TextParts.h"

namespace fs = std::filesystem;
using engine::Texture2D;

namespace ContainerCoreMain {

namespace {

// Tags both the press and the release tween, so that the release's completion callback can ask
// whether one of them is still running.
constexpr const char* kButtonTweenId = "common_button_rotate";

template <class N>
bool ParseNumber(std::string_view text, N& out) {
  text = engine::Strings::Trim(text);
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be consumed: "12abc" fails, and so does "1.5" when N is int. An
  // out-of-range number fails through ec.
  return ec == std::errc() && end == text.data() + text.size();
}

// Strips backslashes and spaces, not forward slashes; MoveDirectory removes those in a later step,
// after Forward has unified the separators.
std::string TrimEndSlashesAndBlanks(std::string s) {
  while (!s.empty() && (s.back() == '\\' || s.back() == ' ')) s.pop_back();
  return s;
}

std::string Forward(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// A folder path without its closing "/", so that it is a prefix of the paths below it.
std::string WithoutClosingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  // The size check above keeps a lone "/" intact, as stripping it would leave an empty path.
  return s;
}

// Compares whole path components, so "/ab" is not inside "/a", while "/a/b" is. A path counts as
// inside itself. weakly_canonical accepts a path whose tail does not exist yet, as a move target
// may not.
bool IsInside(const fs::path& inner, const fs::path& outer) {
  const fs::path a = fs::weakly_canonical(inner), b = fs::weakly_canonical(outer);
  auto mismatch = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return mismatch.first == b.end();
}

}  // namespace

const std::array<int, 13>& Extensions::mPowerOfTwo() {
  static const std::array<int, 13> table = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096};
  return table;
}

Texture2D* Extensions::Scale(Texture2D* src, float scale, engine::Material* mat) {
  if (scale >= 1.0f) {
    if (scale > 1.0f) engine::Log::Error("Error scale");
    return src;
  }
  if (!src) return nullptr;
  return Resize(src, static_cast<int>(static_cast<float>(src->width()) * scale),
                static_cast<int>(static_cast<float>(src->height()) * scale), mat);
}

Texture2D* Extensions::Resize(Texture2D* src, int targetX, int targetY, engine::Material* mat) {
  if (!src) return nullptr;
  if (targetX < 1 || targetY < 1) {
    engine::Log::Error(fmt::format("Resize: no texture of {} x {}", targetX, targetY));
    return nullptr;
  }
  engine::RenderTexture* target = engine::RenderTexture::Create(targetX, targetY, 24);
  // Remembered so that the caller's render target can be put back at the end.
  engine::RenderTexture* previous = engine::RenderTexture::active();
  if (mat) {
    engine::RenderTexture::SetActive(target);
    // The material keeps src as its main texture after the call.
    mat->SetMainTexture(src);
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    mat->SetPass(0);
    engine::GL::Begin(engine::GL::QUADS);
    // Draws one quad over the unit square with texture coordinates equal to the positions, so the
    // material's first pass covers the target with the whole source.
    engine::GL::TexCoord2(0, 1);
    engine::GL::Vertex3(0, 1, 0);
    engine::GL::TexCoord2(1, 1);
    engine::GL::Vertex3(1, 1, 0);
    engine::GL::TexCoord2(1, 0);
    engine::GL::Vertex3(1, 0, 0);
    engine::GL::TexCoord2(0, 0);
    engine::GL::Vertex3(0, 0, 0);
    engine::GL::End();
    engine::GL::PopMatrix();
  } else {
    engine::Graphics::Blit(*src, *target);
  }
  // ReadPixels reads from the active render target, and the Blit branch has not set it here, so it
  // is set for both branches.
  engine::RenderTexture::SetActive(target);
  Texture2D* result = Texture2D::Create(targetX, targetY, engine::TextureFormat::RGBA32, src->name());
  result->ReadPixels(engine::Rect(0, 0, static_cast<float>(targetX), static_cast<float>(targetY)), 0, 0);
  result->Apply();
  // The previous target becomes active again before the temporary one is destroyed, so a destroyed
  // target is not left active.
  engine::RenderTexture::SetActive(previous);
  engine::Destroy(target);
  return result;
}

Texture2D* Extensions::CreateTextureFromAtlas(const Texture2D* mainTexture, const engine::Rect& rect, int fullWidth,
                                              int fullHeight) {
  if (!mainTexture) return nullptr;
  const int rx = static_cast<int>(rect.x), ry = static_cast<int>(rect.y);
  const int rw = static_cast<int>(rect.width), rh = static_cast<int>(rect.height);
  const int x0 = std::clamp(rx, 0, std::max(0, fullWidth)), y0 = std::clamp(ry, 0, std::max(0, fullHeight));
  // The size is limited by the full layout, not by what remains to the right of or above x0 and
  // y0. A rectangle reaching over the edge keeps its size.
  const int w = std::clamp(rw, 0, std::max(0, fullWidth)), h = std::clamp(rh, 0, std::max(0, fullHeight));
  if (w == 0 || h == 0) return nullptr;
  const std::vector<engine::Color32> source = mainTexture->GetPixels32();
  // The layout given must fit the pixels there are.
  if (static_cast<long long>(fullWidth) * fullHeight > static_cast<long long>(source.size())) {
    engine::Log::Error(fmt::format("CreateTextureFromAtlas: {} x {} is larger than the texture", fullWidth, fullHeight));
    return nullptr;
  }
  // The last valid column and row; reads beyond them repeat the edge pixel. With fullWidth 100, x
  // 90 and width 20, xMax is 99, so output columns 10 to 19 all copy column 99.
  const int xMax = std::min(x0 + rw, fullWidth - 1), yMax = std::min(y0 + rh, fullHeight - 1);
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * h);
  for (int i = 0; i < h; ++i)
    for (int k = 0; k < w; ++k)
      pixels[static_cast<std::size_t>(i) * w + k] =
          source[static_cast<std::size_t>(std::min(y0 + i, yMax)) * fullWidth + std::min(x0 + k, xMax)];
  Texture2D* result = Texture2D::Create(w, h, engine::TextureFormat::RGBA32);
  result->SetPixels32(pixels);
  return result;
}

std::vector<std::uint8_t> Extensions::SafeEncodePNG(const Texture2D* tex) {
  if (!tex) return {};
  // The pixels go through a temporary RGBA32 texture, so the encoder gets that format whatever the
  // source uses.
  Texture2D copy(tex->width(), tex->height(), engine::TextureFormat::RGBA32);
  copy.SetPixels32(tex->GetPixels32());
  return copy.EncodeToPNG();
}

// Fits the texture's aspect ratio into the frame, scales it and centres it. A 200 x 100 texture in
// a 100 x 100 frame has a = 2, so width is the limit and the result is (0, 25, 100, 50). With
// isRotate a is 0.5, height is the limit and the result is (25, 0, 50, 100).
engine::Rect Extensions::BestFit(const engine::Texture* tex, float width, float height, float scale, bool isRotate) {
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return engine::Rect();
  const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  const float a = isRotate ? th / tw : tw / th;
  float w, h;
  // The height test comes before the division and keeps it from dividing by 0. A frame without
  // width is fitted by its height.
  if (width <= 0.0f || (height > 0.0f && width / height >= a)) {
    h = height * scale;
    w = h * a;
  } else {
    w = width * scale;
    h = w / a;
  }
  return engine::Rect((width - w) / 2.0f, (height - h) / 2.0f, w, h);
}

std::vector<Texture2D*> Extensions::ToTextureArray(const std::vector<engine::Object*>& objects) {
  std::vector<Texture2D*> out;
  out.reserve(objects.size());
  // An object that is not a Texture2D becomes a null entry, so positions still match the input.
  for (engine::Object* o : objects) out.push_back(dynamic_cast<Texture2D*>(o));
  return out;
}

// Returns the fully transparent margins in the order top, bottom, left, right, with row 0 at the
// bottom. For 10 x 8 pixels with visible ones in x 2 to 6 and y 1 to 5 that is (2, 1, 2, 3).
// Without a visible pixel, bottom and left come back as INT_MAX.
std::tuple<int, int, int, int> Extensions::GetTrimMaxValue(const Texture2D* texture) {
  if (!texture) return {0, 0, 0, 0};
  int minX = INT_MAX, maxX = 0, minY = INT_MAX, maxY = 0;
  const int width = texture->width(), height = texture->height();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (texture->GetPixel32(x, y).a == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  return {height - 1 - maxY, minY, minX, width - 1 - maxX};
}

Texture2D* Extensions::TrimCustom(Texture2D* src, int up, int down, int left, int right) {
  if (!src) return nullptr;
  // -1 asks for the measured margin on that side; other values are taken as given. The pixel scan
  // is skipped when no side asks for it.
  if (up == -1 || down == -1 || left == -1 || right == -1) {
    auto [top, bottom, leftMargin, rightMargin] = GetTrimMaxValue(src);
    if (up == -1) up = top;
    if (down == -1) down = bottom;
    if (left == -1) left = leftMargin;
    if (right == -1) right = rightMargin;
  }
  // 64-bit arithmetic keeps large margins from overflowing. The INT_MAX margins of a fully
  // transparent texture end up below 1 here and are refused.
  const long long w = static_cast<long long>(src->width()) - left - right;
  const long long h = static_cast<long long>(src->height()) - up - down;
  if (w < 1 || h < 1 || left < 0 || down < 0) {
    // A fully transparent texture has nothing to keep.
    engine::Log::Error(fmt::format("TrimCustom: nothing left of {} after the margins", src->name()));
    return nullptr;
  }
  Texture2D* result = Texture2D::Create(static_cast<int>(w), static_cast<int>(h), engine::TextureFormat::RGBA32, src->name());
  for (int i = 0; i < h; ++i)
    result->SetPixels(0, i, static_cast<int>(w), 1, src->GetPixels(left, down + i, static_cast<int>(w), 1));
  result->Apply();
  return result;
}

// value & (value - 1) clears the lowest set bit, so 0 remains when there was just one: 16 & 15 is
// 0, 12 & 11 is 8. The lower bound leaves out 1, 0 and negatives.
bool Extensions::IsPowerOfTwo(int value) { return value >= 2 && (value & (value - 1)) == 0; }

// Tests that the two lowest bits are clear, which holds for every positive multiple of 4: 12
// passes as well as 16.
bool Extensions::IsPowerOfFour(int value) { return value > 0 && (value & 3) == 0; }

std::string Extensions::GetHierarchyPath(const engine::SceneObject* obj) {
  if (!obj) return {};
  std::vector<const engine::Transform*> chain;
  // Parents are collected from the object upwards and then written in reverse, so that the root
  // comes first.
  for (const engine::Transform* t = &obj->transform(); t; t = t->parent()) chain.push_back(t);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += "/";
    path += (*it)->gameObject().name();
  }
  return path;
}

// Differs from the SceneObject overload by a leading "/"; a null transform gives an empty string
// without it.
std::string Extensions::GetHierarchyPath(const engine::Transform* obj) {
  if (!obj) return std::string();
  std::string path = "/";
  path += GetHierarchyPath(&obj->gameObject());
  return path;
}

// Walks the active scene from a root object down, one name per level, starting with the root's
// name as the SceneObject overload of GetHierarchyPath writes it. At each level the first child of
// that name is taken and there is no going back, so a path that exists only under a second child
// of the same name gives null.
engine::Transform* Extensions::FindByHierarchyPath(const std::string& path) {
  if (path.empty()) return nullptr;
  engine::Scene* scene = engine::Scenes::GetActiveScene();
  if (!scene) return nullptr;
  const std::vector<std::string> pieces = TextParts::Split(path, '/');
  engine::Transform* current = nullptr;
  for (engine::SceneObject* root : scene->GetRootGameObjects()) {
    if (root->name() == pieces[0]) {
      current = &root->transform();
      break;
    }
  }
  for (std::size_t i = 1; current && i < pieces.size(); ++i) {
    engine::Transform* next = nullptr;
    for (engine::Transform* child : current->children()) {
      if (child->gameObject().name() == pieces[i]) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return current;
}

// Runs onClick when the release animation has finished, not at the moment of release. The
// callbacks go in through SetCommonClick, so a second call for the same object replaces the first.
void Extensions::OnUpClick(engine::SceneObject* go,
                           std::function<void(engine::SceneObject&, engine::PointerEventData&)> onClick, bool doScale) {
  EventTriggerListener* listener = EventTriggerListener::Get(go);
  if (!listener) return;
  auto press = [doScale](engine::SceneObject& o, engine::PointerEventData&) {
    if (!doScale) return;
    engine::Tween::Scale(&o.transform(), 0.8f, 0.1f)->SetEase(engine::Ease::InBack)->SetId(kButtonTweenId);
  };
  auto release = [onClick](engine::SceneObject& o, engine::PointerEventData& e) {
    // The tween ends after this handler has returned, so the callback holds its own copy of the
    // event and a Ref that it checks again before use. The release tween runs even without
    // doScale, because its end is what triggers the click.
    engine::Ref<engine::SceneObject> target(&o);
    engine::PointerEventData event = e;
    engine::Tween::Scale(&o.transform(), 1.0f, 0.1f)
        ->SetEase(engine::Ease::OutBack)
        ->SetDelay(0.1f)
        ->SetId(kButtonTweenId)
        ->OnComplete([target, event, onClick]() mutable {
          // A later press or release restarted the effect: only its own end clicks.
          if (engine::Tween::IsTweening(std::string(kButtonTweenId))) return;
          if (engine::SceneObject* object = target.get(); object && onClick) onClick(*object, event);
        });
  };
  listener->SetCommonClick(press, release);
}

void Extensions::DeleteDirectory(const std::string& target_dir) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a folder is refused here and its contents
  // stay untouched.
  if (!fs::is_directory(fs::symlink_status(target_dir, ec))) {
    engine::Log::Error("DeleteDirectory: no folder " + target_dir);
    return;
  }
  // The entries are listed completely before the first removal, so the folder does not change
  // under a running iterator.
  std::vector<fs::directory_entry> entries;
  for (const fs::directory_entry& e : fs::directory_iterator(target_dir, ec)) entries.push_back(e);
  for (const fs::directory_entry& e : entries) {
    const fs::file_status status = e.symlink_status(ec);
    if (fs::is_directory(status)) {
      DeleteDirectory(e.path().string());
      continue;
    }
    // Normal attributes first, so that read-only files go too (a link itself is just removed).
    if (!fs::is_symlink(status)) fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (!fs::remove(e.path(), ec) && ec) engine::Log::Error("DeleteDirectory: " + e.path().string() + ": " + ec.message());
  }
  fs::permissions(target_dir, fs::perms::owner_all, fs::perm_options::add, ec);
  // std::filesystem::remove deletes a folder only when it is empty, so an entry that could not be
  // removed above also makes this step fail and log.
  if (!fs::remove(target_dir, ec) && ec) engine::Log::Error("DeleteDirectory: " + target_dir + ": " + ec.message());
}

void Extensions::MoveDirectory(const std::string& source, const std::string& target) {
  const std::string from = WithoutClosingSlash(Forward(TrimEndSlashesAndBlanks(source)));
  const std::string to = WithoutClosingSlash(Forward(TrimEndSlashesAndBlanks(target)));
  std::error_code ec;
  if (!fs::is_directory(from, ec)) {
    engine::Log::Error("MoveDirectory: no folder " + from);
    return;
  }
  // An equal source and target is refused here too, because IsInside treats a path as inside
  // itself.
  if (to.empty() || IsInside(to, from)) {
    // Deleting the source at the end would take the moved files with it.
    engine::Log::Error("MoveDirectory: " + to + " lies inside " + from);
    return;
  }
  // Files are grouped by folder before any of them moves, so the walk is finished when the tree
  // starts to change. Only files and links are recorded, so empty folders are not recreated in the
  // target.
  std::map<std::string, std::vector<fs::path>> byFolder;
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_directory(ec) || it->is_symlink(ec)) byFolder[Forward(it->path().parent_path().string())].push_back(it->path());
  }
  for (const auto& [folder, files] : byFolder) {
    // Only the leading source part of a folder's path is replaced.
    const std::string dest = to + folder.substr(std::min(folder.size(), from.size()));
    // For from "a/b" and to "x", the folder "a/b/c" maps to "x/c" and "a/b" itself to "x".
    // Existing folders are kept, so the move merges into a target that is already there.
    fs::create_directories(dest, ec);
    for (const fs::path& file : files) {
      const fs::path destFile = fs::path(dest) / file.filename();
      fs::remove(destFile, ec);
      fs::rename(file, destFile, ec);
      // A rename cannot cross file systems, so a failed one falls back to copying. The original
      // then stays until the source folder is deleted.
      if (ec) {
        fs::copy_file(file, destFile, fs::copy_options::overwrite_existing, ec);
        if (ec) engine::Log::Error("MoveDirectory: " + file.string() + ": " + ec.message());
      }
    }
  }
  DeleteDirectory(from);
}

std::vector<float> Extensions::ToFloatArray(const std::string& str, char delimiter) {
  std::vector<float> out;
  for (const std::string& piece : TextParts::Split(str, delimiter)) {
    float v = 0.0f;
    // One bad piece empties the whole result, so a caller does not get a list with shifted
    // positions.
    if (!ParseNumber(piece, v)) {
      engine::Log::Error("ToFloatArray: not a number: \"" + piece + "\"");
      return {};
    }
    out.push_back(v);
  }
  return out;
}

std::vector<float> Extensions::ToFloatArray(const std::string& str, const std::string& delimiter) {
  if (delimiter.empty()) {
    engine::Log::Error("ToFloatArray: no delimiter");
    return {};
  }
  // Only the first character separates. With ", " the split happens at the comma, and ParseNumber
  // trims the blank left in front of the number.
  return ToFloatArray(str, delimiter[0]);
}

std::vector<int> Extensions::ToIntArray(const std::string& str, char delimiter) {
  std::vector<int> out;
  for (const std::string& piece : TextParts::Split(str, delimiter)) {
    engine::Log::Info("===>" + piece + "    with " + std::string(1, delimiter));
    int v = 0;
    if (!ParseNumber(piece, v)) {
      engine::Log::Error("ToIntArray: not a number: \"" + piece + "\"");
      return {};
    }
    out.push_back(v);
  }
  return out;
}

std::vector<int> Extensions::ToIntArray(const std::string& str, const std::string& delimiter) {
  if (delimiter.empty()) {
    engine::Log::Error("ToIntArray: no delimiter");
    return {};
  }
  return ToIntArray(str, delimiter[0]);
}

std::string Extensions::GetBriselDateString(const DateTime& time) {
  // Every field but the year is padded to two digits, so month 3 is written 03. With four-digit
  // years the strings sort in time order.
  return fmt::format("{}{:02}{:02}{:02}{:02}{:02}", time.year, time.month, time.day, time.hour, time.minute, time.second);
}

// Rectangles that do not overlap give a minimum above the maximum: x ranges 0 to 2 and 5 to 8
// become 5 to 2, a width of -3. Callers have to check for a positive size.
engine::Rect Extensions::IntersectionWith(const engine::Rect& rect, const engine::Rect& other) {
  return engine::Rect::MinMaxRect(std::max(rect.xMin(), other.xMin()), std::max(rect.yMin(), other.yMin()),
                                  std::min(rect.xMax(), other.xMax()), std::min(rect.yMax(), other.yMax()));
}

// Projects each world corner to screen coordinates and counts those within the screen rectangle. A
// null argument counts as no visible corner, so both tests below return false for it.
int Extensions::CountCornersVisibleFrom(const engine::RectTransform* rectTransform, const engine::Camera* camera) {
  if (!rectTransform || !camera) return 0;
  const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  int visible = 0;
  for (const engine::Vector3& corner : rectTransform->worldCorners()) {
    const engine::Vector3 p = camera->WorldToScreenPoint(corner);
    if (screen.Contains(engine::Vector2(p.x, p.y))) ++visible;
  }
  return visible;
}

bool Extensions::IsFullyVisibleFrom(const engine::RectTransform* rectTransform, const engine::Camera* camera) {
  return CountCornersVisibleFrom(rectTransform, camera) == 4;
}

bool Extensions::IsVisibleFrom(const engine::RectTransform* rectTransform, const engine::Camera* camera) {
  return CountCornersVisibleFrom(rectTransform, camera) > 0;
}

}  // namespace ContainerCoreMain
