#pragma once
// SIGINT and SIGTERM as an event of the event loop: the handler only writes
// the signal's number into a pipe (the one thing a handler may safely do),
// and a QSocketNotifier on the pipe's other end hands it to the loop, which
// ends the run with every output complete.

#include <QObject>

class QSocketNotifier;

namespace tarnwick::live {

class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;
    // False when the pipe or the handlers could not be set up.
    bool installed() const { return notifier_ != nullptr; }

signals:
    void received(int signalNumber);

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tarnwick::live
