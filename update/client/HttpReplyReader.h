#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Reads one HTTP/1.x reply as its bytes arrive: the status line and the
// headers, then a body framed by its length, in chunks or by the end of the
// connection. The head and the body are each held to a size while they stream
// in, so a server that never stops sending is refused as soon as it passes one.
class HttpReplyReader {
  public:
    enum class State {
        Reading,
        Complete,
        TooLarge,
        Broken, // not HTTP, badly framed, or cut off before its end
    };

    HttpReplyReader(qint64 maxHeadBytes, qint64 maxBodyBytes);

    // Takes the next bytes of the connection.
    State read(const QByteArray& bytes);
    // The connection has ended: a body that runs to the end is complete, any
    // other reply still being read is cut off.
    State end();

    int status() const { return mStatus; }
    // The first value of the header, the name in lower case.
    QByteArray header(const QByteArray& name) const;
    const QByteArray& body() const { return mBody; }

  private:
    enum class Phase {
        StatusLine,
        Headers,
        Trailers,
        Length,
        UntilClose,
        ChunkSize,
        ChunkData,
        ChunkEnd
    };

    bool step();
    bool readHeadLine();
    bool readChunkLine();
    bool readBody();
    // The next line without its line ending; false while it has not come, or
    // when it would pass the limit, which ends the reply in the given state.
    bool takeLine(qint64 limit, State tooLong, QByteArray& line);
    void headEnded();
    // Every value of the header, split at commas, in lower case.
    QList<QByteArray> listed(const QByteArray& name) const;
    void stop(State state) { mState = state; }

    const qint64 mMaxHeadBytes;
    const qint64 mMaxBodyBytes;
    State mState = State::Reading;
    Phase mPhase = Phase::StatusLine;
    // Bytes received and not yet read start at mPending[mRead].
    QByteArray mPending;
    qsizetype mRead = 0;
    qint64 mHeadBytes = 0;
    qint64 mRemaining = 0; // of the body's length or of the current chunk
    int mStatus = 0;
    QList<QPair<QByteArray, QByteArray>> mHeaders;
    QByteArray mBody;
};
