#pragma once
// The identity and play-time service of one market: identity checks with legal name and card
// number, the market's own verification form and account write-off are done by its native
// component, reached through the native class bridge. The component answers with engine messages
// to the persistent scene object "AntiAddictSystem", which carries this receiver (made by Create).
// Play-time limits of minors are the component's own; the game only hears about them.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class AntiAddictSystem : public engine::Behaviour {
  NZ_COMPONENT(AntiAddictSystem, engine::Behaviour)

 public:
  static constexpr const char* kNativeClass = "com.brisel.ostra.OstraHelper";
  static constexpr const char* kAuthenticationKey = "IsAuthenticationName";

  // Makes the receiver "AntiAddictSystem", kept across scene loads, when there is none.
  static void Create();
  // The receiver, or null before Create.
  static AntiAddictSystem* Inst();

  // An empty name or number fails at once and keeps no callback; otherwise the callbacks wait for
  // the component's answer.
  static void DoAuthentication(const std::string& name, const std::string& idNum,
                               std::function<void()> Success = nullptr, std::function<void()> Failed = nullptr);
  // Forgets the verified identity at once, then asks the component to write the account off.
  static void ClearData();
  // The identity was verified ("IsAuthenticationName" is 1).
  static bool IsAuthentication();
  // The component offers identity checks / account write-off.
  static bool IsOpenAuthentication();
  static bool IsOpenWriteOff();
  // False once verified, else whether checks are offered.
  static bool IsOpenAuthenticationUiStartApp();
  // Shows the component's own verification form.
  static void OpenAuthentication();
  // The JSON text handed to "doIdAuth".
  static std::string IdAuthParam(const std::string& name, const std::string& idNum);

  static std::function<void()>& DoAuthentication_Success();
  static std::function<void()>& DoAuthentication_Failed();

  // The component's answers (engine messages; the text is not used).
  void IdAuthSuccess(const std::string& message);
  void IdAuthFailed(const std::string& message);
  // Wipes every saved preference and quits, but only as the answer to a write-off asked for in
  // this run.
  void ClearDataFinish(const std::string& message);
  void PlayRestricted(const std::string& message);
  void JuvenilesAntiAddictNotify(const std::string& message);

  void Awake() override;
  void OnDestroy() override;
};
