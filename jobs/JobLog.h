#pragma once
// The debug log of the jobs: every change of state, and every line a state did not expect
// (which is ignored). Switched on with QT_LOGGING_RULES="orvalo.jobs.debug=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcJobs)
