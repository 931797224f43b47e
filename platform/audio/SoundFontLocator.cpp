#include "SoundFontLocator.h"

#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace soundfont {

namespace {

const char* const kPreferredNames[] = {"FluidR3Mono_GM.sf3", "TimGM6mb.sf2"};

bool isReadableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

QStringList standardFolders() {
    QStringList dataFolders =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const char* fallback : {"/usr/local/share", "/usr/share"})
        if (!dataFolders.contains(QLatin1String(fallback)))
            dataFolders << QLatin1String(fallback);
#ifdef __APPLE__
    dataFolders.prepend(QDir::homePath() + QLatin1String("/Library/Audio/Sounds/Banks"));
#endif
    QStringList folders;
    for (const QString& data : dataFolders)
        for (const char* sub : {"sounds/sf3", "sounds/sf2", "soundfonts"})
            folders << QDir(data).filePath(QLatin1String(sub));
    return folders;
}

QString locate(const QString& configuredPath, const QStringList& folders) {
    if (!configuredPath.isEmpty() && isReadableFile(configuredPath))
        return configuredPath;
    for (const char* name : kPreferredNames)
        for (const QString& folder : folders) {
            const QString path = QDir(folder).filePath(QLatin1String(name));
            if (isReadableFile(path))
                return path;
        }
    for (const QString& folder : folders) {
        const QFileInfoList fonts =
            QDir(folder).entryInfoList({QStringLiteral("*.sf2"), QStringLiteral("*.sf3")},
                                       QDir::Files | QDir::Readable, QDir::Name);
        if (!fonts.isEmpty())
            return fonts.first().filePath();
    }
    return {};
}

QString locate() {
    return locate(QString::fromUtf8(settings::kSoundFontPath), standardFolders());
}

} // namespace soundfont
