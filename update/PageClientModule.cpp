#include "PageClientModule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(updateLog, "cantivel.update", QtWarningMsg)

QString& chosenModule() {
    static QString path;
    return path;
}

// QLibrary adds the platform's prefix and suffix (lib….so, lib….dylib).
QString bundleModule() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../PlugIns/cantivel_update_client");
}

} // namespace

namespace pageClientModule {

void useModule(const QString& path) {
    chosenModule() = path;
}

std::unique_ptr<PageClient> newClient(const PageClient::Limits& limits,
                                      const PageClient::Events& events) {
    // Loaded once and never unloaded: the clients' code lives in it.
    QLibrary module(chosenModule().isEmpty() ? bundleModule() : chosenModule());
    const auto make = reinterpret_cast<NewPageClient>(module.resolve(kNewPageClientName));
    if (!make) {
        qCWarning(updateLog) << "the update check cannot load its HTTP client:"
                             << module.errorString();
        return nullptr;
    }
    return std::unique_ptr<PageClient>(make(limits, events));
}

} // namespace pageClientModule
