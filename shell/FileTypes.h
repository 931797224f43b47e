#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A kind of file the program creates or lets the user choose.
struct FileType {
    QString name;
    QString extensions; // ".mp3;.wav", empty for none
    QByteArray macType;
    QByteArray macCreator; // empty for none

    QStringList extensionList() const;
    // Gives the file at path this type's Mac type and creator codes.
    void markFile(const QString& path) const;
};

namespace FileTypes {

extern FileType pPrefs;
extern FileType pApplic;
extern FileType pAudyM;
extern FileType pAudyW;

// Sets up the four types; called once, first thing at start-up.
void _Initialize();

// The type of that name (letter case ignored), null when there is none.
const FileType* named(const QString& name);

} // namespace FileTypes
