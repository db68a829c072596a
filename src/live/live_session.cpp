#include "live/live_session.h"

#include "flight/read/fix_order.h"
#include "flight/read/input_sniffer.h"
#include "live/flight_record.h"
#include "live/gpsd_client.h"
#include "live/live_line.h"
#include "live/log_follower.h"
#include "live/udp_listener.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tarnwick::live {

struct LiveSession::Track {
    explicit Track(std::optional<flight::Source> source) : flight(source) {}
    GrowingFlight flight;
    flight::Flight waiting;                // heard since the last estimate (UDP)
    std::unordered_set<std::int64_t> waitingTimes;
    bool dirty = false;                    // fixes added since the last estimate
    std::optional<LiveEstimate> estimate;
    std::unique_ptr<FlightRecord> record;
};

LiveSession::LiveSession(const LiveSettings& settings, std::FILE* out, std::FILE* err, QObject* parent)
    : QObject(parent), settings_(settings), out_(out), err_(err), hunter_(settings.station)
{
    clock_.start();
    estimateTimer_.setSingleShot(true);
    connect(&estimateTimer_, &QTimer::timeout, this, &LiveSession::runEstimates);
}

LiveSession::~LiveSession() = default;

bool LiveSession::start(QString& error)
{
    ground_ = std::make_unique<flight::Ground>(settings_.ground);
    if (!ground_->failure().isEmpty())
        failure(QStringLiteral("--dem: %1; the ground is sea level").arg(ground_->failure()));
    if (!settings_.recordFolder.isEmpty() && !QDir().mkpath(settings_.recordFolder)) {
        error = QStringLiteral("--record: cannot make the folder %1").arg(settings_.recordFolder);
        return false;
    }
    if (settings_.listen) {
        QString why;
        socket_ = bindUdpListener(
            settings_.listenAddress, settings_.listenPort, maxDatagramBytes,
            [this](QByteArray bytes, qint64 size) {
                if (size > maxDatagramBytes)
                    bytes.append('\0');  // kept too long
                takeDatagram(bytes, QDateTime::currentMSecsSinceEpoch());
                return !stopping_;
            },
            why);
        if (!socket_) {
            error = QStringLiteral("--listen %1:%2: %3").arg(settings_.listenAddress).arg(settings_.listenPort).arg(why);
            return false;
        }
        notice(QStringLiteral("listening for payload summaries on %1 port %2")
                   .arg(settings_.listenAddress)
                   .arg(socket_->port()));
    }
    if (settings_.gpsd) {
        gpsd_ = new GpsdClient(settings_.gpsdHost, settings_.gpsdPort, this);
        connect(gpsd_, &GpsdClient::notice, this, &LiveSession::failure);
        connect(gpsd_, &GpsdClient::position, this, &LiveSession::hunterAt);
        gpsd_->start();
    }
    if (!settings_.followPath.isEmpty()) {
        follower_ = new LogFollower(settings_.followPath, this);
        connect(follower_, &LogFollower::linesRead, this, &LiveSession::takeLines);
        connect(follower_, &LogFollower::caughtUp, this, &LiveSession::requestEstimate);
        connect(follower_, &LogFollower::notice, this, &LiveSession::notice);
        connect(follower_, &LogFollower::restarted, this, [this](const QString& why) {
            notice(why);
            tracks_.clear();
            lastUpdated_ = nullptr;
        });
        follower_->start();
    }
    return true;
}

quint16 LiveSession::boundPort() const { return socket_ ? socket_->port() : 0; }

const flight::Flight* LiveSession::flightOf(const QString& serial) const
{
    const auto it = tracks_.find(serial);
    return it == tracks_.end() ? nullptr : &it->second->flight.flight();
}

LiveSession::Track& LiveSession::trackFor(const QString& serial)
{
    auto it = tracks_.find(serial);
    if (it == tracks_.end())
        it = tracks_.emplace(serial, std::make_unique<Track>(settings_.source)).first;
    return *it->second;
}

void LiveSession::takeLines(const QByteArray& lines)
{
    if (stopping_)
        return;
    linesRead_ += lines.count('\n');
    Track& track = trackFor(QString());
    const bool failedBefore = !track.flight.failure().isEmpty();
    if (track.flight.appendLines(lines) > 0) {
        track.dirty = true;
        lastUpdated_ = &track;
        if (!follower_ || !follower_->catchingUp())
            requestEstimate();
    }
    if (!failedBefore && !track.flight.failure().isEmpty())
        failure(QStringLiteral("%1: %2").arg(settings_.followPath, track.flight.failure()));
}

