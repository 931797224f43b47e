#pragma once

#include "Text.h"

#include <QString>

// Lines of our texts end in carriage returns; a label breaks lines at "\n".
inline QString shownText(const QString& text) {
    return QString(text).replace(text::kLineEnd, u'\n');
}
