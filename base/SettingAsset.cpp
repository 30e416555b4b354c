#include "base/SettingAsset.h"

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace BRISEL {

std::optional<H5ChannelAds> SettingAsset::GetCurrent() const {
  for (auto& c : channels)
    if (c.channelType == DeployTarget) return c;
  engine::Log::Error("No channel info set for current deploy target");
  return std::nullopt;
}

std::string SettingAsset::GetBaseUrl() const {
  switch (ResLoadFrom) {
    case WebResLoadFrom::LocalStreamingAssets:
      return "file:///" + engine::Resources::contentRoot() +
             (DeployTarget == DeployTargetEnum::InstantGame ? "/../CustomCloudAssets/" : "/");
    case WebResLoadFrom::CDNServer:
      if (DeployTarget == DeployTargetEnum::InstantGame) return InstantGameCDN + "/CUS%252F";
      return CDNBaseUrl + "/" + RootFolder + "/" + BuildTime + "/";
    case WebResLoadFrom::LocalServer:
    default:
      return LocalBaseUrl + "/" + RootFolder + "/" + BuildTime + "/";
  }
}

std::string SettingAsset::PingUrl() const {
  switch (ResLoadFrom) {
    case WebResLoadFrom::LocalStreamingAssets: return "127.0.0.1";
    case WebResLoadFrom::LocalServer: return "192.168.1.10";
    case WebResLoadFrom::CDNServer: return "cdn.example.invalid";
  }
  return "";
}

std::string SettingAsset::GetCopyRightString() const {
  return code6 + " " + code3 + " " + code2 + "\n" + code1 + " " + code4 + " " + code5;
}

}  // namespace BRISEL

NZ_SETTINGS_TEXT(BRISEL::SettingAsset);
