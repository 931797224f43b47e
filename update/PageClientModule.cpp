#include "PageClientModule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(updateLog, "cantivel.update", QtWarningMsg)

} // namespace

namespace pageClientModule {

// QLibrary adds the platform's prefix and suffix (lib….so, lib….dylib).
QString inBundle() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../PlugIns/cantivel_update_client");
}

std::unique_ptr<PageClient> newClient(const QString& module, const PageClient::Limits& limits,
                                      const PageClient::Events& events) {
    // Loaded once and never unloaded: the clients' code lives in it.
    QLibrary library(module);
    const auto make = reinterpret_cast<NewPageClient>(library.resolve(kNewPageClientName));
    if (!make) {
        qCWarning(updateLog) << "the update check cannot load its HTTP client:"
                             << library.errorString();
        return nullptr;
    }
    return std::unique_ptr<PageClient>(make(limits, events));
}

} // namespace pageClientModule
