#pragma once
// The window templates "UI/" + window name other than the in-play screen's.

void RegisterWindowTemplates();
