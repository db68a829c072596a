#pragma once
// What is heard over the network, kept as a log in auto_rx's layout (its
// header and columns; unknowns as auto_rx writes them), one file a sonde, so
// that nothing received is lost and every other mode reads it afterwards.
// Each line goes to the file in one write() on a file opened for appending:
// a reader never sees half a line unless the disk fills.

#include "live/payload_summary.h"

#include <QString>

namespace tarnwick::live {

class FlightRecord {
public:
    // The file of `serial` (type, first heard at `firstMs`) in `folder`:
    // "YYYYMMDD-HHMMSS_SERIAL_TYPE_sonde.log", as auto_rx names its logs.
    FlightRecord(const QString& folder, const QString& serial, const QString& type, std::int64_t firstMs);
    ~FlightRecord();
    FlightRecord(const FlightRecord&) = delete;
    FlightRecord& operator=(const FlightRecord&) = delete;

    QString path() const { return path_; }
    // Appends `summary`'s line (the header first when the file is new or
    // empty).  False with the reason in errorString() when it fails.
    bool append(const PayloadSummary& summary);
    QString errorString() const { return error_; }

private:
    QString path_;
    int fd_ = -1;
    QString error_;
};

// The line of `summary` in the auto_rx layout, with its line feed.
QByteArray autoRxLine(const PayloadSummary& summary);
extern const char autoRxHeader[];

}  // namespace tarnwick::live
