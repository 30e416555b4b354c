#pragma once
// The current vacuum model and its four upgrade levels, inside the player record.
class VacuumData {
 public:
  int Index = 0;
  int WindPowerLv = 0;
  int WindRotateLv = 0;
  int SuckPowerLv = 0;
  int PartsLv = 0;

  template <class V>
  void Visit(V& v) {
    v("Index", Index);
    v("WindPowerLv", WindPowerLv);
    v("WindRotateLv", WindRotateLv);
    v("SuckPowerLv", SuckPowerLv);
    v("PartsLv", PartsLv);
  }
};
