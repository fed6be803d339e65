#pragma once

#include "logic/state_holder.h"
#include "repository/api/iptv.h"
#include "repository/models/category.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <variant>

class QQmlEngine;
class QJSEngine;

struct CatyState
{
    Q_GADGET
    QML_ANONYMOUS

public:
    QList<CategoryModel> movies;
    QList<CategoryModel> lives;
    QList<CategoryModel> series;

    CatyState copyWith(std::optional<QList<CategoryModel>> newLives, std::optional<QList<CategoryModel>> newMovies,
                       std::optional<QList<CategoryModel>> newSeries) const
    {
        return CatyState{newMovies.value_or(movies), newLives.value_or(lives), newSeries.value_or(series)};
    }
};

struct InitialCatyEvent
{};
struct DownloadLiveEvent
{};
struct DownloadMovieEvent
{};
struct DownloadSerieEvent
{};
// The category's row id (as text), its type ("lives", "movies", "series") and the new mark.
struct UpdateHideCatyEvent
{
    QString id;
    QString type;
    QString value;
};
struct UpdateParentalEvent
{
    QString id;
    QString type;
    QString value;
};
using CatyEvent = std::variant<InitialCatyEvent, DownloadLiveEvent, DownloadMovieEvent, DownloadSerieEvent,
                               UpdateHideCatyEvent, UpdateParentalEvent>;

// The active account's three category lists: read from the store, downloaded from the
// panel, and the hidden and locked marks of single categories. Handlers run concurrently.
class CatyBloc : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(CatyState state READ state NOTIFY stateChanged)

public:
    // No default constructor: QML must take the shared instance from create(), which Qt 6.4
    // bypasses for default-constructible singletons. Tests build their own with a parent.
    explicit CatyBloc(QObject *parent);
    static CatyBloc *instance();
    static CatyBloc *create(QQmlEngine *, QJSEngine *);

    const CatyState &state() const { return m_state.get(); }
    void add(CatyEvent event);

Q_SIGNALS:
    void stateChanged();

private:
    enum class Kind { Lives, Movies, Series };
    QCoro::Task<> onInitial();
    QCoro::Task<> onDownload(Kind kind);
    QCoro::Task<> onUpdateMark(bool hide, QString id, QString type, QString value);
    void publishList(Kind kind, QList<CategoryModel> list);

    IpTvApi m_api;
    StateSlot<CatyState> m_state;
};
