#pragma once
// The reader of the application setting: "SubGameSettingAsset" first, then "SettingAsset".
#include <string>

#include "base/IConfigAssetReader.h"
#include "base/SettingAsset.h"

namespace BRISEL {

class SettingReader : public IConfigAssetReader<SettingReader, SettingAsset> {
 public:
  std::string AssetNameInResources() const override { return "SettingAsset"; }
  std::string SubGameAssetNameInResources() const override { return "SubGameSettingAsset"; }
};

}  // namespace BRISEL
