#pragma once

#include "repository/api/panel_failure.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The whole catalogue of the active account downloaded again, one list after the other:
// live channels, movies, series, then the programme guide; then the stored counts are
// published and the category lists read afresh. The home screen's first download and the download page run it.
namespace CatalogueRefresh {

// The lists that could not be stored ("lives", "movies", "series") with why.
using Failures = QList<std::pair<QString, PanelFailure>>;

// Runs the whole sequence. `goOn` is asked after every step; when it answers false the
// sequence stops there and the answer is nothing.
QCoro::Task<std::optional<Failures>> run(std::function<bool()> goOn);

// What the user is told of failed lists: per reason, the lists that failed for it and
// why, one line each, in the interface language.
QString failureMessage(const Failures &failures);

} // namespace CatalogueRefresh
