// Load, Convert and Export of one file in one process, as the window's three
// buttons do them but without the window: convert_driver [--json|--rdz] FILE
// writes FILE's ".gpx" beside it.
#include "gpx/convert.h"
#include "state/load.h"
#include "state/program_state.h"
#include "state/status_messages.h"

#include <QString>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    tarnwick::LoadRequest request;
    int i = 1;
    for (; i < argc - 1; ++i) {
        request.json = request.json || std::strcmp(argv[i], "--json") == 0;
        request.rdz = request.rdz || std::strcmp(argv[i], "--rdz") == 0;
    }
    if (i != argc - 1) {
        std::fputs("usage: convert_driver [--json|--rdz] FILE\n", stderr);
        return 2;
    }
    tarnwick::ProgramState& state = tarnwick::programState();
    state.logFileName = QString::fromLocal8Bit(argv[i]);
    const tarnwick::LoadOutcome loaded = tarnwick::loadInput(state, request);
    if (!loaded.succeeded || !tarnwick::convertLoaded(state)) {
        std::fputs("load or conversion failed\n", stderr);
        return 1;
    }
    const QString status = tarnwick::exportDocument(state);
    std::fputs(status.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    return status == tarnwick::msg::gpxWritten() ? 0 : 1;
}
