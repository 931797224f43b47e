#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A `defaults` command of the test's own, first on the PATH while it lives:
// it records its arguments, prints the given output and ends with the given
// status. Without a script, the PATH holds no `defaults` at all.
class FakeDefaultsCommand {
  public:
    FakeDefaultsCommand() : oldPath_(qgetenv("PATH")) { qputenv("PATH", folder_.path().toUtf8()); }
    FakeDefaultsCommand(const QByteArray& output, int exitStatus) : FakeDefaultsCommand() {
        QFile script(QDir(folder_.path()).filePath(QStringLiteral("defaults")));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nprintf '%s' \"$*\" > '" + argumentsFile().toUtf8() +
                     "'\nprintf '%s' '" + output + "'\nexit " + QByteArray::number(exitStatus) +
                     "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", folder_.path().toUtf8() + ":/usr/bin:/bin");
    }
    ~FakeDefaultsCommand() { qputenv("PATH", oldPath_); }

    // The arguments of the last run, joined by blanks.
    QByteArray arguments() const {
        QFile file(argumentsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private:
    QString argumentsFile() const { return QDir(folder_.path()).filePath(QStringLiteral("args")); }

    QTemporaryDir folder_;
    QByteArray oldPath_;
};
