#include "flight/sounding/tropopause.h"

#include <cstddef>

namespace tarnwick::flight {

namespace {

// Lapse rate (K/km, positive when cooling with height) from level a to b.
double lapseKPerKm(const GridLevel& a, const GridLevel& b)
{
    return (a.temperatureC - b.temperatureC) / (b.heightM - a.heightM) * 1000;
}

// True when the grid reaches depthM above level i and the lapse rate from i
// to every level within depthM above passes `test`.
template <typename Test>
bool everyLevelAbove(const std::vector<GridLevel>& g, std::size_t i, double depthM, Test test)
{
    if (g.back().heightM < g[i].heightM + depthM - 1e-6)
        return false;
    for (std::size_t j = i + 1; j < g.size() && g[j].heightM <= g[i].heightM + depthM + 1e-6; ++j)
        if (!test(lapseKPerKm(g[i], g[j])))
            return false;
    return true;
}

}  // namespace

TropopauseSearch findTropopauses(const std::vector<GridLevel>& g)
{
    TropopauseSearch search;
    std::vector<GridLevel>& found = search.found;
    const auto atMost2 = [](double lapse) { return lapse <= 2; };
    const auto over3 = [](double lapse) { return lapse > 3; };
    // The first one where the lapse rate "decreases to" 2 K/km: some level
    // below cooled faster (a sounding heard only in the stratosphere has no
    // tropopause in it).
    std::size_t firstSteep = g.size();
    for (std::size_t i = 0; i + 1 < g.size() && firstSteep == g.size(); ++i)
        if (lapseKPerKm(g[i], g[i + 1]) > 2)
            firstSteep = i;
    const auto candidate = [&](std::size_t i) {
        return (found.empty() ? g[i].pressureHpa <= 500 && i > firstSteep : true) && g[i].heightM <= tropopauseTopM
            && lapseKPerKm(g[i], g[i + 1]) <= 2;
    };
    std::size_t i = 0;
    while (i + 1 < g.size()) {
        if (!candidate(i) || !everyLevelAbove(g, i, 2000, atMost2)) {
            ++i;
            continue;
        }
        found.push_back(g[i]);
        // The next one only above a layer of 1 km that cools by more than 3 K/km throughout.
        std::size_t k = i + 1;
        while (k + 1 < g.size() && g[k].heightM <= tropopauseTopM && !everyLevelAbove(g, k, 1000, over3))
            ++k;
        if (k + 1 >= g.size() || g[k].heightM > tropopauseTopM)
            break;
        i = k;
    }
    if (!found.empty() || g.size() < 2)
        return search;
    // None found: a break whose 2 km above the temperatures do not reach, and
    // which holds as far as they go, is undecided.
    for (std::size_t j = 0; j + 1 < g.size(); ++j) {
        if (!candidate(j) || g.back().heightM >= g[j].heightM + 2000 - 1e-6)
            continue;
        bool holds = true;
        for (std::size_t k = j + 1; k < g.size() && holds; ++k)
            holds = lapseKPerKm(g[j], g[k]) <= 2;
        if (holds) {
            search.undecidedM = g[j].heightM;
            break;
        }
    }
    return search;
}

std::vector<GridLevel> tropopauses(const std::vector<GridLevel>& g) { return findTropopauses(g).found; }

std::vector<double> freezingLevelsM(const std::vector<GridLevel>& g)
{
    std::vector<double> levels;
    for (std::size_t i = 0; i + 1 < g.size(); ++i) {
        const double a = g[i].temperatureC, b = g[i + 1].temperatureC;
        if ((a > 0) != (b > 0))
            levels.push_back(g[i].heightM + (g[i + 1].heightM - g[i].heightM) * a / (a - b));
    }
    return levels;
}

}  // namespace tarnwick::flight
