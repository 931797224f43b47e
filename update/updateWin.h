#pragma once

#include "PageClient.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The update check's window: it fetches the update descriptor with one HTTP
// GET, compares the offered version with the running one, says what it found
// in one message dialog and closes.
class updateWin : public QDialog {
    Q_OBJECT

  public:
    // The open update window, or a new hidden one.
    static updateWin* instance();
    // The update server that windows built from now on ask, as an http or
    // https address; empty gives back the one of the settings.
    static void useUpdateHost(const QString& address);
    // The descriptor's address below the update server's: its scheme, host,
    // port and path kept.
    static QUrl descriptorAddress();

    // How long the window waits before it asks, and how long the whole
    // transfer may take, for windows built from now on.
    static constexpr int kTimerPeriodMs = 1000;
    static constexpr int kTransferTimeoutMs = PageClient::Limits{}.transferTimeoutMs;
    static void useTimings(int timerPeriodMs, int transferTimeoutMs);
    // The HTTP client's module for windows built from now on; empty gives
    // back the bundle's.
    static void useClientModule(const QString& path);

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    // None when the client's module could not be loaded: the check then
    // reports the server as not contacted.
    std::unique_ptr<PageClient> hp;
    QTimer* Timer1 = nullptr;

    void PushButton1_Action();
    void hp_Error(qint32 number);
    void hp_PageReceived(const QUrl& url, qint32 status, const QByteArray& content);
    void Timer1_Action();
    bool Event_CancelClose(bool appQuitting);
    void Event_Open();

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
    void askUpgrade(const QString& version, const QString& description, const QString& url,
                    bool free);
    void newerVr(const QString& version);

    void done(int result) override;
    void showEvent(QShowEvent* event) override;

  private:
    updateWin();
    void afterClientEvent(const std::function<void()>& handler);
    void showMessage(const QString& message, const QString& explanation = {});

    bool mOpened = false;
    bool mClosing = false;
};
