#pragma once
// The window template the play field opens that the windows do not build yet: the bonus-room
// window "UI/BonusRoom".
void RegisterPlayUITemplates();
