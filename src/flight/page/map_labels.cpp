#include "flight/page/map_labels.h"

#include <QVector>

#include <algorithm>

namespace tarnwick::flight {

namespace {

bool drawable(char32_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F)  // ASCII, Latin-1, Latin Extended A and B
        || (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x4FF)  // Greek, Cyrillic
        || (c >= 0x1E00 && c <= 0x1EF9)                             // Latin Extended Additional
        || (c >= 0x2010 && c <= 0x2027);                            // dashes, quotes, bullet, ellipsis
}

double emOf(char32_t c)
{
    if (c > 0x7E)
        return 1.0;
    switch (c) {
    case 'M': case 'W': case 'm': case 'w': case '@': case '%':
        return 1.0;
    case '#': case '&': case '+': case '<': case '=': case '>': case '^': case '~':
        return 0.85;
    case ' ':
        return 0.35;
    default:
        break;
    }
    return c >= 'A' && c <= 'Z' ? 0.8 : 0.65;
}

constexpr double ascenderEm = 0.93;
constexpr double descenderEm = 0.24;

}  // namespace

QString labelText(const QString& text)
{
    QString out;
    bool space = false;
    for (char32_t c : text.toUcs4()) {
        const bool white = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0;
        if (white) {
            space = !out.isEmpty();
            continue;
        }
        if (!drawable(c))
            continue;
        if (space)
            out += QLatin1Char(' ');
        space = false;
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

double labelWidth(const QString& text, double fontPx)
{
    double em = 0;
    for (char32_t c : text.toUcs4())
        em += emOf(c);
    return em * fontPx;
}

QRectF labelBox(QPointF at, const QString& text, const char* anchor, double fontPx)
{
    const double width = labelWidth(text, fontPx);
    double left = at.x();
    if (qstrcmp(anchor, "middle") == 0)
        left -= width / 2;
    else if (qstrcmp(anchor, "end") == 0)
        left -= width;
    return QRectF(left, at.y() - ascenderEm * fontPx, width, (ascenderEm + descenderEm) * fontPx);
}

QRectF markerBox(QPointF at, double radius)
{
    return QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
}

std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests, const QRectF& bounds,
                                     const std::vector<QRectF>& obstacles)
{
    // Offsets of the baseline point from the marker, clear of a marker of
    // radius 6 by a few units.
    constexpr double side = 10, above = 10.5, below = 9 + ascenderEm * labelFontPx;
    struct Spot {
        double dx, dy;
        const char* anchor;
    };
    static const Spot spots[] = {{side, 4, "start"},  {-side, 4, "end"},       {6, -above, "start"},
                                 {6, below, "start"}, {0, -above - 2, "middle"}, {0, below + 2, "middle"},
                                 {-6, -above, "end"}, {-6, below, "end"}};
    std::vector<PlacedLabel> placed;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const LabelRequest& r = requests[i];
        if (r.text.isEmpty())
            continue;
        for (const Spot& s : spots) {
            const QPointF at(r.marker.x() + s.dx, r.marker.y() + s.dy);
            const QRectF box = labelBox(at, r.text, s.anchor);
            if (!bounds.contains(box))
                continue;
            const auto hits = [&](const QRectF& other) { return box.intersects(other); };
            if (std::any_of(obstacles.begin(), obstacles.end(), hits)
                || std::any_of(placed.begin(), placed.end(), [&](const PlacedLabel& p) { return hits(p.box); }))
                continue;
            placed.push_back({static_cast<int>(i), at, s.anchor, box});
            break;
        }
    }
    return placed;
}

}  // namespace tarnwick::flight
