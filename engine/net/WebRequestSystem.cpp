#include "engine/net/WebRequestSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/WebRequestOperation.h"

namespace engine {

WebRequestSystem::WebRequestSystem() {
  // The first request made sure libcurl is initialised (WebRequest::Prepare).
  multi_ = nullptr;
}

WebRequestSystem::~WebRequestSystem() {
  auto active = std::move(active_);
  active_.clear();
  for (auto& r : active) {
    if (multi_ && r->handle()) CurlLibrary::Api().multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r->handle()));
  }
  if (multi_) CurlLibrary::Api().multi_cleanup(static_cast<CURLM*>(multi_));
  multi_ = nullptr;
  // Requests still referenced elsewhere end as aborted; nothing runs callbacks after the engine.
  for (auto& r : active) {
    r->aborted_ = true;
    r->callbacks_.clear();
    r->Finish(CURLE_ABORTED_BY_CALLBACK);
  }
}

WebRequestSystem& WebRequestSystem::Get() { return Engine::Get().System<WebRequestSystem>(); }

bool WebRequestSystem::Add(const WebRequest::Ptr& request) {
  CURL* easy = static_cast<CURL*>(request->Prepare());
  if (!easy) return false;
  if (!multi_) multi_ = CurlLibrary::Api().multi_init();
  if (!multi_ || CurlLibrary::Api().multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) return false;
  active_.push_back(request);
  return true;
}

void WebRequestSystem::Abort(WebRequest& request) {
  auto it = std::find_if(active_.begin(), active_.end(), [&](const WebRequest::Ptr& p) { return p.get() == &request; });
  if (it == active_.end()) return;
  WebRequest::Ptr keep = *it;
  active_.erase(it);
  CurlLibrary::Api().multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(keep->handle()));
  keep->Finish(CURLE_ABORTED_BY_CALLBACK);
}

void WebRequestSystem::OnInput() {
  if (!multi_ || active_.empty()) return;
  CURLM* m = static_cast<CURLM*>(multi_);
  int running = 0;
  if (pollWaitMs_ > 0) CurlLibrary::Api().multi_poll(m, nullptr, 0, pollWaitMs_, nullptr);
  CurlLibrary::Api().multi_perform(m, &running);
  for (auto& r : active_)
    if (auto op = r->operation_.lock()) op->SetProgress(r->downloadProgress());
  int left = 0;
  std::vector<std::pair<WebRequest::Ptr, int>> finished;
  while (CURLMsg* msg = CurlLibrary::Api().multi_info_read(m, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    auto it = std::find_if(active_.begin(), active_.end(), [&](const WebRequest::Ptr& p) { return p->handle() == easy; });
    if (it == active_.end()) continue;
    finished.push_back({*it, static_cast<int>(msg->data.result)});
    CurlLibrary::Api().multi_remove_handle(m, easy);
    active_.erase(it);
  }
  // Callbacks may send new requests; they join after this pass.
  for (auto& [r, code] : finished) Complete(*r, code);
}

void WebRequestSystem::Complete(WebRequest& request, int curlCode) { request.Finish(curlCode); }

}  // namespace engine
