#pragma once

#include <QObject>

// Tells whatever shows the stored guide that it moved: a new guide was stored or a time
// offset (the global one or a channel's) changed. Rows and the preview's card read again.
class GuideNotice : public QObject
{
    Q_OBJECT

public:
    static GuideNotice *instance();
    void tell() { Q_EMIT told(); }

Q_SIGNALS:
    void told();

private:
    using QObject::QObject;
};
