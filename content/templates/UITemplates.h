#pragma once
// The interface templates: "UI/UIRoot", the root that carries the window manager.

void RegisterUITemplates();
