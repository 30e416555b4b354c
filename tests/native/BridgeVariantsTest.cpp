// The bridge's platform variants: what each one sends for the same request, how their answers are
// read, what they answer without a platform connection, and the web variant's own identity.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "native/BZNative.h"
#include "native/BZNative_H5.h"
#include "native/BZNative_IOS.h"
#include "native/BZNative_Plugin.h"
#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"

using BRISEL::BZNative;
using BRISEL::BZNative_H5;
using BRISEL::BZNative_IOS;
using BRISEL::BZNativeVariant;
using BRISEL::GDPRConsentStatus;
using nztest::FakeNativePlugin;
using Kind = FakeNativePlugin::Kind;

namespace {

// Runs the same requests, answers and replies through the plugin, IOS and web variants of the
// bridge and compares them side by side. Make builds a fresh variant per check, wired to one
// shared fake whose recorded calls are cleared while its set answers stay, so answers may be set
// before or after a variant is made. The IOS and web variants get the fake through their
// constructors; the plugin variant finds the one installed in SetUp, which therefore has to run
// first. The last tests cover variants made without a connection and the stored web device id.
class Variants : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, true);
    fake_ = FakeNativePlugin::Install();
  }
  // The variant speaking to the fake (the plugin variant through the installed plugin).
  std::unique_ptr<BZNative> Make(BZNativeVariant v) {
    std::unique_ptr<BZNative> n;
    switch (v) {
      case BZNativeVariant::Plugin: n = std::make_unique<BRISEL::BZNative_Plugin>(); break;
      case BZNativeVariant::IOS: n = std::make_unique<BZNative_IOS>(fake_); break;
      case BZNativeVariant::H5: n = std::make_unique<BZNative_H5>(fake_); break;
    }
    // Cleared after construction, so anything a constructor sends is not counted against the
    // request under test.
    fake_->ClearCalls();
    return n;
  }
  std::shared_ptr<FakeNativePlugin> fake_;
};

// One expected call. With any false the other fields are ignored and the variant must stay silent;
// the tag counts only for callback calls, so the other rows leave it out.
struct Sent {
  bool any = false;
  Kind kind = Kind::Void;
  int action = 0;
  const char* param = "";
  int tag = 0;
};
const Sent kNothing{false, Kind::Void, 0, ""};

}  // namespace

