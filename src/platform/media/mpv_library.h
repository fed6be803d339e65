#pragma once

// libmpv is opened when it is first used, not linked: linked, its two hundred libraries (codecs,
// audio and display back-ends) were loaded and set up before the program's first line, some
// 150 ms of every start, also of starts that never play anything. The program calls libmpv's
// functions as client.h and render.h declare them; this file's definitions of them open the
// library on the first call.
namespace MpvLibrary {
// Opens the library now, e.g. on a worker thread while the splash screen waits, so that the
// first player does not pay for it. Safe to call from any thread, any number of times.
void preload();
} // namespace MpvLibrary
