#include "LocalizedText.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <vector>

namespace localized {

namespace {

// The translators this module installed, so a second call replaces them.
std::vector<QPointer<QTranslator>>& installedTranslators() {
    static std::vector<QPointer<QTranslator>> translators;
    return translators;
}

void removeInstalledTranslators() {
    for (const QPointer<QTranslator>& translator : installedTranslators())
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    installedTranslators().clear();
}

// A language's folder is named by its code ("it.lproj") or its English name
// ("Italian.lproj").
QStringList languageFolders(const QString& resourcesDir, const QLocale& locale) {
    const QDir resources(resourcesDir);
    return {resources.filePath(QLocale::languageToCode(locale.language()) + ".lproj"),
            resources.filePath(QLocale::languageToString(locale.language()) + ".lproj")};
}

void install(QTranslator* translator) {
    if (QCoreApplication::installTranslator(translator))
        installedTranslators().emplace_back(translator);
    else
        delete translator;
}

// Qt's own texts (its dialogs' buttons and labels) in the same language, where
// Qt carries them.
void installQtTexts(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        install(translator);
    else
        delete translator;
}

} // namespace

QString text(const char* context, const char* name, const QString& englishDefault) {
    const QString translated = QCoreApplication::translate(context, name);
    return translated == QLatin1String(name) ? englishDefault : translated;
}

QString textAround(const char* context, const char* name, const QString& englishDefault,
                   const QString& value) {
    const QString placeholder = QStringLiteral("%1");
    const QString translated = text(context, name, englishDefault);
    return (translated.contains(placeholder) ? translated : englishDefault).arg(value);
}

bool installLanguage(const QString& resourcesDir, const QLocale& locale) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    removeInstalledTranslators();
    for (const QString& folder : languageFolders(resourcesDir, locale)) {
        const QDir dir(folder);
        for (const QString& file :
             dir.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name)) {
            auto* translator = new QTranslator(app);
            if (translator->load(dir.filePath(file)))
                install(translator);
            else
                delete translator;
        }
        if (!installedTranslators().empty()) {
            installQtTexts(locale);
            return true;
        }
    }
    return false;
}

} // namespace localized
