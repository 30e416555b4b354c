/*
 * Wraps a vehicle's key in a record whose field a visitor can reach.
 */
#pragma once
// One owned vehicle.
#include <string>
#include <utility>

class VehicleData {
 public:
  VehicleData() = default;
  explicit VehicleData(std::string key) : Key(std::move(key)) {}

  std::string Key;

  template <class V>
  void Visit(V& v) {
    v("Key", Key);
  }
};
