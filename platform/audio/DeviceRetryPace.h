#pragma once

#include <limits>
#include <optional>

// When the note output may try to open a sound device again after one
// failed; times in microseconds on the output's clock.
//
// A server that is not there, or that refuses or drops each new stream before
// it plays, is asked again only every kSlowestPause, not at every note of a
// play. A device that broke after it had played lost its server to a restart
// or a crash: the next attempt comes at once, and while the server is still
// coming back the attempts follow after pauses that double from kFirstPause
// up to kSlowestPause. Attempts at once are kept to kAtOnceAttempts in a row
// and one more each kSlowestPause (a desktop's update restarts its sound
// servers one after another), so a server that drops every stream soon
// after it plays is asked at the slow pace too.
class DeviceRetryPace {
  public:
    static constexpr double kSlowestPause = 10e6;
    static constexpr double kFirstPause = 250000;
    static constexpr double kAtOnceAttempts = 3;

    bool mayOpen(double now) const { return !mNotBefore || now >= *mNotBefore; }
    // A device opened: should it break before it plays, its server refused it.
    void opened() { mPause = kSlowestPause; }
    // No device opened, or the one that opened broke before it played.
    void failed(double now);
    // The device broke after it had played.
    void brokeAfterPlaying(double now);

  private:
    std::optional<double> mNotBefore;
    double mPause = kSlowestPause;
    // The attempts at once left, as counted at mCountedAt.
    double mAtOnce = kAtOnceAttempts;
    double mCountedAt = -std::numeric_limits<double>::infinity();
};
