#pragma once

#include "logic/state_holder.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

struct DownloadState
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(int lives MEMBER lives)
    Q_PROPERTY(int movies MEMBER movies)
    Q_PROPERTY(int series MEMBER series)
    // QML cannot reach the enum of an anonymous value type: the kinds as flags.
    Q_PROPERTY(bool livesLoading READ livesLoading)
    Q_PROPERTY(bool moviesLoading READ moviesLoading)
    Q_PROPERTY(bool seriesLoading READ seriesLoading)
    Q_PROPERTY(bool anyLoading READ anyLoading)
    Q_PROPERTY(bool allDone READ allDone)

public:
    enum Kind { DownloadInitial, DoLivesLoading, DoMoviesLoading, DoSeriesLoading, DownloadAllDone };
    Q_ENUM(Kind)

    Kind kind = DownloadInitial;
    // Counts of the active account's stored content, with DownloadAllDone.
    int lives = 0;
    int movies = 0;
    int series = 0;

    bool livesLoading() const { return kind == DoLivesLoading; }
    bool moviesLoading() const { return kind == DoMoviesLoading; }
    bool seriesLoading() const { return kind == DoSeriesLoading; }
    bool anyLoading() const { return livesLoading() || moviesLoading() || seriesLoading(); }
    bool allDone() const { return kind == DownloadAllDone; }
};

// Downloads the three content lists of the active account into the database and publishes
// the stored counts. Operations finish after their last state is published.
class DownloadCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(DownloadState state READ state NOTIFY stateChanged)

public:
    // No default constructor: QML must take the shared instance from create(), which Qt 6.4
    // bypasses for default-constructible singletons. Tests build their own with a parent.
    explicit DownloadCubit(QObject *parent);
    static DownloadCubit *instance();
    static DownloadCubit *create(QQmlEngine *, QJSEngine *);

    const DownloadState &state() const { return m_state.get(); }

    QCoro::Task<> initialSizeData();
    QCoro::Task<> downloadLives();
    QCoro::Task<> downloadMovies();
    QCoro::Task<> downloadSeries();

Q_SIGNALS:
    void stateChanged();

private:
    StateSlot<DownloadState> m_state;
};
