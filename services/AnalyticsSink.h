#pragma once
// Where the outside analytics services' calls end on the desktop: none of their SDKs exists here,
// so each call is written to the log and kept in a short list of this run (the newest 512),
// which the debug tools and tests read. Nothing leaves the machine.
#include <deque>
#include <string>

class AnalyticsSink {
 public:
  struct Call {
    std::string service;  // "publisher", "attribution", "game-analytics", "social"
    std::string event;
    std::string params;   // compact JSON object
  };

  static void Send(const std::string& service, const std::string& event, const std::string& params = "{}");
  static const std::deque<Call>& Calls();
  static int CountOf(const std::string& service, const std::string& event);
};
