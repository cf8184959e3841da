// FirstReportOf (report_once.h): the paths already reported, for the whole run. Main thread only.
#include "platform/base/report_once.h"

#include <set>
#include <string>

bool FirstReportOf(const char* path) {
    static std::set<std::string> reported;
    return reported.insert(path ? path : "").second;
}
