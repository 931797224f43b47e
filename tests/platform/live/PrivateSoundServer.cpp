#include "PrivateSoundServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

constexpr int kRate = 44100;
constexpr int kBytesPerFrame = 4; // two channels of 16 bits
constexpr double kStartSeconds = 20;
constexpr auto kPoll = std::chrono::milliseconds(20);

// Polls until done() or the time is up; the last answer.
template <typename Done> bool within(double seconds, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return done();
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

// Runs the command with its standard output into output and its errors into
// errors (both the file output when errors is empty). The child ends with
// this process, so a test killed at its time limit leaves nothing running.
pid_t spawn(const QStringList& command, const QString& output, const QString& errors = {}) {
    std::vector<std::string> words;
    for (const QString& word : command)
        words.push_back(word.toStdString());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string out = QFile::encodeName(output).toStdString();
    const std::string err = QFile::encodeName(errors.isEmpty() ? output : errors).toStdString();

    const pid_t child = fork();
    if (child != 0)
        return child;
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    const int in = open("/dev/null", O_RDONLY);
    const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int errFile =
        err == out ? outFile : open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(in, 0);
    dup2(outFile, 1);
    dup2(errFile, 2);
    execvp(argv[0], argv.data());
    const char notRun[] = ": cannot be run\n";
    [[maybe_unused]] const auto written =
        write(2, argv[0], std::strlen(argv[0])) + write(2, notRun, sizeof notRun - 1);
    _exit(127);
}

// Ends a child: asked first, then forced.
void stop(pid_t& child) {
    if (child <= 0)
        return;
    kill(child, SIGTERM);
    if (!within(5, [&] { return waitpid(child, nullptr, WNOHANG) == child; })) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    child = -1;
}

bool exited(pid_t child) {
    return waitpid(child, nullptr, WNOHANG) == child;
}

void set(const char* name, const QString& value) {
    setenv(name, QFile::encodeName(value).constData(), 1);
}

// What the shell command prints, without its last line's end; empty when it fails.
QString said(const QString& command) {
    FILE* pipe = popen((command.toStdString() + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return {};
    QByteArray output;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        output.append(char(c));
    if (pclose(pipe) != 0)
        return {};
    return QString::fromLocal8Bit(output).trimmed();
}

bool command(const QString& line) {
    return std::system((line.toStdString() + " >/dev/null 2>&1").c_str()) == 0;
}

// Whether something listens on the Unix socket at path.
bool listening(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return connected;
}

QString lastLines(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(std::max<qsizetype>(0, lines.size() - count)).join(u'\n');
}

} // namespace

PrivateSoundServer::PrivateSoundServer(Kind kind) : mKind(kind) {
    if (!mFolder.isValid()) {
        mWhyNot = QStringLiteral("no temporary folder for the sound server");
        return;
    }
    const QString folder = mFolder.path();
    // Every sound client of this process and its children finds this server
    // and only this one, and never starts one of its own.
    QFile config(folder + QStringLiteral("/client.conf"));
    if (!config.open(QIODevice::WriteOnly) || config.write("autospawn = no\n") < 0) {
        mWhyNot = QStringLiteral("cannot write the sound clients' settings");
        return;
    }
    config.close();
    set("HOME", folder);
    set("XDG_RUNTIME_DIR", folder);
    set("XDG_CONFIG_HOME", folder + QStringLiteral("/config"));
    set("PULSE_RUNTIME_PATH", folder + QStringLiteral("/runtime"));
    set("PULSE_STATE_PATH", folder + QStringLiteral("/state"));
    set("PULSE_CLIENTCONFIG", config.fileName());
    // pipewire-pulse listens in PulseAudio's runtime folder.
    set("PULSE_SERVER", QStringLiteral("unix:") + folder +
                            (kind == Kind::PipeWire ? QStringLiteral("/runtime/native")
                                                    : QStringLiteral("/native")));

    // The session bus and PipeWire's settings outlive a restart, as a
    // desktop's do when its sound server restarts.
    if (kind == Kind::PipeWire && !preparePipeWire())
        return;
    startServer();
}

// mWhyNot says why not, with the end of each log.
void PrivateSoundServer::startServer() {
    const bool started = mKind == Kind::PipeWire ? startPipeWire() : startPulseAudio();
    if (started && sinkReady())
        return;
    if (mWhyNot.isEmpty()) {
        QString logged;
        const QStringList logs =
            mKind == Kind::PipeWire
                ? QStringList{QStringLiteral("pipewire.log"), QStringLiteral("wireplumber.log"),
                              QStringLiteral("pipewire-pulse.log")}
                : QStringList{QStringLiteral("server.log")};
        for (const QString& log : logs)
            logged += QStringLiteral("\n%1:\n%2").arg(log, lastLines(mFolder.filePath(log), 5));
        mWhyNot = QStringLiteral("no private %1 server could be started (is it installed?); "
                                 "the default sink: \"%2\"; it said:%3")
                      .arg(QString::fromLatin1(name(mKind)),
                           said(QStringLiteral("pactl get-default-sink")), logged);
    }
}

bool PrivateSoundServer::startPulseAudio() {
    const QString folder = mFolder.path();
    // As root too (a CI machine): no system mode, no settings of the machine's
    // (-n), and the debug log, which names each stream that runs dry.
    mServer =
        spawn({QStringLiteral("pulseaudio"), QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
               QStringLiteral("--system=no"), QStringLiteral("--use-pid-file=no"),
               QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
               QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=debug"),
               QStringLiteral("-L"),
               QStringLiteral("module-null-sink sink_name=live rate=%1 channels=2").arg(kRate),
               QStringLiteral("-L"),
               QStringLiteral("module-native-protocol-unix socket=%1/native auth-anonymous=1")
                   .arg(folder)},
              folder + QStringLiteral("/server.log"));
    return mServer > 0;
}

// PipeWire's graph at the tests' rate, so the sink plays what it is sent
// unresampled, and a session bus of its own for WirePlumber.
bool PrivateSoundServer::preparePipeWire() {
    const QString folder = mFolder.path();
    if (!QDir().mkpath(folder + QStringLiteral("/config/pipewire/pipewire.conf.d"))) {
        mWhyNot = QStringLiteral("cannot write PipeWire's settings");
        return false;
    }
    QFile rate(folder + QStringLiteral("/config/pipewire/pipewire.conf.d/rate.conf"));
    if (!rate.open(QIODevice::WriteOnly) ||
        rate.write(QStringLiteral("context.properties = {\n    default.clock.rate = %1\n"
                                  "    default.clock.allowed-rates = [ %1 ]\n}\n")
                       .arg(kRate)
                       .toUtf8()) < 0) {
        mWhyNot = QStringLiteral("cannot write PipeWire's settings");
        return false;
    }
    rate.close();
    const QString bus = folder + QStringLiteral("/bus");
    mBus = spawn({QStringLiteral("dbus-daemon"), QStringLiteral("--session"),
                  QStringLiteral("--nofork"), QStringLiteral("--address=unix:path=") + bus},
                 folder + QStringLiteral("/dbus.log"));
    if (mBus < 0 ||
        !within(kStartSeconds, [&] { return QFileInfo::exists(bus) || exited(mBus); }) ||
        !QFileInfo::exists(bus)) {
        mWhyNot = QStringLiteral("no session bus for PipeWire could be started (is dbus "
                                 "installed?)");
        return false;
    }
    set("DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=") + bus);
    return true;
}

// PipeWire as a desktop runs it; pipewire-pulse logs each stream that runs
// dry at its debug level.
bool PrivateSoundServer::startPipeWire() {
    const QString folder = mFolder.path();
    const pid_t pipewire =
        spawn({QStringLiteral("pipewire")}, folder + QStringLiteral("/pipewire.log"));
    mBeside.push_back(pipewire);
    if (pipewire < 0)
        return false;
    // Its clients give up at once when it does not listen yet, as on a busy machine.
    bool gone = false;
    const bool listens = within(kStartSeconds, [&] {
        gone = gone || exited(pipewire);
        return gone || listening(folder + QStringLiteral("/pipewire-0"));
    });
    if (!listens || gone)
        return false;
    mBeside.push_back(
        spawn({QStringLiteral("wireplumber")}, folder + QStringLiteral("/wireplumber.log")));
    mServer = spawn({QStringLiteral("env"), QStringLiteral("PIPEWIRE_DEBUG=3,mod.protocol-pulse:4"),
                     QStringLiteral("pipewire-pulse")},
                    folder + QStringLiteral("/pipewire-pulse.log"));
    if (mServer < 0)
        return false;
    // Its null sink comes from pipewire-pulse, as `pactl load-module` makes one on a desktop.
    const bool answers = within(kStartSeconds, [&] {
        gone = gone || exited(mServer);
        return gone || listed("sinks") >= 0;
    });
    return answers && !gone &&
           command(QStringLiteral("pactl load-module module-null-sink sink_name=live rate=%1 "
                                  "channels=2")
                       .arg(kRate));
}

bool PrivateSoundServer::sinkReady() {
    if (mServer < 0)
        return false;
    bool gone = false;
    const bool ready = within(kStartSeconds, [&] {
        gone = gone || exited(mServer);
        if (gone)
            return true;
        // WirePlumber takes the sink as the default once it has seen it.
        if (mKind == Kind::PipeWire)
            command(QStringLiteral("pactl set-default-sink live"));
        return said(QStringLiteral("pactl get-default-sink")) == QStringLiteral("live");
    });
    if (gone)
        mServer = -1;
    return ready && !gone;
}

PrivateSoundServer::~PrivateSoundServer() {
    stop(mRecorder);
    stopServer();
    stop(mBus);
}

// The answering process first, then those it needs, as they were started.
void PrivateSoundServer::stopServer() {
    stop(mServer);
    for (auto beside = mBeside.rbegin(); beside != mBeside.rend(); ++beside)
        stop(*beside);
    mBeside.clear();
}

const char* PrivateSoundServer::name(Kind kind) {
    return kind == Kind::PipeWire ? "PipeWire" : "PulseAudio";
}

void PrivateSoundServer::stall() {
    if (mServer > 0)
        kill(mServer, SIGSTOP);
}

void PrivateSoundServer::resume() {
    if (mServer > 0)
        kill(mServer, SIGCONT);
}

bool PrivateSoundServer::restart() {
    stop(mRecorder);
    stopServer();
    startServer();
    return running() && startRecording();
}

bool PrivateSoundServer::startRecording() {
    const QString folder = mFolder.path();
    mRecorder =
        spawn({QStringLiteral("parec"), QStringLiteral("--device=live.monitor"),
               QStringLiteral("--format=s16le"), QStringLiteral("--channels=2"),
               QStringLiteral("--rate=%1").arg(kRate),
               // PipeWire runs its whole graph in cycles as short as its
               // most hurried stream asks: the recorder is not to set them.
               QStringLiteral("--latency-msec=%1").arg(mKind == Kind::PipeWire ? 200 : 20)},
              folder + QStringLiteral("/monitor.raw"), folder + QStringLiteral("/parec.log"));
    return mRecorder > 0 && within(kStartSeconds, [&] { return listed("source-outputs") == 1; }) &&
           wakeSink();
}

// A freshly started null sink holds the first stream that plays into it for
// up to two seconds (its first idle period); a tenth of a second of silence
// played through it first, so the tests measure the output, not that.
bool PrivateSoundServer::wakeSink() {
    const QString folder = mFolder.path();
    QFile silence(folder + QStringLiteral("/silence.raw"));
    if (!silence.open(QIODevice::WriteOnly) ||
        silence.write(QByteArray(kRate / 10 * kBytesPerFrame, '\0')) < 0)
        return false;
    silence.close();
    pid_t player =
        spawn({QStringLiteral("pacat"), QStringLiteral("--device=live"), QStringLiteral("--raw"),
               QStringLiteral("--format=s16le"), QStringLiteral("--channels=2"),
               QStringLiteral("--rate=%1").arg(kRate), silence.fileName()},
              folder + QStringLiteral("/pacat.log"));
    const bool played = player > 0 && within(kStartSeconds, [&] { return exited(player); });
    if (!played)
        stop(player);
    return played;
}

long PrivateSoundServer::recordedFrames() const {
    return long(QFileInfo(mFolder.filePath(QStringLiteral("monitor.raw"))).size() / kBytesPerFrame);
}

bool PrivateSoundServer::waitForFrames(long frames, double timeoutSeconds) const {
    return within(timeoutSeconds, [&] { return recordedFrames() >= frames; });
}

Recording PrivateSoundServer::recording(long from) const {
    QFile file(mFolder.filePath(QStringLiteral("monitor.raw")));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(from) * kBytesPerFrame))
        return Recording(QByteArray(), kRate);
    return Recording(file.readAll(), kRate);
}

int PrivateSoundServer::playingStreams() const {
    return listed("sink-inputs");
}

bool PrivateSoundServer::waitForPlayingStreams(int count, double timeoutSeconds) const {
    return within(timeoutSeconds, [&] { return playingStreams() == count; });
}

int PrivateSoundServer::underruns() const {
    QFile file(mFolder.filePath(mKind == Kind::PipeWire ? QStringLiteral("pipewire-pulse.log")
                                                        : QStringLiteral("server.log")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        count += line.contains("Underrun on '") || line.contains("Implicit underrun of '") ||
                 line.contains("] underrun read:");
    return count;
}

int PrivateSoundServer::listed(const char* what) const {
    const std::string command = std::string("pactl list short ") + what + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    int lines = 0;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        lines += c == '\n';
    return pclose(pipe) == 0 ? lines : -1;
}
