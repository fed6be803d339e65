#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>

namespace {
QMutex s_mutex;
QStringList s_lines;
QtMessageHandler s_forward = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&s_mutex);
        s_lines.append(message);
    }
    if (s_forward)
        s_forward(type, context, message);
}
} // namespace

LogCapture::LogCapture()
{
    m_previous = qInstallMessageHandler(collect);
    s_forward = m_previous;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    s_forward = nullptr;
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&s_mutex);
    return s_lines;
}

bool LogCapture::contains(const QString &text) const
{
    const QStringList all = lines();
    return std::any_of(all.begin(), all.end(), [&](const QString &line) { return line.contains(text); });
}

void LogCapture::clear()
{
    QMutexLocker lock(&s_mutex);
    s_lines.clear();
}

void useFreshDataDirectory()
{
    // Lives until the process ends; removed then.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zentrova-test-XXXXXX"));
    qputenv("ZENTROVA_DATA_DIR", dir.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + QStringLiteral("/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + QStringLiteral("/config"));
    QCoreApplication::setOrganizationName(QStringLiteral("ZentrovaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("ZentrovaTest"));
}
