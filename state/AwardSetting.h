/*
 * Groups the award tables into one settings asset whose entries refer to separate AwardConfig
 * assets. Visit hands every table to the visitor under its field name, and Instance loads the
 * asset by kResourceName.
 */
#pragma once
// The award tables (resource "Award Setting"), kept with the design data; the game draws from
// none of them.
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "state/AwardConfig.h"

class AwardSetting : public engine::JsonAsset {
 public:
  using Awards = std::vector<engine::AssetRef<AwardConfig>>;
  Awards Turntable_Coin;
  Awards Turntable_Skin;
  Awards LoginAward;
  // A single award, not a list, as is BonusGacha_First; the reference may be empty, so test it
  // before use.
  engine::AssetRef<AwardConfig> LoginSkinReplace;
  Awards Key_Coin;
  Awards Key_Diamond;
  Awards Key_Equip;
  Awards BonusGacha_Coin;
  Awards BonusGacha_Diamond;
  Awards BonusGacha_Equip;
  engine::AssetRef<AwardConfig> BonusGacha_First;
  Awards BonusBuy_Buy;
  Awards BonusBuy_Video;
  Awards Shop_GachaFree;
  Awards Shop_GachaDiamond;

  // The strings are the names by which a visitor knows the tables. A new table needs a line here
  // as well as a field, or visitors never see it, and a renamed string no longer matches data
  // stored under the old name.
  template <class V>
  void Visit(V& v) {
    v("Turntable_Coin", Turntable_Coin);
    v("Turntable_Skin", Turntable_Skin);
    v("LoginAward", LoginAward);
    v("LoginSkinReplace", LoginSkinReplace);
    v("Key_Coin", Key_Coin);
    v("Key_Diamond", Key_Diamond);
    v("Key_Equip", Key_Equip);
    v("BonusGacha_Coin", BonusGacha_Coin);
    v("BonusGacha_Diamond", BonusGacha_Diamond);
    v("BonusGacha_Equip", BonusGacha_Equip);
    v("BonusGacha_First", BonusGacha_First);
    v("BonusBuy_Buy", BonusBuy_Buy);
    v("BonusBuy_Video", BonusBuy_Video);
    v("Shop_GachaFree", Shop_GachaFree);
    v("Shop_GachaDiamond", Shop_GachaDiamond);
  }

  // Instance looks the asset up by this exact text, so it has to change together with the
  // resource's name.
  static constexpr const char* kResourceName = "Award Setting";
  static AwardSetting* Instance();

  // The first Turntable_Skin entry whose skin has that key.
  AwardConfig* FindAwardSkin(const std::string& key) const;
};
