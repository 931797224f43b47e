#pragma once

#include <QDialog>
#include <QPointer>
#include <QUrl>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QTimer;

// The update check: a small modal window that fetches the update descriptor
// with one HTTP GET, compares the offered version with the running one, says
// what it found in one message dialog and closes.
class updateWin : public QDialog {
    Q_OBJECT

  public:
    // The open update window, or a new hidden one.
    static updateWin* instance();
    // Where windows built from now on fetch the descriptor; an empty address
    // gives back the update server of the settings.
    static void useDescriptorAddress(const QUrl& address);
    static QUrl descriptorAddress();

    // The client's two outcomes: a page with its status and body, or an error.
    static constexpr int kNotReachable = 103;
    static constexpr int kCancelled = -3205;

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QNetworkAccessManager* hp = nullptr;
    QTimer* Timer1 = nullptr;

    void PushButton1_Action();
    void hp_Error(qint32 number);
    void hp_PageReceived(const QUrl& url, qint32 status, const QByteArray& content);
    void Timer1_Action();
    bool Event_CancelClose(bool appQuitting);
    void Event_Open();

    // The value of one element of the descriptor, found by plain text search.
    static QString returnValue(const QString& source, const QString& name);
    // The version code of a version text: its numbers one after the other.
    static qint32 versionCode(const QString& version);
    // The running version, "major.minor.bug".
    static QString runningVersion();

    static QString kCheckStatic();
    static QString kUpd();
    static QString kNotContacted();
    static QString kMakeOnline();
    static QString kCurrentV();
    static QString kPageNotAv();
    static QString kPaidUpgr();
    static QString kFreeUpgr();
    static QString kTheVrs();
    static QString kIsNow();
    static QString kNewerV();
    static QString kNewerExpl();
    static QString kVersStr();

  protected:
    static QString startTag(const QString& name);
    static QString endTag(const QString& name);
    void askUpgrade(const QString& version, const QString& description, const QString& url,
                    bool free);
    void newerVr(const QString& version);

    void done(int result) override;
    void showEvent(QShowEvent* event) override;

  private:
    updateWin();
    void replyFinished();
    void showMessage(const QString& message, const QString& explanation = {});

    QPointer<QNetworkReply> mReply;
    bool mOpened = false;
    bool mClosing = false;
};
