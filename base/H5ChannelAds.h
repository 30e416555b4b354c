/*
 * Holds one channel's settings as plain data and passes them, field by field, to a visitor.
 */
#pragma once
// One deployment channel of a web build, as listed in the application setting.
#include <string>
#include <vector>

namespace BRISEL {

// Values are explicit, so reordering the names does not change their numbers.
enum class DeployTargetEnum : int { Oppo = 0, WebHtml = 1, Vivo = 2, Brisel = 3, Wechat = 4, InstantGame = 5 };

struct H5ChannelAds {
  std::string channelNameRemark;
  DeployTargetEnum channelType = DeployTargetEnum::Oppo;
  std::string appID;
  std::string appSecret;
  std::vector<std::string> ads;
  bool IsKeepDataEngineWebFile = false;
  bool IsKeepCodeEngineWebFile = false;
  template <class V>
  void Visit(V& v) {
    // Each field goes by reference under its name; one left out here stays unknown to the visitor.
    v("channelNameRemark", channelNameRemark);
    v("channelType", channelType);
    v("appID", appID);
    v("appSecret", appSecret);
    v("ads", ads);
    v("IsKeepDataEngineWebFile", IsKeepDataEngineWebFile);
    v("IsKeepCodeEngineWebFile", IsKeepCodeEngineWebFile);
  }
};

}  // namespace BRISEL
