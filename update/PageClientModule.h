#pragma once

#include "PageClient.h"

#include <QString>

#include <memory>

// Loads the update check's HTTP client from its module.
namespace pageClientModule {

// The module in the bundle: its PlugIns folder, beside bin/.
QString inBundle();

// A new client from the module at the path; none when it cannot be loaded,
// which is logged.
std::unique_ptr<PageClient> newClient(const QString& module, const PageClient::Limits& limits,
                                      const PageClient::Events& events);

} // namespace pageClientModule
