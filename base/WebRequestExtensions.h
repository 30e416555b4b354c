#pragma once
// Requests whose HTTP error answers still count as answers: the caller reads the status itself
// instead of getting a failure.
namespace engine {
class WebRequest;
class WebRequestOperation;
}  // namespace engine

class WebRequestExtensions {
 public:
  // Ends a sent request: the request when any answer came (error statuses included), else null.
  static engine::WebRequest* BetterEndGetResponse(const engine::WebRequestOperation& operation);
  // The blocking form (worker threads): runs the request to its end first.
  static engine::WebRequest* BetterGetResponse(engine::WebRequest& request);
};
