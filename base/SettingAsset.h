#pragma once
// The application setting of the base library: the interface language and where content comes
// from. Reached everywhere as SettingReader::Asset().
#include <optional>
#include <string>
#include <vector>

#include "base/H5ChannelAds.h"
#include "base/keyValuePair.h"
#include "engine/core/JsonAsset.h"
#include "engine/platform/SystemLanguage.h"

namespace BRISEL {

class SettingAsset : public engine::JsonAsset {
 public:
  enum class WebResLoadFrom : int { LocalStreamingAssets = 0, LocalServer = 1, CDNServer = 2 };

  engine::SystemLanguage Language = engine::SystemLanguage::English;
  bool isSingleGameApp = false;
  bool isLoadFromAssetBundle = false;
  std::string GameName = "GameTemplate";
  std::string MainAppName = "MainApp";
  bool isUseProductionServerInDebug = false;
  std::vector<std::string> nativeInstallGame;
  bool IsNeedHotFix = true;
  bool IsRealtimeHotFix = false;
  bool IsStaging = true;
  bool IsEducationalApp = false;
  bool IsUsingServer = false;
  bool IsClearCache = false;
  std::vector<keyValuePair> PromoteGames;
  bool IsLogEnabled = false;
  bool IsParentControlEnable = false;
  bool isChineseStoreEnable = false;
  bool showHealthNotice = false;
  bool showBriselGameCode = false;
  std::string code1 = "approval-number";
  std::string code2 = "isbn";
  std::string code3 = "rights-holder";
  std::string code4 = "publishing-unit";
  std::string code5 = "culture-licence";
  std::string code6 = "record-number";
  WebResLoadFrom ResLoadFrom = WebResLoadFrom::LocalServer;
  std::string LocalBaseUrl = "http://192.168.1.10:8080";
  std::string CDNBaseUrl = "https://cdn.example.invalid";
  std::string InstantGameCDN;
  std::string RootFolder;
  std::string BuildTime;
  DeployTargetEnum DeployTarget = DeployTargetEnum::Oppo;
  std::vector<H5ChannelAds> channels;
  // The anchors of the hidden debug switch (RuntimeDebug::CommandPosEnum values), tapped in order.
  // An access code: it is read from here and never written to the log.
  std::vector<int> RuntimeDebugCommand{0, 2, 4, 6, 1, 5, 7, 3};

  template <class V>
  void Visit(V& v) {
    v("Language", Language);
    v("isSingleGameApp", isSingleGameApp);
    v("isLoadFromAssetBundle", isLoadFromAssetBundle);
    v("GameName", GameName);
    v("MainAppName", MainAppName);
    v("isUseProductionServerInDebug", isUseProductionServerInDebug);
    v("nativeInstallGame", nativeInstallGame);
    v("IsNeedHotFix", IsNeedHotFix);
    v("IsRealtimeHotFix", IsRealtimeHotFix);
    v("IsStaging", IsStaging);
    v("IsEducationalApp", IsEducationalApp);
    v("IsUsingServer", IsUsingServer);
    v("IsClearCache", IsClearCache);
    v("PromoteGames", PromoteGames);
    v("IsLogEnabled", IsLogEnabled);
    v("IsParentControlEnable", IsParentControlEnable);
    v("isChineseStoreEnable", isChineseStoreEnable);
    v("showHealthNotice", showHealthNotice);
    v("showBriselGameCode", showBriselGameCode);
    v("code1", code1);
    v("code2", code2);
    v("code3", code3);
    v("code4", code4);
    v("code5", code5);
    v("code6", code6);
    v("ResLoadFrom", ResLoadFrom);
    v("LocalBaseUrl", LocalBaseUrl);
    v("CDNBaseUrl", CDNBaseUrl);
    v("InstantGameCDN", InstantGameCDN);
    v("RootFolder", RootFolder);
    v("BuildTime", BuildTime);
    v("DeployTarget", DeployTarget);
    v("channels", channels);
    v("RuntimeDebugCommand", RuntimeDebugCommand);
  }

  // The channel whose type is DeployTarget; nothing (logged) when none matches.
  std::optional<H5ChannelAds> GetCurrent() const;
  std::string GetBaseUrl() const;
  std::string PingUrl() const;
  std::string GetCopyRightString() const;
};

}  // namespace BRISEL
