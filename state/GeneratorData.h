#pragma once
// The generator's saved state under "GeneratorData": tier, three levels, stored units and the UTC
// stamp (whole Unix seconds) of the last accrual.
#include <cstdint>

class GeneratorData {
 public:
  int Index = 0;
  int PriceLv = 0;
  int SpeedLv = 0;
  int StorageLv = 0;
  int Count = 0;
  std::int64_t LastTimeStamp = 0;

  template <class V>
  void Visit(V& v) {
    v("Index", Index);
    v("PriceLv", PriceLv);
    v("SpeedLv", SpeedLv);
    v("StorageLv", StorageLv);
    v("Count", Count);
    v("LastTimeStamp", LastTimeStamp);
  }
};
