#include "native/KTSound2D.h"

#include <optional>

#include "base/PerRun.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"

NZ_DEFINE_COMPONENT(KTSound2D) {}

namespace {
struct Statics {
  engine::Ref<KTSound2D> instance;
  bool isLoadFromResources = false;
  std::optional<bool> muteSoundEffect;
  std::optional<bool> muteBackground;
  float listenerVolume = 1.0f;
  engine::Event<bool> onMute;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}
}  // namespace

KTSound2D* KTSound2D::Instance() { return S().instance.get(); }

bool& KTSound2D::isLoadFromResources() { return S().isLoadFromResources; }

bool KTSound2D::Mute() { return engine::Prefs::GetInt("isSound2DMute", 0) == 1; }

void KTSound2D::SetMute(bool mute) {
  engine::Prefs::SetInt("isSound2DMute", mute ? 1 : 0);
  engine::Prefs::Save();
  SetListenerVolume(mute ? 0.0f : 1.0f);
  S().onMute.Raise(mute);
}

bool KTSound2D::MuteSoundEffect() {
  auto& cached = S().muteSoundEffect;
  if (!cached) cached = engine::Prefs::GetInt("isSound2DMuteSoundEffect", 0) == 1;
  return *cached;
}

void KTSound2D::SetMuteSoundEffect(bool mute) {
  S().muteSoundEffect = mute;
  engine::Prefs::SetInt("isSound2DMuteSoundEffect", mute ? 1 : 0);
  engine::Prefs::Save();
}

bool KTSound2D::MuteBackground() {
  auto& cached = S().muteBackground;
  if (!cached) cached = engine::Prefs::GetInt("isSound2DMuteBackground", 0) == 1;
  return *cached;
}

void KTSound2D::SetMuteBackground(bool mute) {
  S().muteBackground = mute;
  engine::Prefs::SetInt("isSound2DMuteBackground", mute ? 1 : 0);
  engine::Prefs::Save();
}

float KTSound2D::ListenerVolume() { return S().listenerVolume; }
void KTSound2D::SetListenerVolume(float volume) { S().listenerVolume = volume; }

engine::Event<bool>& KTSound2D::OnMuteCallback() { return S().onMute; }

void KTSound2D::Awake() {
  Statics& s = S();
  if (s.instance) return;
  s.instance = this;
  gameObject().DontDestroyOnLoad();
  SetListenerVolume(Mute() ? 0.0f : 1.0f);
}
