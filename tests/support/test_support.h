#pragma once

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

// Collects every log line written while it lives, so tests can check what was (and was
// not) logged.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    QStringList lines() const;
    bool contains(const QString &text) const;
    void clear();

private:
    QtMessageHandler m_previous;
};

// Points the database and the preferences at a fresh temporary folder for this test
// process. Call once from initTestCase(), before any store is used.
void useFreshDataDirectory();
