#include "platform/media/video_output.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

#include <mpv/render_gl.h>

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

class MpvRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit MpvRenderer(std::shared_ptr<FrameRelay> relay)
        : m_relay(std::move(relay))
    {}

    ~MpvRenderer() override { release(); }

    // Runs on the render thread while the interface thread waits, so the player may be read.
    void synchronize(QQuickFramebufferObject *item) override
    {
        MpvPlayer *player = static_cast<VideoOutput *>(item)->player();
        std::shared_ptr<MpvCore> core = player ? player->core() : nullptr;
        if (core != m_core)
            release();
        if (!core || m_context || !QOpenGLContext::currentContext())
            return;
        m_core = std::move(core);
        mpv_opengl_init_params glInit{procAddress, nullptr};
        const char *api = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
                                     {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpv_render_context_create(&m_context, m_core->handle, params) < 0) {
            m_context = nullptr;
            m_core.reset();
            qWarning("MPV ERROR: the render context could not be created");
            return;
        }
        mpv_render_context_set_update_callback(
            m_context, [](void *relay) { static_cast<FrameRelay *>(relay)->requestUpdate(); }, m_relay.get());
        // The interface thread waits for this synchronisation, so the player is alive when
        // the call is queued; a player deleted before it runs drops it with its events.
        QMetaObject::invokeMethod(player, &MpvPlayer::renderContextReady, Qt::QueuedConnection);
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
        return new QOpenGLFramebufferObject(size, format);
    }

    void render() override
    {
        if (!m_context)
            return;
        QOpenGLFramebufferObject *target = framebufferObject();
        mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
        // Qt 6's OpenGL scene graph shows the texture upright as mpv draws it.
        int flipY = 0;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        const uint64_t flags = mpv_render_context_update(m_context);
        mpv_render_context_render(m_context, params);
        // mpv leaves its own GL state behind; the scene graph expects its own.
        QQuickOpenGLUtils::resetOpenGLState();
        // mpv redraws the previous item's frame first: only a new frame after the restart
        // is the new item's picture.
        if ((flags & MPV_RENDER_UPDATE_FRAME) && m_core->awaitingFirstFrame.exchange(false))
            m_relay->reportFirstFrame();
    }

private:
    void release()
    {
        if (m_context) {
            mpv_render_context_free(m_context);
            m_context = nullptr;
        }
        // Possibly the last owner: the core then goes after its render context.
        m_core.reset();
    }

    std::shared_ptr<FrameRelay> m_relay;
    std::shared_ptr<MpvCore> m_core;
    mpv_render_context *m_context = nullptr;
};

} // namespace

void FrameRelay::requestUpdate()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_output)
                m_output->update();
        },
        Qt::QueuedConnection);
}

void FrameRelay::reportFirstFrame()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_output)
                return;
            emit m_output->firstFrame();
            if (MpvPlayer *player = m_output->player())
                emit player->firstFrame();
        },
        Qt::QueuedConnection);
}

VideoOutput::VideoOutput(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
    ,
    // deleteLater: the renderer may drop the last reference on the render thread.
    m_relay(new FrameRelay(this), [](FrameRelay *relay) { relay->deleteLater(); })
{
    // mpv draws with y pointing down in the framebuffer; Qt Quick's OpenGL backend shows it
    // upright without mirroring.
    setMirrorVertically(false);
}

VideoOutput::~VideoOutput() = default;

void VideoOutput::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    // A renderer still holding a deleted player's core lets go of it at the next sync.
    if (player)
        connect(player, &QObject::destroyed, this, &QQuickItem::update);
    emit playerChanged();
    update();
}

QQuickFramebufferObject::Renderer *VideoOutput::createRenderer() const
{
    return new MpvRenderer(m_relay);
}
