#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The guide's settings without their pixels: the time offset of every channel, the address
// the active account takes its guide from, and a refresh of the guide alone.
class GuideSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Minutes, -12 h to +14 h, in steps of half an hour; applied where times are shown.
    Q_PROPERTY(int offsetMinutes READ offsetMinutes NOTIFY offsetChanged)
    // "+1:30", "-2:00", "0:00", in the interface language's digits (the caller's locale).
    Q_PROPERTY(QString offsetText READ offsetText NOTIFY offsetChanged)
    // The active account's own guide address; empty for its panel's.
    Q_PROPERTY(QString address READ address NOTIFY addressChanged)
    // How many of the account's live channels have a guide; counted when made and after
    // every download.
    Q_PROPERTY(int guideChannels READ guideChannels NOTIFY countedChanged)
    Q_PROPERTY(int liveChannels READ liveChannels NOTIFY countedChanged)

public:
    static constexpr int kStepMinutes = 30;

    explicit GuideSettings(QObject *parent = nullptr);

    int offsetMinutes() const;
    QString offsetText() const;
    QString address() const { return m_address; }
    int guideChannels() const { return m_guideChannels; }
    int liveChannels() const { return m_liveChannels; }

    // One step later (+1) or earlier (-1), held within the range.
    Q_INVOKABLE void stepOffset(int steps);
    // False when the text is neither empty nor an http, https or file address (nothing kept).
    Q_INVOKABLE bool setAddress(const QString &address);
    // Downloads the guide again, on its own.
    Q_INVOKABLE void refresh();

    static QString offsetTextOf(int minutes);

Q_SIGNALS:
    void offsetChanged();
    void addressChanged();
    void countedChanged();

private:
    QCoro::Task<> readAddress();
    QCoro::Task<> count();

    QString m_account;
    QString m_address;
    int m_guideChannels = 0;
    int m_liveChannels = 0;
};
