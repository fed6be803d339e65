/*
 * Runs the Python panel server as a child process on ports the system chooses and learns them from
 * a line the server prints on its standard output. It then drives the server over HTTP: every
 * control call is a blocking GET under /_control/ on the plain port. With TLS, openssl writes a
 * self-signed certificate into a temporary directory that lives as long as the fixture.
 * trustCertificate adds that certificate to the process's default TLS configuration. The
 * destructor stops the server, and a parent-death signal stops it when the process ends without
 * the destructor.
 */
#include "support/panel_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>

#ifndef ZENTROVA_SOURCE_DIR
#error "ZENTROVA_SOURCE_DIR must name the source tree"
#endif

namespace {

// Writes a throw-away self-signed certificate for 127.0.0.1 and its key as PEM files.
void makeCertificate(const QString &certificate, const QString &key)
{
    QProcess openssl;
    // openssl's error output goes to this process's standard error; its standard output is not
    // read.
    openssl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), certificate});
    // Any of three outcomes counts as failure: still running after 60 s, a crash, or a non-zero
    // exit code.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        qFatal("openssl could not make the panel's certificate");
}

} // namespace

PanelFixture::PanelFixture(Options options)
{
    // Port 0 for both ports makes the server pick free ones; the counts set how many lives, movies
    // and series it serves.
    QStringList arguments{QStringLiteral(ZENTROVA_SOURCE_DIR "/tools/panel_server.py"),
                          QStringLiteral("--port"),
                          QStringLiteral("0"),
                          QStringLiteral("--extra-port"),
                          QStringLiteral("0"),
                          QStringLiteral("--lives"),
                          QString::number(options.lives),
                          QStringLiteral("--movies"),
                          QString::number(options.movies),
                          QStringLiteral("--series"),
                          QString::number(options.series)};
    // Without Options::media the server gets --lazy-media.
    if (!options.media)
        arguments << QStringLiteral("--lazy-media");
    if (options.tls) {
        // The directory is a member so the PEM files outlive this constructor while the server
        // reads them.
        m_certificateFolder = std::make_unique<QTemporaryDir>();
        const QString certificate = m_certificateFolder->filePath(QStringLiteral("panel.pem"));
        const QString key = m_certificateFolder->filePath(QStringLiteral("panel.key"));
        makeCertificate(certificate, key);
        // The first certificate in the file is taken; an empty file gives a null certificate and
        // ends the run.
        m_certificate = QSslCertificate::fromPath(certificate).value(0);
        if (m_certificate.isNull())
            qFatal("the panel's certificate cannot be read");
        arguments << QStringLiteral("--tls-port") << QStringLiteral("0") << QStringLiteral("--cert") << certificate
                  << QStringLiteral("--key") << key;
    }
    // Extra arguments go last, after every argument the fixture sets itself.
    arguments << options.extraArguments;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that aborts (a sanitizer report, qFatal) never runs the destructor below: the
    // server then ends with it instead of holding CTest's output open until the time-out.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start(QStringLiteral("python3"), arguments);
    if (!m_process.waitForStarted(10000))
        qFatal("the panel server did not start");

    static const QRegularExpression listening(
        QStringLiteral(R"(listening http://127\.0\.0\.1:(\d+) reported_port=(\d+)(?: tls_port=(\d+))?\n)"));
    QElapsedTimer waited;
    waited.start();
    QByteArray output;
    // Waits up to 300 s in 1 s slices. Output accumulates and is matched again on each pass, so a
    // line split across reads still matches.
    while (waited.elapsed() < 300000) {
        m_process.waitForReadyRead(1000);
        output += m_process.readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            m_port = match.captured(1).toInt();
            m_reportedPort = match.captured(2).toInt();
            // Without TLS the group is absent, captured() is empty, and toInt gives 0.
            m_tlsPort = match.captured(3).toInt();
            return;
        }
        // A server that has exited cannot print the line, so the loop stops early.
        if (m_process.state() == QProcess::NotRunning)
            break;
    }
    qFatal("the panel server did not say where it listens");
}

PanelFixture::~PanelFixture()
{
    // Asks with SIGTERM first, kills after 5 s, and then waits up to 2 s more for the process to
    // end.
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(2000);
}

QString PanelFixture::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString PanelFixture::httpsAddress() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_tlsPort);
}

// Changes the process-wide default configuration, so it also reaches requests in later tests in
// the same process.
void PanelFixture::trustCertificate() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(m_certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

// Blocks in a local event loop until the reply finishes or 10 s pass. After a time-out, readAll
// returns whatever has arrived, which may be nothing. The reply is deleted before the manager it
// belongs to is destroyed.
QByteArray PanelFixture::control(const QString &pathAndQuery)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(address() + QStringLiteral("/_control/") + pathAndQuery)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    delete reply;
    return body;
}

void PanelFixture::misbehave(const QString &target, const QString &mode, int status, int count, int seconds, int rate)
{
    // A zero number is left out of the query, so the server applies its own default for it.
    QString query = QStringLiteral("misbehave?action=%1&mode=%2").arg(target, mode);
    if (status)
        query += QStringLiteral("&status=%1").arg(status);
    if (count)
        query += QStringLiteral("&count=%1").arg(count);
    if (seconds)
        query += QStringLiteral("&seconds=%1").arg(seconds);
    if (rate)
        query += QStringLiteral("&rate=%1").arg(rate);
    control(query);
}

void PanelFixture::reset()
{
    control(QStringLiteral("reset"));
}

QJsonArray PanelFixture::requests()
{
    // A body that is not a JSON array gives an empty array.
    const QJsonDocument document = QJsonDocument::fromJson(control(QStringLiteral("requests")));
    return document.array();
}

void PanelFixture::clearRequests()
{
    control(QStringLiteral("clear-requests"));
}

void PanelFixture::streamFault(const StreamFault &fault)
{
    // Zero numbers are left out as in misbehave: mode "cut-after" with bytes 1000 gives
    // "stream-fault?mode=cut-after&target=live&bytes=1000".
    QString query = QStringLiteral("stream-fault?mode=%1&target=%2").arg(fault.mode, fault.target);
    const std::pair<const char *, qint64> numbers[] = {
        {"count", fault.count}, {"seconds", fault.seconds}, {"bytes", fault.bytes}, {"status", fault.status}};
    for (const auto &[name, value] : numbers) {
        if (value)
            query += QStringLiteral("&%1=%2").arg(QLatin1String(name)).arg(value);
    }
    if (fault.then)
        query += QStringLiteral("&then=1");
    control(query);
}

void PanelFixture::liveAsTs(bool on)
{
    control(QStringLiteral("live-as-ts?on=") + (on ? QStringLiteral("1") : QStringLiteral("0")));
}

PanelFixture::StreamConnections PanelFixture::streamConnections(bool resetPeak)
{
    const QJsonObject answer = QJsonDocument::fromJson(control(QStringLiteral("stream-connections")
                                                               + (resetPeak ? QStringLiteral("?reset=1") : QString())))
                                   .object();
    // A field missing from the answer, or an answer that is not JSON, leaves -1.
    return {answer.value(QStringLiteral("open")).toInt(-1), answer.value(QStringLiteral("peak")).toInt(-1)};
}
