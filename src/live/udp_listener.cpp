#include "live/udp_listener.h"

#include "io/program_module.h"

#include <dlfcn.h>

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
        // Never closed: a port may be bound until the process ends.
        const ProgramModule opened = openProgramModule(TARNWICK_UDP_MODULE_NAME, QStringLiteral("the UDP module"));
        if (!opened.handle) {
            m.failure = opened.failure;
            return m;
        }
        const auto get = reinterpret_cast<UdpModuleFunction>(::dlsym(opened.handle, udpModuleSymbol));
        const UdpModule* functions = get ? get() : nullptr;
        if (!functions || functions->version != udpModuleVersion)
            m.failure = QStringLiteral("%1 is not this program's UDP module").arg(opened.path);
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
