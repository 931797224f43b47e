#pragma once

#include <QFont>
#include <QtGlobal>

class QWidget;

// The fonts and text colours the windows' controls share.
QFont systemFont(bool bold = false);
// The small system font: the system font scaled by 11/13.
QFont smallSystemFont(bool bold = false);
void setTextColor(QWidget* widget, quint32 rgb);
