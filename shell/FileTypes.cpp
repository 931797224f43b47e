/*
 * Holds the program's four file kinds as globals that stay empty until _Initialize fills them, and
 * finds a kind by name. markFile hands a kind's Mac type and creator codes to maccodes::setCodes
 * for one file.
 */
#include "FileTypes.h"

#include "MacFileCodes.h"
#include "Text.h"

QStringList FileType::extensionList() const {
    return extensions.isEmpty() ? QStringList() : text::split(extensions, QStringLiteral(";"));
}

void FileType::markFile(const QString& path) const {
    maccodes::setCodes(path, macType, macCreator);
}

namespace FileTypes {

FileType pPrefs;
FileType pApplic;
FileType pAudyM;
FileType pAudyW;

void _Initialize() {
    pPrefs = {QStringLiteral("Prefs"), QString(), "pref", "VIvi"};
    pApplic = {QStringLiteral("applic"), QStringLiteral(".app;.exe"), "APPL", QByteArray()};
    pAudyM = {QStringLiteral("audyM"), QStringLiteral(".mp3"), "MP3 ", "auDy"};
    pAudyW = {QStringLiteral("audyW"), QStringLiteral(".wav"), "WAVE", "auDy"};
}

const FileType* named(const QString& name) {
    // A type whose name is still empty, as before _Initialize, matches nothing.
    for (const FileType* type : {&pPrefs, &pApplic, &pAudyM, &pAudyW})
        if (!type->name.isEmpty() && text::equal(type->name, name))
            return type;
    return nullptr;
}

} // namespace FileTypes
