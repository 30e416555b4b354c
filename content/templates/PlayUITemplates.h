#pragma once
// The window templates the play field opens: the safe's dial window "UI/Safe" (four digit cells,
// a stop button and a close button) and the bonus-room window "UI/BonusRoom".
void RegisterPlayUITemplates();
