/*
 * Forwards the global volume to the audio system, which holds the value, and finds the active
 * listener by searching the scene's listeners on each call.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"

namespace engine {

NZ_DEFINE_COMPONENT(AudioListener) {}

float AudioListener::volume() { return AudioSystem::Get().listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetListenerVolume(volume); }

AudioListener* AudioListener::active() {
  for (AudioListener* l : FindObjectsOfType<AudioListener>())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

}  // namespace engine
