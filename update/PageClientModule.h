#pragma once

#include "PageClient.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Loads the update check's HTTP client from its module, and only a module that
// is the one expected: a damaged file or one from another build is refused
// before the system loads it, which could crash on it.
namespace pageClientModule {

// The module in the bundle: its PlugIns folder, beside bin/.
QString inBundle();

// What the module file must be: its size and its SHA-256.
struct Figures {
    qint64 size = 0;
    QByteArray sha256;
};
// Those of the module this build linked.
Figures thisBuild();

// A new client from the module at the path, if the file has the figures and
// the module answers this build's interface version; none otherwise, which is
// logged.
std::unique_ptr<PageClient> newClient(const QString& module, const Figures& expected,
                                      const PageClient::Limits& limits,
                                      const PageClient::Events& events);
// The same, from a module that must be the one this build linked.
std::unique_ptr<PageClient> newClient(const QString& module, const PageClient::Limits& limits,
                                      const PageClient::Events& events);

} // namespace pageClientModule
