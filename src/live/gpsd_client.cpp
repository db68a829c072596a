#include "live/gpsd_client.h"

#include <QSocketNotifier>

#include <cmath>

#ifdef TARNWICK_HAVE_LIBGPS
#include <dlfcn.h>
#include <gps.h>
#endif

namespace tarnwick::live {

#ifdef TARNWICK_HAVE_LIBGPS
namespace {

// libgps is opened the first time --gpsd needs it, not linked: it brings
// D-Bus, systemd and libgcrypt, which every other run would load for nothing.
struct Libgps {
    decltype(&::gps_open) open = nullptr;
    decltype(&::gps_close) close = nullptr;
    decltype(&::gps_read) read = nullptr;
    decltype(&::gps_stream) stream = nullptr;
    decltype(&::gps_errstr) errstr = nullptr;
    decltype(&::gps_waiting) waiting = nullptr;  // optional: whether a report is buffered or on its way
    QString failure;  // why it could not be opened, empty when it was
};

const Libgps& libgps()
{
    static const Libgps functions = [] {
        Libgps f;
        // RTLD_LOCAL: its symbols and those of what it brings stay its own.
        // Never closed: a connection may be open until the process ends.
        void* handle = ::dlopen(TARNWICK_LIBGPS_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            f.failure = QString::fromLocal8Bit(::dlerror());
            return f;
        }
        f.open = reinterpret_cast<decltype(f.open)>(::dlsym(handle, "gps_open"));
        f.close = reinterpret_cast<decltype(f.close)>(::dlsym(handle, "gps_close"));
        f.read = reinterpret_cast<decltype(f.read)>(::dlsym(handle, "gps_read"));
        f.stream = reinterpret_cast<decltype(f.stream)>(::dlsym(handle, "gps_stream"));
        f.errstr = reinterpret_cast<decltype(f.errstr)>(::dlsym(handle, "gps_errstr"));
        f.waiting = reinterpret_cast<decltype(f.waiting)>(::dlsym(handle, "gps_waiting"));
        if (!f.open || !f.close || !f.read || !f.stream || !f.errstr)
            f.failure = QStringLiteral("%1 lacks gps_open, gps_close, gps_read, gps_stream or gps_errstr")
                            .arg(QStringLiteral(TARNWICK_LIBGPS_SONAME));
        return f;
    }();
    return functions;
}

}  // namespace

struct GpsdClient::Connection {
    gps_data_t data{};
};
bool GpsdClient::available() { return libgps().failure.isEmpty(); }
#else
struct GpsdClient::Connection {};
bool GpsdClient::available() { return false; }
#endif

GpsdClient::GpsdClient(const QString& host, quint16 port, QObject* parent) : QObject(parent), host_(host), port_(port)
{
    retry_.setInterval(retryMs);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (connectNow())
            retry_.stop();
    });
    silence_.setSingleShot(true);
    silence_.setInterval(silenceMs);
    connect(&silence_, &QTimer::timeout, this, [this] {
        silenceSaid_ = true;
        emit notice(QStringLiteral("gpsd at %1:%2 took the connection but has said nothing for %3 s (is it gpsd?); "
                                   "carrying on without the hunter's position")
                        .arg(host_)
                        .arg(port_)
                        .arg(silenceMs / 1000));
    });
}

GpsdClient::~GpsdClient()
{
#ifdef TARNWICK_HAVE_LIBGPS
    if (connection_)
        libgps().close(&connection_->data);
#endif
}

void GpsdClient::start()
{
    if (!available()) {
#ifdef TARNWICK_HAVE_LIBGPS
        emit notice(QStringLiteral("--gpsd: gpsd's client library cannot be loaded (%1); carrying on without the hunter's position")
                        .arg(libgps().failure));
#else
        emit notice(QStringLiteral("--gpsd: this build has no gpsd client library; carrying on without the hunter's position"));
#endif
        return;
    }
    if (!connectNow())
        retry_.start();
}

bool GpsdClient::connectNow()
{
#ifdef TARNWICK_HAVE_LIBGPS
    auto c = std::make_unique<Connection>();
    const QByteArray host = host_.toLocal8Bit();
    const QByteArray port = QByteArray::number(port_);
    if (libgps().open(host.constData(), port.constData(), &c->data) != 0) {
        if (!absenceSaid_)
            emit notice(QStringLiteral("gpsd at %1:%2 does not answer (%3); carrying on without the hunter's position")
                            .arg(host_)
                            .arg(port_)
                            .arg(QString::fromLocal8Bit(libgps().errstr(errno))));
        absenceSaid_ = true;
        return false;
    }
    libgps().stream(&c->data, WATCH_ENABLE | WATCH_JSON, nullptr);
    connection_ = std::move(c);
    notifier_ = new QSocketNotifier(connection_->data.gps_fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &GpsdClient::readReports);
    answersAgain(absenceSaid_);
    silence_.start();
    return true;
#else
    return false;
#endif
}

void GpsdClient::readReports()
{
#ifdef TARNWICK_HAVE_LIBGPS
    if (!connection_)
        return;  // lost since this read was queued
    gps_data_t& d = connection_->data;
    // gps_read reads what has come but takes one report of it a call (and
    // returns -1 when gpsd has gone); the rest waits in its buffer, which
    // the socket's notifier does not see: read on while gps_waiting says
    // one is there, so that no report waits for the next to arrive.
    bool found = false;
    double lat = NAN, lon = NAN, height = NAN;
    for (int reports = 0;; ++reports) {
        if (reports == maxReportsPerRead) {
            // More are waiting: read them after what else the run has to do.
            QMetaObject::invokeMethod(this, &GpsdClient::readReports, Qt::QueuedConnection);
            break;
        }
        if (libgps().read(&d, nullptr, 0) < 0) {
            lost(QStringLiteral("gpsd at %1:%2 went away; carrying on without the hunter's position").arg(host_).arg(port_));
            return;
        }
        if (reports == 0) {
            silence_.stop();
            answersAgain(silenceSaid_);
        }
        if ((d.set & MODE_SET) && d.fix.mode >= MODE_2D && std::isfinite(d.fix.latitude)
            && std::isfinite(d.fix.longitude) && std::fabs(d.fix.latitude) <= 90 && std::fabs(d.fix.longitude) <= 180) {
            found = true;
            lat = d.fix.latitude;
            lon = d.fix.longitude;
            height = d.fix.mode >= MODE_3D && std::isfinite(d.fix.altHAE) ? d.fix.altHAE : NAN;
        }
        if (!libgps().waiting || !libgps().waiting(&d, 0))
            break;
    }
    if (found)
        emit position(lat, lon, height);  // the latest
#endif
}

void GpsdClient::answersAgain(bool& said)
{
    if (said)
        emit notice(QStringLiteral("gpsd at %1:%2 answers again").arg(host_).arg(port_));
    said = false;
}

void GpsdClient::lost(const QString& why)
{
#ifdef TARNWICK_HAVE_LIBGPS
    silence_.stop();
    silenceSaid_ = false;
    delete notifier_;
    notifier_ = nullptr;
    libgps().close(&connection_->data);
    connection_.reset();
    emit notice(why);
    absenceSaid_ = true;
    retry_.start();
#else
    Q_UNUSED(why);
#endif
}

}  // namespace tarnwick::live
