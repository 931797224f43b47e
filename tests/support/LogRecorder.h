#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// What the program logs while it lives.
class LogRecorder {
  public:
    struct Line {
        QtMsgType type;
        QString category;
        QString text;
    };
    LogRecorder() {
        lines().clear();
        mPrevious = qInstallMessageHandler(record);
    }
    ~LogRecorder() { qInstallMessageHandler(mPrevious); }
    static std::vector<Line>& lines() {
        static std::vector<Line> recorded;
        return recorded;
    }

  private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        lines().push_back({type, QString::fromUtf8(context.category), text});
    }
    QtMessageHandler mPrevious;
};
