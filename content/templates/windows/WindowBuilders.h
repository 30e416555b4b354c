#pragma once
// The builders of the game's windows, one file each; RegisterWindowTemplates registers them under "UI/".
namespace engine {
class SceneObject;
}  // namespace engine

engine::SceneObject* BuildLaunchLoading();
engine::SceneObject* BuildGDPR();
engine::SceneObject* BuildGDPRTips();
engine::SceneObject* BuildCertification();
engine::SceneObject* BuildFloatingTips();
engine::SceneObject* BuildMessageBox();
engine::SceneObject* BuildNetWarning();
engine::SceneObject* BuildContactUs();
engine::SceneObject* BuildGameOver();
engine::SceneObject* BuildPreloading();
engine::SceneObject* BuildSetting();
engine::SceneObject* BuildMainMenu();
engine::SceneObject* BuildTest();
engine::SceneObject* BuildDiamondDouble();
engine::SceneObject* BuildDailyReward();
engine::SceneObject* BuildShop();
// The clips the daily calendar plays.
void RegisterDailyRewardClips();
