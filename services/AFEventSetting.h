#pragma once
// The milestone events of the attribution service, for now the login milestone the window
// manager sends once the publisher's analytics have started. The milestones join with the
// analytics helpers.
class AFEventSetting {
 public:
  static void TrackLogin();
};
