/*
 * Builds the ordered list of sound font files to try. standardFolders() turns each data location
 * into three subfolders to search. candidates() then walks the configured path, the preferred
 * names and every other font file, keeping only the first path that leads to each file.
 */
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
    // The two system folders are appended only when the platform's list lacks them, so each is
    // searched once, after the user's.
    for (const char* fallback : {"/usr/local/share", "/usr/share"})
        if (!dataFolders.contains(QLatin1String(fallback)))
            dataFolders << QLatin1String(fallback);
#ifdef __APPLE__
    // On macOS the user's bank folder is searched before all others.
    dataFolders.prepend(QDir::homePath() + QLatin1String("/Library/Audio/Sounds/Banks"));
#endif
    QStringList folders;
    for (const QString& data : dataFolders)
        for (const char* sub : {"sounds/sf3", "sounds/sf2", "soundfonts"})
            folders << QDir(data).filePath(QLatin1String(sub));
    return folders;
}

QStringList candidates(const QString& configuredPath, const QStringList& folders) {
    QStringList fonts;
    QStringList files; // where each of fonts leads
    const auto add = [&](const QString& path) {
        // Paths are compared by their resolved file, so a font reached through a link is listed
        // once, under the first path seen.
        const QString file = QFileInfo(path).canonicalFilePath();
        if (isReadableFile(path) && !files.contains(file)) {
            fonts << path;
            files << file;
        }
    };
    if (!configuredPath.isEmpty())
        add(configuredPath);
    for (const char* name : kPreferredNames)
        for (const QString& folder : folders)
            add(QDir(folder).filePath(QLatin1String(name)));
    // Each folder's entries come sorted by name; fonts already listed are skipped by add.
    for (const QString& folder : folders)
        for (const QFileInfo& font :
             QDir(folder).entryInfoList({QStringLiteral("*.sf2"), QStringLiteral("*.sf3")},
                                        QDir::Files | QDir::Readable, QDir::Name))
            add(font.filePath());
    return fonts;
}

QStringList candidates() {
    return candidates(QString::fromUtf8(settings::kSoundFontPath), standardFolders());
}

} // namespace soundfont
