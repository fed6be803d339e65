#pragma once

#include "repository/api/panel_failure.h"

#include <QCoroTask>
#include <QUrl>

#include <functional>

struct UserModel;

// Downloads the active account's whole programme guide and stores it as it arrives: the
// body is decompressed and read into programmes off the interface thread, a batch of a few
// thousand at a time, while the database thread writes the previous batch (EpgReplace); what
// readers see changes only at the end, in short swaps of a range of channels each. Memory
// stays at two batches' worth whatever the guide's size. After any failure (network, time-out, a status other than 200,
// a body that is not a guide or ends early, a failed save) the stored guide stays.
class GuideDownload
{
public:
    // `received` hears, on the interface thread, how many programmes have been read so far.
    using Progress = std::function<void(int received)>;

    // From the account's own guide address when it named one, else its panel's xmltv.php.
    static QCoro::Task<PanelFailure> run(Progress received = {});
    // From `source`: http, https, or a local file (a file: address or an absolute path).
    static QCoro::Task<PanelFailure> from(QUrl source, QString account, Progress received = {});

    // The panel's xmltv.php of the account, with its user name and password (never logged):
    // the same host, port and scheme as its player_api.php. Throws NoPanelRequest.
    static QUrl panelGuideAddress(const UserModel &account);
    // The address a user typed: an absolute path becomes a file: address; anything but http,
    // https and file is refused (empty).
    static QUrl sourceOf(const QString &typed);
};
