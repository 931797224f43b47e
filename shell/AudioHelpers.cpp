#include "AudioHelpers.h"

#include "Desktop.h"
#include "FileTypes.h"
#include "LocalizedText.h"
#include "MacFileCodes.h"
#include "MessageDialogs.h"
#include "Text.h"
#include "tidbits.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace audioHelpers {
namespace {

const QByteArray kMusicLibraryCreator = "hook";

// The entry of folder named name, letter case ignored; empty when none.
QString child(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (text::equal(entry, name))
            return dir.filePath(entry);
    return {};
}

// "name (*.ext *.ext)" for the types, in the form of a file dialog's filter.
QString filterOf(const QString& name, const QList<const FileType*>& types, bool programs) {
    QStringList patterns;
    for (const FileType* type : types)
        for (const QString& extension : type->extensionList())
            patterns << u'*' + extension;
            // Programs carry no extension outside macOS and Windows.
#ifndef __APPLE__
    if (programs)
        patterns << QStringLiteral("*");
#else
    Q_UNUSED(programs)
#endif
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(u' '));
}

// What the user chose when the editor was not found.
enum class NotFound { Located, Done };

NotFound askForAudioEditor(QWidget* mainWindow, const QString& applicationsFolder,
                           QString& located) {
    dialogs::Message notFound;
    notFound.icon = dialogs::Icon::Caution;
    notFound.message = tidbits::kAudacityFailed();
    notFound.explanation = tidbits::kAudacityFaildedExpl();
    notFound.actionCaption = tidbits::kLocate();
    notFound.cancelCaption = tidbits::kCancel();
    notFound.alternateCaption = tidbits::kDownload();
    switch (dialogs::current().showMessage(mainWindow, notFound)) {
    case dialogs::Button::Action: {
        const dialogs::OpenFile locate{tidbits::kSelAudacity(), applicationsFolder,
                                       filterOf(kApplications(), {&FileTypes::pApplic}, true)};
        located = dialogs::current().chooseFile(mainWindow, locate);
        return located.isEmpty() ? NotFound::Done : NotFound::Located;
    }
    case dialogs::Button::Alternate:
        desktop::openWebAddress(QLatin1String(settings::kAudioEditorDownloadUrl));
        return NotFound::Done;
    case dialogs::Button::Cancel:
        return NotFound::Done;
    }
    return NotFound::Done;
}

// Our own window comes back in front of the editor, so the instructions are seen.
void activate(QWidget* mainWindow) {
    if (!mainWindow)
        return;
    mainWindow->raise();
    mainWindow->activateWindow();
}

void showProblem(QWidget* mainWindow, const QString& message, const QString& explanation) {
    dialogs::Message problem;
    problem.icon = dialogs::Icon::Caution;
    problem.message = message;
    problem.explanation = explanation;
    dialogs::current().showMessage(mainWindow, problem);
}

bool isMusicLibraryAudio(const QString& file) {
    for (const FileType* type : {&FileTypes::pAudyM, &FileTypes::pAudyW})
        for (const QString& extension : type->extensionList())
            if (file.endsWith(extension, Qt::CaseInsensitive))
                return true;
    return false;
}

void showInstructions(QWidget* mainWindow) {
    dialogs::Message instructions;
    instructions.message = tidbits::kAudacityMsg();
    instructions.explanation = tidbits::kAudacityExpl();
    dialogs::current().showMessage(mainWindow, instructions);
}

} // namespace

QString kAudacityNotStarted() {
    return localized::text(
        "audioHelpers", "kAudacityNotStarted",
        QStringLiteral("The application \u2018Audacity\u2019 could not be started."));
}

QString kOnlyMp3Wav() {
    return localized::text("audioHelpers", "kOnlyMp3Wav",
                           QStringLiteral("Only .mp3 and .wav files can be matched to iTunes."));
}

QString kApplications() {
    return localized::text("audioHelpers", "kApplications", QStringLiteral("Applications"));
}

QString findAudioEditor(const QString& applicationsFolder) {
    const QString editor = child(applicationsFolder, QStringLiteral("Audacity"));
    if (editor.isEmpty() || !QFileInfo(editor).isDir())
        return editor;
    return child(editor, QStringLiteral("Audacity.app"));
}

void launchAudioEditor(QWidget* mainWindow, const QString& applicationsFolder) {
    QString editor = findAudioEditor(applicationsFolder);
    if (editor.isEmpty() &&
        askForAudioEditor(mainWindow, applicationsFolder, editor) == NotFound::Done)
        return;
    if (!desktop::current().launch(editor)) {
        showProblem(mainWindow, kAudacityNotStarted(), QDir::toNativeSeparators(editor));
        return;
    }
    activate(mainWindow);
    showInstructions(mainWindow);
}

void matchFileToMusicLibrary(QWidget* mainWindow) {
    const dialogs::OpenFile choose{
        tidbits::kSet4iTunes(), QString(),
        filterOf(QStringLiteral("MP3, WAVE"), {&FileTypes::pAudyM, &FileTypes::pAudyW}, false)};
    const QString file = dialogs::current().chooseFile(mainWindow, choose);
    if (file.isEmpty())
        return;
    if (isMusicLibraryAudio(file))
        maccodes::setCreator(file, kMusicLibraryCreator);
    else
        showProblem(mainWindow, kOnlyMp3Wav(), QDir::toNativeSeparators(file));
}

} // namespace audioHelpers
