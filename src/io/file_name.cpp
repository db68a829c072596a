#include "io/file_name.h"

#include <cstdlib>

namespace tarnwick {

namespace {

constexpr char16_t escapedByte = 0xDC00;  // + a byte of 0x80..0xFF

// The length of the UTF-8 sequence that starts `s` (at most `n` bytes), or 0
// when it is not one: a lead byte with its continuation bytes, neither
// overlong nor a surrogate nor beyond U+10FFFF (RFC 3629).
int sequenceLength(const unsigned char* s, int n, char32_t& code)
{
    const unsigned char b = s[0];
    int length = 0;
    char32_t least = 0;
    if (b < 0x80) {
        code = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        length = 2, code = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, code = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, code = b & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (n < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (s[i] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool isEscapedByte(char16_t c) { return c >= escapedByte + 0x80 && c <= escapedByte + 0xFF; }

}  // namespace

QString fileNameFromBytes(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int n = bytes.size();
    for (int i = 0; i < n;) {
        char32_t code = 0;
        const int length = sequenceLength(s + i, n - i, code);
        if (length == 0) {
            name += QChar(char16_t(escapedByte + s[i]));
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            name += QChar(QChar::highSurrogate(uint(code)));
            name += QChar(QChar::lowSurrogate(uint(code)));
        } else {
            name += QChar(char16_t(code));
        }
        i += length;
    }
    return name;
}

QByteArray fileNameBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    int start = 0;  // of the run of characters not yet written
    for (int i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool pairedLow = i > 0 && QChar::isHighSurrogate(name.at(i - 1).unicode());
        if (isEscapedByte(c) && !pairedLow) {
            bytes += name.midRef(start, i - start).toUtf8();
            bytes += char(c - escapedByte);
            start = i + 1;
        }
    }
    bytes += name.midRef(start).toUtf8();
    return bytes;
}

QString canonicalFileName(const QString& name)
{
    char* resolved = ::realpath(fileNameBytes(name).constData(), nullptr);
    if (!resolved)
        return QString();
    const QString canonical = fileNameFromBytes(QByteArray(resolved));
    std::free(resolved);
    return canonical;
}

QStringList argumentsAsFileNames(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromBytes(QByteArray(argv[i]));
    return arguments;
}

namespace {

QByteArray shown(const QByteArray& bytes, bool doubleBackslash)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray shown;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int n = bytes.size();
    const auto escape = [&](unsigned char b) { shown += QByteArray("\\x") + hex[b >> 4] + hex[b & 0xF]; };
    for (int i = 0; i < n;) {
        char32_t code = 0;
        const int length = sequenceLength(s + i, n - i, code);
        if (length == 0) {
            escape(s[i++]);
            continue;
        }
        if (code == '\n')
            shown += "\\n";
        else if (code == '\t')
            shown += "\\t";
        else if (code == '\r')
            shown += "\\r";
        else if (code == '\\' && doubleBackslash)
            shown += "\\\\";
        else if (code < 0x20 || code == 0x7F)
            escape(s[i]);
        else if (code >= 0x80 && code <= 0x9F)  // C1 controls, two bytes each
            escape(s[i]), escape(s[i + 1]);
        else
            shown += bytes.mid(i, length);
        i += length;
    }
    return shown;
}

}  // namespace

QByteArray shownFileName(const QString& name)
{
    // A name with nothing to escape is shown as it is, backslashes too; one
    // with an escape doubles its backslashes, so that it reads one way only.
    const QByteArray bytes = fileNameBytes(name);
    const QByteArray plain = shown(bytes, false);
    return plain == bytes ? plain : shown(bytes, true);
}

}  // namespace tarnwick
