#include "PrivateSoundServer.h"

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

QString lastLines(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(std::max<qsizetype>(0, lines.size() - count)).join(u'\n');
}

} // namespace

PrivateSoundServer::PrivateSoundServer() {
    if (!mFolder.isValid()) {
        mWhyNot = QStringLiteral("no temporary folder for the sound server");
        return;
    }
    const QString folder = mFolder.path();
    const QString socket = folder + QStringLiteral("/native");
    // Every sound client of this process and its children finds this server
    // and only this one, and never starts one of its own.
    QFile config(folder + QStringLiteral("/client.conf"));
    if (!config.open(QIODevice::WriteOnly) || config.write("autospawn = no\n") < 0) {
        mWhyNot = QStringLiteral("cannot write the sound clients' settings");
        return;
    }
    config.close();
    const auto set = [](const char* name, const QString& value) {
        setenv(name, QFile::encodeName(value).constData(), 1);
    };
    set("HOME", folder);
    set("XDG_RUNTIME_DIR", folder);
    set("PULSE_RUNTIME_PATH", folder + QStringLiteral("/runtime"));
    set("PULSE_STATE_PATH", folder + QStringLiteral("/state"));
    set("PULSE_CLIENTCONFIG", config.fileName());
    set("PULSE_SERVER", QStringLiteral("unix:") + socket);

    startServer();
}

// On the folder's socket; mWhyNot says why not.
void PrivateSoundServer::startServer() {
    const QString folder = mFolder.path();
    const QString socket = folder + QStringLiteral("/native");
    // As root too (a CI machine): no system mode, no settings of the machine's
    // (-n), and the debug log, which names each stream that runs dry.
    const QString log = folder + QStringLiteral("/server.log");
    mServer = spawn(
        {QStringLiteral("pulseaudio"), QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         QStringLiteral("--system=no"), QStringLiteral("--use-pid-file=no"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
         QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=debug"),
         QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=live rate=%1 channels=2").arg(kRate),
         QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)},
        log);
    if (mServer < 0) {
        mWhyNot = QStringLiteral("cannot start a process");
        return;
    }
    bool gone = false;
    const bool ready = within(kStartSeconds, [&] {
        gone = gone || exited(mServer);
        return gone || listed("sinks") == 1;
    });
    if (ready && !gone)
        return;
    if (gone)
        mServer = -1;
    mWhyNot = QStringLiteral("no private PulseAudio server could be started (is pulseaudio "
                             "installed?); it said:\n%1")
                  .arg(lastLines(log, 5));
}

PrivateSoundServer::~PrivateSoundServer() {
    stop(mRecorder);
    stop(mServer);
}

bool PrivateSoundServer::restart() {
    stop(mRecorder);
    stop(mServer);
    startServer();
    return running() && startRecording();
}

bool PrivateSoundServer::startRecording() {
    const QString folder = mFolder.path();
    mRecorder =
        spawn({QStringLiteral("parec"), QStringLiteral("--device=live.monitor"),
               QStringLiteral("--format=s16le"), QStringLiteral("--channels=2"),
               QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--latency-msec=20")},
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
    QFile file(mFolder.filePath(QStringLiteral("server.log")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        count += line.contains("Underrun on '") || line.contains("Implicit underrun of '");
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
