// Localised texts, interface images and world sprites by language, with their fallbacks, the
// per-language members of a text asset, and the table's authoring steps leaving the game's table
// as loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/SettingReader.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/LocalizationSetting.h"
#include "support/EngineFixture.h"
#include "ui/LocalizationSprite.h"
#include "ui/LocalizationSpriteRenderer.h"
#include "ui/LocalizationStore.h"
#include "ui/LocalizationText.h"

using namespace engine;
using namespace UI::Localization;

namespace {

// Supplies a small table of texts and three pictures, plus an original panel with one localised
// part of each kind. Tests copy the panel and look at the copy.
class LocalizedParts : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 16.0, true);
    // Two of the three texts end in 2028 under different folders, so the table also holds a
    // duplicate key.
    title_ = AddText("Texts/3100", "Garage", "车库");
    AddText("Texts/2028", "first", "一");
    AddText("Later/2028", "second", "二");
    auto setting = std::make_unique<LocalizationSetting>();
    setting->EnglishFont = "Latin";
    setting->ChineseFont = "Han";
    // The order matters: Later/2028 follows Texts/2028, and the last test expects the later one to
    // answer for the key.
    for (const char* p : {"Texts/3100", "Texts/2028", "Later/2028"}) setting->m_Configs.push_back({p});
    // The table is complete before OnLoaded runs, and the pointer is moved away in the next
    // statement, so all set-up has to come before that.
    setting->OnLoaded();
    Resources::Add<LocalizationSetting>("Localization Setting", std::move(setting));
    // Each picture has its own size, so a wrong native size shows up as well as a wrong sprite.
    english_ = AddSprite("Art/en", 120, 40);
    chinese_ = AddSprite("Art/zh", 80, 40);
    traditional_ = AddSprite("Art/zh-tw", 90, 50);
  }

  // Resources takes ownership of the asset; the returned pointer is only borrowed.
  LocalizatoinConfig* AddText(const std::string& path, const std::string& en, const std::string& zh) {
    auto c = std::make_unique<LocalizatoinConfig>();
    c->English = en;
    c->Chinese = zh;
    return Resources::Add<LocalizatoinConfig>(path, std::move(c));
  }
  static Sprite* AddSprite(const std::string& path, float w, float h) {
    return Resources::Add<Sprite>(path, Sprite::Create(path, Rect(0, 0, w, h)));
  }
  static void SetLanguage(SystemLanguage l) {
    // The language is stored first and InitFont called after it, so that the face is chosen for
    // the new language. Parts already on show are not touched by this.
    BRISEL::SettingReader::Asset()->Language = l;
    LocalizationSetting::Instance()->InitFont();
  }

  // An inactive original, localised only in its copies (as window templates are).
  SceneObject* MakeOriginal(bool withTraditional) {
    SceneObject* root = SceneObject::Create("Panel", nullptr, RectTransform::StaticType());
    // Switched off before any part is added, so that no Start runs on the original and changes
    // what the copies begin with.
    root->SetActive(false);

    SceneObject* label = SceneObject::Create("Label", &root->transform(), RectTransform::StaticType());
    auto* text = label->AddComponent<Text>();
    // A text found in no language, so a label that was never localised cannot pass as one that
    // was.
    text->SetText("placeholder");
    auto* loc = label->AddComponent<LocalizationText>();
    // Refers to the original's own Text; the tests read the copy's label, so they also rely on
    // Instantiate pointing the copy at its own Text.
    loc->m_Text = text;
    loc->m_Localization = title_;

    SceneObject* picture = SceneObject::Create("Picture", &root->transform(), RectTransform::StaticType());
    picture->AddComponent<Image>();
    auto* sprite = picture->AddComponent<LocalizationSprite>();
    // Reset ties the part to the Image on the same object, so the Image has to be added before it.
    sprite->Reset();
    sprite->m_IsSetNativeSize = true;
    sprite->m_EnglishSprite = english_;
    sprite->m_ChineseSprite = chinese_;
    // Left null otherwise, which is how the fallback to the English picture is reached.
    if (withTraditional) sprite->m_ChineseTraditionalSprite = traditional_;

    // A plain object without a RectTransform, since a SpriteRenderer draws in the world and not in
    // the interface.
    SceneObject* board = SceneObject::Create("Board", &root->transform());
    board->AddComponent<SpriteRenderer>();
    auto* world = board->AddComponent<LocalizationSpriteRenderer>();
    world->Reset();
    world->m_EnglishSprite = english_;
    world->m_ChineseSprite = chinese_;
    return root;
  }

  // The copy must be active before the step, or its parts would not start and would keep the
  // original's contents.
  SceneObject* Show(const SceneObject& original) {
    SceneObject* copy = Instantiate(original);
    copy->SetActive(true);
    Step(1);  // Start
    return copy;
  }
  // This helper and the two below find children by the names MakeOriginal gives them and do not
  // check for null, so the names must stay in step.
  static Text* LabelOf(SceneObject* o) { return o->transform().Find("Label")->gameObject().GetComponent<Text>(); }
  static Image* PictureOf(SceneObject* o) {
    return o->transform().Find("Picture")->gameObject().GetComponent<Image>();
  }
  static SpriteRenderer* BoardOf(SceneObject* o) {
    return o->transform().Find("Board")->gameObject().GetComponent<SpriteRenderer>();
  }

  LocalizatoinConfig* title_ = nullptr;
  Sprite* english_ = nullptr;
  Sprite* chinese_ = nullptr;
  Sprite* traditional_ = nullptr;
};

}  // namespace

