// libmpv is opened when the first player is made, not linked: linked, its two hundred libraries
// (codecs, audio and display back-ends) were loaded and set up before the program's first line,
// some 150 ms of every start and 34 MB of memory, also in sessions that never play anything.
// The program calls libmpv's functions as client.h and render.h declare them; the definitions
// below open the library on the first call and hand over to its own functions.

#include <QByteArray>
#include <QtGlobal>

#include <dlfcn.h>
#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace {

// The library named by the API major version the program was built against (libmpv.so.2).
constexpr unsigned long kApiMajor = MPV_CLIENT_API_VERSION >> 16;

void *library()
{
    static void *const handle = [] {
        const QByteArray name = "libmpv.so." + QByteArray::number(kApiMajor);
        void *opened = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!opened)
            qFatal("The media library %s could not be opened: %s", name.constData(), dlerror());
        return opened;
    }();
    return handle;
}

template<typename Function>
Function resolved(const char *name)
{
    void *symbol = dlsym(library(), name);
    if (!symbol)
        qFatal("The media library has no %s: it is older than the one the program was built for", name);
    return reinterpret_cast<Function>(symbol);
}

} // namespace

// libmpv's functions, each handing over to the library's own. (A lookup inside the opened
// library finds its own functions first, so these never call themselves.)
#define ZENTROVA_MPV_FORWARD(Result, name, Parameters, Arguments) \
    Result name Parameters \
    { \
        static const auto real = resolved<decltype(&name)>(#name); \
        return real Arguments; \
    }

extern "C" {
ZENTROVA_MPV_FORWARD(mpv_handle *, mpv_create, (void), ())
ZENTROVA_MPV_FORWARD(int, mpv_initialize, (mpv_handle * ctx), (ctx))
ZENTROVA_MPV_FORWARD(void, mpv_destroy, (mpv_handle * ctx), (ctx))
ZENTROVA_MPV_FORWARD(void, mpv_terminate_destroy, (mpv_handle * ctx), (ctx))
ZENTROVA_MPV_FORWARD(const char *, mpv_error_string, (int error), (error))
ZENTROVA_MPV_FORWARD(int, mpv_set_option_string, (mpv_handle * ctx, const char *name, const char *data),
                     (ctx, name, data))
ZENTROVA_MPV_FORWARD(int, mpv_set_property_string, (mpv_handle * ctx, const char *name, const char *data),
                     (ctx, name, data))
ZENTROVA_MPV_FORWARD(int, mpv_get_property, (mpv_handle * ctx, const char *name, mpv_format format, void *data),
                     (ctx, name, format, data))
ZENTROVA_MPV_FORWARD(int, mpv_command, (mpv_handle * ctx, const char **args), (ctx, args))
ZENTROVA_MPV_FORWARD(int, mpv_observe_property,
                     (mpv_handle * mpv, uint64_t reply_userdata, const char *name, mpv_format format),
                     (mpv, reply_userdata, name, format))
ZENTROVA_MPV_FORWARD(int, mpv_request_log_messages, (mpv_handle * ctx, const char *min_level), (ctx, min_level))
ZENTROVA_MPV_FORWARD(mpv_event *, mpv_wait_event, (mpv_handle * ctx, double timeout), (ctx, timeout))
ZENTROVA_MPV_FORWARD(void, mpv_set_wakeup_callback, (mpv_handle * ctx, void (*cb)(void *d), void *d), (ctx, cb, d))
ZENTROVA_MPV_FORWARD(int, mpv_render_context_create,
                     (mpv_render_context * *res, mpv_handle *mpv, mpv_render_param *params), (res, mpv, params))
ZENTROVA_MPV_FORWARD(void, mpv_render_context_set_update_callback,
                     (mpv_render_context * ctx, mpv_render_update_fn callback, void *callback_ctx),
                     (ctx, callback, callback_ctx))
ZENTROVA_MPV_FORWARD(uint64_t, mpv_render_context_update, (mpv_render_context * ctx), (ctx))
ZENTROVA_MPV_FORWARD(int, mpv_render_context_render, (mpv_render_context * ctx, mpv_render_param *params),
                     (ctx, params))
ZENTROVA_MPV_FORWARD(void, mpv_render_context_free, (mpv_render_context * ctx), (ctx))
}
