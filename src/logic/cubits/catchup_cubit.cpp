#include "logic/cubits/catchup_cubit.h"

#include "repository/locale/channels_locale.h"
#include "repository/locale/live_locale.h"

#include <QPointer>
#include <QQmlEngine>

CatchupCubit::CatchupCubit(QObject *parent)
    : QObject(parent)
{}

CatchupCubit *CatchupCubit::instance()
{
    static CatchupCubit *cubit = new CatchupCubit(nullptr);
    return cubit;
}

CatchupCubit *CatchupCubit::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QCoro::Task<> CatchupCubit::initialCatchUp()
{
    QPointer self(this);
    LiveLocale lives; // named: gcc 12 destroys a temporary inside a co_await expression twice
    const QList<ChannelLive> channels = co_await lives.getCatchAll();
    QStringList ids;
    for (const ChannelLive &channel : channels) {
        if (channel.category_id && !ids.contains(*channel.category_id))
            ids.append(*channel.category_id);
    }
    ChannelsLocale categories;
    CatchupState next;
    for (const QString &id : std::as_const(ids)) {
        const std::optional<CategoryModel> category = co_await categories.getCategoriesById(id);
        if (category)
            next.categories.append(*category);
    }
    if (self)
        m_state.publish(this, next);
}
