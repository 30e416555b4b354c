/*
 * Gathers static helpers: text loading, time stamps, click throttling, vector parsing, density
 * conversion, ray tests against scene objects, C string buffers, lookups in nested dictionaries
 * and file listing. Most groups stand alone and keep no state; the click times and the list of
 * found paths persist between calls. The many hit-test overloads fill in a camera or a hit record
 * and end in HitTest. Bad input mostly gives an empty, zero or false result, often with a log
 * entry, so callers have to test what they get.
 */
#include "native/BZEngineHelper.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/PerRun.h"
#include "base/TextEncoding.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Ray.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequest.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;

NZ_DEFINE_COMPONENT(BZEngineHelper) {}

namespace {

// How long an address may take before its text counts as unavailable.
constexpr double kAddressTimeoutSeconds = 10.0;

// This helper drops a UTF-8 byte-order mark whatever the source.
std::string Decode(const std::string& bytes, BZEngineHelper::Encoding encoding) {
  // The mark counts only at the very start and only for UTF-8; what follows its three bytes is
  // returned as it stands, without going through TextEncoding.
  if (encoding == BZEngineHelper::Encoding::UTF8 && bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
  return TextEncoding::Decode(bytes, encoding);
}

// A number of the vector texts; 0 when the piece is not one.
float ParseNumber(std::string_view text, bool& ok) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars accepts neither a leading plus nor leading blanks, so both are removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole piece has to be used up: for 1.5x from_chars stops after 1.5, and the piece counts
  // as no number.
  ok = ec == std::errc() && end == text.data() + text.size() && !text.empty();
  return ok ? value : 0.0f;
}

// Reads the characters from `from` up to but not including `to`. Callers work the bounds out from
// comma positions, so they can cross or pass the end and are tested here. allOk is only ever
// lowered, so one bad piece marks the whole text.
float Piece(const std::string& str, std::size_t from, std::size_t to, bool& allOk) {
  if (from > to || to > str.size()) {
    allOk = false;
    return 0.0f;
  }
  bool ok = false;
  const float v = ParseNumber(std::string_view(str).substr(from, to - from), ok);
  allOk = allOk && ok;
  return v;
}

// Time of the last accepted click for each key, in seconds since start-up.
std::map<std::string, float>& LastClicks() {
  static PerRun<std::map<std::string, float>> s_canClickLastTimeMap;
  return *s_canClickLastTimeMap;
}

// One list that the recursive search appends to; QueryAllFilePaths empties it before each search.
std::vector<std::string>& FilePaths() {
  static PerRun<std::vector<std::string>> s_filePaths;
  return *s_filePaths;
}

// Pixels per dp, with 160 dpi as the scale of 1, so 320 dpi gives 2. A density of 0 counts as 1,
// which also keeps Pixel2Dp from dividing by zero.
float DpScale() {
  const float dpi = engine::Screen::dpi();
  return dpi == 0.0f ? 1.0f : dpi / 160.0f;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string BZEngineHelper::ReadFileAllText(const std::string& fullPath) {
  return ReadFileAllText(fullPath, Encoding::UTF8);
}

// Text containing a scheme separator is fetched as an address, anything else is read as a local
// file. An empty result can mean an empty file or a failure; only the failure is logged.
std::string BZEngineHelper::ReadFileAllText(const std::string& fullPath, Encoding encoding) {
  if (fullPath.find("://") != std::string::npos) {
    // A blocking request with a time-out: the frame loop that pumps sent requests is not running
    // while the caller waits here.
    auto request = engine::WebRequest::Get(fullPath);
    request->SetTimeout(kAddressTimeoutSeconds);
    if (!request->Perform() || !request->body()) {
      engine::Log::Error("ReadFileAllText failed at: " + fullPath + " " + request->error());
      return {};
    }
    return Decode(*request->body(), encoding);
  }
  std::error_code ec;
  // With the error code a bad path gives false instead of an exception, and a folder is turned
  // down as well.
  if (!fs::is_regular_file(fullPath, ec)) {
    engine::Log::Error("File not exist at: " + fullPath);
    return {};
  }
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    engine::Log::Error("File not exist at: " + fullPath);
    return {};
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, encoding);
}

// Every field is padded with zeros to a fixed width, so these stamps sort as text in the order of
// time.
std::string BZEngineHelper::GetSystemYMDHMS() {
  const DateTime now = DateTime::Now();
  return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", now.year, now.month, now.day, now.hour, now.minute, now.second);
}

std::string BZEngineHelper::GetSystemYMD() {
  const DateTime now = DateTime::Now();
  return fmt::format("{:04}{:02}{:02}", now.year, now.month, now.day);
}

int BZEngineHelper::RandomInt(int count) { return engine::Random::Range(0, count); }

// Callers that give no key share this one, so a click accepted for one of them holds back the
// others.
bool BZEngineHelper::CanClick(float t) { return CanClick("_default_", t); }

// The first click of a key passes; later ones pass when more than t seconds have gone by since the
// last accepted one. With t at 0.5, clicks at 1.0, 1.4 and 1.6 give true, false, true: the refused
// click does not move the stored time.
bool BZEngineHelper::CanClick(const std::string& key, float t) {
  const float now = engine::Time::realtimeSinceStartup();
  auto& last = LastClicks();
  auto it = last.find(key);
  if (it == last.end()) {
    last.emplace(key, now);
    return true;
  }
  if (now - it->second > t) {
    it->second = now;
    return true;
  }
  return false;
}

// Drops the first and last character without looking at them and splits at the first comma, so
// (3,4) gives 3 and 4. A piece that is no number becomes 0 on its own, without a log entry: (a,4)
// gives 0 and 4.
Vector2 BZEngineHelper::ParsePositionString(const std::string& str) {
  const std::size_t i = str.find(',');
  if (i == std::string::npos || i == 0 || str.size() < 2) return {0, 0};
  bool ok = true;
  const float x = Piece(str, 1, i, ok);
  const float y = Piece(str, i + 1, str.size() - 1, ok);
  return {x, y};
}

// Expects one character, normally a blank, after the comma and skips it unread. In (1.0, 2.0) the
// comma is at 4, so x is read from 1 to 4 and y from 6 to 9. Unlike ParsePositionString, one bad
// piece makes the whole result zero and is logged.
Vector2 BZEngineHelper::ParseVector2String(const std::string& str) {
  const std::size_t i = str.find(',');
  bool ok = i != std::string::npos && str.size() >= 2;
  Vector2 v{0, 0};
  if (ok) {
    v.x = Piece(str, 1, i, ok);
    v.y = Piece(str, i + 2, str.size() - 1, ok);
  }
  if (!ok) engine::Log::Error("ParseVector2String: not a vector text: " + str);
  return ok ? v : Vector2(0, 0);
}

// The same layout with two commas: in (1.0, 2.0, 3.0) they are at 4 and 9, so y is read from 6 to
// 9 and z from 11 to 14.
Vector3 BZEngineHelper::ParseVector3String(const std::string& str) {
  const std::size_t i = str.find(',');
  // The second search runs only if a first comma was found; npos + 1 would wrap to 0 and search
  // from the start.
  const std::size_t j = i == std::string::npos ? std::string::npos : str.find(',', i + 1);
  bool ok = j != std::string::npos && str.size() >= 2;
  Vector3 v{0, 0, 0};
  if (ok) {
    v.x = Piece(str, 1, i, ok);
    v.y = Piece(str, i + 2, j, ok);
    v.z = Piece(str, j + 2, str.size() - 1, ok);
  }
  if (!ok) engine::Log::Error("ParseVector3String: not a vector text: " + str);
  return ok ? v : Vector3(0, 0, 0);
}

// At 320 dpi, 10 dp become 20 pixels, and Pixel2Dp turns them back into 10.
float BZEngineHelper::Dp2Pixel(float dp) { return dp * DpScale(); }
Vector2 BZEngineHelper::Dp2Pixel(const Vector2& dp) { return dp * DpScale(); }
Vector3 BZEngineHelper::Dp2Pixel(const Vector3& dp) { return dp * DpScale(); }
float BZEngineHelper::Pixel2Dp(float px) { return px / DpScale(); }
Vector2 BZEngineHelper::Pixel2Dp(const Vector2& px) { return px / DpScale(); }
Vector3 BZEngineHelper::Pixel2Dp(const Vector3& px) { return px / DpScale(); }

// Falls back to the main camera when none is given. hitInfo is written only when something was
// hit.
bool BZEngineHelper::ScreenPointRaycastClosestPoint(const Vector3& screenPt, engine::RaycastHit& hitInfo, int layerMask,
                                                    float distance, engine::Camera* camera) {
  if (!camera) camera = engine::Camera::main();
  if (!camera) return false;
  const auto hits = engine::Physics::RaycastAll(camera->ScreenPointToRay(screenPt), distance, layerMask);
  if (hits.empty()) return false;
  // The nearest hit is picked by distance, so the order in which RaycastAll lists them does not
  // matter.
  hitInfo = *std::min_element(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  return true;
}

// With rayCastAll the object counts wherever it lies along the ray, even behind others, and
// hitInfo is set only for a match. Without it only the single reported hit is compared, and
// hitInfo then describes that hit even when it belongs to another object. The collider must sit on
// go itself; one on a child does not match.
bool BZEngineHelper::HitTest(const engine::Ray& ray, engine::SceneObject* go, engine::RaycastHit& hitInfo,
                             bool rayCastAll) {
  if (rayCastAll) {
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, engine::Mathf::Infinity, engine::Physics::AllLayers)) {
      engine::Collider* collider = hit.collider.get();
      if (collider && &collider->gameObject() == go) {
        hitInfo = hit;
        return true;
      }
    }
    return false;
  }
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit)) return false;
  hitInfo = hit;
  engine::Collider* collider = hit.collider.get();
  return collider && &collider->gameObject() == go;
}

