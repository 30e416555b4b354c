/*
 * Forwards both static calls to the shared instance holder, handing over ownership on install.
 */
#include "field/FieldWindows.h"

#include <utility>

#include "base/InstalledInstance.h"

FieldWindows& FieldWindows::Current() { return InstalledInstance<FieldWindows>::Current(); }

void FieldWindows::Install(std::unique_ptr<FieldWindows> windows) {
  InstalledInstance<FieldWindows>::Install(std::move(windows));
}
