#include "bundles/HttpWebRequestDownloader.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "bundles/Logger.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/WebRequestPolicy.h"

namespace AssetBundles {

namespace fs = std::filesystem;

HttpWebRequestDownloader::HttpWebRequestDownloader(RequestInfo request)
    : BaseDownloader(std::move(request)), buffer_(ReadBufferSize) {}

HttpWebRequestDownloader::~HttpWebRequestDownloader() {
  cancel_.store(true);
  if (thread_.joinable()) thread_.join();
  if (writer) std::fclose(writer);
}

std::int64_t HttpWebRequestDownloader::ExpectedSize() const { return size_.load(std::memory_order_acquire); }

void HttpWebRequestDownloader::PublishTransferState() {
  // The record is the main thread's; the thread only learns the length.
  const std::int64_t size = size_.load(std::memory_order_acquire);
  if (info.assetBundleInfo && info.assetBundleInfo->size == 0 && size > 0) info.assetBundleInfo->size = size;
}

void HttpWebRequestDownloader::Start() {
  if (status() != RequestStatus::Wait) return;
  Logger::Log("Start download {0}", info.url);
  SetStatus(RequestStatus::Progressing);
  url_ = info.url;
  const std::int64_t expected = info.assetBundleInfo ? info.assetBundleInfo->size : 0;
  crc_ = info.assetBundleInfo ? info.assetBundleInfo->crc : 0;
  size_.store(expected);
  std::error_code ec;
  const std::string& path = info.savePath;
  const std::int64_t length = fs::is_regular_file(path, ec) ? static_cast<std::int64_t>(fs::file_size(path, ec)) : 0;
  std::int64_t resumeAt = 0;
  if (length > 0 && expected > 0 && length == expected) {
    SetDownloadedBytes(length);
    if (crc_ == 0) {
      SetStatus(RequestStatus::Success);
      return;
    }
    // A file of the right length still has to pass its check value; the thread reads it.
    verifyFirst_ = true;
    thread_ = std::thread([this] { Run(); });
    return;
  }
  if (length > 0 && !(expected > 0 && length > expected)) {
    writer = std::fopen(path.c_str(), "r+b");
    // The last byte on disk is fetched again.
    resumeAt = length - 1;
    if (writer && resumeAt > 0) std::fseek(writer, static_cast<long>(resumeAt), SEEK_SET);
  } else {
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    writer = std::fopen(path.c_str(), "wb");
  }
  if (!writer) {
    Fail("Cannot write " + path);
    return;
  }
  SetDownloadedBytes(resumeAt);
  thread_ = std::thread([this] { Run(); });
}

bool HttpWebRequestDownloader::Rewind() {
  if (std::fflush(writer) != 0 || std::fseek(writer, 0, SEEK_SET) != 0) return false;
  return ::ftruncate(::fileno(writer), 0) == 0;
}

std::size_t HttpWebRequestDownloader::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
  return static_cast<HttpWebRequestDownloader*>(self)->Write(data, size * count);
}

int HttpWebRequestDownloader::OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
  return static_cast<HttpWebRequestDownloader*>(self)->cancel_.load() ? 1 : 0;
}

std::size_t HttpWebRequestDownloader::Write(const char* data, std::size_t length) {
  if (cancel_.load() || status() != RequestStatus::Progressing) return 0;
  if (!headChecked_) {
    headChecked_ = true;
    long code = 0;
    curl_off_t announced = -1;
    engine::CurlLibrary::Api().easy_getinfo(static_cast<CURL*>(curl_), CURLINFO_RESPONSE_CODE, &code);
    engine::CurlLibrary::Api().easy_getinfo(static_cast<CURL*>(curl_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (rangeSent_ && code == 200) {
      // The server ignored the range and sends the whole file: write it from the start.
      if (!Rewind()) {
        failure_ = "Cannot write " + info.savePath;
        return 0;
      }
      SetDownloadedBytes(0);
    }
    if (announced <= 0) {
      skipBody_ = true;
      return 0;
    }
    const std::int64_t have = downloadedBytes();
    if (size_.load() == 0) size_.store(static_cast<std::int64_t>(announced) + have, std::memory_order_release);
    if (have >= size_.load()) {
      skipBody_ = true;
      return 0;
    }
  }
  if (skipBody_) return 0;
  std::size_t written = 0;
  while (written < length) {
    const std::size_t n = std::min<std::size_t>(length - written, ReadBufferSize);
    std::copy(data + written, data + written + n, buffer_.begin());
    if (std::fwrite(buffer_.data(), 1, n, writer) != n) {
      failure_ = "Cannot write " + info.savePath;
      return 0;
    }
    written += n;
    SetDownloadedBytes(downloadedBytes() + static_cast<std::int64_t>(n));
  }
  return length;
}

bool HttpWebRequestDownloader::FileMatchesCheckValue() {
  if (crc_ == 0) return true;
  std::FILE* in = std::fopen(info.savePath.c_str(), "rb");
  if (!in) return false;
  uLong crc = crc32(0L, Z_NULL, 0);
  for (;;) {
    const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), in);
    if (n > 0) crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer_.data()), static_cast<uInt>(n));
    if (n < buffer_.size()) break;
  }
  const bool readAll = !std::ferror(in);
  std::fclose(in);
  return readAll && static_cast<std::uint32_t>(crc) == crc_;
}

