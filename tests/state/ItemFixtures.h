#pragma once
// Small item tables made in code for the manager tests: each is put into the resource cache under
// its path before anything reads it, so the shipped design data stays out of the way.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "state/VacuumSetting.h"

namespace nztest {

template <class T>
T& AddAsset(const std::string& path) {
  return *engine::Resources::Add<T>(path, std::make_unique<T>());
}

inline std::vector<VacuumSetting::ValueInt> Ints(std::initializer_list<int> values) {
  std::vector<VacuumSetting::ValueInt> rows;
  int money = 0;
  for (int v : values) rows.push_back({money, v}), money += 10;
  return rows;
}

inline std::vector<VacuumSetting::ValueFloat> Floats(std::initializer_list<float> values) {
  std::vector<VacuumSetting::ValueFloat> rows;
  int money = 0;
  for (float v : values) rows.push_back({money, v}), money += 10;
  return rows;
}

// Adds a manager the way start-up does: as a component, loading its record inside the add.
template <class T>
T* AddManager() {
  return engine::SceneObject::Create(T::StaticType().Name())->template AddComponent<T>();
}

// Collects the error lines logged while it lives.
class ErrorLog {
 public:
  ErrorLog() {
    token_ = engine::Log::OnMessage().Add([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Error) lines.push_back(m);
    });
  }
  ~ErrorLog() { engine::Log::OnMessage().Remove(token_); }
  bool Mentions(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::EventToken token_ = 0;
};

}  // namespace nztest
