#include "live/gpsd_client.h"

#include <QSocketNotifier>

#include <cmath>

#ifdef TARNWICK_HAVE_LIBGPS
#include <gps.h>
#endif

namespace tarnwick::live {

#ifdef TARNWICK_HAVE_LIBGPS
struct GpsdClient::Connection {
    gps_data_t data{};
};
bool GpsdClient::available() { return true; }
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
}

GpsdClient::~GpsdClient()
{
#ifdef TARNWICK_HAVE_LIBGPS
    if (connection_)
        gps_close(&connection_->data);
#endif
}

void GpsdClient::start()
{
    if (!available()) {
        emit notice(QStringLiteral("--gpsd: this build has no gpsd client library; carrying on without the hunter's position"));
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
    if (gps_open(host.constData(), port.constData(), &c->data) != 0) {
        if (!absenceSaid_)
            emit notice(QStringLiteral("gpsd at %1:%2 does not answer (%3); carrying on without the hunter's position")
                            .arg(host_)
                            .arg(port_)
                            .arg(QString::fromLocal8Bit(gps_errstr(errno))));
        absenceSaid_ = true;
        return false;
    }
    gps_stream(&c->data, WATCH_ENABLE | WATCH_JSON, nullptr);
    connection_ = std::move(c);
    notifier_ = new QSocketNotifier(connection_->data.gps_fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &GpsdClient::readReports);
    if (absenceSaid_)
        emit notice(QStringLiteral("gpsd at %1:%2 answers again").arg(host_).arg(port_));
    absenceSaid_ = false;
    return true;
#else
    return false;
#endif
}

void GpsdClient::readReports()
{
#ifdef TARNWICK_HAVE_LIBGPS
    gps_data_t& d = connection_->data;
    // gps_read reads what has come and returns -1 when gpsd has gone.
    if (gps_read(&d, nullptr, 0) < 0) {
        lost(QStringLiteral("gpsd at %1:%2 went away; carrying on without the hunter's position").arg(host_).arg(port_));
        return;
    }
    if ((d.set & MODE_SET) && d.fix.mode >= MODE_2D && std::isfinite(d.fix.latitude) && std::isfinite(d.fix.longitude)
        && std::fabs(d.fix.latitude) <= 90 && std::fabs(d.fix.longitude) <= 180) {
        const double height = d.fix.mode >= MODE_3D && std::isfinite(d.fix.altHAE) ? d.fix.altHAE : NAN;
        emit position(d.fix.latitude, d.fix.longitude, height);
    }
#endif
}

void GpsdClient::lost(const QString& why)
{
#ifdef TARNWICK_HAVE_LIBGPS
    delete notifier_;
    notifier_ = nullptr;
    gps_close(&connection_->data);
    connection_.reset();
    emit notice(why);
    absenceSaid_ = true;
    retry_.start();
#else
    Q_UNUSED(why);
#endif
}

}  // namespace tarnwick::live
