#pragma once

#include <QLoggingCategory>

// The player pages' and overlays' log lines ("VIDEO ERROR: ...", "CHANGE AUDIO ...").
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
