#pragma once
// Labels of the maps (the ground track's stations, the season page's
// landings): the characters a label keeps, how wide it is taken to be, and
// where it goes beside its marker without covering another label.
//
// Placed by hand: a chart's few dozen labels need only a greedy search of
// eight spots around each marker, and a layout library would bring in a
// font engine the page cannot rely on anyway (the browser picks the font).

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace tarnwick::flight {

// The font size of map labels in chart units: the charts' 12 px sans-serif.
constexpr double labelFontPx = 12;

// `text` with only the characters the page's fonts draw: the page names
// `sans-serif`, which is DejaVu Sans on Linux and Arial or Helvetica
// elsewhere; all of them cover printable ASCII, Latin-1 and Latin Extended
// A and B, Latin Extended Additional (Vietnamese), Greek, Cyrillic and the
// dashes, quotes and dots of General Punctuation.  Everything else (emoji,
// symbols, CJK, combining marks without their letter, control and
// format characters) is left out, runs of white space become one space,
// and the ends are trimmed.  Not escaped.
QString labelText(const QString& text);

// The width `text` is taken to have at `fontPx`: per character an upper
// bound of its advance in DejaVu Sans, the widest of those fonts
// (1 em for M, W, m, w, @, % and any character beyond ASCII; 0.85 em
// for # & + < = > ^ ~; 0.8 em for the other capitals; 0.35 em for a
// space; 0.65 em for the rest).
double labelWidth(const QString& text, double fontPx = labelFontPx);

// The box a text drawn at `at` (its baseline) with `anchor` ("start",
// "middle", "end") covers: from DejaVu Sans's ascender (0.93 em) above the
// baseline to its descender (0.24 em) below.
QRectF labelBox(QPointF at, const QString& text, const char* anchor, double fontPx = labelFontPx);

// A marker's box: a square of 2 × `radius` around `at`.
QRectF markerBox(QPointF at, double radius = 7);

struct LabelRequest {
    QPointF marker;  // where the labelled marker is
    QString text;    // as labelText gives it, not escaped
};

struct PlacedLabel {
    int request = 0;  // index into the requests
    QPointF at;       // the text's baseline point
    const char* anchor = "start";
    QRectF box;
};

// Each request (most important first) at the first of eight spots around
// its marker (right, left, above right, below right, above, below, above
// left, below left) whose box lies inside `bounds` and overlaps neither a
// label placed before it nor any of `obstacles` (markers, the scale bar);
// a request without such a spot, or with an empty text, is dropped.
std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests, const QRectF& bounds,
                                     const std::vector<QRectF>& obstacles);

}  // namespace tarnwick::flight
