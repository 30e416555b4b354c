#pragma once
// The identity and play-time service of one market, for now its two requests from the
// certification window. The market's native component and its replies join with that service.
#include <functional>
#include <string>

class AntiAddictSystem {
 public:
  // An empty name or number fails at once; otherwise the callbacks wait for the market's answer.
  static void DoAuthentication(const std::string& name, const std::string& idNum,
                               std::function<void()> success = nullptr, std::function<void()> failed = nullptr);
  // Forgets the verified identity ("IsAuthenticationName" = 0).
  static void ClearData();
  // The identity was verified ("IsAuthenticationName" is 1).
  static bool IsAuthentication();
  // The market's component offers identity checks; none on a platform without it.
  static bool IsOpenAuthentication();
  // False once verified, else whether checks are offered.
  static bool IsOpenAuthenticationUiStartApp();
  // Shows the component's own verification form.
  static void OpenAuthentication();

  static std::function<void()>& DoAuthentication_Success();
  static std::function<void()>& DoAuthentication_Failed();
};
