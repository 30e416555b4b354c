#pragma once
// The start-up component of the first scene, and so the run's application object. At creation it
// prepares the services, asks for the data-consent status, counts the login and the launch, creates
// the window root, waits for the remote configuration, derives the test group and adds the
// long-lived managers to its own object. For the rest of the run it schedules the return reminders
// on focus changes and forwards the back key.
#include "engine/core/Routine.h"
#include "native/KTApplication.h"

class ApplicationScene : public KTApplication {
  NZ_COMPONENT(ApplicationScene, KTApplication)

 public:
  // False while the consent query runs, true once it has ended.
  static bool GetGDPRFinish();

  void SuperOnAwake() override;
  void Initialize();
  engine::Routine GetGDPRInfo();
  engine::Routine WaitRemoteConfig();
  void InitRemoteAB();
  // 1090 -> Mode_Default, 1091 -> Mode_B, 1092 -> Mode_C, anything else -> Mode_OldUser.
  static void SetABType(int version);
  void InitGameComponent();
  void InitMT();

  void OnApplicationFocus(bool focused) override;
  void LateUpdate() override;

 private:
  static void SetGDPRFinish(bool finished);
};
