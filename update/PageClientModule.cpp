#include "PageClientModule.h"

#include "BuiltModule.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLibrary>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(updateLog, "cantivel.update", QtWarningMsg)

// Why the file is not the module expected; empty when it is. The whole file is
// read, a megabyte or so, once for each check.
QString mismatch(const QString& module, const pageClientModule::Figures& expected) {
    QFile file(module);
    if (!file.exists())
        return QStringLiteral("there is no such file");
    if (file.size() != expected.size)
        return QStringLiteral("it has %1 bytes, not %2").arg(file.size()).arg(expected.size);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read: ") + file.errorString();
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    if (!sha256.addData(&file))
        return QStringLiteral("it cannot be read: ") + file.errorString();
    if (sha256.result() != expected.sha256)
        return QStringLiteral("its checksum is not this build's");
    return {};
}

void refuse(const QString& module, const QString& why) {
    qCWarning(updateLog).noquote() << "the update check refuses its HTTP client's module"
                                   << module + QStringLiteral(":") << why;
}

} // namespace

namespace pageClientModule {

QString inBundle() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../PlugIns/") +
           QLatin1String(builtModule::kFileName);
}

Figures thisBuild() {
    return {builtModule::kSize, QByteArray::fromHex(builtModule::kSha256)};
}

std::unique_ptr<PageClient> newClient(const QString& module, const Figures& expected,
                                      const PageClient::Limits& limits,
                                      const PageClient::Events& events) {
    // Checked before loading: the system maps a cut-off file and crashes
    // reading it. A file replaced between the check and the load is not guarded.
    if (const QString why = mismatch(module, expected); !why.isEmpty()) {
        refuse(module, why);
        return nullptr;
    }
    // Loaded once and never unloaded: the clients' code lives in it, and a
    // foreign module's teardown is not to be trusted either.
    QLibrary library(module);
    const auto version =
        reinterpret_cast<PageClientInterface>(library.resolve(kPageClientInterfaceName));
    if (!version) {
        refuse(module, QStringLiteral("it has no interface version: ") + library.errorString());
        return nullptr;
    }
    if (const int answered = version(); answered != kPageClientInterface) {
        refuse(module, QStringLiteral("it answers interface version %1, not %2")
                           .arg(answered)
                           .arg(kPageClientInterface));
        return nullptr;
    }
    const auto make = reinterpret_cast<NewPageClient>(library.resolve(kNewPageClientName));
    if (!make) {
        refuse(module, QStringLiteral("it has no client: ") + library.errorString());
        return nullptr;
    }
    return std::unique_ptr<PageClient>(make(limits, events));
}

std::unique_ptr<PageClient> newClient(const QString& module, const PageClient::Limits& limits,
                                      const PageClient::Events& events) {
    return newClient(module, thisBuild(), limits, events);
}

} // namespace pageClientModule
