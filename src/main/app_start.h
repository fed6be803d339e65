#pragma once

class QQmlApplicationEngine;

// Hands QueryApp the device type of the settings state and the stored interface scale, and
// stores the scale when the user changes it; QueryApp follows the device type from then on.
// Once; startApp calls it, and so do tests that show screens without it.
void connectQueryApp();

// Loads the application's root window into the host's engine. Returns false when it could
// not be created.
bool startApp(QQmlApplicationEngine &engine);
