#include "LocalizedText.h"

#include <QCoreApplication>

namespace localized {

QString text(const char* context, const char* name, const QString& englishDefault) {
    const QString translated = QCoreApplication::translate(context, name);
    return translated == QLatin1String(name) ? englishDefault : translated;
}

} // namespace localized
