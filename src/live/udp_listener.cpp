#include "live/udp_listener.h"

#include "io/program_module.h"

// The module's file name, set by src/CMakeLists.txt.
#ifndef TARNWICK_UDP_MODULE_NAME
#define TARNWICK_UDP_MODULE_NAME "tarnwick-udp.so"
#endif

namespace tarnwick::live {

namespace {

struct Module {
    const UdpModule* functions = nullptr;
    QString failure;
};

const Module& udpModule()
{
    static const Module module = [] {
        Module m;
        const QString what = QStringLiteral("UDP module");
        // Never closed: a port may be bound until the process ends.
        const ProgramModule opened = openProgramModule(TARNWICK_UDP_MODULE_NAME, udpModuleSymbol, what);
        const UdpModule* functions = opened.entry ? reinterpret_cast<UdpModuleFunction>(opened.entry)() : nullptr;
        if (!opened.failure.isEmpty())
            m.failure = opened.failure;
        else if (!functions || functions->version != udpModuleVersion)
            m.failure = foreignModule(opened, what);
        else
            m.functions = functions;
        return m;
    }();
    return module;
}

}  // namespace

std::optional<QString> listenAddressText(const QString& text, QString& failure)
{
    const Module& module = udpModule();
    if (!module.functions) {
        failure = module.failure;
        return std::nullopt;
    }
    QString written;
    if (!module.functions->addressText(text, written))
        return std::nullopt;
    return written;
}

std::unique_ptr<UdpListener> bindUdpListener(const QString& address, quint16 port, int maxBytes,
                                             DatagramHandler handler, QString& error)
{
    const Module& module = udpModule();
    if (!module.functions) {
        error = module.failure;
        return nullptr;
    }
    return std::unique_ptr<UdpListener>(module.functions->bind(address, port, maxBytes, std::move(handler), error));
}

}  // namespace tarnwick::live
