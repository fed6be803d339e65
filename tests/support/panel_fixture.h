#pragma once

#include <QJsonArray>
#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// The local panel server (tools/panel_server.py) started for a test: on free loopback
// ports, with the login reporting a second port, as real panels do.
class PanelFixture
{
public:
    struct Options
    {
        int lives = 120;
        int movies = 300;
        int series = 60;
        bool media = false; // make the media at start (players need it)
        QStringList extraArguments;
        // Serve over TLS too, on a port of its own that the login names as its https port,
        // with a self-signed certificate for 127.0.0.1 made for this panel alone.
        bool tls = false;
    };

    explicit PanelFixture(Options options);
    PanelFixture()
        : PanelFixture(Options{})
    {}
    ~PanelFixture();

    // Scheme, host and port the login is sent to, e.g. "http://127.0.0.1:41234".
    QString address() const;
    int port() const { return m_port; }
    int reportedPort() const { return m_reportedPort; }
    // With Options::tls: the TLS port, and its address, e.g. "https://127.0.0.1:41235".
    int tlsPort() const { return m_tlsPort; }
    QString httpsAddress() const;
    // Makes this process trust the panel's certificate: it joins the CA certificates of the
    // default TLS configuration, which every request made afterwards starts from.
    void trustCertificate() const;
    static QString username() { return QStringLiteral("demo"); }
    static QString password() { return QStringLiteral("demo"); }

    // The next `count` requests of the target (an action, "login", "live", "movie", ...)
    // misbehave: mode "status" (with `status`), "empty", "hang", "cut", "malformed", "slow".
    // A "slow" answer trickles at `rate` bytes a second (4096 by default) and is cut after
    // `seconds` (300 by default); "hang" holds for `seconds`.
    void misbehave(const QString &target, const QString &mode, int status = 0, int count = 0, int seconds = 0,
                   int rate = 0);
    void reset();

    // The next stream requests of `target` ("live", "movie", "series", "timeshift",
    // "segment") meet a fault (tools/README.md): "close" (closed at once), "error" (answers
    // `status` for `seconds`), "cut-after" (closed after `seconds` or `bytes` of body),
    // "stall" (the same, then held open without data). `count` requests, 1 when 0. With
    // `then`, after the faults already set for the target.
    struct StreamFault
    {
        QString mode;
        QString target = QStringLiteral("live");
        int count = 0;
        int seconds = 0;
        qint64 bytes = 0;
        int status = 0;
        bool then = false;
    };
    void streamFault(const StreamFault &fault);
    // Live HLS addresses are answered with the endless MPEG-TS stream: one connection per
    // playing channel, which streamConnections counts. reset() ends it.
    void liveAsTs(bool on);
    // Stream bodies served now, and the most at once since the last call with `resetPeak`.
    struct StreamConnections
    {
        int open = -1;
        int peak = -1;
    };
    StreamConnections streamConnections(bool resetPeak = false);
    // The requests received so far: objects with method, path, query (raw, as sent), port.
    QJsonArray requests();
    void clearRequests();

private:
    QByteArray control(const QString &pathAndQuery);

    QProcess m_process;
    std::unique_ptr<QTemporaryDir> m_certificateFolder;
    QSslCertificate m_certificate;
    int m_port = 0;
    int m_reportedPort = 0;
    int m_tlsPort = 0;
};
