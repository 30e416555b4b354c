#pragma once
// The game's version text, the one every part reads: records, error reports, the configuration
// version and the bundle folder's once-per-version wipe.
inline constexpr const char* kApplicationVersion = "1.0.9";
