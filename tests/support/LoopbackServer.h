#pragma once
// The one HTTP(S) server for tests, on 127.0.0.1 on a free port until destroyed. It keeps every
// request (recorded on arrival, before any hold) and answers from fixed replies by path or from
// routes (a regular expression on the path, the latest route first). A reply can answer ranges,
// come without a length, break off after some bytes, wait at a named gate, hang until the server
// goes, or redirect. With TLS it serves a self-signed certificate for 127.0.0.1 that a client
// trusts through WriteCaPem.
// (Its server library stays out of this header: it clashes with game names.)
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nztest {

class LoopbackServer {
 public:
  enum class Tls { Off, On };

  struct Request {
    std::string method, path, target, body;
    // The route's groups, [0] being the whole path.
    std::vector<std::string> matches;
    std::vector<std::pair<std::string, std::string>> headers;
    // Case-insensitive; empty when absent.
    std::string Header(std::string_view name) const;
  };

  static constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::vector<std::pair<std::string, std::string>> headers;
    // Answers "Range: bytes=a-" and "bytes=a-b" with 206 and a Content-Range; otherwise the whole body.
    bool ranges = false;
    // No length announced: the body comes chunked (to the end of the connection for HTTP/1.0).
    bool noLength = false;
    // Announces the whole body but sends only this many bytes, then drops the connection.
    std::size_t cutAfter = kWhole;
    // Before the drop, waits at this gate (a stalled transfer).
    std::string stallGate;
    // The answer waits until this gate opens.
    std::string gate;
    // Never answers while the server runs (the connection stays open).
    bool hang = false;
    // Bytes per write.
    std::size_t chunk = 1000;

    static Reply Of(std::string body, int status = 200);
    static Reply Of(const std::vector<unsigned char>& bytes, int status = 200);
    static Reply Redirect(std::string location, int status = 302);
  };
  using Handler = std::function<Reply(const Request&)>;

  explicit LoopbackServer(Tls tls = Tls::Off);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:port" (or https).
  std::string Base() const;
  std::string Url(const std::string& path) const { return Base() + path; }
  int port() const;
  // The certificate as PEM, for a client that should trust this server (TLS only).
  void WriteCaPem(const std::string& file) const;

  // A fixed reply for GET/HEAD of `path`, replacing an earlier one.
  void Put(const std::string& path, Reply reply);
  // `method` "*" for any method; `pattern` matches the whole path.
  void Route(const std::string& method, const std::string& pattern, Handler handler);

  // Gates start closed; an open gate lets every waiting and later answer through until closed.
  void Open(const std::string& gate, bool open = true);

  std::vector<Request> Requests() const;
  std::vector<Request> RequestsTo(const std::string& path) const;
  std::size_t Count() const;
  int Hits(const std::string& path) const { return static_cast<int>(RequestsTo(path).size()); }
  void Clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nztest
