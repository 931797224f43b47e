/*
 * Records every cantivel.sound message while an instance lives. It enables that category and
 * installs a handler that appends each message under a mutex, reaching the instance through a
 * static pointer. The destructor undoes both.
 */
#pragma once

#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// The sound log's messages of every level, from every thread, while it lives.
class SoundLogCapture {
  public:
    SoundLogCapture() {
        QLoggingCategory::setFilterRules(QStringLiteral("cantivel.sound=true"));
        sCapture = this;
        // The pointer is set first, so a message arriving at once finds an instance.
        mPrevious = qInstallMessageHandler(&SoundLogCapture::keep);
    }
    ~SoundLogCapture() {
        // The previous handler goes back before the pointer is cleared, so keep never sees null.
        qInstallMessageHandler(mPrevious);
        sCapture = nullptr;
        QLoggingCategory::setFilterRules({});
    }
    QStringList messages() const {
        std::lock_guard lock(mMutex);
        return mMessages;
    }

  private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) {
        std::lock_guard lock(sCapture->mMutex);
        sCapture->mMessages.append(message);
    }
    static inline SoundLogCapture* sCapture = nullptr;
    QtMessageHandler mPrevious = nullptr;
    mutable std::mutex mMutex;
    QStringList mMessages;
};
