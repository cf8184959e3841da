// One message per file and run. The scenes load their files again every time they begin, so a missing
// or broken file would otherwise be reported once per battle; the first report says all there is.
#pragma once

// True the first time it is asked about `path` in this run, false ever after.
bool FirstReportOf(const char* path);
