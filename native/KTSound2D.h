#pragma once
// The 2D sound manager, for now its switches and bookkeeping: the three persisted mute switches,
// the global listener volume and where clips are loaded from. Playback joins with the audio
// module.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class KTSound2D : public engine::Behaviour {
  NZ_COMPONENT(KTSound2D, engine::Behaviour)

 public:
  static KTSound2D* Instance();

  // True: clips come from the built-in resources rather than the content bundles.
  static bool& isLoadFromResources();

  // All sound ("isSound2DMute"), read from the preferences on every read. Setting it stores,
  // sets the listener volume to 0 or 1 and raises OnMuteCallback.
  static bool Mute();
  static void SetMute(bool mute);
  // Effects and music; the first read is cached for the run.
  static bool MuteSoundEffect();
  static void SetMuteSoundEffect(bool mute);
  static bool MuteBackground();
  static void SetMuteBackground(bool mute);

  // The global listener volume (silenced around rewarded videos).
  static float ListenerVolume();
  static void SetListenerVolume(float volume);

  static engine::Event<bool>& OnMuteCallback();

  void Awake() override;
};