Datagram LiveSession::takeDatagram(const QByteArray& datagram, std::int64_t receivedMs)
{
    PayloadSummary summary;
    Datagram kind = stopping_ ? Datagram::Count : readPayloadSummary(datagram, receivedMs, summary);
    if (kind == Datagram::Accepted) {
        if (tracks_.size() >= maxFlights && tracks_.find(summary.serial) == tracks_.end()) {
            ++datagrams_[static_cast<std::size_t>(Datagram::TooManySondes)];
            return Datagram::TooManySondes;
        }
        Track& track = trackFor(summary.serial);
        const std::vector<flight::Fix>& held = track.flight.flight().fixes;
        const bool heldBefore = std::binary_search(held.begin(), held.end(), summary.fix,
                                                   [](const flight::Fix& a, const flight::Fix& b) { return a.timeMs < b.timeMs; });
        if (heldBefore || track.waitingTimes.count(summary.fix.timeMs)) {
            kind = Datagram::Duplicate;
        } else if (track.waiting.fixes.size() >= maxWaiting) {
            kind = Datagram::Flooded;
        } else {
            track.waitingTimes.insert(summary.fix.timeMs);
            track.waiting.source = flight::Source::AutoRx;
            // auto_rx sends its decoders' heights, above the ellipsoid (as its logs).
            track.waiting.heightDatum = flight::HeightDatum::Ellipsoid;
            if (track.waiting.serial.isEmpty())
                track.waiting.serial = summary.serial;
            if (track.waiting.type.isEmpty())
                track.waiting.type = summary.type;
            track.waiting.valuesLeftOut += summary.valuesLeftOut;
            track.waiting.fixes.push_back(summary.fix);
            track.dirty = true;
            lastUpdated_ = &track;
            if (!settings_.recordFolder.isEmpty()) {
                if (!track.record)
                    track.record = std::make_unique<FlightRecord>(settings_.recordFolder, summary.serial, summary.type,
                                                                  summary.fix.timeMs);
                if (!track.record->append(summary) && recordFailure_.due(steadyMs()))
                    failure(QStringLiteral("%1: %2 (what is heard is not all recorded)")
                                .arg(track.record->path(), track.record->errorString()));
            }
            requestEstimate();
        }
    }
    if (kind != Datagram::Count)
        ++datagrams_[static_cast<std::size_t>(kind)];
    return kind;
}

void LiveSession::hunterAt(double lat, double lon, double heightM)
{
    // A car moves: a new line when it has moved hunterStepM since the last
    // one (within the once a second of every estimate), not for GPS noise.
    const bool moved = !hunter_ || bearingTo(*hunter_, lat, lon).distanceM >= hunterStepM;
    if (!moved)
        return;
    hunter_ = HunterPlace{lat, lon, heightM};
    bool any = false;
    for (auto& [serial, track] : tracks_)
        if (track->estimate) {
            track->dirty = true;
            any = true;
        }
    if (any)
        requestEstimate();
}

void LiveSession::requestEstimate()
{
    if (stopping_ || (follower_ && follower_->catchingUp()))
        return;
    const std::int64_t since = steadyMs() - lastEstimateMs_;
    if (since >= estimateEveryMs)
        runEstimates();
    else if (!estimateTimer_.isActive())
        estimateTimer_.start(static_cast<int>(estimateEveryMs - since));
}

void LiveSession::runEstimates()
{
    estimateTimer_.stop();
    lastEstimateMs_ = steadyMs();
    bool any = false;
    QByteArray lines;
    for (auto& [serial, track] : tracks_) {
        if (!track->dirty)
            continue;
        track->dirty = false;
        if (!track->waiting.fixes.empty()) {
            flight::orderFixes(track->waiting);
            track->flight.appendFlight(std::move(track->waiting));
            track->waiting = flight::Flight();
            track->waitingTimes.clear();
        }
        const flight::Flight& f = track->flight.flight();
        if (f.fixes.empty())
            continue;
        track->estimate = estimateNow(f, *ground_);
        ++estimates_;
        any = true;
        lines += settings_.jsonLines ? liveJsonLine(f, *track->estimate, hunter_)
                                     : liveTextLine(f, *track->estimate, hunter_);
    }
    if (!any)
        return;
    // The files first: once a line is out, the files say what it says.
    writeLiveFiles();
    print(lines);
    emit estimated();
    if (settings_.untilLanded && !stopping_) {
        const bool allLanded = std::all_of(tracks_.begin(), tracks_.end(), [](const auto& t) {
            return !t.second->estimate || t.second->estimate->landed();
        });
        if (allLanded)
            stop(QStringLiteral("the landing was heard"));
    }
}

