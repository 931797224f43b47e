#include "RealTimeThread.h"

#include <cerrno>
#include <cstring>

#include <pthread.h>
#include <sched.h>

#ifdef CANTIVEL_HAVE_DBUS
#include <dbus/dbus.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

#ifdef CANTIVEL_HAVE_DBUS
// RealtimeKit grants only to a process that has bounded what a real-time
// thread of its may run without blocking; past this, the kernel ends it
// rather than let it hang the desktop. Rendering a buffer takes milliseconds.
constexpr rlim_t kMostRealTimeMicroseconds = 200000;
constexpr int kBusMilliseconds = 1000;

QString askRealtimeKit(int priority) {
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) == 0 &&
        (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > kMostRealTimeMicroseconds)) {
        limit.rlim_cur = limit.rlim_max = kMostRealTimeMicroseconds;
        setrlimit(RLIMIT_RTTIME, &limit);
    }
    DBusError error;
    dbus_error_init(&error);
    // A private connection, so none of the bus state Qt's own D-Bus use keeps is touched.
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SYSTEM, &error);
    if (!bus) {
        const QString why = QString::fromUtf8(error.message);
        dbus_error_free(&error);
        return why;
    }
    dbus_connection_set_exit_on_disconnect(bus, false);
    DBusMessage* call = dbus_message_new_method_call(
        "org.freedesktop.RealtimeKit1", "/org/freedesktop/RealtimeKit1",
        "org.freedesktop.RealtimeKit1", "MakeThreadRealtime");
    const dbus_uint64_t thread = dbus_uint64_t(syscall(SYS_gettid));
    const dbus_uint32_t asked = dbus_uint32_t(priority);
    QString why;
    if (!call || !dbus_message_append_args(call, DBUS_TYPE_UINT64, &thread, DBUS_TYPE_UINT32,
                                           &asked, DBUS_TYPE_INVALID)) {
        why = QStringLiteral("out of memory");
    } else if (DBusMessage* reply =
                   dbus_connection_send_with_reply_and_block(bus, call, kBusMilliseconds, &error)) {
        dbus_message_unref(reply);
    } else {
        why = QString::fromUtf8(error.message);
    }
    dbus_error_free(&error);
    if (call)
        dbus_message_unref(call);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return why;
}
#endif

} // namespace

QString realtime::raiseThisThread(int priority) {
    sched_param parameters{};
    parameters.sched_priority = priority;
    int policy = SCHED_RR;
#ifdef SCHED_RESET_ON_FORK
    // A process started from this thread does not inherit it.
    policy |= SCHED_RESET_ON_FORK;
#endif
    const int refused = pthread_setschedparam(pthread_self(), policy, &parameters);
    if (refused == 0)
        return {};
#ifdef CANTIVEL_HAVE_DBUS
    const QString kit = askRealtimeKit(priority);
    if (kit.isEmpty())
        return {};
    return QStringLiteral("%1; RealtimeKit: %2")
        .arg(QString::fromUtf8(std::strerror(refused)), kit);
#else
    return QString::fromUtf8(std::strerror(refused));
#endif
}
