#pragma once

class QQmlApplicationEngine;

// Loads the application's root window into the host's engine. Returns false when it could
// not be created.
bool startApp(QQmlApplicationEngine &engine);
