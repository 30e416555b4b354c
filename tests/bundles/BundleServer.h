#pragma once
// A bundle server on 127.0.0.1 for tests: files under "/cdn/1/demo/", ranged answers, and per file
// a status, a server that ignores ranges, an answer without a length, or a gate that holds the
// answer until released (bounded).
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace nztest {

class BundleServer {
 public:
  struct File {
    std::vector<std::uint8_t> bytes;
    int status = 200;
    bool ignoreRange = false;
    bool noLength = false;
    bool gated = false;
  };

  BundleServer();
  ~BundleServer();

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& file) const { return Base() + "/cdn/1/demo/" + file; }
  void Put(const std::string& file, File f);
  void Put(const std::string& file, std::vector<std::uint8_t> bytes) { Put(file, File{std::move(bytes)}); }
  int Hits(const std::string& file) const;
  std::vector<std::string> Ranges(const std::string& file) const;
  void Release(const std::string& file);

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::map<std::string, File> files_;
  std::map<std::string, int> hits_;
  std::map<std::string, std::vector<std::string>> ranges_;
  std::map<std::string, bool> released_;
  bool closing_ = false;
};

}  // namespace nztest
