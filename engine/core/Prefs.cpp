/*
 * Forwards preference calls to the store currently bound, held in one atomic pointer that does not
 * own it. Writes, deletions and Save fetch it through ForWrite, which reports a missing store;
 * reads and HasKey load it directly and fall back silently.
 */
#include "engine/core/Prefs.h"

#include <atomic>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"

namespace engine {
namespace {

std::atomic<PrefsStore*> gCurrent{nullptr};
std::atomic<bool> gLoggedUnbound{false};

PrefsStore* ForWrite(std::string_view what, std::string_view key) {
  PrefsStore* store = gCurrent.load();
  // exchange returns the old flag, so one caller logs even when several threads arrive together.
  // The flag is left alone while a store is bound.
  if (!store && !gLoggedUnbound.exchange(true)) {
    Log::Error(fmt::format("Prefs: no store bound; {} \"{}\" ignored", what, key));
  }
  return store;
}

}  // namespace

void Prefs::Bind(PrefsStore* store) {
  gCurrent.store(store);
  // Cleared after the pointer is set, so a write in between cannot use up the new message.
  // Bind(nullptr) clears it too.
  gLoggedUnbound.store(false);
}

PrefsStore* Prefs::Current() { return gCurrent.load(); }

bool Prefs::SetInt(std::string_view key, std::int32_t value) {
  PrefsStore* store = ForWrite("SetInt", key);
  return store && store->SetInt(key, value);
}

bool Prefs::SetFloat(std::string_view key, float value) {
  PrefsStore* store = ForWrite("SetFloat", key);
  return store && store->SetFloat(key, value);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  PrefsStore* store = ForWrite("SetString", key);
  return store && store->SetString(key, value);
}

bool Prefs::SetOwnedString(std::string_view key, std::string value) {
  PrefsStore* store = ForWrite("SetString", key);
  // The text is moved only if a store exists, since && stops at null.
  return store && store->SetString(key, std::move(value));
}

bool Prefs::SetStringPieces(std::string_view key, TextPieces write) {
  PrefsStore* store = ForWrite("SetString", key);
  return store && store->SetStringPieces(key, std::move(write));
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  PrefsStore* store = gCurrent.load();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  PrefsStore* store = gCurrent.load();
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  PrefsStore* store = gCurrent.load();
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
  PrefsStore* store = gCurrent.load();
  return store && store->HasKey(key);
}

bool Prefs::DeleteKey(std::string_view key) {
  PrefsStore* store = ForWrite("DeleteKey", key);
  return store && store->DeleteKey(key);
}

bool Prefs::DeleteAll() {
  PrefsStore* store = ForWrite("DeleteAll", "");
  return store && store->DeleteAll();
}

bool Prefs::Save() {
  PrefsStore* store = ForWrite("Save", "");
  return store && store->Save();
}

// Remembers the store so that begin and end reach the same one. A batch begun with none bound
// stays inert, even if a store is bound during its life.
Prefs::Batch::Batch() : store_(gCurrent.load()) {
  if (store_) store_->BeginBatch();
}

Prefs::Batch::~Batch() {
  // The store may have been unbound (and destroyed) meanwhile: only the one begun on is ended.
  if (store_ && store_ == gCurrent.load()) store_->EndBatch();
}

}  // namespace engine
