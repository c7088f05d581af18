#include "ui/endsignale.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ui {

namespace {
// The handler only writes a byte: all else waits for the event loop.
int kanal[2] = {-1, -1};

void beiSignal(int) {
    const int fehlerNr = errno;
    const char c = 1;
    (void)!::write(kanal[0], &c, 1);
    errno = fehlerNr;
}

constexpr int kSignale[] = {SIGTERM, SIGHUP, SIGINT};
} // namespace

Endsignale::Endsignale(std::function<void()> ende, QObject* parent)
    : QObject(parent), ende_(std::move(ende)), notifier_(nullptr) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, kanal) != 0)
        return;
    notifier_ = new QSocketNotifier(kanal[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char puffer[16];
        while (::read(kanal[1], puffer, sizeof puffer) > 0) {
        }
        ende_();
    });
    struct sigaction aktion {};
    aktion.sa_handler = beiSignal;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (int signal : kSignale)
        ::sigaction(signal, &aktion, nullptr);
}

Endsignale::~Endsignale() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal : kSignale)
        ::sigaction(signal, &standard, nullptr);
    if (kanal[0] >= 0) {
        delete notifier_;
        ::close(kanal[0]);
        ::close(kanal[1]);
        kanal[0] = kanal[1] = -1;
    }
}

} // namespace ui
