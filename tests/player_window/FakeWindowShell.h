#pragma once

#include "WindowShell.h"

#include <QColor>
#include <QCoreApplication>
#include <QMap>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

// The shell around a window under test: a plain menu bar, one distinct picture
// per name (kept, so faces can be told apart), the test bundle's resources
// folder (two folders above the test binary, with the songs' title pictures),
// and a record of what the window asked for.
class FakeWindowShell : public WindowShell {
  public:
    QMenuBar* menuBar() override { return new QMenuBar; }

    QPixmap picture(Picture which) override {
        QPixmap& kept = pictures[which];
        if (kept.isNull()) {
            kept = QPixmap(20, 20);
            kept.fill(QColor::fromHsv(30 * int(which), 255, 255));
        }
        return kept;
    }

    QString resourcesFolder() override {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources");
    }

    void applyKeyboardAccess(QWidget* window) override {
        calls << "keyboardAccess " + name(window);
    }
    void launchAudioEditor(QWidget* window) override { calls << "audioEditor " + name(window); }
    void matchFileToMusicLibrary(QWidget* window) override {
        calls << "musicLibrary " + name(window);
    }
    void markPreferencesFile(const QString& path) override { calls << "mark " + path; }

    QStringList calls;

  private:
    static QString name(QWidget* window) {
        return window ? window->metaObject()->className() : "none";
    }

    QMap<Picture, QPixmap> pictures;
};