// Plugin and IOS mostly send the same text, with two differences: IOS blanks the name of a
// reminder sound that is not shipped, keeping the closing bar ("Come back|3600|1|"), and it skips
// the version handshake. The web variant passes on just the rewarded video and drops the other
// requests in this table.
TEST_F(Variants, RequestsAsEachVariantSendsThem) {
  struct Row {
    const char* what;
    std::function<void(BZNative&)> call;
    Sent plugin, ios, h5;
  };
  const std::vector<Row> rows = {
      {"a URL to open inside the game", [](BZNative& n) { n.OpenURL("https://a.example/x", true); },
       {true, Kind::Void, 1, "https://a.example/x|||1"}, {true, Kind::Void, 1, "https://a.example/x|||1"}, kNothing},
      {"a URL for the browser", [](BZNative& n) { n.OpenURL("https://a.example/x", false); },
       {true, Kind::Void, 1, "https://a.example/x"}, {true, Kind::Void, 1, "https://a.example/x"}, kNothing},
      {"a message box", [](BZNative& n) { n.ShowMessageBox("Hello"); },
       {true, Kind::Callback, 7, "Hello", -1}, {true, Kind::Callback, 7, "Hello", -1}, kNothing},
      {"the rating prompt", [](BZNative& n) { n.FirstTimeRating("T", "M", "https://store/x"); },
       {true, Kind::Void, 124, "T,M,https://store/x"}, {true, Kind::Void, 124, "T,M,https://store/x"}, kNothing},
      {"a reminder; the sound is kept on the other phones only when shipped",
       [](BZNative& n) { n.AddLocalNotification("Come back", 3600, true, "no-such-sound.mp3"); },
       {true, Kind::Void, 50, "Come back|3600|1|no-such-sound.mp3"}, {true, Kind::Void, 50, "Come back|3600|1|"},
       kNothing},
      {"the ads consent", [](BZNative& n) { n.SetGDPRAdsConsent(false); }, {true, Kind::Void, 132, "0"},
       {true, Kind::Void, 132, "0"}, kNothing},
      {"haptics", [](BZNative& n) { n.PlayUIImpactFeedback(2); }, {true, Kind::Void, 133, "2"},
       {true, Kind::Void, 133, "2"}, kNothing},
      {"the version handshake", [](BZNative& n) { n.SetBriselNativeAndroidVersion(2); },
       {true, Kind::Retstr, 136, "2"}, kNothing, kNothing},
      {"the system's name", [](BZNative& n) { n.GetDeviceOSFullname(); }, {true, Kind::Retstr, 106, ""},
       {true, Kind::Retstr, 106, ""}, kNothing},
      {"a rewarded video", [](BZNative& n) { n.ShowRewardedVideo("Shop", true); }, {true, Kind::Void, 51, "Shop"},
       {true, Kind::Void, 51, "Shop"}, {true, Kind::Void, 51, "Shop"}},
  };
  for (const Row& r : rows) {
    // The pointers refer to fields of the current row, which lives in rows for the whole loop.
    const std::pair<BZNativeVariant, const Sent*> variants[] = {
        {BZNativeVariant::Plugin, &r.plugin}, {BZNativeVariant::IOS, &r.ios}, {BZNativeVariant::H5, &r.h5}};
    for (const auto& [variant, expected] : variants) {
      // A new variant for every pairing, so no state from one request or variant reaches the next.
      auto n = Make(variant);
      r.call(*n);
      const std::string where = std::string(r.what) + " / variant " + std::to_string(static_cast<int>(variant));
      if (!expected->any) {
        // Silence is a result of its own here: the request has to return without sending even a
        // query.
        EXPECT_TRUE(fake_->calls().empty()) << where;
        continue;
      }
      // Stops the test before the first call is indexed when there is none.
      ASSERT_EQ(fake_->calls().size(), 1u) << where;
      const auto& c = fake_->calls()[0];
      EXPECT_EQ(c.kind, expected->kind) << where;
      EXPECT_EQ(c.action, expected->action) << where;
      EXPECT_EQ(c.param, expected->param) << where;
      // Only the message box row gets here; its tag is -1 on both phone variants.
      if (expected->kind == Kind::Callback) {
        EXPECT_EQ(c.tag, expected->tag) << where;
      }
    }
  }
}

// The phones column holds for both plugin and IOS. The web variant gives HAS_USER_CONSENT for each
// of these answers, even "10", which the phones read as a refusal.
TEST_F(Variants, AnswersAsEachVariantReadsThem) {
  const struct {
    const char* answer;
    GDPRConsentStatus phones;
  } consents[] = {{"00", GDPRConsentStatus::SDK_NOT_INITIALIZED},
                  {"01", GDPRConsentStatus::SDK_NOT_INITIALIZED},
                  {"10", GDPRConsentStatus::NO_USER_CONSENT},
                  {"11", GDPRConsentStatus::HAS_USER_CONSENT},
                  {"", GDPRConsentStatus::HAS_USER_CONSENT}};
  for (const auto& c : consents) {
    fake_->Answer(138, c.answer);
    EXPECT_EQ(Make(BZNativeVariant::Plugin)->GetGDPRAdsConsent(), c.phones) << c.answer;
    EXPECT_EQ(Make(BZNativeVariant::IOS)->GetGDPRAdsConsent(), c.phones) << c.answer;
    EXPECT_EQ(Make(BZNativeVariant::H5)->GetGDPRAdsConsent(), GDPRConsentStatus::HAS_USER_CONSENT) << c.answer;
  }
  for (const char* ready : {"1", "0", "", "yes"}) {
    fake_->Answer(52, ready);
    for (auto v : {BZNativeVariant::Plugin, BZNativeVariant::IOS, BZNativeVariant::H5})
      EXPECT_EQ(Make(v)->IsRewardedVideoReady(""), std::string(ready) == "1") << ready;
  }
  fake_->Answer(126, "OPPO");
  EXPECT_EQ(Make(BZNativeVariant::Plugin)->GetChannelName(), "OPPO");
  // IOS reports a fixed name although the fake would answer "OPPO" to action 126.
  EXPECT_EQ(Make(BZNativeVariant::IOS)->GetChannelName(), "APP_STORE");
  // The web variant names its channel after the platform the page reports.
  EXPECT_EQ(Make(BZNativeVariant::H5)->GetChannelName(), "BRISEL_H5");
  fake_->Answer(3000, "WeChat");
  EXPECT_EQ(Make(BZNativeVariant::H5)->GetChannelName(), "WECHAT_H5");
  fake_->Answer(3000, "0");
  // This variant is new, yet the name found earlier still stands, so it is kept outside the single
  // object.
  EXPECT_EQ(Make(BZNativeVariant::H5)->GetChannelName(), "WECHAT_H5");  // "0" names none
  // The other phones ask 112 only when 105 has no id.
  fake_->Script(105, {""});
  fake_->Answer(112, "spare-id");
  EXPECT_EQ(Make(BZNativeVariant::IOS)->GetDeviceUID(), "spare-id");
}

