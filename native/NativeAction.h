#pragma once
// The numbered actions between the game and the native platform plugin: what the bridge asks the
// plugin (calls) and what the plugin answers later (replies, dispatched by the bridge). The
// numbers are the plugin's protocol and never change; a name only says what the number means.
// Plain values, so they pass wherever the bridge and the plugin take an int.

struct NativeAction {
  enum Code : int {
    // --- calls
    OpenUrl = 1,                 // the address, "|||1" appended to open it inside the app
    ShowMessageBox = 7,          // tagged, tag -1
    ConfirmQuit = 16,            // the native quit question; also its reply when confirmed
    ClearLocalNotifications = 49,
    AddLocalNotification = 50,   // "text|seconds|clearAll|sound"
    ShowRewardedVideo = 51,      // the key; replies 54, 53 when earned, 55
    IsRewardedVideoReady = 52,   // answers "1" when a video can play
    GetDeviceUid = 105,
    GetDeviceOsFullname = 106,
    GetDeviceModel = 107,        // in the analytics back end's style
    GetSubstituteDeviceUid = 112,  // asked when 105 answers empty
    RegisterNotification = 123,
    FirstTimeRating = 124,       // "title,message,address"
    GetChannelName = 126,
    SetGdprAdsConsent = 132,     // "1" or "0"
    PlayImpactFeedback = 133,    // the feedback type in decimal
    Vibrate = 134,               // the device's vibration motor, once
    SetBridgeVersion = 136,      // answers "Y" when the plugin supports that bridge version
    GetGdprAdsConsent = 138,     // answers two characters
    GetRatingPanelSettings = 148,  // answers {"ifButtShow":..,"buttCloseCountdown":..}
    GetWebPlatform = 3000,       // web variant: the platform's name
    ShowMoreGames = 7000,
    IsAdSdkInitialized = 7050,   // answers "1" once the ad networks are up
    TrackCustomEvent = 7110,     // an analytics event name
    StartRealNameCheck = 8001,

    // --- replies
    RewardedVideoReward = 53,
    RewardedVideoStart = 54,     // value: the ad network
    RewardedVideoClose = 55,
    Broadcast = 56,              // "message,text" for every active object
    MoreGameShow = 68,
    MoreGameClose = 69,
    MoreGameSelected = 70,
    Acknowledged = 74,           // handled, nothing to do
    ListenerVolumeOff = 94,
    ListenerVolumeOn = 95,
    AdsClick = 122,              // "kind,rest"
    ShowGdprDialog = 131,
    FeedListShow = 141,
    FeedListHide = 142,
    RewardedVideoLoaded = 184,   // value: the ad network
    RewardedVideoLoadFail = 185,  // value: the error code
    FeedListLoaded = 186,
    FeedListLoadFail = 187,
    RealNameCheckSuccess = 8002,
    RealNameCheckUiClose = 8003,
  };
};
