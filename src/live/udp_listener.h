#pragma once
// The receivers' UDP broadcast (--listen) is read through QtNetwork, which no
// other run needs: it lies in a module of its own (live/udp/udp_module.cpp,
// lib/tarnwick/tarnwick-udp.so), opened the first time an address is read or
// a port bound, so that other runs load neither QtNetwork nor the Kerberos
// libraries it brings.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tarnwick::live {

// A UDP port bound for --listen, read as datagrams come.
class UdpListener {
public:
    virtual ~UdpListener() = default;
    // The port bound (the one the system chose for port 0); 0 once closed.
    virtual quint16 port() const = 0;
    virtual void close() = 0;
};

// Each datagram read, at most maxBytes + 1 of it, with its size as the
// socket tells it; false: the datagrams still waiting are left for later.
using DatagramHandler = std::function<bool(const QByteArray& bytes, qint64 size)>;

// The address as QHostAddress writes it ("::1" for "0::1"), or nullopt when
// `text` is not an IPv4 or IPv6 address.  `failure` is set when the module
// cannot be opened.
std::optional<QString> listenAddressText(const QString& text, QString& failure);

// Binds `address` (as listenAddressText writes it) and `port`, shared with
// other listeners of the same machine; nullptr, with the reason in `error`,
// when it cannot be.
std::unique_ptr<UdpListener> bindUdpListener(const QString& address, quint16 port, int maxBytes,
                                             DatagramHandler handler, QString& error);

// What the module gives (one function of this name, returning these).
struct UdpModule {
    int version;
    bool (*addressText)(const QString& text, QString& written);
    UdpListener* (*bind)(const QString& address, quint16 port, int maxBytes, DatagramHandler handler, QString& error);
};
constexpr int udpModuleVersion = 1;
constexpr const char* udpModuleSymbol = "tarnwick_udp_module";
using UdpModuleFunction = const UdpModule* (*)();

}  // namespace tarnwick::live
