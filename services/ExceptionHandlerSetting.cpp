#include "services/ExceptionHandlerSetting.h"

ExceptionHandlerSetting* ExceptionHandlerSetting::Instance() {
  return engine::LoadSettings<ExceptionHandlerSetting>("Exception Handler Setting");
}