void LiveSession::writeLiveFiles()
{
    std::vector<FlightNow> flights;
    for (const auto& [serial, track] : tracks_)
        if (track->estimate)
            flights.push_back({&track->flight.flight(), &*track->estimate});
    if (flights.empty())
        return;
    if (!settings_.liveKml.isEmpty()) {
        QString why = replaceFile(settings_.liveKml, liveKml(flights, hunter_));
        if (why.isEmpty() && !linkWritten_) {
            // Beside it, naming it by its file name: the pair can be moved together.
            why = replaceFile(networkLinkPath(settings_.liveKml),
                              networkLinkKml(QFileInfo(settings_.liveKml).fileName(), refreshS));
            linkWritten_ = why.isEmpty();
        }
        if (!why.isEmpty() && kmlFailure_.due(steadyMs()))
            failure(QStringLiteral("%1: %2 (the last whole file stays; still listening)").arg(settings_.liveKml, why));
    }
    if (!settings_.livePage.isEmpty()) {
        // The page of the sonde heard last: the one being chased.
        FlightNow page = flights.front();
        if (lastUpdated_ && lastUpdated_->estimate)
            page = {&lastUpdated_->flight.flight(), &*lastUpdated_->estimate};
        const QString why = replaceFile(settings_.livePage, livePage(page, refreshS, hunter_));
        if (!why.isEmpty() && pageFailure_.due(steadyMs()))
            failure(QStringLiteral("%1: %2 (the last whole file stays; still listening)").arg(settings_.livePage, why));
    }
}

void LiveSession::stop(const QString& why)
{
    if (stopping_)
        return;
    // The last fixes heard get their estimate before the end.
    for (const auto& [serial, track] : tracks_)
        if (track->dirty) {
            runEstimates();
            break;
        }
    stopping_ = true;
    estimateTimer_.stop();
    if (socket_)
        socket_->close();
    notice(QStringLiteral("stopped: %1").arg(why));
    if (follower_)
        notice(QStringLiteral("%1 lines read, %2 left out as too long").arg(linesRead_).arg(follower_->linesDropped()));
    std::size_t fixes = 0;
    for (const auto& [serial, track] : tracks_)
        fixes += track->flight.flight().fixes.size();
    notice(QStringLiteral("%1 fixes of %2 flights, %3 estimates").arg(fixes).arg(tracks_.size()).arg(estimates_));
    if (settings_.listen) {
        QStringList counts;
        for (int k = 0; k < datagramKinds; ++k)
            if (k <= int(Datagram::Duplicate) || datagrams_[static_cast<std::size_t>(k)] > 0)
                counts << QStringLiteral("%1 %2").arg(datagrams_[static_cast<std::size_t>(k)]).arg(QLatin1String(datagramName(Datagram(k))));
        notice(QStringLiteral("datagrams: ") + counts.join(QStringLiteral(", ")));
    }
    std::fflush(out_);
    emit finished(exitStatus_);
}

void LiveSession::print(const QByteArray& line)
{
    if (std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), out_) != static_cast<std::size_t>(line.size())
        || std::fflush(out_) != 0) {
        // Nobody reads the lines any more (a closed pipe): the run ends.
        if (!stopping_) {
            exitStatus_ = 1;
            QTimer::singleShot(0, this, [this] { stop(QStringLiteral("standard output is closed")); });
        }
    }
}

void LiveSession::notice(const QString& text)
{
    if (settings_.quiet)
        return;
    std::fprintf(err_, "tarnwick-convert: %s\n", text.toLocal8Bit().constData());
    std::fflush(err_);
}

void LiveSession::failure(const QString& text)
{
    std::fprintf(err_, "tarnwick-convert: %s\n", text.toLocal8Bit().constData());
    std::fflush(err_);
}

}  // namespace tarnwick::live
