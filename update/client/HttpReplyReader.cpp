#include "HttpReplyReader.h"

#include <algorithm>

namespace {

// A chunk-size line holds a hexadecimal size and perhaps a short extension.
constexpr qint64 kMaxChunkLine = 1024;
// Sizes of more digits than these pass any cap, and could pass 64 bits.
constexpr qsizetype kMaxHexDigits = 15;
constexpr qsizetype kMaxDecimalDigits = 18;

bool decimal(char c) {
    return c >= '0' && c <= '9';
}

bool hexadecimal(char c) {
    const char lower = char(c | 0x20);
    return decimal(c) || (lower >= 'a' && lower <= 'f');
}

bool allOf(const QByteArray& text, bool (*isKind)(char)) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isKind);
}

// "HTTP/1.1 200 OK": the version, a blank, three digits, and a reason that may be missing.
bool readStatusLine(const QByteArray& line, int& status) {
    const QByteArray code = line.mid(9, 3);
    if (line.size() < 12 || !line.startsWith("HTTP/1.") || !decimal(line.at(7)) ||
        line.at(8) != ' ' || !allOf(code, decimal) || (line.size() > 12 && line.at(12) != ' '))
        return false;
    status = code.toInt();
    return true;
}

} // namespace

HttpReplyReader::HttpReplyReader(qint64 maxHeadBytes, qint64 maxBodyBytes)
    : mMaxHeadBytes(maxHeadBytes), mMaxBodyBytes(maxBodyBytes) {}

HttpReplyReader::State HttpReplyReader::read(const QByteArray& bytes) {
    if (mState != State::Reading)
        return mState;
    mPending += bytes;
    while (mState == State::Reading && step()) {
    }
    mPending.remove(0, mRead);
    mRead = 0;
    return mState;
}

HttpReplyReader::State HttpReplyReader::end() {
    if (mState == State::Reading)
        stop(mPhase == Phase::UntilClose ? State::Complete : State::Broken);
    return mState;
}

QByteArray HttpReplyReader::header(const QByteArray& name) const {
    for (const auto& [key, value] : mHeaders)
        if (key == name)
            return value;
    return {};
}

QList<QByteArray> HttpReplyReader::listed(const QByteArray& name) const {
    QList<QByteArray> values;
    for (const auto& [key, value] : mHeaders)
        if (key == name)
            for (const QByteArray& item : value.split(','))
                values << item.trimmed().toLower();
    return values;
}

bool HttpReplyReader::step() {
    switch (mPhase) {
    case Phase::StatusLine:
    case Phase::Headers:
    case Phase::Trailers:
        return readHeadLine();
    case Phase::ChunkSize:
    case Phase::ChunkEnd:
        return readChunkLine();
    case Phase::Length:
    case Phase::UntilClose:
    case Phase::ChunkData:
        return readBody();
    }
    return false;
}

bool HttpReplyReader::takeLine(qint64 limit, State tooLong, QByteArray& line) {
    const qsizetype newline = mPending.indexOf('\n', mRead);
    const qint64 length = (newline < 0 ? mPending.size() : newline + 1) - mRead;
    if (length > limit) {
        stop(tooLong);
        return false;
    }
    if (newline < 0)
        return false;
    line = mPending.mid(mRead, newline - mRead);
    if (line.endsWith('\r'))
        line.chop(1);
    mRead = newline + 1;
    return true;
}

// The head, trailers included, counts against its cap line by line, so an
// endless head is refused as soon as it passes it.
bool HttpReplyReader::readHeadLine() {
    const qsizetype start = mRead;
    QByteArray line;
    if (!takeLine(mMaxHeadBytes - mHeadBytes, State::TooLarge, line))
        return false;
    mHeadBytes += mRead - start;
    if (mPhase == Phase::StatusLine) {
        if (readStatusLine(line, mStatus))
            mPhase = Phase::Headers;
        else
            stop(State::Broken);
    } else if (line.isEmpty()) {
        if (mPhase == Phase::Trailers)
            stop(State::Complete);
        else
            headEnded();
    } else if (mPhase == Phase::Headers) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(std::max<qsizetype>(colon, 0));
        // A line folded onto the one before, or one without a name, is no header.
        if (name.isEmpty() || name.contains(' ') || name.contains('\t'))
            stop(State::Broken);
        else
            mHeaders.append({name.toLower(), line.mid(colon + 1).trimmed()});
    }
    return true;
}

void HttpReplyReader::headEnded() {
    // An interim reply such as "100 Continue" comes before the real one.
    if (mStatus / 100 == 1) {
        mHeaders.clear();
        mPhase = Phase::StatusLine;
        return;
    }
    if (mStatus == 204 || mStatus == 304)
        return stop(State::Complete);
    const QList<QByteArray> codings = listed("transfer-encoding");
    if (!codings.isEmpty()) {
        // The request asks for no coding but chunks.
        if (codings != QList<QByteArray>{"chunked"})
            return stop(State::Broken);
        mPhase = Phase::ChunkSize;
        return;
    }
    const QList<QByteArray> lengths = listed("content-length");
    if (lengths.isEmpty()) {
        mPhase = Phase::UntilClose;
        return;
    }
    if (!allOf(lengths.first(), decimal) || lengths.count(lengths.first()) != lengths.size())
        return stop(State::Broken);
    if (lengths.first().size() > kMaxDecimalDigits || lengths.first().toLongLong() > mMaxBodyBytes)
        return stop(State::TooLarge);
    mRemaining = lengths.first().toLongLong();
    if (mRemaining == 0)
        return stop(State::Complete);
    mPhase = Phase::Length;
}

bool HttpReplyReader::readChunkLine() {
    QByteArray line;
    if (!takeLine(kMaxChunkLine, State::Broken, line))
        return false;
    if (mPhase == Phase::ChunkEnd) {
        // A chunk's data is followed by its line ending and nothing else.
        if (line.isEmpty())
            mPhase = Phase::ChunkSize;
        else
            stop(State::Broken);
        return true;
    }
    // The size in hexadecimal, perhaps followed by an extension after ";".
    const qsizetype extension = line.indexOf(';');
    const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
    if (!allOf(digits, hexadecimal)) {
        stop(State::Broken);
        return true;
    }
    const qint64 size = digits.size() > kMaxHexDigits ? -1 : digits.toLongLong(nullptr, 16);
    if (size == 0) {
        mPhase = Phase::Trailers;
    } else if (size < 0 || size > mMaxBodyBytes - mBody.size()) {
        stop(State::TooLarge);
    } else {
        mRemaining = size;
        mPhase = Phase::ChunkData;
    }
    return true;
}

bool HttpReplyReader::readBody() {
    const qsizetype available = mPending.size() - mRead;
    if (available == 0)
        return false;
    const qsizetype count = mPhase == Phase::UntilClose
                                ? available
                                : qsizetype(std::min<qint64>(available, mRemaining));
    // Lengths and chunk sizes were checked when they came; a body that runs
    // to the end of the connection is checked as it arrives.
    if (mBody.size() + count > mMaxBodyBytes) {
        stop(State::TooLarge);
        return false;
    }
    mBody.append(mPending.constData() + mRead, count);
    mRead += count;
    mRemaining -= count;
    if (mPhase == Phase::Length && mRemaining == 0)
        stop(State::Complete);
    else if (mPhase == Phase::ChunkData && mRemaining == 0)
        mPhase = Phase::ChunkEnd;
    return true;
}
