#pragma once
// The hunter's own position from gpsd, through its client library (libgps,
// Debian's libgps-dev): the connection's socket is watched by the event
// loop, each report read as it comes.  gpsd absent at the start, or going
// away during the run (its GPS unplugged, the daemon stopped), is told once
// and the run goes on without the hunter's position; the connection is
// tried again every retryMs.  gpsd greets every client at once: a port that
// takes the connection and says nothing for silenceMs (another program, or a
// gpsd that hangs) is told too, once, and heard again when it speaks.

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QSocketNotifier;

namespace tarnwick::live {

class GpsdClient : public QObject {
    Q_OBJECT
public:
    static constexpr int retryMs = 10'000;
    static constexpr int silenceMs = 5'000;
    // Reports taken at most on one wake of the socket, so that a gpsd that
    // floods it cannot hold up the rest of the run.
    static constexpr int maxReportsPerRead = 64;

    GpsdClient(const QString& host, quint16 port, QObject* parent = nullptr);
    ~GpsdClient() override;
    void start();
    // False when this build has no libgps, or when it cannot be loaded.
    static bool available();

signals:
    // A fix of at least two dimensions: degrees, metres above the WGS84
    // ellipsoid (NaN when the fix has no height).
    void position(double lat, double lon, double heightM);
    void notice(const QString& text);

private:
    bool connectNow();
    void readReports();
    void lost(const QString& why);
    // "answers again", once, when `said` told it was away or silent; clears it.
    void answersAgain(bool& said);

    QString host_;
    quint16 port_;
    struct Connection;
    std::unique_ptr<Connection> connection_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer retry_;
    QTimer silence_;
    bool absenceSaid_ = false;
    bool silenceSaid_ = false;
};

}  // namespace tarnwick::live
