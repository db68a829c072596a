#pragma once
// The files rewritten after every estimate (--live-kml, --live-page), each
// replaced whole (io/output_file.h: written beside, synced, renamed over),
// so that a reader (Google Earth, a browser) never sees half a file.
// When a write fails (a full disk, a folder made read-only) the last whole
// file stays, the run goes on, and the failure is told at most once a
// minute.

#include "flight/flight.h"
#include "live/live_estimate.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tarnwick::live {

// One flight and its estimate, for the files.
struct FlightNow {
    const flight::Flight* flight = nullptr;
    const LiveEstimate* estimate = nullptr;
};

// The KML of the flights (the track, the placemarks, the predicted fall and
// search circle: flight/write/kml_writer.h) with the hunter's placemark.
// One flight: its document; several: a folder each.
QByteArray liveKml(const std::vector<FlightNow>& flights, const std::optional<HunterPlace>& hunter);

// A KML that loads `target` (a path or URL, as written into it) every
// `seconds`: open this one in Google Earth.
QByteArray networkLinkKml(const QString& target, int seconds);

// The network link's file beside the live KML `kmlPath`: "live.kml" ->
// "live-link.kml".
QString networkLinkPath(const QString& kmlPath);

// The flight page (flight/page/html_report.h) that reloads itself every
// `seconds`.
QByteArray livePage(const FlightNow& flight, int seconds, const std::optional<HunterPlace>& hunter);

// Replaces `path` with `bytes`; an empty string, or why it failed.
QString replaceFile(const QString& path, const QByteArray& bytes);

// A failure told at most once every `everyMs` (of a steady clock in ms).
class ThrottledNotice {
public:
    explicit ThrottledNotice(std::int64_t everyMs = 60'000) : everyMs_(everyMs) {}
    // True when `text` should be told now.
    bool due(std::int64_t nowMs);
    int failures() const { return failures_; }

private:
    std::int64_t everyMs_;
    std::int64_t lastMs_ = 0;
    bool told_ = false;
    int failures_ = 0;
};

}  // namespace tarnwick::live
