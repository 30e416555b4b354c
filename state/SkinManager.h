#pragma once
// The skins the player gained and the skin worn ("PlayerSkinData"). The wardrobe previews a skin
// with the no-save setter and commits later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "state/SkinOwn.h"

class SkinManager : public engine::Behaviour {
  NZ_COMPONENT(SkinManager, engine::Behaviour)

 public:
  static SkinManager* Instance();
  void Awake() override;

  SkinOwn m_SkinOwn;
  engine::Event<> OnUseSkinChange;

  const std::string& UseSkin() const { return m_SkinOwn.UseSkin; }
  void AddSkin(const std::string& key);
  // Gained, the default skin or a free skin.
  bool CheckSkinOwn(const std::string& key) const;
  void SetUseSkin(const std::string& key);
  // A preview: announced, not saved.
  void SetUseSkinNoSave(const std::string& key);
  // One-shot: a skin was gained since the last read.
  bool IsNewUnlock();
  // Gained skins + the default one.
  int GetOwnSkinCount() const;
  int ShowIndexValue() const { return m_SkinOwn.ShowIndex; }
  int CurrentProgressValue() const { return m_SkinOwn.ProgressValue; }
  void SetShowSkinIndex(int index);
  // Adds to the progress (held to 0..100; reaching 100 stores 0) and returns the held sum.
  int AddProgress(int value);
  void ResetSkinProgress() { m_SkinOwn.ProgressValue = 0; }
  void Save();

 private:
  bool _IsNewUnlock = false;
};
