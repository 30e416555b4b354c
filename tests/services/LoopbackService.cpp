/*
 * Runs a real HTTP server on a free local port, records every POST and GET it receives and answers
 * from a script. The server's workers and the test thread share the gate, the script and the
 * record under one mutex. A request is recorded before it waits at the gate, so a test can count
 * requests that are still unanswered.
 */
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "TrackingFixture.h"

namespace nztest {

struct LoopbackService::Impl {
  httplib::Server server;
  int port = 0;
  std::thread thread;
  mutable std::mutex mutex;
  std::condition_variable gate;
  bool open = true;
  std::vector<int> statuses;
  std::string answer;
  std::vector<Request> requests;
};

LoopbackService::LoopbackService() : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  auto handler = [&d](const httplib::Request& req, httplib::Response& res) {
    std::unique_lock<std::mutex> lock(d.mutex);
    d.requests.push_back({req.method, req.path, req.target, req.body, req.get_header_value("sign"),
                          req.get_header_value("Content-Type")});
    // Waiting releases the mutex, so other requests can still be recorded while this one is held.
    d.gate.wait(lock, [&d] { return d.open; });
    const int status = d.statuses.empty() ? 200 : d.statuses.front();
    // The last status is never removed: a script of 500, 200 answers 500 once and 200 from then
    // on.
    if (d.statuses.size() > 1) d.statuses.erase(d.statuses.begin());
    res.status = status;
    if (!d.answer.empty()) res.set_content(d.answer, "text/plain");
  };
  // Enough workers that requests held at a closed gate never starve the next ones.
  d.server.new_task_queue = [] { return new httplib::ThreadPool(64); };
  d.server.Post(".*", handler);
  d.server.Get(".*", handler);
  d.port = d.server.bind_to_any_port("127.0.0.1");
  d.thread = std::thread([&d] { d.server.listen_after_bind(); });
  // stop() is ignored until the accept loop runs, so wait for it (bounded).
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!d.server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

LoopbackService::~LoopbackService() {
  // Handlers held at a closed gate would never finish, and the shutdown would wait for them
  // forever.
  Open(true);
  impl_->server.stop();
  impl_->thread.join();
}

std::string LoopbackService::host() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void LoopbackService::Script(std::vector<int> statuses, std::string body) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->statuses = std::move(statuses);
  impl_->answer = std::move(body);
}

void LoopbackService::Open(bool open) {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->open = open;
  }
  impl_->gate.notify_all();
}

// Returns a copy, so the caller can read it while new requests arrive.
std::vector<LoopbackService::Request> LoopbackService::requests() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->requests;
}

std::size_t LoopbackService::count() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->requests.size();
}

void LoopbackService::Clear() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->requests.clear();
}

}  // namespace nztest
