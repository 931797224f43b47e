#pragma once

#include "PageClient.h"

#include <QString>

#include <memory>

// Loads the update check's HTTP client from its module, which lies in the
// bundle's PlugIns folder beside bin/.
namespace pageClientModule {

// The module clients are loaded from from now on; empty gives back the bundle's.
void useModule(const QString& path);

// A new client from the module; none when the module cannot be loaded, which
// is logged.
std::unique_ptr<PageClient> newClient(const PageClient::Limits& limits,
                                      const PageClient::Events& events);

} // namespace pageClientModule
