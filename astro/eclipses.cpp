// The eclipse search: the library's lunar and global solar searches, each
// stepped from one eclipse to the next across the stretch.
#include "astro/eclipses.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "astro/units.h"

namespace lunokrai {
namespace {

constexpr double kUnixEpochJd = 2440587.5;  // 1970-01-01 00:00 UT

double JdOfUnixSecond(int64_t second) { return kUnixEpochJd + static_cast<double>(second) / kSecondsPerDay; }

int64_t UnixSecondOfJd(double jd) {
  return static_cast<int64_t>(std::floor((static_cast<long double>(jd) - kUnixEpochJd) * kSecondsPerDay));
}

int64_t FloorMinute(int64_t second) { return second / 60 - (second % 60 < 0 ? 1 : 0); }

// The type the library's result flags name; the lunar search gives one of
// total, partial, penumbral, the solar one of total, annular, hybrid
// (SE_ECL_ANNULAR_TOTAL), partial.
const char* TypeOf(ScanEventKind kind, int32_t flags) {
  if (kind == ekLunarEclipse) {
    if (flags & SE_ECL_TOTAL) return "total";
    if (flags & SE_ECL_PARTIAL) return "partial";
    return "penumbral";
  }
  if (flags & SE_ECL_ANNULAR_TOTAL) return "hybrid";
  if (flags & SE_ECL_TOTAL) return "total";
  if (flags & SE_ECL_ANNULAR) return "annular";
  return "partial";
}

// One search of the library: the next eclipse of the kind from jd on;
// tret[0] is the greatest eclipse (UT). Gives the library's flags, negative
// on failure with its text in error.
int32_t LibrarySearch(ScanEventKind kind, double jd, double* tret, char* error) {
  constexpr int32_t kFlags = SEFLG_MOSEPH;
  constexpr int32_t kAnyType = 0;
  constexpr int32_t kForward = 0;
  return kind == ekLunarEclipse ? swe_lun_eclipse_when(jd, kFlags, kAnyType, tret, kForward, error)
                                : swe_sol_eclipse_when_glob(jd, kFlags, kAnyType, tret, kForward, error);
}

// Whether the library answers at the Julian day. Its range is one stretch of
// time, so where it answers at the stretch's last instant, a failure of a
// search lies beyond the stretch.
bool LibraryAnswersAt(double jd) {
  double result[6];
  char error[AS_MAXCH] = {};
  return swe_calc_ut(jd, SE_MOON, SEFLG_MOSEPH, result, error) >= 0;
}

// ---- Which lunations can hold an eclipse -------------------------------------------

// The library's searches step through the lunations from the one before
// their start, numbered as in Meeus' Astronomical Algorithms (lunation 0 is
// the new moon of 6 January 2000; the full moon after new moon k is k +
// 0.5), look closer at each whose Moon lies within 21 degrees of a node, and
// work out all the circumstances of the first eclipse they find. The last
// search of a stretch finds the first eclipse past it, at the cost of an
// eclipse's; here the lunations left in the stretch are looked at first,
// with Meeus' own test (chapter 54): the least distance gamma of the Moon's
// shadow axis (solar) or centre (lunar) from the Earth's centre, in Earth
// radii, from the lunation's mean elements. No eclipse of the kind can occur
// where |gamma| exceeds the limit below, with u the umbral cone's radius.
constexpr double kJ2000 = 2451545.0;
constexpr double kSolarGammaLimit = 1.5433;  // no solar eclipse beyond 1.5433 + u
constexpr double kLunarGammaLimit = 1.5573;  // no penumbral eclipse beyond 1.5573 + u
// Meeus' series are good to about a hundredth of an Earth radius against a
// full theory; a tenth more keeps every lunation the library could find an
// eclipse at, which a test checks over the library's range.
constexpr double kGammaMargin = 0.1;
// Days by which a greatest eclipse (Universal Time) can come before the
// lunation's mean moment (dynamical time): the periodic terms move it by
// less than a day, and dT (Terrestrial less Universal Time) is under three
// hours over the library's range.
constexpr double kMeanToGreatestDays = 2;

// The first lunation a search from jd looks at, as the library counts.
int64_t FirstLunationOfSearch(double jd) {
  return static_cast<int64_t>(static_cast<int>((jd - kJ2000) / 365.2425 * 12.3685)) - 1;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The lunation's mean moment (Julian day, dynamical time).
double MeanLunation(double k) {
  const double t = k / 1236.85;
  return 2451550.09765 + 29.530588853 * k + 0.0001337 * t * t - 0.000000150 * t * t * t +
         0.00000000073 * t * t * t * t;
}

// Whether an eclipse can occur at lunation k (k + 0.5 for a full moon).
bool EclipsePossibleAt(double k, double gammaLimit) {
  const double t = k / 1236.85, t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double m = Radians(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3);
  const double mm = Radians(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4);
  const double f = Radians(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
  const double om = Radians(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);
  const double f1 = f - Radians(0.02665 * std::sin(om));
  const double p = 0.2070 * e * std::sin(m) + 0.0024 * e * std::sin(2 * m) - 0.0392 * std::sin(mm) +
                   0.0116 * std::sin(2 * mm) - 0.0073 * e * std::sin(mm + m) + 0.0067 * e * std::sin(mm - m) +
                   0.0118 * std::sin(2 * f1);
  const double q = 5.2207 - 0.0048 * e * std::cos(m) + 0.0020 * e * std::cos(2 * m) - 0.3299 * std::cos(mm) -
                   0.0060 * e * std::cos(mm + m) + 0.0041 * e * std::cos(mm - m);
  const double w = std::fabs(std::cos(f1));
  const double gamma = (p * std::cos(f1) + q * std::sin(f1)) * (1 - 0.0048 * w);
  const double u = 0.0059 + 0.0046 * e * std::cos(m) - 0.0182 * std::cos(mm) + 0.0004 * std::cos(2 * mm) -
                   0.0005 * std::cos(m + mm);
  return std::fabs(gamma) <= gammaLimit + u + kGammaMargin;
}

}  // namespace

bool EclipsePossibleAtLunation(ScanEventKind kind, int64_t lunation) {
  return kind == ekLunarEclipse ? EclipsePossibleAt(static_cast<double>(lunation) + 0.5, kLunarGammaLimit)
                                : EclipsePossibleAt(static_cast<double>(lunation), kSolarGammaLimit);
}

namespace {

// ---- The library's search, as far as the greatest eclipse ------------------------------
//
// The library's searches (swecl.c: swe_sol_eclipse_when_glob and
// swe_lun_eclipse_when) go through the lunations, refine the greatest
// eclipse of each near a node with its own positions of the Sun and the
// Moon, classify it, and then work out every contact of the eclipse (its
// beginning and end, those of totality and of the central line, the moment
// of local apparent noon), which takes most of their time and of which the
// scan uses nothing. The code below takes the same steps as far as the greatest
// eclipse and its type: the same lunations in the same order, the same
// library calls with the same arguments in the same order (so that the
// library's cache of its last positions serves them alike), the same
// arithmetic in the same order (compiled with -ffp-contract=off, as the
// library is), and the library's own public eclipse functions to classify.
// Whether a total solar eclipse is in fact hybrid needs the moments where
// totality begins and ends, which the public functions do not give: those
// steps are taken below too, with the library's private eclipse_where as far
// as they read it. Every failure is left to the library's own search, so
// that its text is the library's. A check over the whole range (the slow
// WholeRangeOfEclipses tests) holds every eclipse to the library's search,
// bit for bit.

constexpr int32_t kEphemeris = SEFLG_MOSEPH;
constexpr int32_t kEquatorial = SEFLG_EQUATORIAL | kEphemeris;
constexpr int32_t kEquatorialXyz = kEquatorial | SEFLG_XYZ;
constexpr double kDegToRad = M_PI / 180.0;  // the library's DEGTORAD
constexpr double kRadToDeg = 180.0 / M_PI;  // the library's RADTODEG
constexpr double kAstronomicalUnit = 1.49597870700e+11;  // metres, the library's AUNIT
constexpr double kMoonRadius = (3476300.0 / kAstronomicalUnit) / 2;    // RMOON
constexpr double kSunRadius = (1392000000.0 / kAstronomicalUnit) / 2;  // RSUN
constexpr double kEarthRadius = (6378140.0 * 2 / kAstronomicalUnit) / 2;  // REARTH

// What a lunation gave: an eclipse of these type flags at jd (UT), none, or
// a failure of the library.
enum class AtLunation { kEclipse, kNone, kFailed };
struct LunationResult {
  AtLunation outcome = AtLunation::kNone;
  int32_t flags = 0;
  double jd = 0;
  double coreShadow = 0;  // solar: the core shadow's diameter at the greatest eclipse, km
};

// The library's swi_dot_prod_unit: the cosine of the angle between x and y.
double DotProductUnit(const double* x, const double* y) {
  double dop = x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
  const double e1 = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  const double e2 = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
  dop /= e1;
  dop /= e2;
  if (dop > 1) dop = 1;
  if (dop < -1) dop = -1;
  return dop;
}

// The library's find_maximum: the offset of the parabola's vertex through
// three samples dx apart, counted from the middle one less dx.
double VertexOffset(double y00, double y11, double y2, double dx) {
  const double c = y11;
  const double b = (y2 - y00) / 2.0;
  const double a = (y2 + y00) / 2.0 - c;
  const double x = -b / 2 / a;
  return (x - 1) * dx;
}

// The library's step from the greatest eclipse in dynamical time to
// Universal Time: dT taken three times, each at the last estimate.
void ToUniversalTime(double& tjd, char* error) {
  double tjds = tjd - swe_deltat_ex(tjd, kEphemeris, error);
  tjds = tjd - swe_deltat_ex(tjds, kEphemeris, error);
  tjd = tjd - swe_deltat_ex(tjds, kEphemeris, error);
}

// Whether the library's search looks closer at the lunation: the Moon's mean
// argument of latitude lies within 21 degrees of a node.
bool NearANode(double k) {
  const double t = k / 1236.85, t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  double ff = swe_degnorm(160.7108 + 390.67050274 * k - 0.0016341 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
  if (ff > 180) ff -= 180;
  return !(ff > 21 && ff < 159);
}

// The global solar eclipse at new moon k, as swe_sol_eclipse_when_glob finds
// it up to its type (flags of total without the hybrid test).
LunationResult SolarAtLunation(double k, char* error) {
  const double T = k / 1236.85, T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  double tjd = 2451550.09765 + 29.530588853 * k + 0.0001337 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;
  double M = swe_degnorm(2.5534 + 29.10535669 * k - 0.0000218 * T2 - 0.00000011 * T3);
  double Mm = swe_degnorm(201.5643 + 385.81693528 * k + 0.1017438 * T2 + 0.00001239 * T3 + 0.000000058 * T4);
  const double E = 1 - 0.002516 * T - 0.0000074 * T2;
  M *= kDegToRad;
  Mm *= kDegToRad;
  tjd = tjd - 0.4075 * std::sin(Mm) + 0.1721 * E * std::sin(M);
  // The greatest eclipse: the least geocentric distance between the edges
  // of the Sun and the Moon, refined by parabolas through three samples.
  const double dtstart = (tjd < 2000000 || tjd > 2500000) ? 5 : 1;
  for (double dt = dtstart; dt > 0.0001; dt /= 4) {
    double dc[3];
    double t = tjd - dt;
    for (int i = 0; i <= 2; i++, t += dt) {
      double ls[6], lm[6], xs[6], xm[6], xa[3], xb[3];
      if (swe_calc(t, SE_SUN, kEquatorial, ls, error) < 0 || swe_calc(t, SE_MOON, kEquatorial, lm, error) < 0 ||
          swe_calc(t, SE_SUN, kEquatorialXyz, xs, error) < 0 || swe_calc(t, SE_MOON, kEquatorialXyz, xm, error) < 0) {
        return {AtLunation::kFailed};
      }
      for (int m = 0; m < 3; m++) {
        xa[m] = xs[m] / ls[2];
        xb[m] = xm[m] / lm[2];
      }
      dc[i] = std::acos(DotProductUnit(xa, xb)) * kRadToDeg;
      const double rmoon = std::asin(kMoonRadius / lm[2]) * kRadToDeg;
      const double rsun = std::asin(kSunRadius / ls[2]) * kRadToDeg;
      dc[i] -= (rmoon + rsun);
    }
    tjd += VertexOffset(dc[0], dc[1], dc[2], dt) + dt;
  }
  ToUniversalTime(tjd, error);
  // swe_sol_eclipse_where makes the library's two calls of its own search:
  // where the shadow falls (its type flags) and how the eclipse looks from
  // there (attr). That second one finds no eclipse where the Moon's disc
  // does not reach the Sun's, and then sets the obscuration attr[2] to 1,
  // which no eclipse it finds has (the discs would be of exactly one size).
  // Its attr[3] is the core shadow's diameter where the shadow falls, which
  // the test of a hybrid eclipse reads.
  double geopos[20] = {}, attr[20] = {};
  const int32_t where = swe_sol_eclipse_where(tjd, kEphemeris, geopos, attr, error);
  if (where < 0) return {AtLunation::kFailed};
  if (attr[2] == 1) return {AtLunation::kNone};
  // No central line nor limit found: so small an eclipse is partial.
  const int32_t flags = where != 0 ? where : (SE_ECL_PARTIAL | SE_ECL_NONCENTRAL);
  return {AtLunation::kEclipse, flags, tjd, attr[3]};
}

// ---- Whether a total solar eclipse is hybrid --------------------------------------
//
// The library's search (swe_sol_eclipse_when_glob) finds the moments where
// totality begins and ends anywhere on the Earth, and calls a total eclipse
// hybrid (annular-total) where the Moon's core shadow at the surface is of
// the other sign at either of them than at the greatest eclipse. Below are
// its steps for those two moments and that test, with its private
// eclipse_where (swecl.c) as far as they read it; its other contacts, which
// need many more positions, are not worked out. A test holds the two
// moments to the library's own, bit for bit.

constexpr double kEarthOblateness = 1.0 / 298.25642;  // EARTH_OBLATENESS

// The library's swi_polcart and swi_cartpol: polar (radians) to cartesian
// coordinates and back; x and l may be the same array.
void PolarToCartesian(const double* l, double* x) {
  const double cosl1 = std::cos(l[1]);
  const double x0 = l[2] * cosl1 * std::cos(l[0]);
  const double x1 = l[2] * cosl1 * std::sin(l[0]);
  const double x2 = l[2] * std::sin(l[1]);
  x[0] = x0;
  x[1] = x1;
  x[2] = x2;
}

void CartesianToPolar(const double* x, double* l) {
  if (x[0] == 0 && x[1] == 0 && x[2] == 0) {
    l[0] = l[1] = l[2] = 0;
    return;
  }
  double rxy = x[0] * x[0] + x[1] * x[1];
  const double l2 = std::sqrt(rxy + x[2] * x[2]);
  rxy = std::sqrt(rxy);
  double l0 = std::atan2(x[1], x[0]);
  if (l0 < 0.0) l0 += 2 * M_PI;
  double l1;
  if (rxy == 0) {
    l1 = x[2] >= 0 ? M_PI / 2 : -(M_PI / 2);
  } else {
    l1 = std::atan(x[2] / rxy);
  }
  l[0] = l0;
  l[1] = l1;
  l[2] = l2;
}

double SquareSum(const double* x) { return x[0] * x[0] + x[1] * x[1] + x[2] * x[2]; }
double DotProduct(const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; }

// What the library's eclipse_where tells of the Moon's shadow at an instant
// (UT), under its names: dcore[0], the core shadow's diameter where the
// shadow's axis meets the Earth or comes nearest it (km; negative while
// total); dcore[2], r0, the axis' distance from the Earth's centre (km);
// dcore[3], d0, the core shadow's diameter on the fundamental plane (km);
// dcore[6], cos f2, of the penumbral cone's half angle.
struct Shadow {
  double dcore0;
  double r0;
  double d0;
  double cosf2;
};

// The shadow at tjdUt, as eclipse_where works it out for the Sun; false
// where the library fails (its text in error).
bool ShadowAt(double tjdUt, Shadow& out, char* error) {
  constexpr int32_t kCartesian = SEFLG_SPEED | kEquatorial | SEFLG_XYZ;
  constexpr int32_t kPolar = SEFLG_SPEED | kEquatorial | SEFLG_RADIANS;
  const double de = 6378140.0 / kAstronomicalUnit;
  const double rmoon = kMoonRadius;
  const double dmoon = 2 * rmoon;
  const double drad = 1392000000.0 / 2 / kAstronomicalUnit;  // pla_diam[SE_SUN] / 2 / AUNIT
  const double tjd = tjdUt + swe_deltat_ex(tjdUt, kEphemeris, error);
  double rm[6], lm[6], rs[6], ls[6];
  if (swe_calc(tjd, SE_MOON, kCartesian, rm, error) < 0 || swe_calc(tjd, SE_MOON, kPolar, lm, error) < 0 ||
      swe_calc(tjd, SE_SUN, kCartesian, rs, error) < 0 || swe_calc(tjd, SE_SUN, kPolar, ls, error) < 0) {
    return false;
  }
  double rst[3], rmt[3];
  for (int i = 0; i <= 2; i++) {
    rst[i] = rs[i];
    rmt[i] = rm[i];
  }
  // Two passes: the first finds the latitude where the axis meets the
  // Earth, the second takes the Earth's flattening at that latitude.
  double earthobl = 1 - kEarthOblateness;
  double dsmt = 0, cosf1 = 0, xst[3] = {};
  for (int niter = 0; niter <= 1; niter++) {
    double lx[3], e[3], et[3];
    for (int i = 0; i <= 2; i++) lx[i] = lm[i];
    PolarToCartesian(lx, rm);
    rm[2] /= earthobl;
    const double dm = std::sqrt(SquareSum(rm));
    for (int i = 0; i <= 2; i++) lx[i] = ls[i];
    PolarToCartesian(lx, rs);
    rs[2] /= earthobl;
    for (int i = 0; i <= 2; i++) {
      e[i] = (rm[i] - rs[i]);
      et[i] = (rmt[i] - rst[i]);
    }
    const double dsm = std::sqrt(SquareSum(e));
    dsmt = std::sqrt(SquareSum(et));
    for (int i = 0; i <= 2; i++) {
      e[i] /= dsm;
      et[i] /= dsmt;
    }
    const double sinf1 = ((drad - rmoon) / dsm);
    cosf1 = std::sqrt(1 - sinf1 * sinf1);
    const double sinf2 = ((drad + rmoon) / dsm);
    const double cosf2 = std::sqrt(1 - sinf2 * sinf2);
    const double s0 = -DotProduct(rm, e);
    const double r0 = std::sqrt(dm * dm - s0 * s0);
    const double d0 = (s0 / dsm * (drad * 2 - dmoon) - dmoon) / cosf1;
    out.r0 = r0 * (kAstronomicalUnit / 1000.0);
    out.d0 = d0 * (kAstronomicalUnit / 1000.0);
    out.cosf2 = cosf2;
    double d = s0 * s0 + de * de - dm * dm;
    d = d > 0 ? std::sqrt(d) : 0;
    const double s = s0 - d;
    double xs[3];
    for (int i = 0; i <= 2; i++) xs[i] = rm[i] + s * e[i];
    for (int i = 0; i <= 2; i++) xst[i] = xs[i];
    xst[2] *= earthobl;
    CartesianToPolar(xst, xst);
    if (niter == 0) {
      const double cosfi = std::cos(xst[1]);
      const double sinfi = std::sin(xst[1]);
      const double eobl = kEarthOblateness;
      const double cc = 1 / std::sqrt(cosfi * cosfi + (1 - eobl) * (1 - eobl) * sinfi * sinfi);
      earthobl = (1 - eobl) * (1 - eobl) * cc;
    }
  }
  PolarToCartesian(xst, xst);
  double x[3];
  for (int i = 0; i <= 2; i++) x[i] = rmt[i] - xst[i];
  const double s = std::sqrt(SquareSum(x));
  out.dcore0 = (s / dsmt * (drad * 2 - dmoon) - dmoon) * cosf1;
  out.dcore0 *= kAstronomicalUnit / 1000.0;
  return true;
}

// The library's find_zero: the offsets of the two zeros of the parabola
// through three samples dx apart, counted from the middle one less dx;
// false where it has none.
bool ZerosOffsets(double y00, double y11, double y2, double dx, double& dxret, double& dxret2) {
  const double c = y11;
  const double b = (y2 - y00) / 2.0;
  const double a = (y2 + y00) / 2.0 - c;
  if (b * b - 4 * a * c < 0) return false;
  const double x1 = (-b + std::sqrt(b * b - 4 * a * c)) / 2 / a;
  const double x2 = (-b - std::sqrt(b * b - 4 * a * c)) / 2 / a;
  dxret = (x1 - 1) * dx;
  dxret2 = (x2 - 1) * dx;
  return true;
}

}  // namespace

std::optional<TotalityEnds> TotalityBeginsAndEnds(double greatestJd) {
  char error[AS_MAXCH] = {};
  const double de = 6378.140;  // km
  // How far the core shadow's edge is from touching the Earth's limb.
  const auto touching = [&](double t, double& dc) {
    Shadow shadow{};
    if (!ShadowAt(t, shadow, error)) return false;
    dc = std::fabs(shadow.d0) / 2 + de / shadow.cosf2 - shadow.r0;
    return true;
  };
  const double dta = 2.0 / 24.0;
  const double dtb = 10.0 / 24.0 / 60.0 / 3.0;
  double dc[3];
  double t = greatestJd - dta;
  for (int i = 0; i <= 2; i++, t += dta) {
    if (!touching(t, dc[i])) return std::nullopt;
  }
  double dt1 = 0, dt2 = 0;
  // Where the parabola has no zeros, the library goes on with those of its
  // eclipse's begin and end, which are not worked out here.
  if (!ZerosOffsets(dc[0], dc[1], dc[2], dta, dt1, dt2)) return std::nullopt;
  double ends[2] = {greatestJd + dt1 + dta, greatestJd + dt2 + dta};
  double dt = dtb;
  for (int m = 0; m < 3; m++, dt /= 3) {
    for (double& end : ends) {
      t = end - dt;
      for (int i = 0; i < 2; i++, t += dt) {
        if (!touching(t, dc[i])) return std::nullopt;
      }
      end -= dc[1] / ((dc[1] - dc[0]) / dt);
    }
  }
  return TotalityEnds{ends[0], ends[1]};
}

namespace {

// Whether the total solar eclipse found at a lunation is hybrid, as the
// library's search tells; nothing where a step fails or goes where the
// library's would not, and the library's own search is to be asked.
std::optional<bool> IsHybrid(const LunationResult& total) {
  const std::optional<TotalityEnds> ends = TotalityBeginsAndEnds(total.jd);
  if (!ends) return std::nullopt;
  char error[AS_MAXCH] = {};
  Shadow atBegin{}, atEnd{};
  if (!ShadowAt(ends->begin, atBegin, error) || !ShadowAt(ends->end, atEnd, error)) return std::nullopt;
  return total.coreShadow * atBegin.dcore0 < 0 || total.coreShadow * atEnd.dcore0 < 0;
}

// The lunar eclipse at the full moon after new moon k, as
// swe_lun_eclipse_when finds it.
LunationResult LunarAtLunation(double k, char* error) {
  const double kk = k + 0.5;
  const double T = kk / 1236.85, T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  double F = swe_degnorm(160.7108 + 390.67050274 * kk - 0.0016341 * T2 - 0.00000227 * T3 + 0.000000011 * T4);
  double tjd = 2451550.09765 + 29.530588853 * kk + 0.0001337 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;
  double M = swe_degnorm(2.5534 + 29.10535669 * kk - 0.0000218 * T2 - 0.00000011 * T3);
  double Mm = swe_degnorm(201.5643 + 385.81693528 * kk + 0.1017438 * T2 + 0.00001239 * T3 + 0.000000058 * T4);
  double Om = swe_degnorm(124.7746 - 1.56375580 * kk + 0.0020691 * T2 + 0.00000215 * T3);
  const double E = 1 - 0.002516 * T - 0.0000074 * T2;
  double A1 = swe_degnorm(299.77 + 0.107408 * kk - 0.009173 * T2);
  M *= kDegToRad;
  Mm *= kDegToRad;
  F *= kDegToRad;
  Om *= kDegToRad;
  const double F1 = F - 0.02665 * std::sin(Om) * kDegToRad;
  A1 *= kDegToRad;
  tjd = tjd - 0.4075 * std::sin(Mm) + 0.1721 * E * std::sin(M) + 0.0161 * std::sin(2 * Mm) -
        0.0097 * std::sin(2 * F1) + 0.0073 * E * std::sin(Mm - M) - 0.0050 * E * std::sin(Mm + M) -
        0.0023 * std::sin(Mm - 2 * F1) + 0.0021 * E * std::sin(2 * M) + 0.0012 * std::sin(Mm + 2 * F1) +
        0.0006 * E * std::sin(2 * Mm + M) - 0.0004 * std::sin(3 * Mm) - 0.0003 * E * std::sin(M + 2 * F1) +
        0.0003 * std::sin(A1) - 0.0002 * E * std::sin(M - 2 * F1) - 0.0002 * E * std::sin(2 * Mm - M) -
        0.0002 * std::sin(Om);
  // The greatest eclipse: the least selenocentric distance between the
  // edges of the Sun and the Earth.
  const double dtstart = (tjd < 2100000 || tjd > 2500000) ? 5 : 0.1;
  for (double dt = dtstart; dt > 0.001; dt /= 4) {
    double dc[3];
    double t = tjd - dt;
    for (int i = 0; i <= 2; i++, t += dt) {
      double xs[6], xm[6], xa[3], xb[3];
      if (swe_calc(t, SE_SUN, kEquatorialXyz, xs, error) < 0 || swe_calc(t, SE_MOON, kEquatorialXyz, xm, error) < 0) {
        return {AtLunation::kFailed};
      }
      for (int m = 0; m < 3; m++) {
        xs[m] -= xm[m];  // the selenocentric Sun
        xm[m] = -xm[m];  // the selenocentric Earth
      }
      const double ds = std::sqrt(xs[0] * xs[0] + xs[1] * xs[1] + xs[2] * xs[2]);
      const double dm = std::sqrt(xm[0] * xm[0] + xm[1] * xm[1] + xm[2] * xm[2]);
      for (int m = 0; m < 3; m++) {
        xa[m] = xs[m] / ds;
        xb[m] = xm[m] / dm;
      }
      dc[i] = std::acos(DotProductUnit(xa, xb)) * kRadToDeg;
      const double rearth = std::asin(kEarthRadius / dm) * kRadToDeg;
      const double rsun = std::asin(kSunRadius / ds) * kRadToDeg;
      dc[i] -= (rearth + rsun);
    }
    tjd += VertexOffset(dc[0], dc[1], dc[2], dt) + dt;
  }
  ToUniversalTime(tjd, error);
  double attr[20] = {};
  const int32_t flags = swe_lun_eclipse_how(tjd, kEphemeris, nullptr, attr, error);
  if (flags < 0) return {AtLunation::kFailed};
  if (flags == 0) return {AtLunation::kNone};
  return {AtLunation::kEclipse, flags, tjd};
}

// The next eclipse of the kind after jd, as the library's search from jd
// finds it: its flags (negative on failure, with the library's text in
// error) and tret[0], its greatest eclipse (UT); 0 where none can come at or
// before toJd (the lunations are taken in time order, and a greatest eclipse
// comes no sooner than kMeanToGreatestDays before its lunation's mean
// moment). Lunations that EclipsePossibleAtLunation drops are passed over,
// as are those the library's own search passes over.
//
// A search from the day after an eclipse starts a lunation or two before
// it, as the library's does, and so comes to that eclipse's lunation again;
// what a lunation gave is kept in seen and not worked out twice. The same
// positions at the same instants give the same figures, whatever was asked
// of the library in between (the bit-for-bit test over the whole range
// holds this).
using SeenLunations = std::unordered_map<int64_t, LunationResult>;
int32_t NextEclipse(ScanEventKind kind, double jd, double toJd, SeenLunations& seen, double* tret, char* error) {
  const double phase = kind == ekLunarEclipse ? 0.5 : 0;
  for (int64_t k = FirstLunationOfSearch(jd);; ++k) {
    const auto lunation = static_cast<double>(k);
    if (MeanLunation(lunation + phase) - kMeanToGreatestDays > toJd) return 0;
    if (!NearANode(lunation + phase) || !EclipsePossibleAtLunation(kind, k)) continue;
    auto known = seen.find(k);
    if (known == seen.end()) {
      const LunationResult result =
          kind == ekLunarEclipse ? LunarAtLunation(lunation, error) : SolarAtLunation(lunation, error);
      if (result.outcome == AtLunation::kFailed) return LibrarySearch(kind, jd, tret, error);
      known = seen.emplace(k, result).first;
    }
    const LunationResult& found = known->second;
    if (found.outcome == AtLunation::kNone || found.jd <= jd + 0.0001) continue;
    int32_t flags = found.flags;
    if (kind == ekSolarEclipse && (flags & SE_ECL_TOTAL)) {
      // Where the test of a hybrid eclipse cannot be taken as the library
      // takes it, its own search from a day before comes to this lunation
      // first and tells.
      const std::optional<bool> hybrid = IsHybrid(found);
      if (!hybrid) return LibrarySearch(kind, found.jd - 1, tret, error);
      if (*hybrid) flags = (flags | SE_ECL_ANNULAR_TOTAL) & ~SE_ECL_TOTAL;
    }
    tret[0] = found.jd;
    return flags;
  }
}

// The kind's eclipses within [fromMinute, toMinute] (Unix minutes), in time
// order. A search starts a day before the stretch, so that an eclipse at its
// first minute is not lost to the library's own start test, and a day after
// the last eclipse found; the next eclipse of a kind comes a lunation later
// at the earliest.
// wholeSearches: the library's whole searches alone, each until its eclipse
// lies past the stretch.
void SearchKind(ScanEventKind kind, int64_t fromMinute, int64_t toMinute, bool wholeSearches, EclipseSearch& out) {
  const double toJd = JdOfUnixSecond(toMinute * 60 + 59);
  double jd = JdOfUnixSecond(fromMinute * 60) - 1;
  SeenLunations seen;
  for (;;) {
    double tret[10] = {};
    char error[AS_MAXCH] = {};
    const int32_t flags =
        wholeSearches ? LibrarySearch(kind, jd, tret, error) : NextEclipse(kind, jd, toJd, seen, tret, error);
    if (flags == 0) return;
    if (flags < 0) {
      if (!LibraryAnswersAt(toJd) && out.Error.empty()) {
        out.Error = error[0] != '\0' ? error : "the eclipse search failed";
      }
      return;
    }
    const int64_t second = UnixSecondOfJd(tret[0]);
    if (FloorMinute(second) > toMinute) return;
    if (FloorMinute(second) >= fromMinute) {
      out.Eclipses.push_back(Eclipse{FindEclipseType(kind, TypeOf(kind, flags)), second, tret[0]});
    }
    jd = tret[0] + 1;
  }
}

EclipseSearch Search(int64_t fromUtSecond, int64_t toUtSecond, bool wholeSearches) {
  EclipseSearch found;
  for (const ScanEventKind kind : EclipseKinds) {
    SearchKind(kind, FloorMinute(fromUtSecond), FloorMinute(toUtSecond), wholeSearches, found);
  }
  std::stable_sort(found.Eclipses.begin(), found.Eclipses.end(),
                   [](const Eclipse& a, const Eclipse& b) { return a.UtSecond < b.UtSecond; });
  return found;
}

}  // namespace

EclipseSearch FindEclipses(int64_t fromUtSecond, int64_t toUtSecond) {
  return Search(fromUtSecond, toUtSecond, false);
}

EclipseSearch FindEclipsesWithWholeSearches(int64_t fromUtSecond, int64_t toUtSecond) {
  return Search(fromUtSecond, toUtSecond, true);
}

}  // namespace lunokrai