bool BZEngineHelper::IsScreenPointHitSceneObject(const Vector3& screenPt, engine::SceneObject* go, engine::Camera* camera,
                                                 engine::RaycastHit& hitInfo, bool rayCastAll) {
  // Reset first, so an early return does not leave the caller with an older hit.
  hitInfo = engine::RaycastHit{};
  // A null camera means false here; this overload does not fall back to the main camera as
  // ScreenPointRaycastClosestPoint does.
  if (!camera || !go) return false;
  return HitTest(camera->ScreenPointToRay(screenPt), go, hitInfo, rayCastAll);
}

bool BZEngineHelper::IsScreenPointHitSceneObject(const Vector3& screenPt, engine::SceneObject* go, engine::Camera* camera) {
  engine::RaycastHit hit;
  return IsScreenPointHitSceneObject(screenPt, go, camera, hit, false);
}

bool BZEngineHelper::IsScreenPointHitSceneObject(const Vector3& screenPt, engine::SceneObject* go, engine::Camera* camera,
                                                 bool rayCastAll) {
  engine::RaycastHit hit;
  return IsScreenPointHitSceneObject(screenPt, go, camera, hit, rayCastAll);
}

// Without a main camera a null is passed on, and the result is false.
bool BZEngineHelper::IsScreenPointHitSceneObject(const Vector3& screenPt, engine::SceneObject* go, bool rayCastAll) {
  engine::RaycastHit hit;
  return IsScreenPointHitSceneObject(screenPt, go, engine::Camera::main(), hit, rayCastAll);
}

