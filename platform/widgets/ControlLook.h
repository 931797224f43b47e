#pragma once

#include <QFont>
#include <QtGlobal>

class QWidget;

// The fonts and text colours the windows' controls share.
QFont systemFont(bool bold = false);
// The small system font: the system font scaled by 11/13.
QFont smallSystemFont(bool bold = false);
// Gives the widget the font unless it shows that font already: a font set
// anew makes Qt rebuild what hangs on it (a list's popup, every child's font).
void useFont(QWidget* widget, const QFont& font);
void setTextColor(QWidget* widget, quint32 rgb);
