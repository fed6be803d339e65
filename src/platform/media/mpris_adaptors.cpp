/*
 * Binds the two D-Bus faces of the MPRIS object to the service. The root adaptor answers with
 * fixed identity values. The player adaptor reads each property from the service's property map
 * and sends each control to the service's current session, doing nothing while no session is open.
 */
#include "platform/media/mpris_adaptors.h"

#include "platform/media/mpris_service.h"

MprisRootAdaptor::MprisRootAdaptor(MprisService *service)
    : QDBusAbstractAdaptor(service)
{}

QString MprisRootAdaptor::identity() const
{
    return QStringLiteral("Zentrova");
}

QString MprisRootAdaptor::desktopEntry() const
{
    return MprisService::kDesktopEntry;
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService *service)
    : QDBusAbstractAdaptor(service)
    , m_service(service)
{}

QVariant MprisPlayerAdaptor::value(const char *name) const
{
    // The map is built afresh on each read, so every value reflects the current session; a name
    // the map lacks yields an invalid QVariant.
    return m_service->playerProperties().value(QString::fromLatin1(name));
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    m_service->setVolume(volume);
}

qlonglong MprisPlayerAdaptor::position() const
{
    return m_service->position();
}

void MprisPlayerAdaptor::Next()
{
    if (MediaSession *session = m_service->session())
        session->next();
}

void MprisPlayerAdaptor::Previous()
{
    if (MediaSession *session = m_service->session())
        session->previous();
}

void MprisPlayerAdaptor::Pause()
{
    if (MediaSession *session = m_service->session())
        session->pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    if (MediaSession *session = m_service->session())
        session->playPause();
}

void MprisPlayerAdaptor::Stop()
{
    if (MediaSession *session = m_service->session())
        session->stop();
}

void MprisPlayerAdaptor::Play()
{
    if (MediaSession *session = m_service->session())
        session->play();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    m_service->seek(Offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    m_service->setPosition(TrackId.path(), Position);
}
