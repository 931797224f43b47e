#include "Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace desktop {
namespace {

Desktop*& replacementDesktop() {
    static Desktop* desktop = nullptr;
    return desktop;
}

} // namespace

Desktop& current() {
    static SystemDesktop systemDesktop;
    Desktop* replacement = replacementDesktop();
    return replacement ? *replacement : systemDesktop;
}

void use(Desktop* replacement) {
    replacementDesktop() = replacement;
}

bool openWebAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return current().openUrl(url);
}

bool SystemDesktop::openUrl(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

bool SystemDesktop::launch(const QString& program) {
#ifdef __APPLE__
    // An application bundle is a folder that the system opens, activated.
    if (QFileInfo(program).isDir())
        return QProcess::startDetached(QStringLiteral("/usr/bin/open"),
                                       {QStringLiteral("-a"), program});
#endif
    // The path goes to the system as one argument: no shell ever reads it.
    return QProcess::startDetached(program, {});
}

} // namespace desktop
