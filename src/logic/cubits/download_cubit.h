#pragma once

#include "logic/state_holder.h"
#include "repository/api/panel_failure.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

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
    Q_PROPERTY(bool guideLoading READ guideLoading)
    Q_PROPERTY(bool anyLoading READ anyLoading)
    // The translation key of why the last guide download failed; empty when it did not.
    Q_PROPERTY(QString guideFailureKey READ guideFailureKey)
    Q_PROPERTY(bool allDone READ allDone)
    // With DownloadAllDone after a failed download: which list ("lives", "movies" or
    // "series") and why, as the translation key of the reason; both empty otherwise.
    Q_PROPERTY(QString failedList MEMBER failedList)
    Q_PROPERTY(QString failureKey READ failureKey)

public:
    enum Kind { DownloadInitial, DoLivesLoading, DoMoviesLoading, DoSeriesLoading, DownloadAllDone, DoGuideLoading };
    Q_ENUM(Kind)

    Kind kind = DownloadInitial;
    // Counts of the active account's stored content, with DownloadAllDone.
    int lives = 0;
    int movies = 0;
    int series = 0;
    // The download that just ended failed: the counts are those of what stayed stored.
    QString failedList;
    PanelFailure failure = PanelFailure::None;
    PanelFailure guideFailure = PanelFailure::None;

    bool livesLoading() const { return kind == DoLivesLoading; }
    bool moviesLoading() const { return kind == DoMoviesLoading; }
    bool seriesLoading() const { return kind == DoSeriesLoading; }
    bool guideLoading() const { return kind == DoGuideLoading; }
    bool anyLoading() const { return livesLoading() || moviesLoading() || seriesLoading() || guideLoading(); }
    bool allDone() const { return kind == DownloadAllDone; }
    QString failureKey() const { return panelFailureKey(failure); }
    QString guideFailureKey() const { return panelFailureKey(guideFailure); }
};

// Downloads the three content lists of the active account into the database and publishes
// the stored counts. Operations finish after their last state is published.
class DownloadCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(DownloadState state READ state NOTIFY stateChanged)
    // Items of the list under way received so far (0 when none is under way). Kept apart
    // from the state, which is published once per step of a download.
    Q_PROPERTY(int received READ received NOTIFY receivedChanged)

public:
    // No default constructor: QML must take the shared instance from create(), which Qt 6.4
    // bypasses for default-constructible singletons. Tests build their own with a parent.
    explicit DownloadCubit(QObject *parent);
    static DownloadCubit *instance();
    static DownloadCubit *create(QQmlEngine *, QJSEngine *);

    const DownloadState &state() const { return m_state.get(); }
    int received() const { return m_received; }

    QCoro::Task<> initialSizeData();
    // Each answers why its list could not be stored (None when it was), and publishes it
    // with the counts.
    QCoro::Task<PanelFailure> downloadLives();
    QCoro::Task<PanelFailure> downloadMovies();
    QCoro::Task<PanelFailure> downloadSeries();
    // The guide, after the lists: its failure is published apart (the catalogue stays
    // complete without it).
    QCoro::Task<PanelFailure> downloadGuide();
    // The same on its own, from the settings.
    Q_INVOKABLE void refreshGuide();

Q_SIGNALS:
    void stateChanged();
    void receivedChanged();

private:
    QCoro::Task<> publishCounts(QString failedList, PanelFailure failure);
    // One list: its loading state, the download with the received count from 0, the counts.
    // `notSaved` is the toast of a list that arrived but could not be stored.
    QCoro::Task<PanelFailure> downloadList(DownloadState::Kind loading, QString list,
                                           QCoro::Task<PanelFailure> (*fetch)(std::function<void(int)>),
                                           QString notSaved);
    void setReceived(int received);

    StateSlot<DownloadState> m_state;
    int m_received = 0;
    PanelFailure m_guideFailure = PanelFailure::None;
};
