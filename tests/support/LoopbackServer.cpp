/*
 * Serves scripted HTTP or HTTPS answers on a loopback port and logs each request it handles.
 * Library workers enter Serve, which logs the request, picks a reply and may hold it at a named
 * gate; Answer then turns the reply into a response, whole, ranged, chunked or cut short. One
 * mutex guards the log, routes, fixed replies and gates, and one condition variable wakes held
 * workers. Tests change that state from their own thread while requests are in progress.
 */
#include "engine/core/Strings.h"
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

#include "support/SelfSigned.h"

namespace nztest {

namespace {

// A held answer gives up after this long, so a test that forgets a gate still ends.
constexpr auto kHoldLimit = std::chrono::seconds(30);

// "bytes=a-" or "bytes=a-b" against a body of `size` bytes; false when it is not one of those.
bool ParseRange(const std::string& header, std::size_t size, std::size_t& from, std::size_t& to) {
  if (header.rfind("bytes=", 0) != 0 || size == 0) return false;
  const std::string bounds = header.substr(6);
  const std::size_t dash = bounds.find('-');
  // A suffix range such as "bytes=-5" is refused here, so Answer sends the whole body.
  if (dash == std::string::npos || dash == 0) return false;
  try {
    from = std::stoull(bounds.substr(0, dash));
    // For a body of 10 bytes, "bytes=8-" gives 8 to 9, and "bytes=4-99" gives 4 to 99, which is
    // cut to 9 below.
    to = dash + 1 < bounds.size() ? std::stoull(bounds.substr(dash + 1)) : size - 1;
  } catch (...) {
    // stoull throws on text without digits and on numbers too large for it; both count as no
    // range.
    return false;
  }
  if (from >= size) return false;
  to = std::min(to, size - 1);
  return from <= to;
}

}  // namespace

std::string LoopbackServer::Request::Header(std::string_view name) const {
  // The first header of that name wins when several were sent.
  for (const auto& [k, v] : headers)
    if (engine::Strings::EqualsIgnoreCase(k, name)) return v;
  return {};
}

LoopbackServer::Reply LoopbackServer::Reply::Of(std::string body, int status) {
  Reply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

LoopbackServer::Reply LoopbackServer::Reply::Of(const std::vector<unsigned char>& bytes, int status) {
  return Of(std::string(bytes.begin(), bytes.end()), status);
}

LoopbackServer::Reply LoopbackServer::Reply::Redirect(std::string location, int status) {
  Reply r;
  r.status = status;
  r.headers.push_back({"Location", std::move(location)});
  return r;
}

struct LoopbackServer::Impl {
  struct RouteEntry {
    std::string method;
    std::regex pattern;
    Handler handler;
  };

  std::unique_ptr<SelfSigned> identity;
  std::unique_ptr<httplib::Server> server;
  bool tls = false;
  int port = 0;
  std::thread thread;

  mutable std::mutex mutex;
  std::condition_variable changed;
  bool closing = false;
  std::map<std::string, bool> gates;
  std::map<std::string, Reply> fixed;
  std::vector<RouteEntry> routes;
  std::vector<Request> requests;

  // Waits (with the lock held) until `gate` opens or the server closes; bounded.
  void Wait(std::unique_lock<std::mutex>& lock, const std::string& gate) {
    // Looking up an unknown gate creates it closed, so a reply may name a gate before anyone calls
    // Open. When the time runs out the answer goes ahead as if the gate had opened.
    changed.wait_for(lock, kHoldLimit, [&] { return closing || gates[gate]; });
  }

  void Serve(const httplib::Request& req, httplib::Response& res) {
    Request seen{req.method, req.path, req.target, req.body, {}, {}};
    for (const auto& [k, v] : req.headers) seen.headers.push_back({k, v});
    std::unique_lock<std::mutex> lock(mutex);
    // Logged before any handler or gate, so a test can see a request that is still being held. The
    // logged copy has no matches; only the handler's copy gets them.
    requests.push_back(seen);
    Handler handler;
    // Newest first, so a route added later overrides an earlier one for the same path.
    for (auto it = routes.rbegin(); it != routes.rend() && !handler; ++it) {
      std::smatch m;
      // regex_match must cover the whole path: "/a" does not match "/a/b". Group 0, the full path,
      // becomes matches[0].
      if ((it->method == "*" || it->method == req.method) && std::regex_match(seen.path, m, it->pattern)) {
        for (const auto& group : m) seen.matches.push_back(group.str());
        handler = it->handler;
      }
    }
    Reply reply;
    if (handler) {
      // The handler runs unlocked because it may call Put, Open or Requests, which take this same
      // non-recursive mutex. It also lets other requests proceed meanwhile, so a handler may run
      // on several threads at once.
      lock.unlock();
      reply = handler(seen);
      lock.lock();
    } else if (auto f = fixed.find(seen.path); f != fixed.end() && (req.method == "GET" || req.method == "HEAD")) {
      reply = f->second;
    } else {
      reply = Reply::Of("missing", 404);
    }
    if (!reply.gate.empty()) Wait(lock, reply.gate);
    if (reply.hang) {
      // Opening a gate also wakes this wait, but only closing or the time limit ends it.
      changed.wait_for(lock, kHoldLimit, [&] { return closing; });
      res.status = 503;
      return;
    }
    // Released before the response is built, which works on local copies and needs no shared
    // state.
    lock.unlock();
    Answer(reply, req, res);
  }

  void Answer(const Reply& reply, const httplib::Request& req, httplib::Response& res) {
    // Ranges are answered here (when the reply asks for it), never by the server library.
    const_cast<httplib::Request&>(req).ranges.clear();
    res.status = reply.status;
    for (const auto& [k, v] : reply.headers) res.set_header(k.c_str(), v);
    std::string body = reply.body;
    std::size_t from = 0, to = 0;
    // Only a 200 reply is cut to a range. For a body of 10 bytes, "bytes=2-5" sends status 206,
    // "bytes 2-5/10" and substr(2, 4).
    if (reply.ranges && reply.status == 200 && ParseRange(req.get_header_value("Range"), body.size(), from, to)) {
      res.status = 206;
      res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(to) + "/" +
                                          std::to_string(body.size()));
      body = body.substr(from, to - from + 1);
    }
    // These statuses carry no body, so no content is set; the headers are already in place.
    if (reply.status == 204 || reply.status == 304) return;
    // A chunk of zero would write nothing and never advance the offset, so at least one byte goes
    // out each time.
    const std::size_t chunk = std::max<std::size_t>(1, reply.chunk);
    const std::string type = reply.contentType;
    if (reply.noLength) {
      // Chunked for HTTP/1.1; an HTTP/1.0 client reads to the end of the connection.
      auto provide = [body, chunk](std::size_t offset, httplib::DataSink& sink) {
        if (offset < body.size()) {
          sink.write(body.data() + offset, std::min(chunk, body.size() - offset));
        } else {
          sink.done();
        }
        return true;
      };
      if (req.version == "HTTP/1.0") {
        res.set_content_provider(type.c_str(), provide);
      } else {
        res.set_chunked_content_provider(type.c_str(), provide);
      }
      return;
    }
    // The cut counts bytes of the body after any range was taken from it; a cut at or past its end
    // falls through to the plain answer.
    if (reply.cutAfter < body.size()) {
      const std::size_t cut = reply.cutAfter;
      const std::string stall = reply.stallGate;
      // The full size is announced although only cut bytes follow, so the client can tell that the
      // transfer broke off. The lambda owns copies of body and stall because the library calls it
      // after Answer has returned.
      res.set_content_provider(body.size(), type.c_str(),
                               [this, body, cut, chunk, stall](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset >= cut) {
                                   if (!stall.empty()) {
                                     // Serve gave up the lock before Answer, so it is taken afresh
                                     // for the stall.
                                     std::unique_lock<std::mutex> lock(mutex);
                                     Wait(lock, stall);
                                   }
                                   return false;  // the connection goes
                                 }
                                 // With cut 40 and chunk 16, the writes are 16, 16 and 8 bytes;
                                 // the next call starts at 40 and ends the transfer.
                                 sink.write(body.data() + offset, std::min(chunk, cut - offset));
                                 return true;
                               });
      return;
    }
    res.set_content(body, type.c_str());
  }
};

