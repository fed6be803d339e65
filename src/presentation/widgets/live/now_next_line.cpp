/*
 * NowNextLine objects ask for the running and next programme of their channel. NowNextBatch
 * gathers every ask made before the event loop turns and sends them as one EpgLocale::nowNext call
 * with the global offset. It hands each answer back to its line by position. A line asks again
 * when its channel changes, when GuideNotice tells, when all downloads are done, or when its end
 * timer fires. A minute timer re-emits changed so that progress moves along.
 */
#include "now_next_line.h"

#include "guide_notice.h"
#include "logic/cubits/download_cubit.h"
#include "repository/db/shared_pref.h"
#include "repository/locale/epg_locale.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <limits>

// The lines waiting for an answer, asked together on the next turn of the event loop.
class NowNextBatch
{
public:
    // Only the first add of a turn schedules the zero-delay send; later adds just append.
    static void add(NowNextLine *line)
    {
        QList<QPointer<NowNextLine>> &lines = waiting();
        // std::exchange empties the waiting list before sending, so lines that ask during the send
        // start a new batch.
        if (lines.isEmpty())
            QTimer::singleShot(0, [] { send(std::exchange(waiting(), {})); });
        lines.append(line);
    }

private:
    static QList<QPointer<NowNextLine>> &waiting()
    {
        static QList<QPointer<NowNextLine>> lines;
        return lines;
    }

    static QCoro::Task<> send(QList<QPointer<NowNextLine>> lines)
    {
        QList<EpgLocale::ChannelRef> refs;
        QList<QPointer<NowNextLine>> asking;
        for (const QPointer<NowNextLine> &line : std::as_const(lines)) {
            // Lines destroyed before the send are skipped, so refs and asking stay aligned index
            // by index.
            if (!line)
                continue;
            refs.append({line->m_epgChannelId, line->m_name});
            asking.append(line);
        }
        // No live line is left, so nothing is read.
        if (refs.isEmpty())
            co_return;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QList<EpgLocale::NowNext> answers;
        try {
            answers = co_await EpgLocale::nowNext(refs, now, SharedPreferService::guideOffsetMinutes());
        } catch (const std::exception &) {
            co_return; // no account: nothing to show
        }
        // Answers are matched to lines by position; the loop stops at the shorter list. A line
        // deleted during the await is skipped.
        for (qsizetype i = 0; i < asking.size() && i < answers.size(); ++i) {
            if (!asking[i])
                continue;
            const EpgLocale::NowNext &answer = answers[i];
            const QString next = answer.next ? answer.next->title : QString();
            // With nothing running, the title is empty, start is 0, and the next programme's start
            // is passed as stop, so the end timer fires when that programme begins.
            if (answer.now)
                asking[i]->take(answer.now->title, next, answer.now->start, answer.now->stop);
            else
                asking[i]->take(QString(), next, 0, answer.next ? std::optional(answer.next->start) : std::nullopt);
        }
    }
};

NowNextLine::NowNextLine(QObject *parent)
    : QObject(parent)
{
    connect(GuideNotice::instance(), &GuideNotice::told, this, &NowNextLine::ask);
    m_ends.setSingleShot(true);
    connect(&m_ends, &QTimer::timeout, this, &NowNextLine::ask);
    m_minute.setInterval(std::chrono::minutes(1));
    connect(&m_minute, &QTimer::timeout, this, &NowNextLine::changed);
    // A download (the guide's among them) has ended: what runs may have changed.
    DownloadCubit *download = DownloadCubit::instance();
    // The download pointer is captured so the lambda can read the state when the signal fires.
    connect(download, &DownloadCubit::stateChanged, this, [this, download] {
        if (download->state().allDone())
            ask();
    });
}

void NowNextLine::setEpgChannelId(const QString &id)
{
    if (id == m_epgChannelId)
        return;
    m_epgChannelId = id;
    Q_EMIT channelChanged();
    ask();
}

void NowNextLine::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT channelChanged();
    ask();
}

qreal NowNextLine::progress() const
{
    // Returns -1 when nothing runs, when no end is known, or when the end is not after the start.
    // Example: start 1000, stop 2800, now 1900 gives 900/1800 = 0.5.
    if (m_title.isEmpty() || !m_stop || *m_stop <= m_start)
        return -1;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return std::clamp(qreal(now - m_start) / qreal(*m_stop - m_start), 0.0, 1.0);
}

void NowNextLine::ask()
{
    // A pending end timer is stopped; take() arms it again with the batch's answer.
    m_ends.stop();
    NowNextBatch::add(this);
}

void NowNextLine::take(const QString &title, const QString &nextTitle, qint64 start, std::optional<qint64> stop)
{
    m_title = title;
    m_nextTitle = nextTitle;
    m_start = start;
    m_stop = stop;
    if (stop) {
        // One second past the end, so that the next read finds the next programme running.
        const qint64 wait = (*stop - QDateTime::currentSecsSinceEpoch() + 1) * 1000;
        m_ends.start(int(std::clamp<qint64>(wait, 1000, std::numeric_limits<int>::max())));
    }
    // The minute timer runs only while something is on air.
    if (m_title.isEmpty())
        m_minute.stop();
    else if (!m_minute.isActive())
        m_minute.start();
    Q_EMIT changed();
}
