#pragma once

#include <QWidget>

class QLabel;

// The about box: the program's icon, name, version, copyright line and a link
// to the maker's software page. There is at most one, shown without modality.
class aboutDialog : public QWidget {
    Q_OBJECT

  public:
    // The open about box, or a new hidden one.
    static aboutDialog* instance();

    // Members 0, 1, 2 and 4 of the label array; null for any other index.
    QLabel* Statics(int index) const;
    QLabel* Canvas1 = nullptr;

    void Statics_Open(int index);
    bool Statics_MouseDown(int index, int x, int y);
    void Statics_MouseUp(int index, int x, int y);
    void Statics_MouseEnter(int index);
    void Statics_MouseExit(int index);
    void Canvas1_Open();

    Q_INVOKABLE void Event_EnableMenuItems();
    bool Event_KeyDown(const QString& key);
    void Event_Activate();
    Q_INVOKABLE bool _fileClose_Action();

    // What the labels show, from the executable's display name and the long
    // version text ("1.2.3, © holder").
    static QString programName(const QString& displayName);
    static QString versionLine(const QString& longVersion);
    static QString copyrightLine(const QString& longVersion);

    static QString kvVersion();
    static QString kTovanel();

  protected:
    QString setCopyright();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    aboutDialog();
    void addStatic(int index, QRect place, const QFont& font);

    QLabel* mStatics[5] = {};
    bool mLinkPressed = false;
};