// Routes every listed method to the same Serve and returns once the server runs or the bounded
// wait ends. The port is bound before the thread starts, so Base() has its number as soon as the
// constructor is done.
LoopbackServer::LoopbackServer(Tls tls) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  if (tls == Tls::On) {
    d.identity = std::make_unique<SelfSigned>();
    d.server = std::make_unique<httplib::SSLServer>(d.identity->cert, d.identity->key);
    d.tls = true;
  } else {
    d.server = std::make_unique<httplib::Server>();
  }
  auto serve = [&d](const httplib::Request& req, httplib::Response& res) { d.Serve(req, res); };
  // Enough workers that answers held at a gate, or hanging, never starve the requests after them.
  d.server->new_task_queue = [] { return new httplib::ThreadPool(64); };
  d.server->Get(".*", serve);
  d.server->Post(".*", serve);
  d.server->Put(".*", serve);
  d.server->Patch(".*", serve);
  d.server->Delete(".*", serve);
  d.server->Options(".*", serve);
  d.port = d.server->bind_to_any_port("127.0.0.1");
  d.thread = std::thread([&d] { d.server->listen_after_bind(); });
  // stop() is ignored until the accept loop runs, so wait for it (bounded).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!d.server->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Closing is set and announced before stop and join. Otherwise a worker held at a gate could
    // keep the join waiting until its time limit.
    impl_->closing = true;
  }
  impl_->changed.notify_all();
  impl_->server->stop();
  // The join must finish before impl_ is destroyed, because the listening thread uses the server
  // inside it.
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::string LoopbackServer::Base() const {
  return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port);
}

int LoopbackServer::port() const { return impl_->port; }

void LoopbackServer::WriteCaPem(const std::string& file) const {
  // A plain HTTP server has no identity, and then no file is written.
  if (impl_->identity) impl_->identity->WritePem(file);
}

void LoopbackServer::Put(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  // A second Put on the same path replaces the reply for later requests; one already being
  // answered keeps its copy.
  impl_->fixed[path] = std::move(reply);
}

void LoopbackServer::Route(const std::string& method, const std::string& pattern, Handler handler) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  // A malformed pattern makes std::regex throw here, in the caller, before the route is added.
  impl_->routes.push_back({method, std::regex(pattern), std::move(handler)});
}

void LoopbackServer::Open(const std::string& gate, bool open) {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Passing false closes the gate again for later replies; workers that have already passed it
    // are not affected.
    impl_->gates[gate] = open;
  }
  impl_->changed.notify_all();
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  // Returns a copy, so the caller can walk it while new requests arrive.
  return impl_->requests;
}

std::vector<LoopbackServer::Request> LoopbackServer::RequestsTo(const std::string& path) const {
  std::vector<Request> out;
  // Requests() takes the lock itself, so this method must not hold it.
  for (auto& r : Requests())
    if (r.path == path) out.push_back(r);
  return out;
}

std::size_t LoopbackServer::Count() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->requests.size();
}

void LoopbackServer::Clear() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  // Only the log is emptied; routes, fixed replies and gates keep their state.
  impl_->requests.clear();
}

}  // namespace nztest
