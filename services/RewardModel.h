#pragma once
// The native side's settings of the rating panel (answer of action 148).
struct RewardModel {
  bool ifButtShow = false;
  int buttCloseCountdown = 0;
  template <class V>
  void Visit(V& v) {
    v("ifButtShow", ifButtShow);
    v("buttCloseCountdown", buttCloseCountdown);
  }
};
