#pragma once
// The observer's personal factor k against the international sunspot number, computed the
// same way for the window and the command line:
// 1. common days: the station's r present and above 0 on an observed day of the month, and
//    the international daily number SN at least 0;
// 2. the daily ratios k_i = SN_i / r_i, their mean and standard deviation (population form),
//    only with at least 3 common days;
// 3. every k_i farther than one standard deviation from the mean is dropped; k is the mean
//    of the rest, n how many were kept and sigma their standard deviation;
// 4. k_LS = sum(SN_i r_i) / sum(r_i^2) over all common days (least squares through zero).
// k is never written into a protocol: the report stays raw.

#include "sheet/ProtocolSheet.h"
#include "silso/SilsoReader.h"

#include <QString>
#include <optional>
#include <vector>

namespace stats {

struct CommonDay {
  int year = 0, month = 0, day = 0;
  double r = 0, sn = 0;
};

// The common days of one protocol (its month and year from the header) with a daily file.
std::vector<CommonDay> CommonDays(const sheet::ProtocolSheet &sheet, const silso::Series &daily);

struct PersonalK {
  int common = 0;                       // common days found
  int n = 0;                            // ratios kept
  std::optional<double> k, sigma, kLS;  // none with fewer than 3 common days
};
// The common days of every protocol of a station in a folder (by the file name's station
// number) whose month lies from (fromYear, fromMonth) to (toYear, toMonth); protocols that
// cannot be read are passed over.
std::vector<CommonDay> CommonDaysOfStation(const QString &directory, const QString &station, int fromYear,
                                           int fromMonth, int toYear, int toMonth,
                                           const silso::Series &daily);

PersonalK ComputePersonalK(const std::vector<CommonDay> &days);

// "k=0,800 n=10 sigma=0,000 kLS=0,800", or "málo společných dnů (n=2)".
QString FormatPersonalK(const PersonalK &k);

// The method in one sentence, for the panel.
QString PersonalKMethod();

}  // namespace stats