TEST_F(LocalizedParts, EachLanguageGetsItsTextFontAndPictures) {
  // What a copy should show in one language; the image and world columns hold sprite names.
  struct Row {
    SystemLanguage language;
    bool withTraditional;
    const char* text;
    const char* font;
    const char* image;
    const char* world;
  };
  const Row rows[] = {
      {SystemLanguage::English, true, "Garage", "Latin", "en", "en"},
      {SystemLanguage::Chinese, true, "车库", "Han", "zh", "zh"},
      {SystemLanguage::ChineseSimplified, true, "车库", "Han", "zh", "zh"},
      // Traditional Chinese: English text in the Chinese face, its own interface picture.
      {SystemLanguage::ChineseTraditional, true, "Garage", "Han", "zh-tw", "zh"},
      // ... and the English picture when it has none.
      {SystemLanguage::ChineseTraditional, false, "Garage", "Han", "en", "zh"},
      {SystemLanguage::French, true, "Garage", "Latin", "en", "en"},
      {SystemLanguage::Unknown, true, "Garage", "Latin", "en", "en"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(SystemLanguageName(r.language)) + (r.withTraditional ? "" : " without traditional"));
    SetLanguage(r.language);
    // A fresh original per row, so nothing carries over from the language before.
    SceneObject* panel = Show(*MakeOriginal(r.withTraditional));
    EXPECT_EQ(LabelOf(panel)->text(), r.text);
    EXPECT_EQ(LabelOf(panel)->font(), r.font);
    ASSERT_NE(PictureOf(panel)->sprite(), nullptr);
    EXPECT_EQ(PictureOf(panel)->sprite()->name(), r.image);
    const Rect& px = PictureOf(panel)->sprite()->rect();
    // With native size on, the rectangle takes the picture's size: 80 by 40 for zh, 90 by 50 for
    // zh-tw, and 120 by 40 when traditional Chinese falls back to en.
    EXPECT_EQ(PictureOf(panel)->rectTransform()->sizeDelta(), Vector2(px.width, px.height));
    ASSERT_NE(BoardOf(panel)->sprite(), nullptr);
    // World sprites choose differently from interface images: traditional Chinese gets the Chinese
    // sprite here, even in the row where the image falls back to English.
    EXPECT_EQ(BoardOf(panel)->sprite()->name(), r.world);
  }
}

TEST_F(LocalizedParts, ALanguageChangeReachesTextsWhenRefreshed) {
  SetLanguage(SystemLanguage::English);
  SceneObject* panel = Show(*MakeOriginal(true));
  // Taken from the copy on show, not from the original, so the refreshes below act on the visible
  // label.
  auto* loc = panel->transform().Find("Label")->gameObject().GetComponent<LocalizationText>();

  SetLanguage(SystemLanguage::Chinese);
  // Shown texts stay as localised; a refresh takes the new language and face.
  EXPECT_EQ(LabelOf(panel)->text(), "Garage");
  loc->RefreshText();
  EXPECT_EQ(LabelOf(panel)->text(), "车库");
  EXPECT_EQ(LabelOf(panel)->font(), "Han");
  // A copy made now starts in the new language.
  SceneObject* later = Show(*MakeOriginal(true));
  EXPECT_EQ(LabelOf(later)->text(), "车库");
  EXPECT_EQ(PictureOf(later)->sprite(), chinese_);

  // Without a font update only the text changes; without a text asset only the font.
  SetLanguage(SystemLanguage::English);
  // The label holds the Han face at this point. With the switch off, the refresh brings back the
  // English text and leaves that face alone.
  loc->UpdateFont = false;
  loc->RefreshText();
  EXPECT_EQ(LabelOf(panel)->text(), "Garage");
  EXPECT_EQ(LabelOf(panel)->font(), "Han");
  loc->UpdateFont = true;
  loc->m_Localization = nullptr;
  // With no asset to read from, this text has to survive the refresh, while the face still goes
  // from Han to Latin.
  LabelOf(panel)->SetText("kept");
  loc->RefreshText();
  EXPECT_EQ(LabelOf(panel)->text(), "kept");
  EXPECT_EQ(LabelOf(panel)->font(), "Latin");
  // Nothing to localise: no harm.
  loc->m_Text = nullptr;
  // Both calls have to accept a missing target.
  loc->RefreshText();
  loc->SetConfigToText();
}

