#pragma once

#include "Desktop.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Takes the desktop's place while it lives: records what was opened or
// launched instead of doing it.
class RecordingDesktop : public desktop::Desktop {
  public:
    RecordingDesktop() { desktop::use(this); }
    ~RecordingDesktop() override { desktop::use(nullptr); }

    bool openUrl(const QUrl& address) override {
        opened << address;
        return true;
    }
    bool launch(const QString& program) override {
        launched << program;
        return launchesStart;
    }

    QList<QUrl> opened;
    QStringList launched;
    bool launchesStart = true; // false: every launch fails
};
