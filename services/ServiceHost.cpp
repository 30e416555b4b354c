/*
 * Passes lookup and installation on to InstalledInstance; Install gives up ownership of the host.
 */
#include "services/ServiceHost.h"

#include <utility>

#include "base/InstalledInstance.h"

ServiceHost& ServiceHost::Current() { return InstalledInstance<ServiceHost>::Current(); }

void ServiceHost::Install(std::unique_ptr<ServiceHost> host) { InstalledInstance<ServiceHost>::Install(std::move(host)); }
