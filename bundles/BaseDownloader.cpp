#include "bundles/BaseDownloader.h"

#include <unordered_map>

#include "base/PerRun.h"
#include "base/SettingReader.h"
#include "bundles/EngineWebRequestDownloader.h"
#include "bundles/HttpWebRequestDownloader.h"
#include "bundles/Logger.h"
#include "engine/core/Time.h"

namespace AssetBundles {

namespace {

struct Statics {
  float lastSampleTime = 0.0f;
  std::int64_t lastTotalDownloadedBytes = 0;
  std::deque<BaseDownloader::Ptr> prepared;
  std::vector<BaseDownloader::Ptr> progressing;
  std::unordered_map<std::string, BaseDownloader::Ptr> cache;
  std::int64_t totalBandwidth = 0;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

}  // namespace

BaseDownloader::BaseDownloader(RequestInfo request) : info(std::move(request)) {}

BaseDownloader::~BaseDownloader() = default;

bool BaseDownloader::keepWaiting() const {
  const RequestStatus s = status();
  return s == RequestStatus::Wait || s == RequestStatus::Progressing;
}

bool BaseDownloader::isDone() const {
  const RequestStatus s = status();
  return s == RequestStatus::Success || s == RequestStatus::Failed;
}

std::int64_t BaseDownloader::ExpectedSize() const { return info.assetBundleInfo ? info.assetBundleInfo->size : 0; }

float BaseDownloader::progress() const {
  // An unknown size reads as no progress rather than 0 / 0.
  const std::int64_t size = ExpectedSize();
  if (size <= 0) return 0.0f;
  return static_cast<float>(downloadedBytes()) / static_cast<float>(size);
}

void BaseDownloader::Complete() {
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& c : callbacks)
    if (c) c(*this);
}

void BaseDownloader::AddCompleted(Callback completed) {
  if (completed) completed_.push_back(std::move(completed));
}

void BaseDownloader::Fail(std::string error) {
  error_ = std::move(error);
  SetStatus(RequestStatus::Failed);
}

BaseDownloader::Ptr BaseDownloader::DownloadAsync(const RequestInfo& request, Callback completed) {
  Statics& s = S();
  Ptr downloader;
  auto it = s.cache.find(request.url);
  if (it != s.cache.end() && it->second->status() != RequestStatus::Failed) {
    Logger::LogWarning("HttpWebRequestDownloader url {0} already exist.", request.url);
    downloader = it->second;
  } else {
    using From = BRISEL::SettingAsset::WebResLoadFrom;
    if (BRISEL::SettingReader::Asset()->ResLoadFrom != From::LocalStreamingAssets)
      downloader = std::make_shared<HttpWebRequestDownloader>(request);
    else
      downloader = std::make_shared<EngineWebRequestDownloader>(request);
    s.prepared.push_back(downloader);
    s.cache[request.url] = downloader;
  }
  downloader->AddCompleted(std::move(completed));
  return downloader;
}

void BaseDownloader::UpdateAll() {
  Statics& s = S();
  while (!s.prepared.empty() && s.progressing.size() < MaxDownloads) {
    Ptr next = s.prepared.front();
    s.prepared.pop_front();
    s.progressing.push_back(next);
    next->Start();
  }
  if (s.progressing.empty()) {
    if (s.cache.empty()) return;
    s.cache.clear();
    s.lastTotalDownloadedBytes = 0;
    s.lastSampleTime = engine::Time::realtimeSinceStartup();
    return;
  }
  // Callbacks may queue more downloads, so the visit walks a copy.
  const std::vector<Ptr> visiting = s.progressing;
  for (const Ptr& d : visiting) {
    d->PublishTransferState();
    if (d->updated) {
      d->UpdateProgress();
      d->updated(*d);
    }
    const RequestStatus status = d->status();
    if (status == RequestStatus::Failed)
      Logger::LogError("Unable to download {0} with error {1}", d->info.url, d->error());
    else if (status == RequestStatus::Success)
      Logger::Log("Success to download {0}", d->info.url);
    if (status == RequestStatus::Failed || status == RequestStatus::Success) {
      auto& list = s.progressing;
      for (auto at = list.begin(); at != list.end(); ++at) {
        if (*at == d) {
          list.erase(at);
          break;
        }
      }
      d->Complete();
    }
  }
  const float now = engine::Time::realtimeSinceStartup();
  if (now - s.lastSampleTime >= 1.0f) {
    const std::int64_t total = TotalDownloadedBytes();
    s.totalBandwidth = total - s.lastTotalDownloadedBytes;
    s.lastTotalDownloadedBytes = total;
    s.lastSampleTime = now;
  }
}

std::int64_t BaseDownloader::TotalDownloadedBytes() {
  std::int64_t total = 0;
  for (const auto& [url, d] : S().cache) total += d->downloadedBytes();
  return total;
}

std::int64_t BaseDownloader::TotalBandwidth() { return S().totalBandwidth; }
std::size_t BaseDownloader::PreparedCount() { return S().prepared.size(); }
std::size_t BaseDownloader::ProgressingCount() { return S().progressing.size(); }
std::size_t BaseDownloader::CachedCount() { return S().cache.size(); }

}  // namespace AssetBundles
