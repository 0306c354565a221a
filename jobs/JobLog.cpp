#include "jobs/JobLog.h"

Q_LOGGING_CATEGORY(lcJobs, "orvalo.jobs", QtInfoMsg)
