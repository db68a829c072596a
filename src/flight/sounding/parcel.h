#pragma once
// The surface parcel: lifted dry-adiabatically to its lifting condensation
// level, then pseudo-adiabatically; its buoyancy against the environment
// gives CAPE and CIN.

#include "flight/flight.h"

#include <vector>

namespace tarnwick::flight {

struct Lcl {
    double pressureHpa;
    double temperatureK;
};

// The lifting condensation level of air at (pressureHpa, temperatureK,
// dewPointK): its temperature by Bolton (1980, eq. 15),
//   T_L = 1 / (1 / (T_d − 56) + ln(T / T_d) / 800) + 56,
// and its pressure by Poisson's equation, p (T_L / T)^(1/κ).
Lcl liftingCondensationLevel(double pressureHpa, double temperatureK, double dewPointK);

// The temperature (K) of the parcel of (pressureHpa[0], temperatureK, dewPointK)
// at each pressure of pressureHpa (the levels of the ascent, bottom first):
// dry-adiabatic up to the LCL, along the pseudo-adiabat from it above.
std::vector<double> parcelTemperaturesK(const std::vector<double>& pressureHpa, double temperatureK,
                                        double dewPointK);

struct Buoyancy {
    double capeJPerKg = 0;  // ≥ 0
    double cinJPerKg = 0;   // ≤ 0
    double lfcPressureHpa = unknown;  // level of free convection; unknown when there is none
    double elPressureHpa = unknown;  // equilibrium level; unknown when there is no LFC
};

// CAPE and CIN from the virtual temperatures (K) of the parcel and of the
// environment at the levels of pressureHpa, bottom first (Doswell and
// Rasmussen 1994: virtual temperatures throughout):
//   CAPE = R_d ∫ (T_v,parcel − T_v,env) d ln p from the level of free
//          convection (LFC) to the equilibrium level (EL),
//   CIN  = the same integral from the parcel's start to the LFC (what it
//          takes to lift the parcel there), never above 0,
// the buoyancy linear in ln p between levels and its zero crossings found.
// Free convection starts at or above the parcel's lifting condensation
// level (lclPressureHpa; the AMS Glossary's "level of free convection": the
// parcel lifted dry-adiabatically until saturated, then moist-adiabatically,
// first becoming warmer than its surroundings): the LFC is the LCL when the
// parcel is warmer there, else the lowest level above it where the parcel
// turns warmer.  A superheated layer at the ground, where the unsaturated
// parcel is warmer than the air above it, is no free convection: its
// positive area below the LCL counts in the CIN's sum.  The EL is the
// highest level at which the parcel turns colder again (the top of the
// levels when it stays warmer).  Without an LFC (the parcel never warmer
// above its LCL, or its LCL above the levels) both are 0; CAPE is never
// below 0.
Buoyancy parcelBuoyancy(const std::vector<double>& pressureHpa, const std::vector<double>& parcelVirtualK,
                        const std::vector<double>& environmentVirtualK, double lclPressureHpa);

}  // namespace tarnwick::flight