TEST_F(LocalizedParts, PartsWithoutTargetsOrPicturesStayQuiet) {
  SetLanguage(SystemLanguage::Chinese);
  SceneObject* root = SceneObject::Create("Loose", nullptr, RectTransform::StaticType());
  // No Image, SpriteRenderer or Text stands beside these parts yet, so their Start has to cope
  // without a target.
  root->AddComponent<LocalizationSprite>();
  root->AddComponent<LocalizationSpriteRenderer>();
  auto* store = root->AddComponent<LocalizationStore>();
  store->m_key = "3100";
  Step(2);
  // An image whose language has no picture and no English one either is left empty.
  auto* image = root->AddComponent<Image>();
  // A picture is put in first, so the empty sprite at the end shows that the part cleared it and
  // not that it was never set.
  image->SetSprite(traditional_);
  auto* sprite = root->AddComponent<LocalizationSprite>();
  sprite->Reset();
  Step(1);
  EXPECT_EQ(image->sprite(), nullptr);
  // The object has no Text, so Reset finds nothing and the reference stays null.
  store->Reset();
  EXPECT_EQ(store->m_Text.get(), nullptr);
}

TEST_F(LocalizedParts, TextAssetMembersByLanguage) {
  const auto& map = LocalizatoinConfig::FieldMap();
  // Only two languages have a member of their own. Every other one has to be mapped to one of
  // these when a translation is read.
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.count(SystemLanguage::English), 1u);
  EXPECT_EQ(map.count(SystemLanguage::Chinese), 1u);

  LocalizatoinConfig c;
  c.English = "Go";
  c.Chinese = "走";
  EXPECT_EQ(c.GetTranslation(SystemLanguage::Chinese), "走");
  // Traditional Chinese reads the English member, which matches the label row for it in the first
  // test.
  EXPECT_EQ(c.GetTranslation(SystemLanguage::ChineseTraditional), "Go");
  EXPECT_EQ(c.GetTranslation(SystemLanguage::French), "Go");
  c.SetTranslation(SystemLanguage::French, "Allez");  // no member: ignored
  c.SetTranslation(SystemLanguage::Chinese, "去");
  EXPECT_EQ(c.English, "Go");
  EXPECT_EQ(c.Chinese, "去");
  SetLanguage(SystemLanguage::ChineseSimplified);
  // The conversion takes no language argument and follows the current setting; simplified Chinese
  // reads the Chinese member.
  EXPECT_EQ(static_cast<std::string>(c), "去");
}

TEST_F(LocalizedParts, AuthoringStepsLeaveTheLoadedTableAlone) {
  SetLanguage(SystemLanguage::English);
  LocalizationSetting* s = LocalizationSetting::Instance();
  // Registered as a resource but not listed in the table, so any step that did add it would raise
  // the counts checked below.
  LocalizatoinConfig* extra = AddText("Extra/2028", "third", "三");
  extra->AddToSetting();
  s->AddConfig(extra);
  // This one is listed, so a removal that took effect would leave two configs and change the
  // answer for 2028.
  s->RemoveConfig(Resources::Load<LocalizatoinConfig>("Later/2028"));
  s->CheckNullValue();
  s->SortByID();
  s->LoadAll();
  extra->AddValidateAction();
  extra->RemoveValidateAction();
  EXPECT_EQ(s->m_Configs.size(), 3u);
  // Three configs give two entries, because both 2028 texts share one key.
  EXPECT_EQ(s->Dic_Config.size(), 2u);
  // The later of the two same-named texts still answers; an unlisted key reads as itself.
  EXPECT_EQ(LocalizationSetting::GetString("2028"), "second");
  EXPECT_EQ(LocalizationSetting::GetString("2029"), "2029");
  EXPECT_EQ(LocalizationSetting::Instance(), s);
}
