#pragma once
// A live run: flights heard while they fly (a followed log, the receivers'
// UDP broadcast), re-estimated as they grow, at most once every
// estimateEveryMs, each estimate a line on standard output and, when asked
// for, the live files rewritten.  The event loop drives it all; it ends on
// stop() (SIGINT, SIGTERM: live/stop_signals.h) or, with --until-landed, once
// every flight heard has landed, with every output complete.

#include "live/growing_flight.h"
#include "live/live_files.h"
#include "live/live_settings.h"
#include "live/payload_summary.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_set>

namespace tarnwick::live {

class FlightRecord;
class GpsdClient;
class LogFollower;
class UdpListener;

class LiveSession : public QObject {
    Q_OBJECT
public:
    // The most sondes followed at once: more than any receiver hears; a
    // flood of made-up serials takes no more memory than this many flights.
    static constexpr std::size_t maxFlights = 64;
    // Fixes waiting for the next estimate, per flight.
    static constexpr std::size_t maxWaiting = 100'000;

    LiveSession(const LiveSettings& settings, std::FILE* out, std::FILE* err, QObject* parent = nullptr);
    ~LiveSession() override;

    // Starts following and listening.  False, with the reason in `error`,
    // when the UDP port cannot be bound or the record folder not made.
    bool start(QString& error);
    // Ends the run: the flights heard are estimated a last time, the files
    // written, the counts told; then finished() is emitted.
    void stop(const QString& why);

    // A datagram as the socket gives it, received now (public for tests and
    // replays).
    Datagram takeDatagram(const QByteArray& datagram, std::int64_t receivedMs);
    // Lines of the followed log.
    void takeLines(const QByteArray& lines);
    // The hunter's position from gpsd.
    void hunterAt(double lat, double lon, double heightM);
    static constexpr double hunterStepM = 10.0;

    int estimates() const { return estimates_; }
    // The UDP port listened on (the one the system chose for port 0); 0: none.
    quint16 boundPort() const;
    // The flight of `serial` heard so far (a followed log's: ""), or nullptr.
    const flight::Flight* flightOf(const QString& serial) const;
    int datagramCount(Datagram kind) const { return datagrams_[static_cast<std::size_t>(kind)]; }
    int exitStatus() const { return exitStatus_; }

signals:
    void estimated();
    void finished(int status);

private:
    struct Track;
    Track& trackFor(const QString& serial);
    void requestEstimate();
    void runEstimates();
    void writeLiveFiles();
    void print(const QByteArray& line);
    void notice(const QString& text);
    void failure(const QString& text);
    std::int64_t steadyMs() const { return clock_.elapsed(); }

    LiveSettings settings_;
    std::FILE* out_;
    std::FILE* err_;
    std::map<QString, std::unique_ptr<Track>> tracks_;
    Track* lastUpdated_ = nullptr;
    LogFollower* follower_ = nullptr;
    std::unique_ptr<UdpListener> socket_;
    GpsdClient* gpsd_ = nullptr;
    std::optional<HunterPlace> hunter_;
    std::unique_ptr<flight::Ground> ground_;  // opened once: a terrain model is read once
    QTimer estimateTimer_;
    QElapsedTimer clock_;
    std::int64_t lastEstimateMs_ = -estimateEveryMs;
    std::array<int, datagramKinds> datagrams_{};
    int estimates_ = 0;
    qint64 linesRead_ = 0;
    ThrottledNotice kmlFailure_, pageFailure_, recordFailure_;
    bool stopping_ = false;
    bool linkWritten_ = false;
    int exitStatus_ = 0;
};

}  // namespace tarnwick::live
