#include "flight/sounding/parcel.h"

#include "flight/physical_constants.h"
#include "flight/sounding/thermodynamics.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

Lcl liftingCondensationLevel(double pressureHpa, double temperatureK, double dewPointK)
{
    const double tl = 1 / (1 / (dewPointK - 56) + std::log(temperatureK / dewPointK) / 800) + 56;
    return {pressureHpa * std::pow(tl / temperatureK, 1 / air::kappa), tl};
}

std::vector<double> parcelTemperaturesK(const std::vector<double>& p, double temperatureK, double dewPointK)
{
    std::vector<double> t(p.size());
    if (p.empty())
        return t;
    const Lcl lcl = liftingCondensationLevel(p[0], temperatureK, dewPointK);
    double moistP = lcl.pressureHpa, moistT = lcl.temperatureK;  // the parcel on its pseudo-adiabat
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] >= lcl.pressureHpa) {
            t[i] = dryAdiabatK(p[0], temperatureK, p[i]);
            continue;
        }
        moistT = pseudoAdiabatK(moistP, moistT, p[i]);
        moistP = p[i];
        t[i] = moistT;
    }
    return t;
}

namespace {

// A point of the buoyancy against x = ln(p_0 / p), which grows upwards.
struct Point {
    double x, b;
};

double area(const std::vector<Point>& pts, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += (pts[i].b + pts[i + 1].b) / 2 * (pts[i + 1].x - pts[i].x);
    return sum * constants::dryAirGasConstant;
}

}  // namespace

Buoyancy parcelBuoyancy(const std::vector<double>& p, const std::vector<double>& parcelK, const std::vector<double>& envK,
                        double lclPressureHpa)
{
    Buoyancy result;
    if (p.size() < 2)
        return result;
    // The buoyancy at every level, at every zero crossing between two, and at the LCL.
    const double xLcl = std::log(p[0] / lclPressureHpa);
    std::vector<Point> pts;
    pts.reserve(p.size() + 16);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point here{std::log(p[0] / p[i]), parcelK[i] - envK[i]};
        if (!pts.empty() && pts.back().x < xLcl && here.x > xLcl) {
            const Point& last = pts.back();
            const double f = (xLcl - last.x) / (here.x - last.x);
            pts.push_back({xLcl, last.b + f * (here.b - last.b)});
        }
        if (!pts.empty() && (pts.back().b > 0) != (here.b > 0) && pts.back().b != 0 && here.b != 0) {
            const Point& last = pts.back();
            const double f = last.b / (last.b - here.b);
            pts.push_back({last.x + f * (here.x - last.x), 0});
        }
        pts.push_back(here);
    }
    std::size_t lcl = pts.size();  // the point at the LCL (or the first above it)
    for (std::size_t i = 0; i < pts.size() && lcl == pts.size(); ++i)
        if (pts[i].x >= xLcl)
            lcl = i;
    if (lcl >= pts.size())
        return result;  // the parcel does not saturate within the levels: no free convection
    // LFC: where the lowest stretch of positive buoyancy at or above the LCL
    // starts (the LCL itself when the parcel is warmer there); EL: the end of
    // the highest.
    std::size_t lfc = pts.size(), el = pts.size();
    if (pts[lcl].b > 0) {
        lfc = lcl;
    } else {
        for (std::size_t i = lcl; i + 1 < pts.size(); ++i)
            if (pts[i].b <= 0 && pts[i + 1].b > 0) {
                lfc = i;
                break;
            }
    }
    if (lfc == pts.size())
        return result;
    for (std::size_t i = pts.size() - 1; i > lfc; --i) {
        if (pts[i].b <= 0 && pts[i - 1].b > 0) {
            el = i;
            break;
        }
    }
    if (el == pts.size())
        el = pts.size() - 1;
    result.capeJPerKg = std::max(0.0, area(pts, lfc, el));
    result.cinJPerKg = std::min(0.0, area(pts, 0, lfc));
    result.lfcPressureHpa = p[0] * std::exp(-pts[lfc].x);
    result.elPressureHpa = p[0] * std::exp(-pts[el].x);
    return result;
}

}  // namespace tarnwick::flight
