/*
 * Serves test files over HTTP on loopback from one handler, which runs on the server library's
 * threads while the test calls Put, Release, Hits and Ranges. mutex_ guards the maps and the
 * closing flag that both sides share. A request is counted first, even for an unknown file, then
 * held at its gate if it has one, and answered last.
 */
#include "BundleServer.h"

#include <httplib.h>

#include <chrono>

namespace nztest {

BundleServer::BundleServer() : server_(std::make_unique<httplib::Server>()) {
  server_->Get(R"(/cdn/1/demo/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    const std::string range = req.get_header_value("Range");
    // Ranges are answered here, not by the server library.
    const_cast<httplib::Request&>(req).ranges.clear();
    File file;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ++hits_[name];
      ranges_[name].push_back(range);
      auto it = files_.find(name);
      if (it == files_.end()) {
        res.status = 404;
        res.set_content("missing", "text/plain");
        return;
      }
      // Copied under the lock, so the answer is built without it and a later Put doesn't change a
      // request already waiting at the gate.
      file = it->second;
      if (file.gated)
        cv_.wait_for(lock, std::chrono::seconds(10), [&] { return closing_ || released_[name]; });
    }
    if (file.status != 200) {
      res.status = file.status;
      res.set_content("failed", "text/plain");
      return;
    }
    std::string body(file.bytes.begin(), file.bytes.end());
    if (!range.empty() && !file.ignoreRange && range.rfind("bytes=", 0) == 0) {
      // stoull stops at the dash: "bytes=99-" gives 99, and a 250-byte file is answered as
      // 99-249/250, 151 bytes long. A start at or past the end falls through to the whole file
      // with status 200.
      const std::size_t from = std::stoull(range.substr(6));
      if (from < body.size()) {
        res.status = 206;
        res.set_header("Content-Range",
                       "bytes " + std::to_string(from) + "-" + std::to_string(body.size() - 1) + "/" +
                           std::to_string(body.size()));
        body = body.substr(from);
      }
    }
    if (file.noLength) {
      // body is captured by value because the provider runs after this handler has returned.
      res.set_content_provider("application/octet-stream", [body](std::size_t, httplib::DataSink& sink) {
        sink.write(body.data(), body.size());
        sink.done();
        return true;
      });
      return;
    }
    res.set_content(body, "application/octet-stream");
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

BundleServer::~BundleServer() {
  {
    // Set under the lock so that a gated handler can't miss it between its check and its sleep.
    // Waking it before stop spares join the rest of the ten-second wait.
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  cv_.notify_all();
  server_->stop();
  thread_.join();
}

void BundleServer::Put(const std::string& file, File f) {
  std::lock_guard<std::mutex> lock(mutex_);
  files_[file] = std::move(f);
}

int BundleServer::Hits(const std::string& file) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = hits_.find(file);
  return it == hits_.end() ? 0 : it->second;
}

std::vector<std::string> BundleServer::Ranges(const std::string& file) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = ranges_.find(file);
  return it == ranges_.end() ? std::vector<std::string>() : it->second;
}

void BundleServer::Release(const std::string& file) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays set, so later gated requests for this file pass at once.
    released_[file] = true;
  }
  cv_.notify_all();
}

}  // namespace nztest
