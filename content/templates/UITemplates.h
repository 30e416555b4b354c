#pragma once
// The interface templates: "UI/UIRoot" (the root that carries the window manager), the currency
// bar "UI/Unit/PlayerInfo", the money label "UI/Unit/MoneyAdd", the one-time ticket animation
// "UI/Unit/VideoTicketAnimation", one window template per window name, and their clips.

void RegisterUITemplates();