void HttpWebRequestDownloader::Run() {
  if (verifyFirst_) {
    if (FileMatchesCheckValue()) {
      SetStatus(RequestStatus::Success);
      return;
    }
    // Complete in length but not in content: fetched again from the start.
    writer = std::fopen(info.savePath.c_str(), "wb");
    if (!writer) {
      Fail("Cannot write " + info.savePath);
      return;
    }
    SetDownloadedBytes(0);
  }
  const engine::CurlLibrary* curl = engine::CurlLibrary::Get();
  CURL* c = curl ? curl->easy_init() : nullptr;
  std::string error;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool failed = false;
  if (!c) {
    failed = true;
    error = curl ? "Cannot start the transfer" : "Cannot start the transfer: " + engine::CurlLibrary::LoadError();
  } else {
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_URL, url_.c_str());
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_HTTPGET, 1L);
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_BUFFERSIZE, static_cast<long>(ReadBufferSize));
    engine::WebRequestPolicy::Options policy;
    // A transfer that stalls for a minute ends, so the caller's retry can start.
    policy.stallSeconds = 60;
    engine::WebRequestPolicy::Apply(c, policy, guard_);
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_WRITEFUNCTION, &HttpWebRequestDownloader::OnWrite);
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_WRITEDATA, this);
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &HttpWebRequestDownloader::OnProgress);
    engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_XFERINFODATA, this);
    const std::int64_t from = downloadedBytes();
    const std::string range = std::to_string(from) + "-";
    if (from > 0) {
      engine::CurlLibrary::Api().easy_setopt(c, CURLOPT_RANGE, range.c_str());
      rangeSent_ = true;
    }
    curl_ = c;
    const CURLcode code = engine::CurlLibrary::Api().easy_perform(c);
    if (cancel_.load()) {
      failed = true;
      error = "Download cancelled";
    } else if (guard_.downgradeRefused) {
      failed = true;
      error = std::string(engine::WebRequestPolicy::kDowngradeError) + ": " + url_;
    } else if (!failure_.empty()) {
      failed = true;
      error = failure_;
    } else if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && skipBody_)) {
      failed = true;
      error = errorBuffer[0] ? errorBuffer : engine::CurlLibrary::Api().easy_strerror(code);
    }
    curl_ = nullptr;
    engine::CurlLibrary::Api().easy_cleanup(c);
  }
  if (writer) {
    std::fflush(writer);
    std::fclose(writer);
    writer = nullptr;
  }
  if (failed) {
    Fail(error);
    return;
  }
  const std::int64_t received = downloadedBytes();
  const std::int64_t expected = size_.load();
  if (received != expected || expected <= 0) {
    Fail(fmt::format("HttpWebRequestDownloader length {0} mismatch to {1}", received, expected));
    return;
  }
  if (!FileMatchesCheckValue()) {
    // Nothing of a file with the wrong content can be resumed.
    std::error_code ec;
    fs::remove(info.savePath, ec);
    SetDownloadedBytes(0);
    Fail(fmt::format("HttpWebRequestDownloader check value mismatch to {0:X}: {1}", crc_, url_));
    return;
  }
  SetStatus(RequestStatus::Success);
}

}  // namespace AssetBundles
