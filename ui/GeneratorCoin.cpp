/*
 * Init ties the row to one tier and fills its texts; UpdateState then picks the visible parts by
 * comparing the tier's Index with the owned index in GeneratorManager. ButtonEvent_Buy advances
 * that index, takes the diamonds and tells the window and the truck. The row keeps no copy of the
 * owned index, so UpdateState has to run again whenever it changes.
 */
#include "ui/GeneratorCoin.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/GeneratorConfig.h"
#include "state/GeneratorManager.h"
#include "state/LocalizationSetting.h"
#include "state/TUtility.h"
#include "ui/UIGenerator.h"

NZ_DEFINE_COMPONENT(GeneratorCoin) {
  t.Field("Im_Icon", &GeneratorCoin::Im_Icon)
      .Field("Im_Select", &GeneratorCoin::Im_Select)
      .Field("Im_Finish", &GeneratorCoin::Im_Finish)
      .Field("Btn_Buy", &GeneratorCoin::Btn_Buy)
      .Field("Btn_Lock", &GeneratorCoin::Btn_Lock)
      .Field("Label_Name", &GeneratorCoin::Label_Name)
      .Field("Label_Info", &GeneratorCoin::Label_Info)
      .Field("Label_Buy", &GeneratorCoin::Label_Buy)
      .Method("UpdateState", &GeneratorCoin::UpdateState)
      .Method("ButtonEvent_Buy", &GeneratorCoin::ButtonEvent_Buy);
}

namespace {
template <class T>
void Show(const engine::Ref<T>& part, bool on) {
  if (T* p = part.get()) p->gameObject().SetActive(on);
}

std::string Format(const std::string& key, int number) {
  std::string text = LocalizationSetting::GetString(key);
  // Only the first placeholder is replaced; a text without one comes back unchanged.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}
}  // namespace

void GeneratorCoin::Init(GeneratorConfig* config) {
  m_Config = config;
  if (config) {
    if (Im_Icon) Im_Icon->SetSprite(engine::SpriteLibrary::Load(config->IconPath()));
    if (Label_Name) Label_Name->SetText(config->Name ? config->Name->GetTranslation() : std::string());
    if (Label_Info) Label_Info->SetText(Format("2025", config->Price));
    if (Label_Buy) Label_Buy->SetText(std::to_string(config->Cost));
  }
  // Comes after m_Config is assigned, because UpdateState reads it. With a null config it returns
  // early and leaves the parts as they were.
  UpdateState();
  gameObject().SetActive(true);
}

void GeneratorCoin::UpdateState() {
  GeneratorManager* generators = GeneratorManager::Instance();
  const GeneratorConfig* config = m_Config.get();
  if (!generators || !config) return;
  const int t = config->Index;
  const int o = generators->GeneratorIndex();
  if (t > o) {
    // Only the image component is switched, not its object, unlike the parts that go through Show.
    if (Im_Select) Im_Select->SetEnabled(false);
    Show(Im_Finish, false);
    // With tier 2 owned, tier 3 gets the buy button and tier 4 the lock.
    Show(Btn_Buy, t == o + 1);
    Show(Btn_Lock, t != o + 1);
  } else {
    // With tier 2 owned, tiers 0 to 2 show the finish mark and only tier 2 the highlight.
    if (Im_Select) Im_Select->SetEnabled(t == o);
    Show(Im_Finish, true);
    Show(Btn_Buy, false);
    Show(Btn_Lock, false);
  }
}

void GeneratorCoin::ButtonEvent_Buy() {
  GeneratorConfig* config = m_Config.get();
  GeneratorManager* generators = GeneratorManager::Instance();
  // A press without enough diamonds ends here, without sound or vibration.
  if (!config || !generators || GameData::GetDiamond() < config->Cost) return;
  // Only the tier right after the owned one is for sale; any other press pays nothing.
  engine::Prefs::Batch purchase;  // the price and what it buys are saved together
  // AddIndex stands last in the condition, so it runs only for the next tier, and the diamonds are
  // taken only once it has succeeded.
  if (config->Index == generators->GeneratorIndex() + 1 && generators->AddIndex()) {
    // The amount is a change to the balance: a Cost of 50 is passed as -50.
    GameData::SetDiamond(-config->Cost, std::nullopt, true);
    if (UIGenerator* window = UIGenerator::Instance()) {
      window->OnUpgradeCoin();
      window->UpdateCoin();
    }
    if (CarController* car = CarController::Instance())
      if (CarMachine* machine = car->GetMachine(CarMachine::Generator)) machine->UpdateGeneratorCoin();
    // Read after AddIndex, so the event names the tier just bought.
    GeneratorConfig* owned = generators->Generator();
    QuillfenHelper::Track("generators", {3, owned ? owned->Key() : std::string()});
    // The last value is the balance left after the payment.
    QuillfenHelper::Track("useDiamond", {config->Cost, 6, GameData::GetDiamond()});
  }
  Common::PlaySoundEffect("Common:button");
  TUtility::Vibrate(1);
}
