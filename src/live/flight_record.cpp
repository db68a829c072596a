#include "live/flight_record.h"

#include "flight/flight_time.h"
#include "text/number_text.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick::live {

const char autoRxHeader[] = "timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp,humidity,pressure,type,"
                            "freq_mhz,snr,f_error_hz,sats,batt_v,burst_timer,aux_data\n";

namespace {

// Only letters, digits and '-' of a serial or type go into a file name.
QString fileNamePart(const QString& s)
{
    QString out;
    for (QChar c : s)
        out += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == QLatin1Char('-') ? c : QLatin1Char('-');
    return out.isEmpty() ? QStringLiteral("unknown") : out;
}

// A value as it was heard (the shortest text that reads back the same
// double), or the sentinel auto_rx writes for it.
void appendNumber(QByteArray& out, double v, double unknownAs, int decimals)
{
    if (flight::isKnown(v))
        appendPlainDecimal(out, v);
    else
        appendFixedDecimal(out, unknownAs, decimals);
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

QByteArray autoRxLine(const PayloadSummary& s)
{
    // auto_rx's sentinels for what the sonde did not measure: temperature
    // -273, humidity and pressure -1, vertical speed -9999 (the readers take
    // them as unknown, flight/read/unknown_values.h).
    QByteArray out;
    flight::appendIsoTime(out, s.fix.timeMs);
    out.append(',').append(s.serial.toLatin1()).append(',').append(QByteArray::number(s.frame)).append(',');
    appendNumber(out, s.fix.lat, 0, 5);
    out.append(',');
    appendNumber(out, s.fix.lon, 0, 5);
    out.append(',');
    appendNumber(out, s.fix.altitudeM, 0, 1);
    out.append(',');
    appendNumber(out, s.fix.verticalSpeedMps, -9999, 1);
    out.append(",-1,-1,");
    appendNumber(out, s.fix.temperatureC, -273, 1);
    out.append(',');
    appendNumber(out, s.fix.humidityPct, -1, 1);
    out.append(',');
    appendNumber(out, s.fix.pressureHpa, -1, 1);
    out.append(',').append(fileNamePart(s.type).toLatin1()).append(',');
    appendNumber(out, s.freqMhz, -1, 3);
    out.append(",-1,-1,-1,-1,-1,-1\n");
    return out;
}

FlightRecord::FlightRecord(const QString& folder, const QString& serial, const QString& type, std::int64_t firstMs)
{
    const QString stamp = QDateTime::fromMSecsSinceEpoch(firstMs, Qt::UTC).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    path_ = folder + QLatin1Char('/') + stamp + QLatin1Char('_') + fileNamePart(serial) + QLatin1Char('_')
        + fileNamePart(type) + QStringLiteral("_sonde.log");
}

FlightRecord::~FlightRecord()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FlightRecord::append(const PayloadSummary& summary)
{
    if (fd_ < 0) {
        fd_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            error_ = systemError(errno);
            return false;
        }
        struct stat st {};
        if (::fstat(fd_, &st) == 0 && st.st_size == 0 && ::write(fd_, autoRxHeader, sizeof autoRxHeader - 1) < 0) {
            error_ = systemError(errno);
            return false;
        }
    }
    const QByteArray line = autoRxLine(summary);
    const ssize_t n = ::write(fd_, line.constData(), static_cast<size_t>(line.size()));
    if (n != line.size()) {
        error_ = n < 0 ? systemError(errno) : QStringLiteral("short write");
        return false;
    }
    return true;
}

}  // namespace tarnwick::live
