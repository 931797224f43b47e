#include "PopupMenu.h"

#include <QWheelEvent>

namespace {

constexpr int kTagRole = Qt::UserRole;
constexpr char kSeparatorText[] = "separator";

} // namespace

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!mSettingFromCode)
            emit changed();
    });
}

void PopupMenu::addRow(const QString& caption) {
    keepingSelection([&] { addItem(caption); });
}

void PopupMenu::addSeparator() {
    keepingSelection([&] { insertSeparator(count()); });
}

// Qt selects the first row added to an empty list; a list filled by code keeps
// its selection (none) until a row is chosen.
void PopupMenu::keepingSelection(const std::function<void()>& change) {
    const int selected = currentIndex();
    mSettingFromCode = true;
    change();
    setCurrentIndex(selected);
    mSettingFromCode = false;
}

QString PopupMenu::rowTag(int row) const {
    return itemData(row, kTagRole).toString();
}

void PopupMenu::setRowTag(int row, const QString& tag) {
    if (row >= 0 && row < count())
        setItemData(row, tag, kTagRole);
}

bool PopupMenu::isSeparator(int row) const {
    return itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String(kSeparatorText);
}

void PopupMenu::setSelectedRow(int row) {
    if (row < -1 || row >= count())
        return;
    mSettingFromCode = true;
    setCurrentIndex(row);
    mSettingFromCode = false;
    emit changed();
}

void PopupMenu::wheelEvent(QWheelEvent* event) {
    if (mWheelTurnsRows)
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
