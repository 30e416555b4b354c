#pragma once
// The plugin's answer about the player's data consent.

namespace BRISEL {

enum class GDPRConsentStatus : int { SDK_NOT_INITIALIZED = 0, HAS_USER_CONSENT = 1, NO_USER_CONSENT = 2 };

}  // namespace BRISEL
