#include "bundles/EngineWebRequestDownloader.h"

#include <algorithm>

#include "bundles/AssetBundleHelper.h"
#include "bundles/AssetBundleManager.h"
#include "bundles/Logger.h"
#include "engine/net/WebRequestOperation.h"
#include "engine/net/WebRequestPolicy.h"

namespace AssetBundles {

EngineWebRequestDownloader::EngineWebRequestDownloader(RequestInfo request) : BaseDownloader(std::move(request)) {}

void EngineWebRequestDownloader::Start() {
  if (status() != RequestStatus::Wait) return;
  Logger::Log("Start download {0}", info.url);
  SetStatus(RequestStatus::Progressing);
  _request = engine::WebRequest::Get(info.url);
  // The bundle is kept in memory: a record that names a larger size than the usual cap gets room for it.
  if (info.assetBundleInfo && info.assetBundleInfo->size > 0)
    _request->SetMaxBodyBytes(std::max<std::uint64_t>(engine::WebRequestPolicy::kMaxBodyInMemory,
                                                      static_cast<std::uint64_t>(info.assetBundleInfo->size)));
  AssetBundleManager* manager = AssetBundleManager::Instance();
  if (!manager || !info.assetBundleInfo) {
    Fail(manager ? "Fail: no bundle record" : "Fail: no bundle manager");
    return;
  }
  auto self = std::static_pointer_cast<EngineWebRequestDownloader>(shared_from_this());
  engine::StartRoutine(manager, SendRequest(std::move(self)));
}

void EngineWebRequestDownloader::UpdateProgress() {
  if (_request) SetDownloadedBytes(static_cast<std::int64_t>(_request->downloadedBytes()));
}

engine::Routine EngineWebRequestDownloader::SendRequest(std::shared_ptr<EngineWebRequestDownloader> self) {
  std::shared_ptr<engine::WebRequestOperation> op = self->_request->Send();
  co_await op;
  engine::WebRequest& request = *self->_request;
  if (request.result() != engine::WebRequestResult::Success) {
    if (request.responseCode() == 404) self->Fail("Not found:404    " + self->info.url);
    else self->Fail("Fail: " + request.error());
    co_return;
  }
  const std::string& body = request.body() ? *request.body() : std::string();
  std::vector<std::uint8_t> bytes(body.begin(), body.end());
  self->SetDownloadedBytes(static_cast<std::int64_t>(bytes.size()));
  AssetBundleInfo& record = *self->info.assetBundleInfo;
  AssetBundleManager* manager = AssetBundleManager::Instance();
  if (manager && manager->ResourcesManifest()->isUsingLRU) {
    auto& hook = AssetBundleManager::AssetBundleDelegates::OnDownloadedAssetBundle();
    if (hook) hook(bytes, self->info.url, record.fileName);
    else Logger::LogError(ErrorCode::NotInitialized, "LRU Module [NOT] initialized, please check!");
    if (!AssetBundleHelper::CreateFromMemory(record, std::move(bytes))) {
      self->Fail("Fail: the downloaded bytes are no bundle: " + self->info.url);
      co_return;
    }
    self->SetStatus(RequestStatus::Success);
    co_return;
  }
  if (AssetBundleHelper::GetCachedAssetBundle(record, std::string())) {
    self->SetStatus(RequestStatus::Success);
    co_return;
  }
  co_await engine::NextFrame();
  if (!AssetBundleHelper::CreateFromMemory(record, std::move(bytes))) {
    self->Fail("Fail: the downloaded bytes are no bundle: " + self->info.url);
    co_return;
  }
  self->SetStatus(RequestStatus::Success);
}

}  // namespace AssetBundles
