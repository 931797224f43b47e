/*
 * Derives fonts from the application's default font and applies fonts and text colours to widgets.
 */
#include "ControlLook.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

QFont systemFont(bool bold) {
    QFont font = QApplication::font();
    font.setBold(bold);
    return font;
}

QFont smallSystemFont(bool bold) {
    QFont font = systemFont(bold);
    // pointSizeF is -1 for a font sized in pixels, so whichever unit is set is scaled: 13 pt gives
    // 11 pt.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 11 / 13);
    else
        font.setPixelSize(font.pixelSize() * 11 / 13);
    return font;
}

void useFont(QWidget* widget, const QFont& font) {
    if (widget->font() != font)
        widget->setFont(font);
}

void setTextColor(QWidget* widget, quint32 rgb) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    widget->setPalette(palette);
}
