#include "flight/read/gunzip.h"

#include "flight/read/flight_read_error.h"

#include <zlib.h>

namespace tarnwick::flight {

bool isGzip(const QByteArray& bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f
        && static_cast<unsigned char>(bytes[1]) == 0x8b;
}

QByteArray gunzipStart(const QByteArray& bytes, int limit)
{
    z_stream stream{};
    if (limit <= 0 || inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)  // 16: gzip wrapper
        return {};
    QByteArray out(limit, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(limit);
    // One call inflates until the input ends, the output is full or the
    // first member ends; an error leaves what was inflated before it.
    inflate(&stream, Z_SYNC_FLUSH);
    out.truncate(limit - static_cast<int>(stream.avail_out));
    inflateEnd(&stream);
    return out;
}

QByteArray gunzip(const QByteArray& bytes, qint64 limit)
{
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)  // 16: gzip wrapper
        throw FlightReadError("zlib cannot start");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    QByteArray out;
    char buffer[1 << 16];
    int status = Z_OK;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        const qint64 produced = static_cast<qint64>(sizeof buffer - stream.avail_out);
        if (out.size() + produced > limit) {
            inflateEnd(&stream);
            throw FlightTooLargeError("compressed data expands to more than the program reads");
        }
        out.append(buffer, static_cast<int>(produced));
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0)
                break;
            inflateReset(&stream);  // the next member of a concatenated file
            continue;
        }
        if (status != Z_OK)
            break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw FlightReadError("damaged or incomplete gzip data");
    return out;
}

}  // namespace tarnwick::flight
