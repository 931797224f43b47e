#pragma once

#include "Recording.h"

#include <QString>
#include <QTemporaryDir>

#include <vector>

#include <sys/types.h>

// A sound server of the tests' own in a temporary folder, with one null sink
// whose monitor it records, as a window test has its own X server. The
// server, its recorder and every sound client of this process (the note
// output among them) talk over the folder's socket only; no desktop sound
// server is touched, and none is started. The server and the recorder end
// with this process, also when it is killed.
class PrivateSoundServer {
  public:
    // PulseAudio itself, or PipeWire serving PulseAudio's clients through
    // pipewire-pulse, as desktops now mostly do (with WirePlumber, which
    // links the streams, and a session bus of its own for it).
    enum class Kind { PulseAudio, PipeWire };

    explicit PrivateSoundServer(Kind kind = Kind::PulseAudio);
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // False, with whyNot() telling why, when no server could be started here.
    bool running() const { return mWhyNot.isEmpty(); }
    QString whyNot() const { return mWhyNot; }

    // Ends the server, as a desktop's sound server is restarted, every client
    // losing its connection, and starts it again on the same socket,
    // recording again; false when it did not come back.
    bool restart();

    // Starts recording the sink's monitor; returns once the recorder is
    // connected and the sink plays a new stream at once. The recording goes
    // on until the server ends, so the sink stays awake between tests.
    bool startRecording();
    long recordedFrames() const;
    // Waits, at most timeoutSeconds, until the recording holds this many frames.
    bool waitForFrames(long frames, double timeoutSeconds) const;
    // What was recorded from frame `from` on.
    Recording recording(long from) const;

    // The streams that play into the sink now: an open sound device is one.
    int playingStreams() const;
    // Waits, at most timeoutSeconds, until playingStreams() is count.
    bool waitForPlayingStreams(int count, double timeoutSeconds) const;
    // How often the server's log says a stream ran dry.
    int underruns() const;

    // Stops the process that answers the sound clients, as a hung server
    // is (SIGSTOP), or lets it go on.
    void stall();
    void resume();

    Kind kind() const { return mKind; }
    // "PulseAudio" or "PipeWire", for the tests' messages.
    static const char* name(Kind kind);

  private:
    void startServer();
    void stopServer();
    bool startPulseAudio();
    bool preparePipeWire();
    bool startPipeWire();
    // Waits until the server answers with the null sink as its default one.
    bool sinkReady();
    bool wakeSink();
    // Lines that `pactl list short <what>` prints, or -1 when it fails.
    int listed(const char* what) const;

    const Kind mKind;
    QTemporaryDir mFolder;
    QString mWhyNot;
    // The process that answers the sound clients: pulseaudio, or
    // pipewire-pulse beside the others PipeWire needs (PipeWire itself,
    // WirePlumber), which end after it and restart with it.
    pid_t mServer = -1;
    std::vector<pid_t> mBeside;
    // PipeWire's session bus, for as long as this lasts.
    pid_t mBus = -1;
    pid_t mRecorder = -1;
};
