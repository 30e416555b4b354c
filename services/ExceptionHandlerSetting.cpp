/*
 * Loads the error-log settings by resource name; the reporting code tests the result for null.
 */
#include "services/ExceptionHandlerSetting.h"

#include "engine/core/JsonRecord.h"

ExceptionHandlerSetting* ExceptionHandlerSetting::Instance() {
  return engine::LoadSettings<ExceptionHandlerSetting>("Exception Handler Setting");
}

NZ_SETTINGS_TEXT(ExceptionHandlerSetting);