bool BZEngineHelper::IsScreenPointHitSceneObject(const Vector3& screenPt, engine::SceneObject* go,
                                                 engine::RaycastHit& hitInfo, bool rayCastAll) {
  return IsScreenPointHitSceneObject(screenPt, go, engine::Camera::main(), hitInfo, rayCastAll);
}

// Casts from the camera's position towards the point. The point sets only the direction, so go can
// be hit in front of it or beyond it.
bool BZEngineHelper::IsWorldPointHitSceneObject(const Vector3& worldPoint, engine::SceneObject* go, engine::Camera* camera,
                                                engine::RaycastHit& hitInfo, bool rayCastAll) {
  hitInfo = engine::RaycastHit{};
  if (!camera || !go) return false;
  const Vector3 origin = camera->transform().position();
  return HitTest(engine::Ray(origin, worldPoint - origin), go, hitInfo, rayCastAll);
}

bool BZEngineHelper::IsWorldPointHitSceneObject(const Vector3& worldPoint, engine::SceneObject* go, engine::Camera* camera) {
  engine::RaycastHit hit;
  return IsWorldPointHitSceneObject(worldPoint, go, camera, hit, false);
}

bool BZEngineHelper::IsWorldPointHitSceneObject(const Vector3& worldPoint, engine::SceneObject* go, engine::Camera* camera,
                                                bool rayCastAll) {
  engine::RaycastHit hit;
  return IsWorldPointHitSceneObject(worldPoint, go, camera, hit, rayCastAll);
}

