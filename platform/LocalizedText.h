#pragma once

#include <QLocale>
#include <QString>

// Interface texts are looked up by "class.constant" in the language resources,
// with the English text built in as the default.
namespace localized {

// The text of context.name in the language in use, or englishDefault when the
// language resources hold none.
QString text(const char* context, const char* name, const QString& englishDefault);

// The text of context.name built around a value the build sets (an address, a
// host name), which stands for its "%1". The value is the build's in every
// language: a translation without "%1" is not used, so no language can hold
// an address of its own.
QString textAround(const char* context, const char* name, const QString& englishDefault,
                   const QString& value);

// Loads the language resources for locale from <resourcesDir>/<language>.lproj,
// and with them Qt's own texts in that language. Returns true when a translation
// was installed; otherwise English stays, for Qt's texts too.
bool installLanguage(const QString& resourcesDir, const QLocale& locale = QLocale());

} // namespace localized
