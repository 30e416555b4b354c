/*
 * Formats one variant as a line of text for display.
 */
#include "bundles/VariantInfo.h"

namespace AssetBundles {

std::string VariantInfo::ToString() const {
  return "Variant : " + variantName + "    isEnable : " + (isEnable ? "True" : "False");
}

}  // namespace AssetBundles
