#pragma once
// The milestone events of the attribution service (settings asset "AF Event Setting"): each row
// names a milestone and its event tokens. A milestone goes to the attribution service and, by
// name, to the native plugin's custom events; most are sent once per installation.
#include <map>
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"

class AFEventSetting : public engine::JsonAsset {
 public:
  enum class EEventName : int {
    None = 0, d3_retained = 1, d7_retained = 2, level_complete_5 = 3, watch_rewarded_5 = 4, watch_rewarded_15 = 5,
    level_complete = 6,
  };
  struct EventToken {
    EEventName name = EEventName::None;
    std::string tokenGP;  // the Android build's token
    std::string tokenIOS;
    std::string tokenIOSCN;
    template <class V>
    void Visit(V& v) {
      v("name", name);
      v("tokenGP", tokenGP);
      v("tokenIOS", tokenIOS);
      v("tokenIOSCN", tokenIOSCN);
    }
  };

  std::vector<EventToken> Events;

  template <class V>
  void Visit(V& v) {
    v("Events", Events);
  }

  // The rows by name, a later row replacing an earlier one.
  const std::map<EEventName, EventToken>& Dic_Event();

  static AFEventSetting* Instance();
  static std::string EventName(EEventName name);
  // The row's Android token; empty without a row.
  static std::string GetToken(EEventName name);
  // Nothing without a token.
  static void TrackEvent(EEventName name);
  // Once per launch: the third- and seventh-day retention milestones.
  static void TrackLogin();
  // At every rewarded-video start: the fifth and fifteenth video milestones.
  static void TrackWatchVideoTimes();
  // At every completed level; the fifth level's milestone once.
  static void TrackLevelComplete();

 private:
  std::map<EEventName, EventToken> dic_;
  bool built_ = false;
};
