#include "ui/UIProps.h"

#include "engine/core/Resources.h"
#include "services/QuillfenHelper.h"
#include "state/PropsConfig.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UIProps) { t.Field("QFPopType", &UIProps::QFPopType); }

void UIProps::OpenWin(PropsConfig* c, std::function<void()> onGetProps) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (ui->FindOpenWindow(EUIName::Props)) {
    if (UIProps* panel = ui->GetOpenWindow<UIProps>(EUIName::Props)) panel->Open(c, std::move(onGetProps));
    return;
  }
  if (!engine::Resources::HasTemplate("UI/Props")) {
    engine::Log::Warning("UIProps: no offer panel in this build");
    return;
  }
  ui->OpenWindow<UIProps>(EUIName::Props,
                          [c, on = std::move(onGetProps)](UIProps* panel) mutable { panel->Open(c, std::move(on)); });
}

void UIProps::CloseWin(PropsConfig* c) {
  UIManager* ui = UIManager::Instance();
  if (!ui || !ui->FindOpenWindow(EUIName::Props)) return;
  UIProps* panel = ui->GetOpenWindow<UIProps>(EUIName::Props);
  if (!panel) return;
  if (panel->nowConfig.get() == c) panel->Close();
  if (!c || c->Key() != "Props_Safe") QuillfenHelper::Track("itemPopup", {3, panel->QFPopType});
}

void UIProps::Open(PropsConfig* c, std::function<void()> onGetProps) {
  nowConfig = c;
  OnGetProps = std::move(onGetProps);
}
