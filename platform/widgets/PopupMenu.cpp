/*
 * A combo box whose rows carry string tags in UserRole data, and which emits changed() only for a
 * user's choice or setSelectedRow, never for rows added by code. mSettingFromCode is the flag
 * shared by the signal hook, keepingSelection and setSelectedRow. An accessibility factory
 * presents the list as an expandable combo box whose actions open the popup.
 */
#include "PopupMenu.h"

#include <utility>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QStandardItemModel>
#include <QWheelEvent>

namespace {

constexpr int kTagRole = Qt::UserRole;
// QComboBox marks its separator rows with this accessible description, which isSeparator reads
// back.
constexpr char kSeparatorText[] = "separator";

// Qt names a list, on Linux, by its selected row. Ours is named by its own
// name or its caption (the label whose buddy it is); the row is its value.
class PopupMenuAccessible : public QAccessibleWidget {
  public:
    explicit PopupMenuAccessible(PopupMenu* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text which) const override {
        return which == QAccessible::Value ? list()->currentText() : QAccessibleWidget::text(which);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = list()->view()->isVisible();
        return state;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

  private:
    PopupMenu* list() const { return static_cast<PopupMenu*>(widget()); }
};

QAccessibleInterface* popupMenuAccessible(const QString& className, QObject* object) {
    auto* list = qobject_cast<PopupMenu*>(object);
    return list && className == QLatin1String(PopupMenu::staticMetaObject.className())
               ? new PopupMenuAccessible(list)
               : nullptr;
}

} // namespace

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    // The factory is installed once per process, by the first list built.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(popupMenuAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    // A user's choice reaches changed(); index changes made while mSettingFromCode is set do not.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!mSettingFromCode)
            emit changed();
    });
}

void PopupMenu::addRow(const QString& caption) {
    addRows({caption}, {});
}

// The list keeps the standard row model Qt gives every combo box.
void PopupMenu::addRows(const QStringList& captions, const QStringList& tags) {
    auto* rows = static_cast<QStandardItemModel*>(model());
    QList<QStandardItem*> items;
    items.reserve(captions.size());
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* item = new QStandardItem(captions[i]);
        // A missing tag gives an empty string, as QStringList::value returns a default past the
        // end.
        item->setData(tags.value(i), kTagRole);
        items.append(item);
    }
    keepingSelection([&] { rows->invisibleRootItem()->appendRows(items); });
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
    // The flag stays raised across both the insertion and the restored index, so neither change
    // emits changed().
    setCurrentIndex(selected);
    mSettingFromCode = false;
}

QString PopupMenu::rowTag(int row) const {
    return itemData(row, kTagRole).toString();
}

void PopupMenu::setRowTag(int row, const QString& tag) {
    // Rows out of range are ignored; rowTag for such a row gives an empty string.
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
    // Emitted even when the row was already selected, unlike a user's choice; -1 clears the
    // selection.
    emit changed();
}

void PopupMenu::showPopup() {
    if (mWatchView)
        std::exchange(mWatchView, {})(view());
    QComboBox::showPopup();
}

void PopupMenu::wheelEvent(QWheelEvent* event) {
    // An ignored wheel event goes on to the parent widget, so scrolling over the list reaches
    // whatever encloses it.
    if (mWheelTurnsRows)
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
