#pragma once
// The small window templates the play field opens: the in-play screen "UI/GamePlay" with its booster
// panel, the bonus-room window "UI/BonusRoom" and the money label "UI/Unit/MoneyAdd".
void RegisterPlayUITemplates();
