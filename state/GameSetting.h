/*
 * Holds the tuning fields with their code defaults, fills them by name through Visit, and offers
 * static accessors that fetch the shared instance on each call. A few accessors return constants
 * instead and ignore the field of similar name. To add a setting, give it a field with a default,
 * a line in Visit and, if callers need it, an accessor.
 */
#pragma once
// Tuning values for movement, input, vibration pacing, trash shaking and the camera rig, with the
// edition and a few test switches. Loaded once from the resource "Game Setting".
#include "engine/core/JsonAsset.h"
#include "engine/core/Vector3.h"
#include "engine/platform/SystemLanguage.h"
#include "state/GameData.h"

class GameSetting : public engine::JsonAsset {
 public:
  // Names the editions; AppPlatform() decides which one the code sees.
  enum class PlatformVersion : int { International = 0, AppstoreCN = 1, ChineseAndroid = 2, ChineseAudit = 3 };

  float m_JoyStickRadius = 2.0f;
  float m_PlayerMinSpeed = 0.1f;
  float m_PlayerLerpSpeed = 5.0f;
  float m_VibrateInterval = 0.2f;
  float m_TrashShakeSpeed = 0.5f;
  float m_TrashShakeIntersity = 0.3f;
  // Offset from the player to the camera, not a unit direction: its length is the distance. A
  // camera at (2, 10, -3) and a player at (2, 0, 5) give (0, 10, -8).
  engine::Vector3 m_CameraFollowDir{0, 0, 0};
  engine::Vector3 m_CameraFollowAngle{40, 0, 0};
  // The same kind of offset for the upgrade view, kept apart so that either view can be tuned
  // without moving the other.
  engine::Vector3 m_CameraUpgradeDir{0, 0, 0};
  engine::Vector3 m_CameraUpgradeAngle{40, 0, 0};
  // With a perspective camera a smaller field of view shows less of the scene, so the defaults 40,
  // 20 and 10 run from the widest view to the closest.
  float m_CameraDefaultFOV = 40.0f;
  float m_CameraCleanFOV = 20.0f;
  float m_CameraUpgradeFOV = 10.0f;
  float m_CameraFOVSpeed = 5.0f;
  float m_CameraFollowSpeed = 10.0f;
  engine::SystemLanguage m_TestLanguage = engine::SystemLanguage::English;
  bool m_Test_GDPR = false;
  bool m_Test_FPS = false;
  bool m_Test_ShowGMTools = false;
  bool m_Test_IphoneXUI = false;
  bool m_Test_EngineLog = false;
  bool m_Test_UIManagerNotLoad = false;
  // A plain group, not an optional, so Mode_Default here cannot be told from a value nobody has
  // set.
  GameData::GameModeType m_Test_ForceABMode = GameData::Mode_Default;
  bool m_Test_ScenePlay = false;
  // Filled from the asset, but AppPlatform() does not consult it: ChineseAudit here still leaves
  // that accessor at International.
  PlatformVersion m_PlatformVersion = PlatformVersion::International;

