// The UDP module: --listen's socket through QtNetwork, loaded only by the
// runs that listen (live/udp_listener.h).
#include "live/udp_listener.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <algorithm>

namespace tarnwick::live {

namespace {

class QtUdpListener final : public UdpListener {
public:
    QtUdpListener(int maxBytes, DatagramHandler handler) : maxBytes_(maxBytes), handler_(std::move(handler))
    {
        QObject::connect(&socket_, &QUdpSocket::readyRead, &socket_, [this] {
            while (socket_.hasPendingDatagrams()) {
                // Datagrams longer than maxBytes are read only so far: a
                // 64 KiB one takes no more than maxBytes + 1.
                QByteArray bytes(maxBytes_ + 1, Qt::Uninitialized);
                const qint64 n = socket_.readDatagram(bytes.data(), bytes.size());
                if (n < 0)
                    break;
                const qint64 size = std::max<qint64>(n, socket_.pendingDatagramSize());
                bytes.truncate(static_cast<int>(n));
                if (!handler_(bytes, size))
                    return;
            }
        });
    }

    bool bind(const QString& address, quint16 port, QString& error)
    {
        // Others (a chase mapper, a second tracker) may listen on the same
        // port of the same machine, as the receivers' broadcast intends.
        if (socket_.bind(QHostAddress(address), port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
            return true;
        error = socket_.errorString();
        return false;
    }

    quint16 port() const override { return socket_.localPort(); }
    void close() override { socket_.close(); }

private:
    QUdpSocket socket_;
    int maxBytes_;
    DatagramHandler handler_;
};

bool addressText(const QString& text, QString& written)
{
    QHostAddress address;
    if (!address.setAddress(text))
        return false;
    written = address.toString();
    return true;
}

UdpListener* bind(const QString& address, quint16 port, int maxBytes, DatagramHandler handler, QString& error)
{
    auto listener = std::make_unique<QtUdpListener>(maxBytes, std::move(handler));
    return listener->bind(address, port, error) ? listener.release() : nullptr;
}

const UdpModule functions{udpModuleVersion, addressText, bind};

}  // namespace

}  // namespace tarnwick::live

extern "C" __attribute__((visibility("default"))) const tarnwick::live::UdpModule* tarnwick_udp_module()
{
    return &tarnwick::live::functions;
}