bool BZEngineHelper::IsWorldPointHitSceneObject(const Vector3& worldPoint, engine::SceneObject* go, bool rayCastAll) {
  engine::RaycastHit hit;
  return IsWorldPointHitSceneObject(worldPoint, go, engine::Camera::main(), hit, rayCastAll);
}

bool BZEngineHelper::IsWorldPointHitSceneObject(const Vector3& worldPoint, engine::SceneObject* go,
                                                engine::RaycastHit& hitInfo, bool rayCastAll) {
  return IsWorldPointHitSceneObject(worldPoint, go, engine::Camera::main(), hitInfo, rayCastAll);
}

// Copies the bytes unchanged and adds the closing zero. The caller owns the buffer and has to
// return it through ReleaseAnsi, since it comes from malloc and not from new. Null when memory
// runs out.
char* BZEngineHelper::CreateAnsi(const std::string& str) {
  char* buffer = static_cast<char*>(std::malloc(str.size() + 1));
  if (!buffer) return nullptr;
  std::memcpy(buffer, str.data(), str.size());
  buffer[str.size()] = '\0';
  return buffer;
}

void BZEngineHelper::ReleaseAnsi(char* ptr) { std::free(ptr); }

// Reads up to the first zero byte, so a text with a zero inside comes back shortened. The buffer
// stays with the caller.
std::string BZEngineHelper::AnsiToStr(const char* ptr) { return ptr ? std::string(ptr) : std::string(); }

void BZEngineHelper::DebugDrawBounds(const engine::Bounds& bounds) { DebugDrawBounds(bounds, engine::Color::white); }

void BZEngineHelper::DebugDrawBounds(const engine::Bounds& bounds, const engine::Color& color) {
  (void)bounds;
  (void)color;
}

// Walks down one dictionary per key. With no keys the result is o itself; a missing key gives an
// empty value silently, while a step into something that is not a Dict is logged.
std::any BZEngineHelper::ReadDictObjectByKeys(const std::any& o, const std::vector<std::string>& keys) {
  std::any current = o;
  for (const std::string& key : keys) {
    const Dict* dict = std::any_cast<Dict>(&current);
    if (!dict) {
      engine::Log::Error("ReadDictObjectByKeys: not a dictionary at key " + key);
      return {};
    }
    auto it = dict->find(key);
    if (it == dict->end()) return {};
    // The found value lives inside the dictionary that current holds, so it is copied out before
    // current is replaced.
    std::any next = it->second;
    current = std::move(next);
  }
  return current;
}

