#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemView;

// A popup list whose rows carry a caption and a text tag, with separator rows.
// Setting the selected row from code raises changed() exactly as a choice by
// the user does, also when that row is already selected: series play, replay
// and the restoring of settings rely on it.
class PopupMenu : public QComboBox {
    Q_OBJECT

  public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void addRow(const QString& caption);
    // Rows with their tags (none: empty), added at once: a list of hundreds
    // of lines fills in one change of its rows, not one per row.
    void addRows(const QStringList& captions, const QStringList& tags);
    void addSeparator();
    int rowCount() const { return count(); }
    QString caption(int row) const { return itemText(row); }
    QString rowTag(int row) const;
    void setRowTag(int row, const QString& tag);
    bool isSeparator(int row) const;

    // -1 when no row is selected.
    int selectedRow() const { return currentIndex(); }
    // Rows that do not exist are ignored (no change, no event).
    void setSelectedRow(int row);

    // Off for a list that must change only by a deliberate choice: the mouse
    // wheel over it then leaves its row alone.
    void setWheelTurnsRows(bool turns) { mWheelTurnsRows = turns; }

    // Hands the popup's row view to watch as the popup first opens: the view
    // is built then, not with the list, which keeps it off the window's start.
    void watchPopupView(std::function<void(QAbstractItemView*)> watch) {
        mWatchView = std::move(watch);
    }
    void showPopup() override;

  signals:
    // The selected row was chosen by the user or set from code.
    void changed();

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void keepingSelection(const std::function<void()>& change);

    bool mSettingFromCode = false;
    bool mWheelTurnsRows = true;
    std::function<void(QAbstractItemView*)> mWatchView;
};
