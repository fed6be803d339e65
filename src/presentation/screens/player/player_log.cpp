/*
 * Defines the player logging category under the name given here.
 */
#include "player_log.h"

Q_LOGGING_CATEGORY(lcPlayer, "zentrova.player")
