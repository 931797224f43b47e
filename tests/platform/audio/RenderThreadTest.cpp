// The thread that renders asks for real time; what it gets decides the
// buffer its device keeps, and the sound log says which, and why.
#include "RenderThread.h"
#include "SoundLogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kRate = 44100;
// What a desktop's thread got before any of this: its buffer stays.
constexpr int kRealTimeBufferFrames = 8192;

struct RaiseCase {
    const char* name;
    QString refused; // empty: granted
    bool throughPipeWire;
    bool keepsMore;
    const char* logged;
};

void PrintTo(const RaiseCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderThreadTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RenderThreadTest, TheBufferFollowsWhatTheThreadGotAndTheLogSaysWhich) {
    const RaiseCase& c = GetParam();
    const SoundLogCapture log;
    int asked = 0;
    const int frames = renderthread::raise(
        [&](int priority) {
            asked = priority;
            return c.refused;
        },
        kRate, c.throughPipeWire);
    EXPECT_GT(asked, 0) << "a real-time priority was asked";
    if (c.keepsMore) {
        EXPECT_GT(frames, kRealTimeBufferFrames) << "a thread that may wait keeps more";
    } else {
        EXPECT_EQ(frames, kRealTimeBufferFrames);
    }
    const QString buffer =
        QStringLiteral("a buffer of %1 ms").arg(std::lround(1000.0 * frames / kRate));
    ASSERT_EQ(log.messages().size(), 1);
    const QString line = log.messages().front();
    EXPECT_TRUE(line.contains(QLatin1String(c.logged))) << line.toStdString();
    EXPECT_TRUE(line.contains(buffer)) << line.toStdString();
    if (!c.refused.isEmpty()) {
        EXPECT_TRUE(line.contains(c.refused)) << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RenderThreadTest,
    ::testing::Values(
        RaiseCase{"Granted", {}, false, false, "the sound renders in real time"},
        RaiseCase{"GrantedThroughPipeWire", {}, true, false, "the sound renders in real time"},
        RaiseCase{"Refused", QStringLiteral("Operation not permitted; RealtimeKit: no bus"), false,
                  true, "the sound renders at normal priority"},
        RaiseCase{"RefusedThroughPipeWire",
                  QStringLiteral("Operation not permitted; RealtimeKit: no bus"), true, false,
                  "would not keep PipeWire from missing its cycles"}),
    [](const ::testing::TestParamInfo<RaiseCase>& c) { return std::string(c.param.name); });

} // namespace
