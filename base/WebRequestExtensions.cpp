/*
 * Turns an ended request into either the request itself or a logged null. Both entry points leave
 * that choice to Answered, which counts an HTTP error status as an answer.
 */
#include "base/WebRequestExtensions.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestOperation.h"

namespace {
engine::WebRequest* Answered(engine::WebRequest& request) {
  if (!request.isDone()) {
    engine::Log::Error("WebRequestExtensions - the request has not ended: " + request.url());
    return nullptr;
  }
  const auto result = request.result();
  if (result == engine::WebRequestResult::Success || result == engine::WebRequestResult::ProtocolError) return &request;
  engine::Log::Error("WebRequestExtensions - no answer from " + request.url() + ": " + request.error());
  return nullptr;
}
}  // namespace

engine::WebRequest* WebRequestExtensions::BetterEndGetResponse(const engine::WebRequestOperation& operation) {
  return Answered(operation.request());
}

engine::WebRequest* WebRequestExtensions::BetterGetResponse(engine::WebRequest& request) {
  // A request that has already ended is not sent again; its existing result is judged as it
  // stands.
  if (!request.isDone()) request.Perform();
  return Answered(request);
}