// Missing and unreadable values give nullopt, which keeps them apart from a stored empty text.
// any_cast matches exact types only, so a number held as another type, such as unsigned, ends in
// the log entry.
std::optional<std::string> BZEngineHelper::ReadDictStringByKeys(const std::any& o, const std::vector<std::string>& keys) {
  const std::any value = ReadDictObjectByKeys(o, keys);
  if (!value.has_value()) return std::nullopt;
  if (auto* s = std::any_cast<std::string>(&value)) return *s;
  if (auto* c = std::any_cast<const char*>(&value)) return *c ? std::string(*c) : std::string();
  if (auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
  if (auto* l = std::any_cast<long long>(&value)) return std::to_string(*l);
  if (auto* f = std::any_cast<float>(&value)) return fmt::format("{}", *f);
  if (auto* d = std::any_cast<double>(&value)) return fmt::format("{}", *d);
  if (auto* b = std::any_cast<bool>(&value)) return std::string(*b ? "True" : "False");
  engine::Log::Error("ReadDictStringByKeys: the value is not a text");
  return std::nullopt;
}

// Only a stored float is accepted: an int or a double is logged and read as 0. A missing key gives
// 0 without a log entry, so the caller cannot tell it from a stored 0.
float BZEngineHelper::ReadDictFloatByKeys(const std::any& o, const std::vector<std::string>& keys) {
  const std::any value = ReadDictObjectByKeys(o, keys);
  if (auto* f = std::any_cast<float>(&value)) return *f;
  if (value.has_value()) engine::Log::Error("ReadDictFloatByKeys: the value is not a float");
  return 0.0f;
}

int BZEngineHelper::ReadDictIntByKeys(const std::any& o, const std::vector<std::string>& keys) {
  const std::any value = ReadDictObjectByKeys(o, keys);
  if (auto* i = std::any_cast<int>(&value)) return *i;
  if (value.has_value()) engine::Log::Error("ReadDictIntByKeys: the value is not an int");
  return 0;
}

// The result refers to the shared list, which the next call clears; copy it to keep it longer.
const std::vector<std::string>& BZEngineHelper::QueryAllFilePaths(const std::string& rootDir, bool needMeta,
                                                                  const std::vector<std::string>& excludeDir) {
  FilePaths().clear();
  RecursionDirToFilePaths(rootDir, needMeta, excludeDir);
  return FilePaths();
}

// Adds the files of a folder first and then goes into its subfolders. The exclusion test runs on
// every folder entered, the starting one included, and a folder it rejects is skipped with
// everything below it.
void BZEngineHelper::RecursionDirToFilePaths(const std::string& rootDir, bool needMeta,
                                             const std::vector<std::string>& excludeDir) {
  std::error_code ec;
  if (!fs::is_directory(rootDir, ec) || !IsDirTestPassed(rootDir, excludeDir)) return;
  std::vector<std::string> files, dirs;
  for (const fs::directory_entry& entry : fs::directory_iterator(rootDir, ec)) {
    const std::string path = (fs::path(rootDir) / entry.path().filename()).string();
    // Linked folders are not entered: a link back up would never end.
    if (entry.is_symlink(ec) && entry.is_directory(ec)) continue;
    if (entry.is_directory(ec)) {
      dirs.push_back(path);
    } else if (entry.is_regular_file(ec)) {
      files.push_back(path);
    }
  }
  // The order in which a directory is iterated is not specified, so sorting makes the list
  // repeatable.
  std::sort(files.begin(), files.end());
  std::sort(dirs.begin(), dirs.end());
  auto& out = FilePaths();
  for (const std::string& file : files) {
    const bool isMeta = EndsWith(file, ".meta");
    if (!needMeta) {
      // With needMeta set, a .meta file is kept unless it belongs to a folder: cutting its last 5
      // characters turns art.meta into art, and if that is a folder the file is left out, while
      // a.png.meta stays.
      if (!isMeta) out.push_back(file);
    } else if (!isMeta || !fs::is_directory(file.substr(0, file.size() - 5), ec)) {
      out.push_back(file);
    }
  }
  for (const std::string& dir : dirs) RecursionDirToFilePaths(dir, needMeta, excludeDir);
}

// Compares the end of the text, not whole folder names: the tail ab also excludes a folder named
// lab, and an empty tail excludes everything.
bool BZEngineHelper::IsDirTestPassed(const std::string& dir, const std::vector<std::string>& excludeDir) {
  for (const std::string& tail : excludeDir)
    if (EndsWith(dir, tail)) return false;
  return true;
}
