/*
 * Destroying an MpvCore terminates and destroys its mpv handle.
 */
#include "platform/media/mpv_core.h"

#include <mpv/client.h>

MpvCore::~MpvCore()
{
    mpv_terminate_destroy(handle);
}