  // Pairs each field with its name in the asset. The texts have to match the asset, odd spellings
  // such as "Intersity" included; a field without a line here keeps its code default.
  template <class V>
  void Visit(V& v) {
    v("m_JoyStickRadius", m_JoyStickRadius);
    v("m_PlayerMinSpeed", m_PlayerMinSpeed);
    v("m_PlayerLerpSpeed", m_PlayerLerpSpeed);
    v("m_VibrateInterval", m_VibrateInterval);
    v("m_TrashShakeSpeed", m_TrashShakeSpeed);
    v("m_TrashShakeIntersity", m_TrashShakeIntersity);
    v("m_CameraFollowDir", m_CameraFollowDir);
    v("m_CameraFollowAngle", m_CameraFollowAngle);
    v("m_CameraUpgradeDir", m_CameraUpgradeDir);
    v("m_CameraUpgradeAngle", m_CameraUpgradeAngle);
    v("m_CameraDefaultFOV", m_CameraDefaultFOV);
    v("m_CameraCleanFOV", m_CameraCleanFOV);
    v("m_CameraUpgradeFOV", m_CameraUpgradeFOV);
    v("m_CameraFOVSpeed", m_CameraFOVSpeed);
    v("m_CameraFollowSpeed", m_CameraFollowSpeed);
    v("m_TestLanguage", m_TestLanguage);
    v("m_Test_GDPR", m_Test_GDPR);
    v("m_Test_FPS", m_Test_FPS);
    v("m_Test_ShowGMTools", m_Test_ShowGMTools);
    v("m_Test_IphoneXUI", m_Test_IphoneXUI);
    v("m_Test_EngineLog", m_Test_EngineLog);
    v("m_Test_UIManagerNotLoad", m_Test_UIManagerNotLoad);
    v("m_Test_ForceABMode", m_Test_ForceABMode);
    v("m_Test_ScenePlay", m_Test_ScenePlay);
    v("m_PlatformVersion", m_PlatformVersion);
  }

  // The loaded asset (its code defaults while the resource is missing; a later read tries again).
  static GameSetting* Instance();
  // Tuning tools: store the main camera's position minus the "Player"-tagged object's position as
  // the follow / upgrade offset. Nothing is stored without a main camera or a player.
  bool SetCameraFollowDir();
  // Returns false and leaves the earlier offset untouched when either object is missing.
  bool SetCameraUpgradeDir();

  // A debug flag the debug tools window toggles.
  static bool& GM_HintNoVideo();

  // These accessors keep no copy, so a change made to the loaded instance shows at the next call.
  // While the resource cannot be read, a call may also try the file again.
  static float JoyStickRadius() { return Instance()->m_JoyStickRadius; }
  static float PlayerMinSpeed() { return Instance()->m_PlayerMinSpeed; }
  static float PlayerLerpSpeed() { return Instance()->m_PlayerLerpSpeed; }
  static float VibrateInterval() { return Instance()->m_VibrateInterval; }
  static float TrashShakeSpeed() { return Instance()->m_TrashShakeSpeed; }
  static float TrashShakeIntersity() { return Instance()->m_TrashShakeIntersity; }
  // Returned by value: changing the result does not change the setting.
  static engine::Vector3 CameraFollowDir() { return Instance()->m_CameraFollowDir; }
  static engine::Vector3 CameraFollowAngle() { return Instance()->m_CameraFollowAngle; }
  static engine::Vector3 CameraUpgradeDir() { return Instance()->m_CameraUpgradeDir; }
  static engine::Vector3 CameraUpgradeAngle() { return Instance()->m_CameraUpgradeAngle; }
  static float CameraDefaultFOV() { return Instance()->m_CameraDefaultFOV; }
  static float CameraCleanFOV() { return Instance()->m_CameraCleanFOV; }
  static float CameraUpgradeFOV() { return Instance()->m_CameraUpgradeFOV; }
  static float CameraFOVSpeed() { return Instance()->m_CameraFOVSpeed; }
  static float CameraFollowSpeed() { return Instance()->m_CameraFollowSpeed; }
  static engine::SystemLanguage TestLanguage() { return Instance()->m_TestLanguage; }
  static bool TestGDPR() { return Instance()->m_Test_GDPR; }
  static bool TestIphoneXUI() { return Instance()->m_Test_IphoneXUI; }
  static bool Test_EngineLog() { return Instance()->m_Test_EngineLog; }
  static GameData::GameModeType Test_ForceABMode() { return Instance()->m_Test_ForceABMode; }
  static bool Test_ScenePlay() { return Instance()->m_Test_ScenePlay; }

  // Fixed for this edition, whatever the asset holds.
  static constexpr bool Test_ShowGMTools() { return false; }
  // Being constexpr, it lets the compiler drop code that depends on it; setting m_Test_FPS does
  // not turn it on.
  static constexpr bool ShowFPS() { return false; }
  static constexpr PlatformVersion AppPlatform() { return PlatformVersion::International; }
};