// Feeds reply texts straight into Native_Callback, so the effect is checked at once, with no frame
// step between. The parts are tag, value, action, as in "5#$#NetA#$#53", and the key Shop comes
// from the video shown before.
TEST_F(Variants, RepliesReachEachVariant) {
  for (auto v : {BZNativeVariant::Plugin, BZNativeVariant::IOS, BZNativeVariant::H5}) {
    auto n = Make(v);
    fake_->Answer(52, "1");
    n->ShowRewardedVideo("Shop", true);
    EXPECT_FALSE(n->IsRewardItemUnlocked("Shop"));
    n->Native_Callback("5#$#NetA#$#53");
    EXPECT_TRUE(n->IsRewardItemUnlocked("Shop")) << static_cast<int>(v);
    // A reply the table does not know goes to the callback of the last tagged call.
    std::vector<std::string> heard;
    // The callback refers to heard, which is destroyed before n at the end of each pass. No reply
    // may reach n after that.
    n->CallAction_Void_Callback(9, 3, "x", [&](int tag, const std::string& value) {
      heard.push_back(std::to_string(tag) + " " + value);
    });
    // The call went out as action 9 and the reply names 999, so the callback is reached without
    // the two action numbers matching.
    n->Native_Callback("3#$#done#$#999");
    n->Native_Callback("3#$#done");  // two parts: dropped
    EXPECT_EQ(heard, (std::vector<std::string>{"3 done"})) << static_cast<int>(v);
  }
}

// Variants from CreateVariant have no connection here, and their queries answer "unknown". The
// readers then treat that like any other odd text: consent counts as given, and a video is not
// ready because the answer is not "1".
TEST_F(Variants, WithoutAPlatformConnection) {
  // This build makes the plugin variant.
  EXPECT_EQ(BZNative::BuildVariant(), BZNativeVariant::Plugin);
  EXPECT_NE(dynamic_cast<BRISEL::BZNative_Plugin*>(&BZNative::Instance()), nullptr);

  auto ios = BZNative::CreateVariant(BZNativeVariant::IOS);
  EXPECT_EQ(ios->CallAction_Retstr(7050, ""), "unknown");
  EXPECT_EQ(ios->GetDeviceUID(), "unknown");
  EXPECT_EQ(ios->GetDeviceOSFullname(), "unknown");
  EXPECT_EQ(ios->GetLodestarBIStyleDeviceType(), "unknown");
  EXPECT_EQ(ios->GetGDPRAdsConsent(), GDPRConsentStatus::HAS_USER_CONSENT);
  EXPECT_FALSE(ios->IsRewardedVideoReady(""));
  auto web = BZNative::CreateVariant(BZNativeVariant::H5);
  EXPECT_EQ(web->GetChannelName(), "UNKNOWN_H5");
  // A fake plugin is installed all along, yet neither the IOS nor the web variant falls back to
  // it.
  EXPECT_TRUE(fake_->calls().empty());
}

TEST_F(Variants, WebDeviceIdIsMadeOnceAndKept) {
  auto web = Make(BZNativeVariant::H5);
  const std::string id = web->GetDeviceUID();
  // 32 hex digits and four dashes make 36. The dashes stand at 8, 13, 18 and 23, and the loop
  // accepts lowercase digits only.
  ASSERT_EQ(id.size(), 36u);
  for (std::size_t i = 0; i < id.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(id[i], '-') << id;
    else
      EXPECT_NE(std::string("0123456789abcdef").find(id[i]), std::string::npos) << id;
  }
  EXPECT_EQ(engine::Prefs::GetString("H5_DEVICE_ID"), id);
  // A second variant returns the same id because it was stored under H5_DEVICE_ID. The next check
  // shows that the generator gives a new value on each call, so the match cannot come from there.
  EXPECT_EQ(Make(BZNativeVariant::H5)->GetDeviceUID(), id);
  EXPECT_NE(BZNative_H5::NewGuid(), BZNative_H5::NewGuid());
}
