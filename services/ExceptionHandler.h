#pragma once
// The error-log uploader on the application object, for now its creation step. Collecting and
// posting error records joins later.
#include "engine/core/Component.h"

class ExceptionHandler : public engine::Behaviour {
  NZ_COMPONENT(ExceptionHandler, engine::Behaviour)

 public:
  static ExceptionHandler* Instance();
  void Awake() override;
};
